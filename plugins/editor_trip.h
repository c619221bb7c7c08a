// The "Edit" button of a plug-in that owns a curve editor (the fractaliser's seed, the XY warper's
// transfer curves): a press takes the user from the editor on screen to the plug-in's own editor
// and the button, now "Go back", returns them to where they came from. Entering an instrument or
// choosing an editor some other way makes it "Edit" again, keeping the way back it knew.
#pragma once
#include "widgets/button.h"

class curve_editor;

class editor_trip {
 public:
  button edit_button;                 // "Edit" or "Go back"
  curve_editor* own;                  // the plug-in's editor; not owned
  curve_editor* back_screen = nullptr;  // the editor to return to; null until the first "Edit"

  explicit editor_trip(curve_editor& own_editor) : own(&own_editor) {}
  // setup: the caption "Edit" and the listener of the button.
  void setup(click_listener* l);
  /*
   * go: "Edit": the editor on screen becomes the way back, the own editor is shown, the caption
   * becomes "Go back". "Go back": the way back is shown (when there is one), the caption "Edit".
   * Side effects: the screen on display, through the editors' host.
   */
  void go();
  // reset: the caption "Edit"; the way back stays.
  void reset() { edit_button.set_text("Edit"); }
  int going_back() const { return edit_button.text == "Go back"; }
};
