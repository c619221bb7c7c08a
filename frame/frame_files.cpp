// Readers and writer of "globals" (which names the intervals file) and "window". Every reader stops
// at the first failed read and keeps the values it had, so a short or garbage file cannot derail
// start-up.
#include "frame/frame_files.h"
#include <algorithm>
#include <cstdint>
#include <sstream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "control/settings.h"
#include "stage/board_settings.h"
#include "sound/intervals.h"
#include "widgets/viewport.h"

// Used when a file is missing or holds nonsense: the program needs at least one octave and ranges
// with a width, and a window it can open.
static const int fallback_range_width = 100;
static const float fallback_board_fraction = 0.5f;
static const int fallback_width = 800, fallback_height = 600;
static const int max_window_side = 16384;
static const int max_handle_distance = 1 << 12;

/*
 * load_globals: reads the six key and value pairs of "globals", then its intervals file.
 * Side effects: logs "<<< loading globals, done >>>" on one line whatever happened; sets the
 * globals above. Values are taken in the file's order up to the first one that is missing, not
 * a number or out of its bounds, which with all after it keeps its default, with a log line.
 * The intervals file must be a plain name inside user/.
 */
void load_globals() {
  log_file << "<<< loading globals";
  std::istringstream file;
  file_status status = open_file_text(user_data_dir + "globals", file);
  std::string key, name;
  float spare = 0, fraction = 0;
  int width = 0, octaves = 0, distance = 0;
  int taken = 0;  // values read and in bounds, in the file's order
  if (file >> key >> name) {
    ++taken;
    if (file >> key && read_float(file, -max_pixels, max_pixels, spare)) {
      ++taken;
      if (file >> key && read_float(file, 1e-6, 1, fraction)) {
        ++taken;
        if (file >> key && read_int(file, 1, max_range_width, width)) {
          ++taken;
          if (file >> key && read_int(file, 1, max_octaves, octaves)) {
            ++taken;
            if (file >> key && read_int(file, 1, max_handle_distance, distance)) ++taken;
          }
        }
      }
    }
  }
  log_file << ", done >>>" << std::endl;
  static const char* const keys[] = {"intervals_file", "board_spare", "board_height_fraction",
                                     "default_range_width", "num_octaves", "handle_distance"};
  if (status == file_status::ok && taken < 6)
    log_file << "!!! bad or missing " << keys[taken] << " in globals, it and the rest keep their defaults !!!"
             << std::endl;
  if (taken > 0) {
    if (plain_file_name(name)) intervals_file = name;
    else log_file << "!!! bad intervals file name in globals: " << name << " !!!" << std::endl;
  }
  if (taken > 1) board_spare = spare;
  if (taken > 2) board_height_fraction = fraction;
  if (taken > 3) default_range_width = width;
  if (taken > 4) NUM_OCTAVES = octaves;
  if (taken > 5) handle_distance = distance;
  if (NUM_OCTAVES < 1) NUM_OCTAVES = 1;
  // a fraction of the window: anything else would size the board past it, or overflow
  board_height_fraction = usable_board_fraction(board_height_fraction, fallback_board_fraction);
  if (default_range_width < 1) default_range_width = fallback_range_width;
  load_intervals(intervals_file);
}

/*
 * load_window: reads "window": size, full-screen flag, display mode and view offset.
 * Side effects: logs "*** reading last window ***"; adds the windowed display mode to the
 * settings screen and selects it (or 800 x 600 beside a full-screen mode); sets the window size
 * (and view's, so the screens set up before the video mode see it) and the microtonal keyboard's
 * view offset.
 * A missing or garbage file gives a windowed 800 x 600; a size larger than the screen (when it
 * is known, screen_width and screen_height above 0) is reduced to fit, with a log line.
 */
void load_window(int screen_width, int screen_height) {
  log_file << "*** reading last window ***" << std::endl;
  int width = fallback_width, height = fallback_height, mode = 0;
  // the values are taken in the file's order up to the first bad one; a file cut short there is
  // kept aside, since the quit writes this file
  load_user_file("window", "window", [&](std::istringstream& file) {
    std::string key;
    int w = 0, h = 0, flag = 0, m = 0, left = 0, bottom = 0;
    if (!(file >> key && read_int(file, 1, max_window_side, w) && file >> key &&
          read_int(file, 1, max_window_side, h)))
      return false;
    width = w;
    height = h;
    if (!(file >> key && read_int(file, 0, 1, flag) && file >> key && read_int(file, 0, INT32_MAX, m)))
      return false;
    full_screen = flag;
    mode = m;
    if (!(file >> key && read_int(file, -max_board_right, max_board_right, left) && file >> key &&
          read_int(file, -max_board_right, max_board_right, bottom)))
      return false;
    win_left = left;
    win_bottom = bottom;
    return true;
  });
  if (full_screen != 0 && full_screen != 1) full_screen = 0;
  if ((screen_width > 0 && width > screen_width) || (screen_height > 0 && height > screen_height)) {
    int fit_w = screen_width > 0 ? std::min(width, screen_width) : width;
    int fit_h = screen_height > 0 ? std::min(height, screen_height) : height;
    log_file << "!!! stored window " << width << " x " << height << " is larger than the screen, using "
             << fit_w << " x " << fit_h << " !!!" << std::endl;
    width = fit_w;
    height = fit_h;
  }
  if (settings_screen) {
    if (full_screen == 0) {
      settings_screen->add_windowed_mode(width, height);
      settings_screen->current_mode = (int)settings_screen->modes.size() - 1;
    } else {
      settings_screen->add_windowed_mode(fallback_width, fallback_height);
      settings_screen->current_mode = mode;
      settings_screen->clamp_mode();
      if (!settings_screen->modes[settings_screen->current_mode].fullscreen) full_screen = 0;
    }
  }
  if (view) view->set_size(width, height);
}

/*
 * save_window: writes the six lines of "window".
 * Side effects: logs "+++ saved window in PATH +++", or "!!! couldnt save window in PATH !!!"
 * leaving the old file as it was.
 */
void save_window() {
  std::string path = user_data_dir + "window";
  int mode = settings_screen ? settings_screen->current_mode : 0;
  bool ok = save_atomically(path, [&](std::ostream& out) {
    out << "view_width " << (view ? view->width : 0) << "\n"
        << "view_height " << (view ? view->height : 0) << "\n"
        << "full_screen " << full_screen << "\n"
        << "mode " << mode << "\n"
        << "win_left " << win_left << "\n"
        << "win_bottom " << win_bottom << "\n";
  });
  if (!ok) {
    log_file << "!!! couldnt save window in " << path << " !!!" << std::endl;
    return;
  }
  log_file << "+++ saved window in " << path << " +++" << std::endl;
}
