// Mondrian's world file, then a few input ticks of motion over what it gave with a buffer of its
// notes rendered, and the world saved and read back: what Mondrian writes, it must read again, box
// for box, ball for ball and slit for slit.
#include <cstdlib>
#include <vector>
#include "fuzz_support.h"
#include "instruments/mondrian.h"
#include "sound/sample_rate.h"
#include "widgets/viewport.h"

namespace {

mondrian& the_mondrian() {
  static mondrian* m = nullptr;
  if (m) return *m;
  fuzz::setup();
  static viewport window;
  window.set_size(800, 600);
  view = &window;
  set_sample_rate(44100);
  m = new mondrian();
  mondrian_instrument = m;
  m->load_view();
  return *m;
}

struct counts {
  size_t boxes, balls, slits;
  bool operator!=(const counts& o) const { return boxes != o.boxes || balls != o.balls || slits != o.slits; }
};

counts count(const mondrian& m) {
  size_t boxes = 0;
  for_each_box_post_order(m.root, [&](rect*) { ++boxes; });
  return {boxes, m.balls.size(), m.slit_list.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mondrian& m = the_mondrian();
  m.notes.clear();
  m.voices = 0;
  m.clear_world();
  fuzz::write_user("mondrian.data", data, size);
  if (!m.load_world()) return 0;
  static std::vector<float> scratch[11], left(256), right(256);
  for (auto& s : scratch) s.assign(256, 0);
  render_scratch s{scratch[0].data(), scratch[1].data(), scratch[2].data(), scratch[3].data(),
                   scratch[4].data(), scratch[5].data(), scratch[6].data(), scratch[7].data()};
  s.envelope = scratch[8].data();
  for (int i = 0; i < 3; ++i) {
    for (ball* b : m.balls) b->frozen = 0;
    m.bg();
    m.render(left.data(), right.data(), 256, s);
  }
  for (auto& n : m.notes) n.striker->sounding = 0;  // the notes go with the world below
  m.notes.clear();
  m.voices = 0;
  counts before = count(m);
  if (!m.save_world()) return 0;
  m.clear_world();
  if (!m.load_world() || count(m) != before) std::abort();
  m.clear_world();
  return 0;
}
