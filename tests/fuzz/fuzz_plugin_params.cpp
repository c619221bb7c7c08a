// A plug-in's parameter file, read when the plug-in is built; the figure the values make is
// rendered and applied as a set-up and an Apply would (the Lissajous figure: two speeds and a
// count of points that must not run away).
#include "fuzz_support.h"
#include "plugins/formula_plugins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("p_Lissajous", data, size);
  lissajous l;
  l.setup();
  multi_curve c;
  l.apply(c);
  return 0;
}
