// The curve library reader, through the file as a library loads it (with and without sustain
// values), then the library written and read back.
#include <sstream>
#include "fuzz_support.h"
#include "editors/curve_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  for (int sustain : {0, 1}) {
    fuzz::write_user("f.lib", data, size);
    curve_library l("f.lib", sustain);
    l.next();
    l.move(-3);
    std::stringstream s;
    l.write(s);
    long long points = 0;
    for (auto& c : l.curves) points += c.get_total_points();
    curve_library back("none.lib", sustain);
    // what the writer wrote must read (six digits may resample a curve a little finer: a library
    // near the bound of points may then pass it)
    if (points < max_library_points / 2 && (!back.read(s) || back.num_curves() != l.num_curves())) std::abort();
    l.filename = "written.lib";  // the destructor saves; not over the next input
  }
  return 0;
}
