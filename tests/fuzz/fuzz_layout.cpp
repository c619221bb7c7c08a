// A panel's layout file, read into a few widgets.
#include "fuzz_support.h"
#include "widgets/widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("d_panel", data, size);
  static widget a, b, c, d;
  load_widgets("d_panel", {&a, &b, &c, &d});
  return 0;
}
