// The stand-in menu and the door to the installed one.
#include "keyboard/tir_menu.h"
#include "keyboard/tir.h"

float tir_menu::step(spinner s) const {
  switch (s) {
    case am_depth: {
      tir* k = microtonal_keyboard_instrument;
      // A null keyboard gives 1, the same step as for the drones.
      return k && k->modulate_voice_target ? 0.01f : 1;
    }
    case fm_depth: return 1;
    case drone_velocity: return 0.25f;
    case drone_acceleration: return 0.1f;
    case rotate_drone_velocity: return 2;
    case drones_per_minute: return 5;
  }
  return 1;
}

namespace {
// A derived type is needed because the protected destructor forbids a plain tir_menu object here.
struct stand_in : tir_menu {} no_menu;
tir_menu* installed = &no_menu;
}  // namespace

tir_menu& keyboard_menu() { return *installed; }

// Only the pointer is kept, so m must stay alive until it is replaced.
void install_keyboard_menu(tir_menu* m) { installed = m ? m : &no_menu; }
