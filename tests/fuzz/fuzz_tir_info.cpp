// The keyboard's "tir_info", then a resize that lays the board out from what it set.
#include "keyboard_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tir& k = fuzz::keyboard();
  fuzz::write_user("tir_info", data, size);
  k.info.load();
  k.update_board();
  return 0;
}
