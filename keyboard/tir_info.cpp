// Reading and writing "tir_info". The reader takes the values in the writer's order, skipping the
// keys, and stops at the first value that does not read, so a short or garbage file keeps the
// defaults for the rest.
#include "keyboard/tir_info.h"
#include <cmath>
#include <fstream>
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "keyboard/range.h"
#include "sound/fader.h"

const char* tir_info_file = "tir_info";

void tir_info::set_scroll_rate(int rate) {
  scroll_rate = rate;
  if (rate != 0) scroll_repeat = 1.0 / rate;
}

/*
 * load: the board line first (spare, bottom, fraction, height, left), then the flags, fade
 * time, mesh, gravity and bounce lines. Side effects: the board globals, fade_time, the
 * console scrolled to its end.
 */
void tir_info::load() {
  scroll_repeat = 0;
  scroll_rate = 80;
  scroll_x = 15;
  scroll_y = 1;
  std::ifstream file(user_data_dir + tir_info_file);
  std::string key;
  float spare = 0, fraction = 0;
  int bottom = 0, height = 0, left = 0;
  if (file >> key >> spare >> bottom >> fraction >> height >> left) {
    board_spare = spare;
    board_bottom = bottom;
    if (fraction > 0 && fraction <= 1) board_height_fraction = fraction;  // a fraction of the window
    board_left = left;
    set_board_height(height >= 1 ? height : board_height);
    // A value that does not read is stored as 0 by the stream: values are taken only once read.
    float ft = fade_time;
    int rows = 0, columns = 0;
    gravity_line g;
    if (file >> key >> delay >> key >> gater >> key >> compress >> key >> voice >> key >> anchor >>
        key >> vel >> key >> accel >> key >> ft) {
      if (std::isfinite(ft) && ft >= 0) fade_time = ft;
      if (file >> key >> rows >> columns) {
        mesh_rows = rows;
        mesh_columns = columns;
        if (file >> key >> g.base_x >> g.base_y >> g.tip_x >> g.tip_y >> g.strength >> g.visible) {
          gravity = g;
          file >> key >> bounces >> key >> rebound;
        }
      }
    }
  }
  console_scroll_to_end();
}

bool tir_info::save() const {
  std::string path = user_data_dir + tir_info_file;
  bool ok = save_atomically(path, [&](std::ostream& out) {
    out << "board " << board_spare << ' ' << board_bottom << ' ' << board_height_fraction << ' '
        << board_height << ' ' << board_left << '\n';
    out << "delay " << delay << '\n' << "gater " << gater << '\n' << "compress " << compress << '\n';
    out << "voice " << voice << '\n' << "anchor " << anchor << '\n' << "vel " << vel << '\n';
    out << "accel " << accel << '\n' << "fade_time " << fade_time << '\n';
    out << "drone_mesh " << mesh_rows << ' ' << mesh_columns << '\n';
    out << "gravity " << gravity.base_x << ' ' << gravity.base_y << ' ' << gravity.tip_x << ' '
        << gravity.tip_y << ' ' << gravity.strength << ' ' << gravity.visible << '\n';
    out << "bounces " << bounces << '\n' << "rebound " << rebound << '\n';
  });
  if (ok) log_file << "+++ saved tir_info +++" << std::endl;
  else log_file << "!!! couldnt save tir_info in " << path << " !!!" << std::endl;
  return ok;
}
