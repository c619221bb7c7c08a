// The keyboard-keyboard's screen and the values of its parameter panel.
#include "instruments/keyboard_keyboard.h"
#include "base/log.h"
#include "instruments/keyboard_keyboard_vars.h"

keyboard_keyboard* keyboard_keyboard_instrument = nullptr;

keyboard_keyboard::keyboard_keyboard() : waveform("waveform2.crv"), note_volume(0.75f * voice_volume) {
  name = "keyboard-keyboard";
  live_name = "Keyboard-Keyboard";
  add_keyboard_keyboard_var_rows();
}

keyboard_keyboard::~keyboard_keyboard() { log_file << "--- destroyed keyboard-keyboard ---" << std::endl; }

void keyboard_keyboard::layout() {}
