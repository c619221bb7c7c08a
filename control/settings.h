// The settings screen: a screen of its own ("settings"; key 1 or ESC go back to the instrument)
// that for now holds the display modes: the full-screen modes of the display and one windowed mode
// (always the last entry), with the index of the mode in use. The rest of the settings screen
// (its widgets, layout and actions) joins this class as it is built.
#pragma once
#include <string>
#include <vector>
#include "widgets/ui.h"

struct display_mode {
  int width = 0;
  int height = 0;
  int fullscreen = 0;  // 1 for the display's full-screen modes, 0 for the windowed mode
};

class settings : public ui {
 public:
  settings();
  std::vector<display_mode> modes;  // full-screen modes first, the windowed mode last
  int current_mode = 0;             // index into modes; stored in the "window" file

  // load_fullscreen_modes: logs "*** loading fullscreen modes ***" and keeps the display's
  // full-screen OpenGL modes at least 1024 pixels wide.
  void load_fullscreen_modes();
  // add_fullscreen_modes: the same filter over a given list (the library's answer).
  void add_fullscreen_modes(const std::vector<display_mode>& found);
  void add_windowed_mode(int width, int height);
  void set_windowed_mode(int width, int height);
  // clamp_mode: keeps current_mode inside the list (a stored index may be stale or garbage).
  void clamp_mode();
  void update_display_label();
  std::string display_label;  // " display = W x H, windowed" or "... full screen"

  // lines: what the screen shows: its name, how to go back, the display mode.
  std::vector<std::string> lines() const;
  // draw: the lines, from the top left below the console's line.
  void draw() override;
};

extern settings* settings_screen;
