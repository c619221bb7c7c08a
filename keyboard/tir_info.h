// The microtonal keyboard's settings record and its file "tir_info": the board's geometry, the
// switches of the voice and gater (and the shared Delay and Compressor switches of
// sound/effects.h, which the file keeps), the drone display flags, the fade time, the
// drone mesh size, the gravity line and the bounce settings. The scroll values live here too but
// are never saved: only the scroll command of set-var changes them.
#pragma once
#include <string>
#include "keyboard/gravity.h"

class tir_info {
 public:
  double scroll_repeat = 0;  // seconds between repeats of the scroll keys; 0 until rate is set
  int scroll_rate = 80;      // scrolls per second
  int scroll_x = 15;         // board pixels per scroll step in x
  int scroll_y = 1;          // and in y
  int gater = 0;             // the voice is multiplied by the gater
  int voice = 0;             // the voice is on
  int anchor = 0, vel = 0, accel = 0;  // drone anchor lines, velocity and acceleration arrows
  gravity_t gravity;         // the gravity widget, its line in the file
  int bounces = 0;           // bounces allowed at the board's bottom
  int rebound = 0;           // rebound speed in percent
  int mesh_rows = 2, mesh_columns = 2;  // the drone mesh size (key drone_mesh)

  // load: the scroll defaults, then the file's values as far as they read. A board height
  // below 1 or a fraction that is not a positive number keeps the value it had. Ends by
  // scrolling the console to its newest line. Silent when the file is missing.
  void load();
  // save: writes the file; logs "+++ saved tir_info +++" only when it was written, else
  // "!!! couldnt save tir_info in PATH !!!". Result: whether it was written.
  bool save() const;
  // set_scroll_rate: the rate and, when not 0, the repeat interval 1 / rate.
  void set_scroll_rate(int rate);
};

extern const char* tir_info_file;  // "tir_info"
