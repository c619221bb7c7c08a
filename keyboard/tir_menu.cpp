// The stand-in menu and the door to the installed one.
#include "keyboard/tir_menu.h"
#include "keyboard/tir.h"

float tir_menu::step(spinner s) const {
  if (s == fm_depth) return 1;
  tir* k = microtonal_keyboard_instrument;
  return k && k->modulate_voice_target ? 0.01f : 1;
}

namespace {
struct stand_in : tir_menu {} no_menu;
tir_menu* installed = &no_menu;
}  // namespace

tir_menu& keyboard_menu() { return *installed; }

void install_keyboard_menu(tir_menu* m) { installed = m ? m : &no_menu; }
