// The curve picker: when one click in a curve editor lands on several handles at once (a vertex
// and its tangent, or the vertices of two curves that coincide), the editor does not guess. A
// small floating dialog opens at the mouse and shows one candidate at a time, with arrows to
// step through them, "Pick" to choose the one shown and "Cancel" (or ESC) to choose none. While
// it is open it holds the input, so the editor beneath gets none until the user decides.
#pragma once
#include "editors/curve_editor.h"
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/options_list.h"
#include "widgets/widget.h"

class curve_picker_t : public widget, public click_listener, public option_listener, public hit_chooser {
 public:
  ::label title;          // "Pick what?"; the parent of the parts, so it carries the dialog
  button pick;            // "Pick"
  button cancel;          // "Cancel"
  options_list options;   // the candidate shown, between its arrows
  int hit = 0;            // the candidate's index in the editor's hits
  int bg_left = 0, bg_bottom = 0, bg_right = 0, bg_top = 0;  // the shaded background, pixels
  curve_editor* editor = nullptr;  // the editor whose hits are shown; null while closed
  int set_up = 0;         // 1 once the layout file was read: only then is it written

  // curve_picker_t: the parts without texts; the editors' hit chooser from now on.
  curve_picker_t();
  // ~curve_picker_t: saves the parts' positions to "d_curve_picker" once they were read.
  ~curve_picker_t() override;

  // setup: the texts, colours and parenting of the parts, their positions from "d_curve_picker",
  // and the picker as their listener. Once, when the screens are set up.
  void setup();
  // update: after a font change, the parts measure their texts again.
  void update() override;

  // hit_chooser
  void open(curve_editor& ed) override;
  int is_open() const override { return visible; }
  int shown_hit() const override { return hit; }

  // picked: an arrow steps to the previous or next candidate, wrapping.
  void picked(::label& l, int dir) override;
  // clicked: "Pick" hands the candidate to the editor; either button closes the dialog.
  void clicked(button& b) override;
  // handle_input: the parts; ESC cancels.
  int handle_input() override;
  void draw() override;

 private:
  void show_hit();
  void calc_background();
  void keep_on_screen();
  void close();
};

extern curve_picker_t* curve_picker;  // built at start-up, hidden until a hit test opens it
