// The sound engine's hot paths against the tightest loops that do the same work. `play` reads a
// five-vertex sine-like waveform at the default roughness over a 1024-sample buffer with a pitch
// ramp in every buffer, with and without a crossfade running; the reference interpolates in flat
// arrays of the very same points with the very same ramp. Also a bpm modulator's block and the
// solver's whole-curve search. Every benchmark counts heap allocations inside its timed loop:
// the render path must show 0.
#include <benchmark/benchmark.h>
#include "tests/unit/sound_test_support.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>
#include "sound/beat2value.h"
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"

static std::atomic<long> allocations{0};

// The counting allocator pairs malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int N = 1024;

sound_test::shared_handlers shared;

multi_curve sine_curve() {
  const float a = 0.083f, q = 0.09f, s = 6.2831853f * 0.083f;
  float v[5][6] = {{0, 0, 0, 0, a, s},
                   {0.25f, 1, 0.25f - q, 1, 0.25f + q, 1},
                   {0.5f, 0, 0.5f - a, s, 0.5f + a, -s},
                   {0.75f, -1, 0.75f - q, -1, 0.75f + q, -1},
                   {1, 0, 1 - a, -s, 1, 0}};
  multi_curve c;
  for (auto& r : v) {
    c.add_vertex(r[0], r[1]);
    c.add_left_tangent(r[2], r[3]);
    c.add_right_tangent(r[4], r[5]);
  }
  c.evaluate();  // default roughness 0.001
  return c;
}

// Two pitches a semitone apart, alternating: every buffer carries a full pitch ramp.
const float pitch_a = 440.0f / 44100, pitch_b = 466.16f / 44100;

void report(benchmark::State& state, long allocs) {
  state.counters["ns_per_sample"] = benchmark::Counter(
      N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["points"] = 0;
}

void BM_play(benchmark::State& state, bool crossfade) {
  set_sample_rate(44100);
  multi_curve wave_curve = sine_curve();
  multi_curve old_curve = wave_curve;  // the shape before an edit: one vertex lower
  old_curve.set_vertex(1, 0.25f, 0.8f);
  old_curve.evaluate();
  solver sol(wave_curve);
  play osc(&sol, N);
  osc.fill_volume(0.5f);
  curve_mixing_time = 1e9f;  // a crossfade that outlasts the benchmark
  if (crossfade) osc.set_mix(old_curve);
  std::vector<float> out(N, 0), wave(N), mix_old(N), mix_alpha(N);
  bool up = true;
  long before = allocations.load();
  for (auto _ : state) {
    osc.set_pitch(up ? pitch_b : pitch_a);
    up = !up;
    osc.gen_wav_add(out.data(), osc.volume_ramp.data(), N, wave.data(), mix_old.data(),
                    mix_alpha.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
  state.counters["points"] = wave_curve.get_total_points();
}

// The reference: the same points as flat arrays of x, slope and intercept, the same pitch ramp,
// the same volume; the index only moves forward and wraps by the last x, as the oscillator does.
void BM_reference(benchmark::State& state) {
  multi_curve wave_curve = sine_curve();
  std::vector<curve_point> pts;
  wave_curve.get_all_points(pts);
  int np = static_cast<int>(pts.size());
  std::vector<float> tx(np), tm(np), tb(np);
  for (int i = 0; i < np; ++i) {
    tx[i] = pts[i].x;
    float dx = i + 1 < np ? pts[i + 1].x - pts[i].x : 1;
    tm[i] = i + 1 < np && dx != 0 ? (pts[i + 1].y - pts[i].y) / dx : 0;
    tb[i] = pts[i].y - tm[i] * pts[i].x;
  }
  const float end = tx[np - 1];
  const int last = np - 1;
  std::vector<float> ramp_a(N), ramp_b(N), vol(N, 0.5f), out(N, 0);
  float step = 1.0f / (N - 1);
  for (int i = 0; i < N; ++i) {
    ramp_a[i] = pitch_a + (pitch_b - pitch_a) * (step * i);
    ramp_b[i] = pitch_b + (pitch_a - pitch_b) * (step * i);
  }
  float x = 0;
  int k = 0;
  bool up = true;
  long before = allocations.load();
  for (auto _ : state) {
    const float* dx = up ? ramp_a.data() : ramp_b.data();
    up = !up;
    float* o = out.data();
    const float* v = vol.data();
    for (int i = 0; i < N; ++i) {
      x += dx[i];
      while (x > tx[k + 1]) {
        if (++k == last) {
          x -= end;
          k = 0;
        }
      }
      o[i] += v[i] * (tm[k] * x + tb[k]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
  state.counters["points"] = np;
}

void BM_beat2value(benchmark::State& state) {
  set_sample_rate(44100);
  const char* file = "bench-modulator.crv";  // in the working folder; removed afterwards
  auto* mod = new beat2value("bench", file);
  mod->curve = sine_curve();
  mod->sol.attach(mod->curve);
  mod->set_bpm(static_cast<float>(state.range(0)));
  std::vector<float> out(N), old(N), alpha(N);
  long before = allocations.load();
  for (auto _ : state) {
    mod->gen_values_scaled(out.data(), old.data(), alpha.data(), N, 0.5f);
    benchmark::DoNotOptimize(out.data());
  }
  report(state, allocations.load() - before);
  delete mod;
  std::remove(file);
}

// A long curve: many vertices, each segment subdivided; search_all from the first pair.
void BM_search_all(benchmark::State& state) {
  multi_curve c;
  int nv = static_cast<int>(state.range(0));
  for (int i = 0; i < nv; ++i) {
    float x = static_cast<float>(i), y = std::sin(i * 0.7f);
    c.add_vertex(x, y);
    c.add_left_tangent(x - 0.3f, y + 0.5f);  // both handles up: every segment bulges
    c.add_right_tangent(x + 0.3f, y + 0.5f);
  }
  c.evaluate();
  solver s(c);
  float x = 0, span = static_cast<float>(nv - 1);
  long before = allocations.load();
  for (auto _ : state) {
    x += 0.618034f * span;
    if (x > span) x -= span;
    benchmark::DoNotOptimize(s.search_all(x));
  }
  state.counters["allocs"] = static_cast<double>(allocations.load() - before);
  state.counters["points"] = c.get_total_points();
}

}  // namespace

BENCHMARK_CAPTURE(BM_play, plain, false);
BENCHMARK_CAPTURE(BM_play, crossfade, true);
BENCHMARK(BM_reference);
BENCHMARK(BM_beat2value)->Arg(45)->Arg(600);
BENCHMARK(BM_search_all)->Arg(100)->Arg(1000);
