// The scale-notes widget: a row of the settings screen that shows which intervals of the tuning
// make up the current instrument's scale, one checkbutton per interval after the label
// "Scale = ", captioned with the interval names (or with western note names from the key, for a
// twelve-note tuning), and lets the user switch them. The checkbuttons are made for the interval
// list as it is when the widget is refreshed, so a tuning of 19, 22 or 31 notes gets as many; a
// row that would run past its right edge goes on in a further line under the first. The first and
// the last interval (the unison and the octave) are shown but cannot be switched.
#pragma once
#include <memory>
#include <vector>
#include "widgets/button.h"
#include "widgets/composite.h"
#include "widgets/label.h"

class scale_notes : public composite, public state_listener {
 public:
  ::label caption;  // "Scale = "; carries the widget and is the parent of the checkbuttons
  std::vector<std::unique_ptr<checkbutton>> notes;  // one per interval, in file order
  int right_edge = 0;  // no checkbutton's right edge passes it, but a line's first; 0: one line
  int line_step = 0;   // pixels from one line of checkbuttons down to the next
  int lines = 1;       // lines the checkbuttons took at the last layout

  scale_notes();

  /*
   * refresh: the checkbuttons from the interval list and the current instrument's scale: as many
   * as there are intervals, captioned, on for the scale's notes (a note that is no interval's
   * name turns on the first), then laid out again. No listener is told.
   */
  void refresh();
  // set_pos: the label at (x, y), the checkbuttons to its right 10 pixels apart, in as many
  // lines as right_edge asks for.
  void set_pos(int x, int y) override;
  // update: the captions measured again, then laid out at the widget's position.
  void update() override;
  void draw() override;
  // handle_input: the label, then every checkbutton but the first and the last, each asked.
  int handle_input() override;
  // changed: the current instrument's scale becomes the intervals switched on (its scale state
  // tells the instrument, which rebuilds itself).
  void changed(checkbutton& cb) override;

  // states: 1 or 0 per checkbutton, in interval order.
  std::vector<int> states() const;

 private:
  void fit_count(int n);
};

// refresh_scale_notes: the settings screen's scale-notes row follows the scale and notation;
// nothing before the settings screen exists.
void refresh_scale_notes();
