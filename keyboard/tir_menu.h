// The keyboard's own items of the menu and the settings screen as the microtonal keyboard sees
// them (whether the menu is open, and the tempo spinners, are stage/menu_face.h's). Its tab's
// listeners install themselves here when they are built; until then (and in tests) a stand-in
// answers: the spinners the keys read step by their first steps, and nothing is shown. The
// keyboard only ever tells the menu what changed, so the menu may show it or not.
#pragma once
#include <string>

class tir_menu {
 public:
  // The checkbuttons that follow the keyboard's keys.
  enum check {
    anchors,          // the menu's drone anchor display
    velocity,         // velocity arrows
    acceleration,     // acceleration arrows
    snap_drones,      // Snap drones to notes
    show_parameters,  // the settings screen's show-pitch-and-volume checkbutton
  };
  // The spinners whose step fields the keys read.
  enum spinner { am_depth, fm_depth, drone_velocity, drone_acceleration, rotate_drone_velocity, drones_per_minute };

  // step: the step field of the spinner. Stand-in: AM depth 0.01 while the voice is the
  // modulation target, else 1; FM depth 1; the drones' velocity 0.25, acceleration 0.1, velocity
  // rotation 2 (degrees), drones per minute 5.
  virtual float step(spinner s) const;
  // show_depth: the AM or FM depth spinner takes the voice's new depth.
  virtual void show_depth(spinner /*s*/, float /*value*/) {}
  // update_modulation_controls: the modulation spinners follow a change of target.
  virtual void update_modulation_controls() {}
  // set_check: a checkbutton takes a state; tell: its listener is told, as by a click.
  virtual void set_check(check /*c*/, int /*state*/, int /*tell*/) {}
  // set_adding_drones: the Add drones button reads "Stop adding drones" (1) or "Add drones".
  virtual void set_adding_drones(int /*adding*/) {}
  // reset_phrase_position: the Phrase position slider back to 0.
  virtual void reset_phrase_position() {}
  // set_moving_drones: the Move drones button reads "Stop moving drones" (1) or "Move drones".
  virtual void set_moving_drones(int /*moving*/) {}
  // show_drone_master_volume: the drone master volume's label shows the value.
  virtual void show_drone_master_volume(float /*value*/) {}
  // reset_drone_change_spinners: the eight drone change spinners back to 0, after a selection.
  virtual void reset_drone_change_spinners() {}

 protected:
  ~tir_menu() = default;
};

// keyboard_menu: the installed menu, never null (the stand-in until one is installed).
tir_menu& keyboard_menu();
// install_keyboard_menu: m becomes the keyboard's menu; null puts the stand-in back.
void install_keyboard_menu(tir_menu* m);
