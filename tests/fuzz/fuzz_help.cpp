// A help text.
#include "fuzz_support.h"
#include "widgets/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("f.hlp", data, size);
  // Building h is the whole run, so the input is written first.
  help h("f.hlp");
  return 0;
}
