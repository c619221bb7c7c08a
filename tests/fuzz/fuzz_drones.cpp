// The keyboard's drones file, then a few buffers of motion over what it gave, and the drones
// saved and read back: what the keyboard writes, it must read again.
#include <cstdlib>
#include "keyboard_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tir& k = fuzz::keyboard();
  k.drones.forget();
  drone_uid = 0;
  fuzz::write_user("s.scale.drone", data, size);
  k.drones.load();
  if (k.drones.empty()) return 0;
  for (int i = 0; i < 3; ++i) k.buffer_step(512, 0);
  size_t n = k.drones.size();
  k.drones.save();
  k.drones.forget();
  k.drones.load();
  if (k.drones.size() != n) std::abort();
  k.drones.forget();
  return 0;
}
