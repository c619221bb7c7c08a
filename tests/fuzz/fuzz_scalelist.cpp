// The scale list.
#include "fuzz_support.h"
#include "sound/scale_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("scalelist", data, size);
  // Built afresh for each input, so no entries carry over in it.
  scalelist l;
  l.load("scalelist");
  return 0;
}
