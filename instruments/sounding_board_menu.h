// The binaural drones' tab of the on-screen menu: its listener, which makes, lists, syncs and
// deletes the drones through the scripts' binaural procedures and sets the instrument's values,
// and the tab's view of the instrument, through which every control shows the value it stands for
// (at start-up and whenever a script sets one). The heavy work is the scripts': a button calls
// its procedure with the tab's values, every value one word of the call (stage/command.h
// script_runner), so a field's text, whatever it holds, is never read as a script. Items are
// found anew through the menu's face each time: the menu goes before the instrument at the end.
#pragma once
#include <string>
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"

class menu_face;
class sounding_board;

/*
 * binaural_drones_listener: the five buttons (each waits while a fade runs, takes the tab's values
 * into the instrument, calls its procedure and closes the menu), the value items (each value
 * goes to the instrument as soon as it changes, so get-var answers what the tab shows), the two
 * checkbuttons and the justification and key note lists.
 */
class binaural_drones_listener : public click_listener,
                                 public change_listener<field>,
                                 public state_listener,
                                 public option_listener {
 public:
  sounding_board& board;
  explicit binaural_drones_listener(sounding_board& b) : board(b) {}

  /*
   * clicked: while a fade runs, only the yellow line "Still executing last command, please try
   * again later!" (the menu stays open). Else the tab's values go to the instrument, the
   * button's procedure is called (create-binaurals-on-notes, create-binaurals-from-pitch,
   * list-all-binaurals, sync-all-binaurals, delete-all-binaurals) after its hint, and the menu
   * closes. A procedure's error shows in the console in red.
   * Side effects: the instrument's values, the console, the scripts' drones, the menu.
   */
  void clicked(button& b) override;
  // changed (field): Start Pitch and Spacing (a text that is no number in bounds leaves the
  // instrument's value), Separation and Number of Pairs set the instrument's values; Master
  // volume calls set-binaurals-volume; Fade time sets the fade time, the spinner showing what it
  // became.
  void changed(field& f) override;
  // changed (checkbutton): Close octave and Resize separation set the instrument's flags.
  void changed(checkbutton& cb) override;
  // picked: the justification list steps the justification, any other list the key note; the
  // list shows the new one.
  void picked(label& l, int dir) override;

  // attach: the listener to every item of the tab, the spinners held to the instrument's bounds,
  // and every control showing the instrument's value.
  void attach(menu_face& m);
  // show: the control of that item shows the instrument's value (an item of another tab, none).
  // A label field already showing that number keeps its text as typed.
  void show(int item);
  // show_all: every control of the tab shows the instrument's value.
  void show_all();
};

// The names the tab shows: the justification by index (0 .. 2) and the key note (0 .. 1).
extern const char* const justification_names[3];
extern const char* const key_note_names[2];
