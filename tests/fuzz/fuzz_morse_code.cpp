// The morse-code table reader, through the file as the generator loads it at start-up, then a
// text of every character the table knows spelled with it.
#include <sstream>
#include "fuzz_support.h"
#include "control/morse_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static multi_curve clipboard;
  curve_clipboard = &clipboard;
  fuzz::write_user("i8n_morse_code", data, size);
  cmd::morse_code m("morse-code", "mc");
  std::string all;
  for (auto& e : m.table) all += e.first;
  m.dot.create_polyline({{0, 0}, {0.05f, 1}, {0.95f, 1}, {1, 0}});
  m.dash.create_polyline({{0, 0}, {0.05f, 1}, {2.95f, 1}, {3, 0}});
  m.inner_space.create_polyline({{0, 0}, {1, 0}});
  m.letter_space.create_polyline({{0, 0}, {3, 0}});
  m.word_space.create_polyline({{0, 0}, {7, 0}});
  m.make_curve(all + " " + all, 4);
  return 0;
}
