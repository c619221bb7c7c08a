// The values a microtonal keyboard is built on, as the frame sets them at start-up: the sample
// rate, a tuning, three octaves of 128-pixel ranges from the board's left edge, western names,
// and the first drone's id, handle and trail.
// Shared by the unit tests' keyboard fixture and the fuzz targets' keyboard.
#pragma once
#include <string>
#include "keyboard/drone.h"
#include "keyboard/range.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"

inline void start_board_values(const std::string& tuning) {
  set_sample_rate(44100);
  load_intervals(tuning);
  NUM_OCTAVES = 3;
  default_range_width = 128;
  board_left = 0;
  notation_name = "western";
  drone_uid = 0;
  drone_handle_size = 4;
  trail_length = 1;
}
