// The gravity widget: an arrow from a base handle to a tip, labelled "Gravity", drawn over the
// microtonal keyboard in window pixels. The vector tip - base times a strength is what every
// falling drone gains each buffer. A click on a handle picks it up, the mouse carries it without
// a button held, and the next click drops it. Gravity can also follow a drone: the arrow then
// turns towards the drone's place on the screen, keeping its length. The widget is a member of
// the keyboard's settings (keyboard/tir_info.h), which keep it as its "gravity" line.
#pragma once
#include <istream>
#include <ostream>
#include "widgets/widget.h"

struct drone;

class gravity_t : public widget {
 public:
  int radius = 7;                    // the handles' pick distance, half the base square's side
  int base_x = 0, base_y = 0;        // the arrow's base
  int tip_x = 0, tip_y = 0;          // its tip
  int dx = 0, dy = 0;                // tip - base
  int px = 0, py = 0;                // the perpendicular (dy, -dx)
  ::box<int> base_square;            // the base handle
  int label_x = 0, label_y = 0;      // where "Gravity" is written
  int drag = 0;                      // 0 none, 1 the base follows the mouse, 2 the tip
  int latch = 0;                     // 1 while the left button is held
  float strength = 0;                // gravity = strength * (tip - base)
  float gx = 0, gy = 0;              // the gravity the drones use
  drone* tracked = nullptr;          // the drone gravity follows; none by default
  int tracked_x = 0, tracked_y = 0;  // where that drone was when the arrow last turned
  double length = 0;                 // |tip - base| as set by hand or loaded, kept while following
  int square[8] = {};                // the base square's corners (a line loop)
  int arrow[12] = {};                // the arrow: shaft and two barbs (three lines)

  gravity_t();

  // handle_input: one input tick. Result: the drag state after it (0 when no handle is held).
  int handle_input() override;
  // draw: "Gravity", the base square and the arrow in (1, 0.6, 0.5), in window pixels.
  void draw() override;
  // load: read below; a line that does not read leaves the widget as it was.
  void load(std::istream& in) override;
  // save: write.
  void save(std::ostream& out) override { write(out); }
  // write: "gravity BX BY TX TY STRENGTH VISIBLE\n".
  void write(std::ostream& out) const;

  /*
   * read: the gravity line: the key word (skipped), the base and tip (recomputed at once, with
   * the strength held before), then the strength and the visible flag. Every value must read and
   * lie in its bounds (pixels, a strength of at most max_strength each way, a flag); result false
   * leaves the widget unchanged.
   */
  bool read(std::istream& in);
  // recompute: everything that follows from base, tip and strength; with_length the length too.
  void recompute(int with_length);
  // set_tip: the tip at (x, y), recomputed (the length only with with_length).
  void set_tip(int x, int y, int with_length);
  // follow: gravity turns towards the window point (x, y), keeping its length; a point on the
  // base leaves it pointing nowhere.
  void follow(int x, int y);
};

// The strongest gravity a file may give: a thousand times the arrow's length each buffer.
constexpr float max_gravity_strength = 1000;
