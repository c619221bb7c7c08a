// The binaural drones, 500 pairs: one 1024-frame buffer of the instrument's render (a left and a
// right drone per pair, each sounding in its own ear), side by side with hand-written loops of as
// many linear-interpolating table oscillators over the very table the drones read, each adding
// into its ear: the tight ones of bench/reference_oscillators.h, four samples at a time, and the
// textbook one. Steady: every drone at its volume, no fade. Fading: every drone ramping along the
// fade (the render computes the fade's values and each tone weighs its volume by them), against
// the tight loop that reads the same fade array. Counters: the cost per tone-sample, the
// ratio goal being the instrument's time at most 1.1 times the tight loop's, and the heap
// allocations in the timed loop (0).
//
// Run pinned to one core, the compared variants interleaved, the fastest of the repetitions read:
//   taskset -c 3 bench_binaural --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=9 --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
//
// Figures (a shared 15-core machine at a load of 9 to 14, -O3, the fastest of 9, three runs; ns
// per tone-sample over 1000 tones, 0 allocations):
//            binaural        tight           textbook   binaural/tight
//   steady   0.53 - 0.62     0.62 - 0.65     1.37 - 1.46   0.81 - 1.01
//   fading   0.60 - 0.64     0.59 - 0.67     -             0.95 - 1.09
// (Medians under that load vary by a fifth from run to run, for every variant alike.)
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "bench/reference_oscillators.h"
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/log.h"
#include "base/paths.h"
#include "instruments/sounding_board.h"
#include "sound/sample_rate.h"
#include "sound/simd.h"
#include "sound/wave_table.h"
#include "tests/unit/sound_test_support.h"
#include "widgets/viewport.h"

namespace {

using reference::frames;
constexpr int pairs = 500;

sound_test::shared_handlers shared;

// The instrument in a user folder of its own under /tmp with the shipped waveform and fade, and
// 500 pairs from 100 Hz up, 2 Hz apart, every tone at 1 / 500: the fade-in over.
struct binaural_board {
  viewport window;
  std::unique_ptr<sounding_board> b;
  std::vector<float> out[2];
  std::vector<float> arrays[11];
  render_scratch scratch{};

  binaural_board() {
    static std::string dir;
    if (dir.empty()) {
      char tmpl[] = "/tmp/tirrel-bench-binaural-XXXXXX";
      dir = mkdtemp(tmpl);
      std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
      for (const char* f : {"swav.crv", "fader.crv", "swav.ed"}) std::system(("cp " + src + f + " " + dir + "/").c_str());
      open_log((dir + "/tir_log.txt").c_str());
    }
    user_data_dir = dir + "/";
    set_sample_rate(44100);
    window.set_size(800, 600);
    view = &window;
    b.reset(new sounding_board);
    for (auto& o : out) o.assign(frames, 0);
    for (auto& a : arrays) a.assign(frames, 0);
    scratch = {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
               arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data(),
               arrays[8].data(), arrays[9].data(), arrays[10].data()};
    const float v = 1.0f / pairs;
    b->drones.reserve(2 * pairs);
    for (int i = 0; i < pairs; ++i) {
      b->create_drone("l", 100.0f + i, v, 0, binaural_left);
      b->create_drone("r", 102.0f + i, 0, v, binaural_right);
    }
    b->set_fade_time(0.001f);
    render();
    b->buffer_step(frames, 0);
  }
  void render() { b->render(out[0].data(), out[1].data(), frames, scratch); }
  // fading: every drone ramping to half its volume in its ear, as just after a change of every
  // volume; the other ear stays silent
  void start_fading() {
    for (auto& d : b->drones) d.set_volume(d.left / 2, d.right / 2, d.side, 1);
    b->fading = 1;
  }
};

void report(benchmark::State& state, int tones, long allocs) {
  state.counters["ns_per_tone_sample"] = benchmark::Counter(
      static_cast<double>(tones) * frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs);
}

// arg: 1 fading, 0 steady
void BM_binaural(benchmark::State& state) {
  binaural_board board;
  const bool fading = state.range(0) != 0;
  if (fading) board.start_fading();
  long before = allocations.load();
  for (auto _ : state) {
    if (fading) board.b->fade_pos = 0.5f;  // the fade never ends
    board.render();
    benchmark::DoNotOptimize(board.out[0].data());
    benchmark::DoNotOptimize(board.out[1].data());
    benchmark::ClobberMemory();
  }
  report(state, 2 * pairs, allocations.load() - before);
}

// The references over the waveform's own table, from the drones' phases, pitches and volumes,
// each tone into its ear. arg as BM_binaural; kind 0 tight, 1 textbook (steady only).
void BM_reference(benchmark::State& state, int kind) {
  binaural_board board;
  const bool fading = state.range(0) != 0;
  if (fading) board.start_fading();
  const wave_table* table = board.b->waveform.table.get();
  if (!table || table->bits != 10) {
    state.SkipWithError("the references read a table of 1024 intervals; swav.crv has another");
    return;
  }
  struct tone {
    reference::ref_osc o;
    int ear;
    float a, d;  // the volume's ends over the fade
  };
  std::vector<tone> tones;
  for (const binaural_drone& d : board.b->drones) {
    const int ear = d.side == binaural_right ? 1 : 0;
    tone t;
    t.o.phase = static_cast<uint32_t>(d.x[ear] * 4294967296.0);
    t.o.step = d.step;
    t.o.volume = ear ? d.right : d.left;
    t.o.table = table->y.data();
    t.ear = ear;
    t.a = ear ? d.prev_right : d.prev_left;
    t.d = (ear ? d.right : d.left) - t.a;
    tones.push_back(t);
  }
  std::vector<float> fade(frames, 0.5f);
  float* out[2] = {board.out[0].data(), board.out[1].data()};
  long before = allocations.load();
  for (auto _ : state) {
    for (tone& t : tones) {
      if (fading)
        reference::ref_buffer_weighted(t.o, out[t.ear], t.a, t.d, fade.data());
      else if (kind == 0)
        reference::ref_buffer(t.o, out[t.ear], t.o.step, t.o.volume);
      else
        reference::ref_buffer_scalar(t.o, out[t.ear], t.o.step, t.o.volume);
    }
    benchmark::DoNotOptimize(out[0]);
    benchmark::DoNotOptimize(out[1]);
    benchmark::ClobberMemory();
  }
  report(state, static_cast<int>(tones.size()), allocations.load() - before);
}

// The fastest of the repetitions as well: on a shared machine the others carry its load.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_binaural)->ArgName("fading")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_reference, tight, 0)
    ->ArgName("fading")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_reference, textbook, 1)->ArgName("fading")->Arg(0)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
