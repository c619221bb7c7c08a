// The microtonal keyboard's items of the on-screen menu: the listeners of its Parameters and Tools
// tabs (the drone commands and display checkbuttons, the snap, the eight spinners that change the
// drones by the change since the menu opened, the modulation spinners and target, the drone
// master volume, the phrase, the ranges, the mesh size and the bounces), and its view of the items
// (keyboard/tir_menu.h) over the real ones. The keyboard attaches them when the menu is set up
// (tir::attach_menu) and finds every item anew through the menu's face each time, since the menu
// goes before the keyboard at the end.
#pragma once
#include <string>
#include "keyboard/tir_menu.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"
#include "widgets/slider.h"

class menu_face;
class tir;

// drone_commands_listener: the drone command buttons and Mute (most close the menu; the
// selection commands keep it open), and the display checkbuttons.
class drone_commands_listener : public click_listener, public state_listener {
 public:
  tir& keyboard;
  explicit drone_commands_listener(tir& k) : keyboard(k) {}
  void clicked(button& b) override;
  void changed(checkbutton& cb) override;
};

// snap_drones_listener: "Snap drones to notes" is the drones' snap.
class snap_drones_listener : public state_listener {
 public:
  tir& keyboard;
  explicit snap_drones_listener(tir& k) : keyboard(k) {}
  void changed(checkbutton& cb) override;
};

/*
 * drone_change_listener: one of the eight spinners that change the selected drones (all when none
 * is selected): the spinner shows the change made since the menu opened, so each new value passes
 * the difference from the last one to the drones, and the spinner then stays alone on the screen.
 */
class drone_change_listener : public change_listener<field> {
 public:
  tir& keyboard;
  int row;            // of drone_change_rows
  float last = 0;     // the value seen last; 0 when the menu opens
  drone_change_listener(tir& k, int r) : keyboard(k), row(r) {}
  void changed(field& f) override;
};

// The eight drone change spinners, with what each changes.
struct drone_change_row {
  int item;
  int whole;                       // an int spinner
  void (*change)(tir& k, float delta);
};
constexpr int num_drone_changes = 8;
extern const drone_change_row drone_change_rows[num_drone_changes];

/*
 * tir_fields_listener: the modulation spinners (AM and FM depth and bpm: the voice's own values,
 * or the change since the menu opened for the selected drones), the drone master volume's step,
 * the mesh size and the bounces; and the modulation target and drone master volume lists.
 */
class tir_fields_listener : public change_listener<field>, public option_listener {
 public:
  tir& keyboard;
  float last[4] = {};  // the AM depth, FM depth, AM bpm and FM bpm seen last
  explicit tir_fields_listener(tir& k) : keyboard(k) {}
  void changed(field& f) override;
  void picked(label& l, int dir) override;
};

// phrase_commands_listener: "Record a phrase" and "Clear phrase" (each closing the menu), and the
// phrase position slider (the menu stays open).
class phrase_commands_listener : public click_listener, public change_listener<slider<float>> {
 public:
  tir& keyboard;
  explicit phrase_commands_listener(tir& k) : keyboard(k) {}
  void clicked(button& b) override;
  void changed(slider<float>& s) override;
};

// range_size_listener: "Current to all", "Default to current", "Default to all"; and "Set key
// to pitch at cursor". The menu stays open.
class range_size_listener : public click_listener {
 public:
  tir& keyboard;
  explicit range_size_listener(tir& k) : keyboard(k) {}
  void clicked(button& b) override;
};

// tir_menu_items: the keyboard's listeners, and the keyboard's view of its items.
class tir_menu_items : public tir_menu {
 public:
  tir& keyboard;
  drone_commands_listener drone_commands;
  snap_drones_listener snap_lsnr;
  drone_change_listener changes[num_drone_changes];
  tir_fields_listener fields;
  phrase_commands_listener phrase_commands;
  range_size_listener range_size;

  explicit tir_menu_items(tir& k);
  // attach: every listener to its item of the menu, and the view installed.
  void attach(menu_face& m);
  // show_values: the items show the keyboard as start-up left it.
  void show_values();
  // opened: the keyboard leaves its modes as the menu opens; the change spinners start at 0.
  void opened();
  // follow_phrase: with the Tools tab open, the phrase position slider follows a playing phrase.
  void follow_phrase();

  // The view (keyboard/tir_menu.h).
  float step(spinner s) const override;
  void show_depth(spinner s, float value) override;
  void update_modulation_controls() override;
  void set_check(check c, int state, int tell) override;
  void set_adding_drones(int adding) override;
  void reset_phrase_position() override;
  void set_moving_drones(int moving) override;
  void show_drone_master_volume(float value) override;
  void reset_drone_change_spinners() override;
};
