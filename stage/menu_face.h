// The on-screen menu as the layers below it see it. The frame and the stage drive it (open and
// close it, draw it, hand it the input, tell it which screen and instrument are shown); the players
// reach their own items through it: an item by its number of stage/menu_items.h, a listener of
// theirs attached to it, a value shown on it, the edited-value display. The menu installs itself
// when it is built; until then (and in tests that install none) a stand-in answers that it is
// closed, has no items and shows nothing, so every caller may call it at any time.
//
// How a player attaches its tab: it lists the tabs it offers and its editor buttons
// (instrument::menu_tabs, instrument::editor_buttons), and when the menu is set up its
// instrument::attach_menu receives this face and hands each of its items a listener:
//
//   void my_instrument::attach_menu(menu_face& menu) {
//     menu.on_click(mi_freeze_balls, &ball_commands);      // a button
//     menu.on_state(mi_draw_boxes, &drawing_flags);         // a checkbutton
//     menu.on_field(mi_ball_speed, &ball_changes);          // a spinner's or a label field's field
//     menu.on_option(mi_ball_type, &ball_kinds);            // an options list's arrows
//   }
//
// and the listener tells its callers apart with menu.is(mi_freeze_balls, b). Items are looked up
// every time (the_menu().find<spinner<float>>(id)), never kept: the menu goes before the players.
#pragma once
#include <string>
#include "widgets/slider.h"
#include "widgets/widget.h"

class button;
class checkbutton;
class field;
class tap_display;
class ui;

class menu_face {
 public:
  // is_open: 1 while the menu is shown.
  virtual int is_open() const { return 0; }
  // close: takes away an edited value the menu left on the screen and closes the open menu.
  // Result: 1 when it was open.
  virtual int close() { return 0; }
  // show_tempo: the spinner of the tempo target of that name ("gr", "am", "fm", "os") shows its
  // new bpm.
  virtual void show_tempo(const std::string& /*name*/, float /*bpm*/) {}

  // What the frame and the stage ask.
  // setup: once, after the instruments and the screen table exist: the items, their listeners
  // (the players' through instrument::attach_menu) and their places from "d_menu".
  virtual void setup() {}
  // lay_out: after every change of the window's size or of the font: the items are anchored
  // below the window's top again.
  virtual void lay_out() {}
  // toggle: opens a closed menu, closes an open one.
  virtual void toggle() {}
  // escape: ESC's first duty: closes an open menu, else takes away a value the menu left on the
  // screen. Result: 1 when it did either (the ESC is used up).
  virtual int escape() { return 0; }
  // draw: the menu's button, and the open menu over everything else of the screen.
  virtual void draw() {}
  // handle_input: the menu's button, then the open menu's items. Result: 1 when it took the
  // input (nothing beneath it gets the pointer then).
  virtual int handle_input() { return 0; }
  // menu_button: the button that opens the menu, which the bottom row places; null without one.
  virtual widget* menu_button() { return nullptr; }
  // click_menu_button: as a click on that button (the Menu key).
  virtual void click_menu_button() {}
  // take_record_button: the bottom row's Record checkbutton reports to the menu's recording
  // items from now on, and shows what they show.
  virtual void take_record_button(checkbutton& /*b*/) {}
  // give_back_record_button: the button's owner goes before the menu: the menu forgets it.
  virtual void give_back_record_button(checkbutton& /*b*/) {}
  // clear_recording: as the File tab's Clear (Alt+Enter).
  virtual void clear_recording() {}
  // instrument_activated: the current instrument became the screen: its button, its tab, its
  // editor buttons and the tabs of its screen.
  virtual void instrument_activated() {}
  // set_tabs: the tabs offered on that screen (an editor screen selects the editors' Tools).
  virtual void set_tabs(ui* /*screen*/) {}
  // show_values: start-up's last word: the items show the values the scripts left.
  virtual void show_values() {}

  // What the players ask.
  // item: the item of that number (stage/menu_items.h); null in the stand-in or out of range.
  virtual widget* item(int /*id*/) { return nullptr; }
  // open_tab: the tab open now; -1 before the first.
  virtual int open_tab() const { return -1; }
  // show_edited: after a value item was changed from the open menu: it stays alone on the
  // screen with a red "Close" under it and the menu closes (see control/menu.h).
  virtual void show_edited(widget& /*w*/) {}
  // add_item_to_tab, remove_item_from_tab: an item joins the end of a tab's list (once), or
  // leaves it.
  virtual void add_item_to_tab(int /*tab*/, int /*id*/) {}
  virtual void remove_item_from_tab(int /*tab*/, int /*id*/) {}

  // find: the item as its kind, or null.
  template <class W>
  W* find(int id) {
    return dynamic_cast<W*>(item(id));
  }
  // on_click, on_state, on_field, on_option, on_slider, on_tap: the listener of a button (an
  // arrow, a plus or minus button), a checkbutton, a spinner or a label field, an options list,
  // a slider, a tap pad. An item of another kind is left as it is.
  void on_click(int id, click_listener* l);
  void on_state(int id, state_listener* l);
  void on_field(int id, change_listener<field>* l);
  void on_option(int id, option_listener* l);
  void on_slider(int id, change_listener<slider<float>>* l);
  void on_tap(int id, change_listener<tap_display>* l);
  // is: the widget a listener was handed is the item: the item itself, a spinner's value field or
  // a label field's field. is_step_field: it is the spinner's "by" field.
  bool is(int id, const widget& w);
  bool is_step_field(int id, const widget& w);

 protected:
  ~menu_face() = default;
};

// the_menu: the installed menu, never null (the stand-in until one is installed).
menu_face& the_menu();
// install_menu: m becomes the menu; null puts the stand-in back.
void install_menu(menu_face* m);
