// A sin/cos/radius chooser's choice file, read when its plug-in is built; its rows are then set
// up from the flags read and one flipped, as set-up and a click would.
#include "fuzz_support.h"
#include "plugins/ui_sin_cos_radius.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("circler.scr", data, size);
  ui_sin_cos_radius c(nullptr, "circler.scr", "s.crv", "c.crv", "r.crv", "s.ed", "c.ed", "r.ed", 1);
  c.refresh();
  c.picked(c.radius_row.option, 1);
  return 0;
}
