// The .crv reader, through the file as a curve owner loads it, then the curve written and read back.
#include <sstream>
#include "fuzz_support.h"
#include "sound/multi_curve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("f.crv", data, size);
  multi_curve c;
  if (c.load("f.crv")) {
    std::stringstream s;
    c.write(s);
    multi_curve back;
    if (!back.read(s)) std::abort();  // what the writer wrote must read
  }
  return 0;
}
