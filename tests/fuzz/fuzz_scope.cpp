// The oscilloscope's "scope.osc", read as the scope is built, its view laid out and written back.
#include "editors/oscilloscope.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("scope.osc", data, size);
  oscilloscope s("scope.osc");
  for (int i = 0; i < oscilloscope::num_views; ++i) {
    s.load_params(i);
    s.build_traces();
  }
  return 0;
}
