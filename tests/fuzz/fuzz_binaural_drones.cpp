// The binaural drones' file, then a buffer of their sound and the end of their fade, and the
// drones saved and read back: what the instrument writes, it must read again, and no drone it
// reads may put a sample that is not a number into the output.
#include <cmath>
#include <cstdlib>
#include <vector>
#include "fuzz_support.h"
#include "instruments/sounding_board.h"
#include "widgets/viewport.h"

namespace {

sounding_board& board() {
  static sounding_board* b = nullptr;
  if (b) return *b;
  fuzz::setup();
  static viewport window;  // the waveform's editor lays itself out on it
  window.set_size(800, 600);
  view = &window;
  b = new sounding_board;
  b->set_fade_time(0.001f);  // every fade ends within a buffer
  return *b;
}

constexpr int frames = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sounding_board& b = board();
  static std::vector<float> arrays[13];
  for (auto& a : arrays) a.assign(frames, 0);
  render_scratch s = {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
                      arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data(),
                      arrays[8].data(), arrays[9].data(), arrays[10].data()};
  b.drones.clear();
  b.fading = 0;
  fuzz::write_user("binaural_drones", data, size);
  b.load();
  b.render(arrays[11].data(), arrays[12].data(), frames, s);
  b.buffer_step(frames, 1);
  for (int c = 11; c < 13; ++c)
    for (float v : arrays[c])
      if (!std::isfinite(v)) std::abort();
  const int n = b.num_drones();
  b.save();
  b.drones.clear();
  b.load();
  if (b.num_drones() != n) std::abort();
  return 0;
}
