// What the drones need of the board they stand on and of the screen that shows them, besides the
// ranges themselves: where the cursor is, where a board point lands in the window, the scale the
// drones file is named after, and the few things of the keyboard a change of the drones changes.
// The drone set (keyboard/drone_set.h) owns this interface and the microtonal keyboard implements
// it, so that the drones know nothing of the keyboard. The ranges are handed over as data instead
// (drone_set::ranges): every move of every drone reads them.
#pragma once
#include <string>
#include "widgets/point.h"

class drone_board {
 public:
  // board_cursor: the board cursor, where the keys pick the drone under it.
  virtual point<int> board_cursor() const = 0;
  // range_under_cursor: the range the cursor is in, where a search across the board starts.
  virtual int range_under_cursor() const = 0;
  // window_point: where the board point (x, y) is shown in the window, in window pixels, each
  // coordinate within the window's reach.
  virtual point<int> window_point(int x, int y) const = 0;
  // scale_name: the name of the board's scale, which names the drones file.
  virtual const std::string& scale_name() const = 0;
  // set_modulation_target: the AM and FM keys act on the voice (1) or on the drones (0); the
  // menu's modulation controls follow.
  virtual void set_modulation_target(int voice) = 0;
  // drone_created: a drone was added (planted, launched or made with a mesh), before it is placed.
  virtual void drone_created() = 0;
  // moving_stopped: the move-drones mode ended; the board lets go of what the mode held.
  virtual void moving_stopped() = 0;

 protected:
  ~drone_board() = default;
};
