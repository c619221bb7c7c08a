// The menu's layout file "d_menu", read into the menu's 228 items: a file must be exactly their
// records to be taken.
#include "control/menu.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static menu* items = new menu;  // the items alone: no font, no window, nothing set up
  fuzz::write_user("d_menu", data, size);
  items->load_layout();
  return 0;
}
