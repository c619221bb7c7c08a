// The microtonal keyboard's drones, thousands of them: one 1024-frame buffer of the drones' part
// of the render (every modulator advanced, trails grown, every voice read and added), side by
// side with hand-written loops of as many linear-interpolating table oscillators over the very
// table the drones read, each with its pitch and gain ramps computed in the loop: the tightest
// one, four samples at a time, and the textbook one. The drones stand still (held ramps), or
// wobble under AM and FM (each moves every buffer: new pitch and gain ramps). Counters: the cost
// per drone-sample, the number of drones that would render in real time on one core at that
// cost (a buffer's 23.2 ms against its render time), and the heap allocations in the timed loop.
//
// Drawing: a thousand drones with trails of 64 points, all in view, in an OpenGL window of
// 1200 x 600 (the benchmark opens an SDL one on $DISPLAY, Xvfb with llvmpipe as the tests run it,
// and fails without one); per iteration one frame, finished (glFinish), against the 16.7 ms of a
// frame at the factory 60 fps.
//
// Run pinned to one core, the compared variants interleaved:
//   taskset -c 3 bench_drones --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Figures (a shared 15-core AMD EPYC, -O2, medians of 5; ns per drone-sample; other runs under
// heavier load came out up to 1.6 times slower for every variant alike):
//   drones  ramps    drones  tight  textbook   drones/tight  real time on one core
//      100  held      0.62   0.63     1.29        0.98        36,500 drones
//     1000  held      0.62   0.71     1.22        0.87        36,700
//     8000  held      0.58   0.65     1.25        0.88        39,400
//      100  moving    0.67   0.63     1.25        1.06        33,900
//     1000  moving    0.66   0.64     1.26        1.03        34,500
//     8000  moving    0.77   0.67     1.25        1.15        29,500
// ("moving": the drones wobble under AM and FM, so every voice ramps pitch and gain every buffer
// and the per-buffer steps move every drone.) Drawing 1000 drones with 64-point trails, all in
// view: 10.5 to 14 ms a frame with llvmpipe's own threads, 13 to 20 ms on one pinned thread; with
// trails of one point 2 to 4 ms.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "bench/drone_board.h"
#include "bench/gl_window.h"
#include "bench/reference_oscillators.h"
#include "tests/unit/sound_test_support.h"
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/random.h"
#include "keyboard/tir.h"
#include "sound/beat2value.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "widgets/ui.h"

namespace {

void report(benchmark::State& state, int n, long allocs) {
  state.counters["ns_per_drone_sample"] = benchmark::Counter(
      static_cast<double>(n) * frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // drones in real time: n times the buffer's duration over the time one buffer took
  state.counters["realtime_drones"] = benchmark::Counter(
      n * buffer_ns * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["allocs"] = static_cast<double>(allocs);
}

// args: drones, modulating (1) or still (0)
void BM_drones(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  board b(n, state.range(1) != 0);
  long before = allocations.load();
  for (auto _ : state) {
    b.k->drones.render(b.out.data(), frames, b.scratch);
    benchmark::DoNotOptimize(b.out.data());
    benchmark::ClobberMemory();
  }
  report(state, n, allocations.load() - before);
}

// The references (bench/reference_oscillators.h) over the drone waveform's own table, from the
// drones' phases, pitches and gains. args as BM_drones: moving references take new ramp targets
// every buffer, as moving drones do.
using reference::ref_osc;

void BM_reference(benchmark::State& state, void (*render)(ref_osc&, float*, float, float)) {
  const int n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  board b(n, false);
  const wave_table* table = b.k->drones.waveform.table.get();
  if (!table || table->bits != 10) {
    state.SkipWithError("the references read a table of 1024 intervals; drone.crv has another");
    return;
  }
  std::vector<ref_osc> oscs(n);
  std::vector<float> steps(n), gains(n);
  for (int i = 0; i < n; ++i) {
    const osc_voice& v = b.k->drones.bank.voices[i];
    oscs[i].phase = static_cast<uint32_t>(v.x * 4294967296.0);
    oscs[i].step = steps[i] = v.step;
    oscs[i].volume = gains[i] = v.gain;
    oscs[i].table = table->y.data();
  }
  std::vector<float> out(frames);
  bool up = true;
  long before = allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      float step = moving ? steps[i] * (up ? 1.001f : 0.999f) : steps[i];
      float gain = moving ? gains[i] * (up ? 1.01f : 0.99f) : gains[i];
      render(oscs[i], out.data(), step, gain);
    }
    up = !up;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  report(state, n, allocations.load() - before);
}


// args: drones, trail length
void BM_draw_drones(benchmark::State& state) {
  if (!open_gl_window(1200, 600)) {
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb) to time drawing");
    return;
  }
  const int n = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
  board b(n, true);
  for (auto& d : b.k->drones) d->trail.set_max_length(length);
  // each buffer's step grows the trails, as the main thread does after the render
  for (int i = 0; i < length; ++i) {
    b.k->drones.render(b.out.data(), frames, b.scratch);
    b.k->buffer_step(frames, 0);
  }
  b.k->set_board_view(0, 0, b.k->ranges.back().extents.right, 600);
  b.k->first_visible = 0;
  b.k->last_visible = b.k->last_range;
  ui_off = 1;  // the drones alone: no font is loaded here
  // a frame: the copy under the world lock, then the drawing without it
  b.k->snapshot();
  b.k->draw();  // the arrays grow to their size
  glFinish();
  long before = allocations.load();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    b.k->snapshot();
    b.k->draw();
    glFinish();
  }
  state.counters["allocs"] = static_cast<double>(allocations.load() - before);
  state.counters["trail_vertices"] = b.k->drones.art.trail_vertices(0) + b.k->drones.art.trail_vertices(1);
  ui_off = 0;
}

void drone_args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"drones", "moving"});
  for (int n : {100, 1000, 8000})
    for (int m : {0, 1}) b->Args({n, m});
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_drones)->Apply(drone_args);
BENCHMARK_CAPTURE(BM_reference, tight, reference::ref_buffer)->Apply(drone_args);
BENCHMARK_CAPTURE(BM_reference, textbook, reference::ref_buffer_scalar)->Apply(drone_args);
BENCHMARK(BM_draw_drones)->ArgNames({"drones", "trail"})->Args({1000, 64})->Args({1000, 1})->Unit(benchmark::kMillisecond);
