// The intervals file.
#include "fuzz_support.h"
#include "sound/intervals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("f.tuning", data, size);
  // No result is checked: this run can show crashes or hangs, not wrong values.
  load_intervals("f.tuning");
  return 0;
}
