// The font reader, then every character measured as a label would be.
#include "fuzz_support.h"
#include "widgets/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  fuzz::write_user("qor.fnt", data, size);
  font f("qor.fnt");
  std::string all;
  for (auto& e : f.get_chars()) all += e.first;
  font* saved = screen_font;
  screen_font = &f;
  get_text_width(all + " " + all);
  get_text_height(all);
  screen_font = saved;
  return 0;
}
