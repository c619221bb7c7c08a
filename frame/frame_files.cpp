// Readers and writer of "globals" (which names the intervals file) and "window". Every reader stops
// at the first failed read and keeps the values it had, so a short or garbage file cannot derail
// start-up.
#include "frame/frame_files.h"
#include <fstream>
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "control/settings.h"
#include "keyboard/range.h"
#include "sound/intervals.h"
#include "widgets/viewport.h"

// Used when a file is missing or holds nonsense: the program needs at least one octave and ranges
// with a width, and a window it can open.
static const int fallback_range_width = 100;
static const float fallback_board_fraction = 0.5f;
static const int fallback_width = 800, fallback_height = 600;
static const int max_window_side = 16384;

/*
 * load_globals: reads the six key and value pairs of "globals", then its intervals file.
 * Side effects: logs "<<< loading globals, done >>>" on one line whatever happened; sets the
 * globals above; NUM_OCTAVES and default_range_width never stay below 1.
 */
void load_globals() {
  log_file << "<<< loading globals";
  std::ifstream file(user_data_dir + "globals");
  std::string key;
  if (file >> key >> intervals_file && file >> key >> board_spare && file >> key >> board_height_fraction &&
      file >> key >> default_range_width && file >> key >> NUM_OCTAVES) {
    // a value that does not read is stored as 0 by the stream: keep 50 unless one was read
    int d = 0;
    if (file >> key >> d) handle_distance = d;
  }
  log_file << ", done >>>" << std::endl;
  if (NUM_OCTAVES < 1) NUM_OCTAVES = 1;
  // a fraction of the window: anything else would size the board past it, or overflow
  if (!(board_height_fraction > 0 && board_height_fraction <= 1)) board_height_fraction = fallback_board_fraction;
  if (default_range_width < 1) default_range_width = fallback_range_width;
  load_intervals(intervals_file);
}

/*
 * load_window: reads "window": size, full-screen flag, display mode and view offset.
 * Side effects: logs "*** reading last window ***"; adds the windowed display mode to the
 * settings screen and selects it (or 800 x 600 beside a full-screen mode); sets the window size
 * (and view's, so the screens set up before the video mode see it) and the microtonal keyboard's
 * view offset.
 * A missing or garbage file gives a windowed 800 x 600.
 */
void load_window() {
  log_file << "*** reading last window ***" << std::endl;
  std::ifstream file(user_data_dir + "window");
  std::string key;
  int width = fallback_width, height = fallback_height, mode = 0;
  int w = 0, h = 0;
  if (file >> key >> w >> key >> h) {
    width = w;
    height = h;
    file >> key >> full_screen >> key >> mode >> key >> win_left >> key >> win_bottom;
  }
  if (width < 1 || height < 1 || width > max_window_side || height > max_window_side) {
    width = fallback_width;
    height = fallback_height;
  }
  if (full_screen != 0 && full_screen != 1) full_screen = 0;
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
