// Reading and writing "tir_info". The reader takes the values in the writer's order, skipping the
// keys, and stops at the first value that does not read, so a short or garbage file keeps the
// defaults for the rest.
#include "keyboard/tir_info.h"
#include <cmath>
#include <sstream>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "keyboard/range.h"
#include "sound/effects.h"
#include "sound/fader.h"

const char* tir_info_file = "tir_info";

// Bounds of the values read: a fade of an hour, a mesh of a million drones, and bounce
// settings far past any use already mean a damaged file.
static const double max_fade_time = 3600;
static const int max_mesh_side = 1000;
static const int max_bounces = 1000000;
static const int max_rebound = 1000;

void tir_info::set_scroll_rate(int rate) {
  scroll_rate = rate;
  if (rate != 0) scroll_repeat = 1.0 / rate;
}

/*
 * load: the board line first (spare, bottom, fraction, height, left), then the flags, fade
 * time, mesh, gravity and bounce lines. Each line is taken only when all its values read and lie
 * in their bounds; reading stops at the first line that does not, and a file cut short that way
 * is kept aside as "tir_info.bad" (the quit writes this file) with the factory's copy read in
 * its place. Side effects: the board globals, fade_time, the console scrolled to its end.
 */
void tir_info::load() {
  scroll_repeat = 0;
  scroll_rate = 80;
  scroll_x = 15;
  scroll_y = 1;
  const long long px = max_pixels;
  load_user_file(tir_info_file, "tir_info", [&](std::istringstream& file) {
    std::string key;
    float spare = 0, fraction = 0;
    int bottom = 0, height = 0, left = 0;
    if (!(file >> key && read_float(file, -px, px, spare) && read_int(file, -px, px, bottom) &&
          read_float(file, -px, px, fraction) && read_int(file, -px, px, height) && read_int(file, -px, px, left)))
      return false;
    board_spare = spare;
    board_bottom = bottom;
    board_height_fraction = usable_board_fraction(fraction, board_height_fraction);
    board_left = left;
    set_board_height(height >= 1 ? height : board_height);
    int flags[7] = {};
    float ft = 0;
    for (int& f : flags)
      if (!(file >> key && read_int(file, 0, 1, f))) return false;
    if (!(file >> key && read_float(file, 0, max_fade_time, ft))) return false;
    delay_on = flags[0];
    gater = flags[1];
    compress_on = flags[2];
    voice = flags[3];
    anchor = flags[4];
    vel = flags[5];
    accel = flags[6];
    fade_time = ft;
    int rows = 0, columns = 0;
    if (!(file >> key && read_int(file, 1, max_mesh_side, rows) && read_int(file, 1, max_mesh_side, columns)))
      return false;
    mesh_rows = rows;
    mesh_columns = columns;
    if (!gravity.read(file)) return false;
    int b = 0, r = 0;
    if (!(file >> key && read_int(file, -1, max_bounces, b))) return false;
    bounces = b;
    if (!(file >> key && read_int(file, 0, max_rebound, r))) return false;
    rebound = r;
    return true;
  });
  console_scroll_to_end();
}

bool tir_info::save() const {
  std::string path = user_data_dir + tir_info_file;
  bool ok = save_atomically(path, [&](std::ostream& out) {
    out << "board " << board_spare << ' ' << board_bottom << ' ' << board_height_fraction << ' '
        << board_height << ' ' << board_left << '\n';
    out << "delay " << delay_on << '\n' << "gater " << gater << '\n' << "compress " << compress_on << '\n';
    out << "voice " << voice << '\n' << "anchor " << anchor << '\n' << "vel " << vel << '\n';
    out << "accel " << accel << '\n' << "fade_time " << fade_time << '\n';
    out << "drone_mesh " << mesh_rows << ' ' << mesh_columns << '\n';
    gravity.write(out);
    out << "bounces " << bounces << '\n' << "rebound " << rebound << '\n';
  });
  if (ok) log_file << "+++ saved tir_info +++" << std::endl;
  else log_file << "!!! couldnt save tir_info in " << path << " !!!" << std::endl;
  return ok;
}
