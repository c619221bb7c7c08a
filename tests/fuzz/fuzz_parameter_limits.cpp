// The screen manager's "d_parameter_limits", read into the keyboard-keyboard panel's sliders.
#include "frame/ui_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static ui_list* manager = new ui_list;  // never set up, so it writes no file of its own
  fuzz::write_user("d_parameter_limits", data, size);
  manager->load_parameter_limits();
  manager->attack_slider.slider.set_value(1);
  return 0;
}
