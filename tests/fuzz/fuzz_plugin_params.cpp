// A plug-in's parameter file, read when the plug-in is built or set up; the figure the values make
// is rendered and applied as a set-up and an Apply would (the Lissajous figure: two speeds and a
// count of points that must not run away; Number's twelve values, a character among them; the
// countries' id, area and step; the morpher's count of samples).
#include "fuzz_support.h"
#include "plugins/countries.h"
#include "plugins/formula_plugins.h"
#include "plugins/morpher.h"
#include "plugins/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("p_Lissajous", data, size);
  lissajous l;
  l.setup();
  multi_curve c;
  l.apply(c);
  for (const char* name : {"p_Number", "p_Countries", "p_Morpher"}) fuzz::write_user(name, data, size);
  number n;
  n.setup();
  n.apply(c);
  countries k;
  k.setup();
  k.apply(c);
  morpher m;
  m.setup();
  m.amount.set_value(0.5f);
  m.render();
  m.apply(c);
  return 0;
}
