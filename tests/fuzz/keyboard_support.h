// A microtonal keyboard built once per fuzz process, on a tiny tuning and scale of its own, for
// the readers of its state files.
#pragma once
#include <fstream>
#include "base/input.h"
#include "board_start.h"
#include "fuzz_support.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "widgets/ui.h"

namespace fuzz {

inline tir& keyboard() {
  static tir* k = nullptr;
  if (k) return *k;
  setup();
  std::ofstream(user_data_dir + "t.tuning") << "num_intervals 4\n1 1\n3 1.25\n5 1.5\n8 2\n";
  std::ofstream(user_data_dir + "s.scale") << "num_notes 4\nnotes 1 3 5 8 \n";
  start_board_values("t.tuning");
  k = new tir();
  microtonal_keyboard_instrument = k;
  board_bottom = 100;
  set_board_height(200);
  k->set_board_view(0, 0, 799, 599);
  k->setup_screen();
  k->scale.load_scale("s.scale");
  return *k;
}

}  // namespace fuzz
