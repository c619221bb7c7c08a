// A levels graph's settings file, read at construction and written back when the graph goes.
#include "fuzz_support.h"
#include "widgets/levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("sine_levels", data, size);
  levels l("sine_levels");
  l.set(l.last, 0.5f);
  return 0;
}
