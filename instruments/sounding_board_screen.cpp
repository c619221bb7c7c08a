// The binaural drones as a screen: a title line with the drones' count and the fade, then a row
// per drone: its number, name, the note nearest to it, its volumes, the beat with the drone
// before it when the two sound in different ears, and a bar for each ear of what is heard now,
// the left ear's growing left from the middle, the right ear's right. Drawing reads only what the
// main thread owns: the list, the volumes and its copy of the fade.
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "base/clocks.h"
#include "base/input.h"
#include "base/rates.h"
#include "instruments/sounding_board.h"
#include "sound/audio_output.h"
#include "sound/western_notes.h"
#include "stage/run_requests.h"
#include "stage/stage.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

namespace {

// How long no buffer may be heard before the fade goes on without them: a stream that is not
// playing, and one that plays but has stalled.
const double no_stream_wait = 1.0, stalled_stream_wait = 5.0;

// A row's text: "3  @204Hz  Ab / G#  L 0.000  R 0.500  beat 4 Hz".
std::string row_text(int i, const binaural_drone& d, const binaural_drone* before) {
  std::string note;
  float hz = d.hz, distance = 0;
  nearest_note(note, hz, distance);
  char text[256];
  int len = std::snprintf(text, sizeof text, "%d  @%sHz  %s  L %.3f  R %.3f", i, d.name.c_str(), note.c_str(),
                          d.left, d.right);
  if (before && before->side != d.side && len > 0 && len < (int)sizeof text)
    std::snprintf(text + len, sizeof text - len, "  beat %.4g Hz", std::fabs(d.hz - before->hz));
  return text;
}

}  // namespace

void sounding_board::bg() {
  const double t = ui_clk ? ui_clk->now() : 0, dt = std::min(t - tick_at, 1.0);
  if (!ticked) seen_at = t;  // the wait for sound starts with the first tick
  ticked = 1;
  tick_at = t;
  if (blocks != seen_blocks) {
    seen_blocks = blocks;
    seen_at = t;
    return;
  }
  const double wait = audio_out && audio_out->playing() ? stalled_stream_wait : no_stream_wait;
  if (!fading || dt <= 0 || t - seen_at <= wait) return;
  // nothing is heard: the fade goes on in the UI clock's time, so that it ends and a quit does
  advance_fade(dt / fade_seconds);
  show_fade();
  want_redraw();
  end_fade(quit_state == QUITTING);
}

int sounding_board::handle_input() {
  saved_mouse_x = mouse_x;
  saved_mouse_y = pointer_top_y();
  if (key_pressed(SDLK_F1)) helptext.show();
  return 1;
}

void sounding_board::draw() {
  if (!view || !screen_font) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, view->xmax, 0, view->ymax, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const int line = screen_font->line_height + screen_font->line_spacing;
  const int margin = screen_font->avg_char_width * 2;
  int y = view->ymax - 4 * line;  // below the console's folded lines

  char title[128];
  int len = std::snprintf(title, sizeof title, "Binaural drones: %d", num_drones());
  if (fading && len > 0)
    std::snprintf(title + len, sizeof title - len, "  fading %d%%", static_cast<int>(shown_progress * 100 + 0.5f));
  glColor3f(1, 1, 1);
  draw_string(title, margin, y);
  glColor3f(0.6f, 0.6f, 0.6f);
  draw_string(drones.empty() ? "F1: help; sounder c HZ LEFT RIGHT SIDE makes one" : "F1: help", margin, y - line);
  y -= 3 * line;

  // the rows, down to above the bottom row and its widgets
  const int lowest = bottom_row_y() + 3 * line;
  const int middle = view->xmax * 3 / 4, reach = view->xmax / 5;
  const int bar = std::max(2, screen_font->line_height / 2);
  int shown = 0;
  for (int i = 0; i < num_drones() && y >= lowest; ++i, ++shown, y -= line) {
    const binaural_drone& d = drones[i];
    const float dim = d.leaving ? 0.5f : 1;
    glColor3f(0.85f * dim, 0.85f * dim, 0.85f * dim);
    draw_string(row_text(i, d, i ? &drones[i - 1] : nullptr), margin, y);
    const float l = std::min(std::max(d.heard(0, shown_fade), 0.0f), 1.0f);
    const float r = std::min(std::max(d.heard(1, shown_fade), 0.0f), 1.0f);
    glColor3f(0.55f * dim, 0.8f * dim, 1 * dim);
    glRecti(middle - static_cast<int>(l * reach), y, middle, y + bar);
    glColor3f(1 * dim, 0.7f * dim, 0.35f * dim);
    glRecti(middle, y, middle + static_cast<int>(r * reach), y + bar);
  }
  glColor3f(0.4f, 0.4f, 0.4f);
  glBegin(GL_LINES);
  glVertex2i(middle, view->ymax - 6 * line);
  glVertex2i(middle, y + line);
  glEnd();
  if (shown < num_drones()) {
    glColor3f(0.6f, 0.6f, 0.6f);
    draw_string("... and " + std::to_string(num_drones() - shown) + " more (sounder l lists them all)", margin, y);
  }
}
