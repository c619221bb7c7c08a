// Display modes of the settings screen.
#include "control/settings.h"
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <cstdio>
#include "base/log.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

settings* settings_screen = nullptr;

settings::settings() {
  name = "settings";
  ed = 1;
}

/*
 * load_fullscreen_modes: asks the window library for its full-screen OpenGL modes.
 * The library answers NULL (none) or -1 (any size is fine); neither is a list to walk.
 */
void settings::load_fullscreen_modes() {
  log_file << "*** loading fullscreen modes ***" << std::endl;
  std::vector<display_mode> found;
  SDL_Rect** list = SDL_ListModes(NULL, SDL_OPENGL | SDL_FULLSCREEN);
  if (list != NULL && list != (SDL_Rect**)-1) {
    for (int i = 0; list[i] && i < 1024; ++i) found.push_back({list[i]->w, list[i]->h, 1});
  }
  add_fullscreen_modes(found);
}

void settings::add_fullscreen_modes(const std::vector<display_mode>& found) {
  for (auto m : found)
    if (m.width >= 1024) modes.push_back({m.width, m.height, 1});
}

void settings::add_windowed_mode(int width, int height) { modes.push_back({width, height, 0}); }

void settings::set_windowed_mode(int width, int height) {
  if (modes.empty()) {
    add_windowed_mode(width, height);
    return;
  }
  modes.back().width = width;
  modes.back().height = height;
  if (current_mode == (int)modes.size() - 1) update_display_label();
}

void settings::clamp_mode() {
  if (current_mode < 0 || current_mode >= (int)modes.size()) current_mode = modes.empty() ? 0 : (int)modes.size() - 1;
}

void settings::update_display_label() {
  if (modes.empty()) return;
  clamp_mode();
  const display_mode& m = modes[current_mode];
  char buf[128];
  std::snprintf(buf, sizeof buf, " display = %d x %d, %s", m.width, m.height,
                m.fullscreen ? "full screen" : "windowed");
  display_label = buf;
}

std::vector<std::string> settings::lines() const {
  return {"Settings", "ESC or 1: back to the instrument", display_label};
}

void settings::draw() {
  if (!view || !screen_font) return;
  int step = screen_font->line_height + screen_font->line_spacing;
  int x = 4 * screen_font->avg_char_width, y = view->ymax - 4 * step;  // clear of the console's line
  glColor3f(0.55f, 1, 1);
  for (const std::string& l : lines()) {
    draw_string(l, x, y);
    y -= step;
  }
}
