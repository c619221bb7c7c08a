// Mondrian's items of the menu (its Tools, Parameters and Misc tabs): the view through which
// Mondrian shows on them the values it changes by itself (keys, scripts, start-up), and the
// listener that serves every item of the three tabs by calling Mondrian's plain operations
// (instruments/mondrian.h). The listener installs itself as the view when the menu attaches it;
// until then (and in tests without a menu) a stand-in shows nothing. Items are found anew through
// the menu's face each time (stage/menu_face.h): the menu goes before the instrument at the end.
#pragma once
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"

class menu_face;
class mondrian;

class mondrian_menu {
 public:
  // show_added_ball_type: the ball-kind options list shows the kind's word ("bouncers",
  // "wreckers", "healers") as its text and name, and is laid out again.
  virtual void show_added_ball_type(int /*kind*/) {}
  // show_min_voices: the "Min Voices" spinner shows the value, and is laid out again.
  virtual void show_min_voices(int /*count*/) {}
  // show_values: every control that stands for a value of Mondrian's shows it (the drawing
  // flags, the voice rule, the kind to add, N and the steps of the ball change spinners).
  virtual void show_values() {}

 protected:
  ~mondrian_menu() = default;
};

// mondrian_tabs: the installed menu, never null (the stand-in until one is installed).
mondrian_menu& mondrian_tabs();
// install_mondrian_menu: m becomes Mondrian's menu; null puts the stand-in back.
void install_mondrian_menu(mondrian_menu* m);

// The ball change spinners: each shows the change made since the menu opened.
constexpr int num_ball_changes = 9;

/*
 * mondrian_listener: the command buttons (the selections, panning and zooming keep the menu
 * open, the rest close it), the ball change spinners (each passes the difference from its last
 * value and then stays alone on the screen), the steps of four of them, "Min Voices" and "N", the
 * drawing checkbuttons and "Auto adjust voices", and the lists of the kind to add and of the two
 * split modes.
 */
class mondrian_listener : public click_listener,
                          public change_listener<field>,
                          public state_listener,
                          public option_listener,
                          public mondrian_menu {
 public:
  mondrian& world;
  int horizontal_split_mode = 0;  // 0 .. 2 (split_mode_texts)
  int vertical_split_mode = 0;
  // last: the value of each ball change spinner seen last, by row; 0 when the menu opens.
  float last[num_ball_changes] = {};

  explicit mondrian_listener(mondrian& m) : world(m) {}

  /*
   * clicked: the button's operation on Mondrian; "Modulate balls up" or "down" with no balls
   * selected prints the red "Please select some balls!". Then the menu closes, unless the
   * button keeps it open. Side effects: the world, the console, the menu.
   */
  void clicked(button& b) override;
  /*
   * changed (field): a ball change spinner passes its change since the last value (a refused
   * attack, decay, polygon points or radius change shows the spinner at 0) and stays alone on the
   * screen; a step field sets Mondrian's step; "Min Voices" and "N" set their values. A field of
   * another item leaves every last value as it was.
   */
  void changed(field& f) override;
  // changed (checkbutton): the drawing flag or "Auto adjust voices" takes the state.
  void changed(checkbutton& cb) override;
  // picked: the ball-kind list steps the kind to add, a split list its mode, each wrapping.
  void picked(label& l, int dir) override;

  // attach: the listener to every item of the three tabs, installed as Mondrian's view, and the
  // controls showing Mondrian's values.
  void attach(menu_face& m);
  // detach: the stand-in view back, when this one is installed.
  void detach();
  // opened: the menu opens: the ball change spinners and their last values start at 0.
  void opened();

  // The view.
  void show_added_ball_type(int kind) override;
  void show_min_voices(int count) override;
  void show_values() override;
};

// mondrian_show_split_mode: the mode wrapped into 0 .. 2, shown as the list's text and name.
void mondrian_show_split_mode(options_list& list, int& mode);
