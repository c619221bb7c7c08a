// The ranges file of the keyboard's scale, then the board laid out from it.
#include "keyboard_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tir& k = fuzz::keyboard();
  fuzz::write_user("s.scale.ranges", data, size);
  k.setup_ranges(1);
  k.find_range(k.ranges.empty() ? 0 : k.ranges.back().extents.right / 2, 0);
  return 0;
}
