// The "window" file, with the settings screen's display modes and the view it sizes.
#include "control/settings.h"
#include "frame/frame_files.h"
#include "fuzz_support.h"
#include "widgets/viewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static viewport v;
  view = &v;
  settings modes;
  modes.add_fullscreen_modes({{1024, 768, 1}, {1920, 1080, 1}});
  settings_screen = &modes;
  fuzz::write_user("window", data, size);
  load_window(1920, 1080);
  settings_screen = nullptr;
  return 0;
}
