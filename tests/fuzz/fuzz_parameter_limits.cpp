// The keyboard-keyboard panel's "d_parameter_limits", read into the panel's sliders.
#include "instruments/keyboard_keyboard.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static keyboard_keyboard* kkb = new keyboard_keyboard;  // never set up, so it writes no file of its own
  fuzz::write_user("d_parameter_limits", data, size);
  kkb->panel.load_parameter_limits();
  kkb->panel.attack_slider.slider.set_value(1);
  return 0;
}
