// The solver's hot paths: a bpm modulator's block, read exactly through the solver, and the
// solver's whole-curve search (the oscillator's benchmarks are in bench_play.cpp). Every
// benchmark counts heap allocations inside its timed loop: the render path must show 0.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "tests/unit/sound_test_support.h"
#include <cmath>
#include <cstdio>
#include <vector>
#include "sound/beat2value.h"
#include "sound/multi_curve.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"

namespace {

constexpr int N = 1024;

sound_test::shared_handlers shared;

void report(benchmark::State& state, long allocs) {
  state.counters["ns_per_sample"] = benchmark::Counter(
      N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs);
}

void BM_beat2value(benchmark::State& state) {
  set_sample_rate(44100);
  const char* file = "bench-modulator.crv";  // in the working folder; removed afterwards
  auto* mod = new beat2value("bench", file);
  mod->curve = sound_test::sine_curve();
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

BENCHMARK(BM_beat2value)->Arg(45)->Arg(600);
BENCHMARK(BM_search_all)->Arg(100)->Arg(1000);
