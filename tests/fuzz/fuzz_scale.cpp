// A scale file, with the same bytes as its custom tuning: both readers of a load-scale.
#include "fuzz_support.h"
#include "sound/intervals.h"
#include "sound/scale_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("f.scale", data, size);
  fuzz::write_user("f.scale.intervals", data, size);
  scale_state s;
  s.load_scale("f.scale");
  return 0;
}
