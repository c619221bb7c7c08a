// An editor settings file (.ed), read as a curve editor is built, then its settings written and
// read back.
#include <sstream>
#include "editors/curve_editor.h"
#include "fuzz_support.h"
#include "widgets/viewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static viewport window;  // the view windows map through it
  view = &window;
  window.set_size(1024, 768);
  fuzz::write_user("f.ed", data, size);
  curve_editor ed("f.ed", "f.hlp");
  if (!ed.settings_file.empty()) {
    std::stringstream s;
    ed.write_settings(s);
    view_settings v;
    if (!basic_editor::read_view_settings(s, v)) std::abort();  // what the writer wrote must read
    ed.settings_file.clear();  // the run leaves the input as it was
  }
  return 0;
}
