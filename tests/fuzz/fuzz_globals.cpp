// The "globals" file, which also names the intervals file it reads.
#include "frame/frame_files.h"
#include "fuzz_support.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"
#include "sound/intervals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  intervals_file.clear();
  fuzz::write_user("globals", data, size);
  load_globals();
  return 0;
}
