// N oscillators side by side, as a buffer of many drones or notes renders them: `play` against
// hand-written loops doing the same work (linear interpolation in a table of 1024 intervals, a
// 32-bit phase, the same pitch and volume ramps computed in the loop): the tightest one, four
// samples at a time, and a textbook one, a sample at a time. Each oscillator reads a curve of
// its own (the worst case for the caches: no two share a table) or all read one curve (the
// drones of one waveform), and gets a new pitch ramp (a semitone up or down) and a new volume
// ramp every buffer, or holds both. Also the read before tables (the solver's), the voice's
// modulated read, the crossfade, which reads a second table per oscillator, and the cost of
// rebuilding the table of a factory curve. Every benchmark counts
// heap allocations inside its timed loop: the render path must show 0.
//
// Run pinned to one core, the compared variants interleaved, and tabulated by play_ratios.py:
//   taskset -c 3 bench_play --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05
//     --benchmark_repetitions=15 --benchmark_report_aggregates_only=true --benchmark_format=json
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "bench/reference_oscillators.h"
#include "tests/unit/sound_test_support.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/sample_rate.h"
#include "sound/simd.h"
#include "sound/solver.h"
#include "sound/wave_table.h"

namespace {

constexpr int frames = 1024;
const float semitone = 1.0594631f;

sound_test::shared_handlers shared;

// The N oscillators of one benchmark: curves, solvers and plays that never move.
struct bank {
  std::vector<multi_curve> curves, old_curves;
  std::vector<solver> solvers;
  std::vector<play> plays;
  std::vector<float> out, wave, mix_old, mix_alpha;

  bank(int n, float hz, bool crossfade, bool shared_curve)
      : curves(shared_curve ? 1 : n), old_curves(shared_curve ? 1 : n), solvers(n), out(frames),
        wave(frames), mix_old(frames), mix_alpha(frames) {
    set_sample_rate(44100);
    curve_mixing_time = 1e9f;  // a crossfade that outlasts the benchmark
    for (size_t k = 0; k < curves.size(); ++k) {
      curves[k] = sound_test::sine_curve();
      old_curves[k] = curves[k];
      old_curves[k].set_vertex(1, 0.25f, 0.8f);  // the shape before an edit
      old_curves[k].evaluate();
    }
    plays.reserve(n);
    for (int k = 0; k < n; ++k) {
      int c = shared_curve ? 0 : k;
      solvers[k].attach(curves[c]);
      plays.emplace_back(&solvers[k], frames);
      play& p = plays.back();
      p.fill_pitch(step_of(hz, k));
      p.fill_volume(0.5f);
      p.x = static_cast<float>(k % 97) / 97;
      if (crossfade) p.set_mix(old_curves[c]);
    }
  }
  // Each oscillator a little off the others, so that no two read in step.
  static float step_of(float hz, int k) { return hz * (1 + 1e-4f * (k % 50)) / 44100; }
};

struct ramps {
  bool moving, up = true;
  float pitch(float p) const { return moving && up ? p * semitone : p; }
  float volume() const { return moving && up ? 0.45f : 0.5f; }
};

void report(benchmark::State& state, int n, long allocs) {
  state.counters["ns_per_osc_sample"] = benchmark::Counter(
      static_cast<double>(n) * frames,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs);
}

// args: N, Hz, ramps every buffer (1) or held (0), one curve for all (1) or one each (0). With
// solver_read, the read before tables, for comparison: the solver walking each curve's points,
// the pitch and volume ramps written into arrays of each oscillator's own and read back.
void BM_play(benchmark::State& state, bool solver_read) {
  const int n = static_cast<int>(state.range(0));
  const float hz = static_cast<float>(state.range(1));
  bank b(n, hz, false, state.range(3) != 0);
  std::vector<std::vector<float>> steps(solver_read ? n : 0, std::vector<float>(frames));
  std::vector<std::vector<float>> volumes = steps;
  ramps r{state.range(2) != 0};
  long before = allocations.load();
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) {
      play& p = b.plays[k];
      p.set_pitch(r.pitch(bank::step_of(hz, k)));
      p.set_volume(r.volume());
      if (!solver_read) {
        p.gen_wav_add(b.out.data(), frames, b.wave.data(), b.mix_old.data(), b.mix_alpha.data());
        continue;
      }
      if (r.moving || !steps[k][0]) {
        std::copy(p.pitch_ramp.data(), p.pitch_ramp.data() + frames, steps[k].data());
        std::copy(p.volume_ramp.data(), p.volume_ramp.data() + frames, volumes[k].data());
      }
      float* out = b.out.data();
      const float* v = volumes[k].data();
      b.solvers[k].gen_dx_with(p.x, steps[k].data(), frames,
                               [=](int i, float y) { out[i] += v[i] * y; }, xh_atmin, xh_tomin);
    }
    r.up = !r.up;
    benchmark::DoNotOptimize(b.out.data());
    benchmark::ClobberMemory();
  }
  report(state, n, allocations.load() - before);
}

// The references (bench/reference_oscillators.h): a phase of their own and the very table arrays
// the plays read, so that both meet the same memory.
using reference::ref_osc;
using reference::ref_buffer;
using reference::ref_buffer_scalar;
void BM_reference(benchmark::State& state, void (*render)(ref_osc&, float*, float, float)) {
  const int n = static_cast<int>(state.range(0));
  const float hz = static_cast<float>(state.range(1));
  const bool shared_table = state.range(3) != 0;
  bank b(n, hz, false, shared_table);
  std::vector<ref_osc> oscs(n);
  for (int k = 0; k < n; ++k) {
    oscs[k].table = b.curves[shared_table ? 0 : k].table->y.data();
    oscs[k].step = bank::step_of(hz, k);
    oscs[k].volume = 0.5f;
    oscs[k].phase = static_cast<uint32_t>(4294967296.0 * (k % 97) / 97);
  }
  std::vector<float> out(frames);
  ramps r{state.range(2) != 0};
  long before = allocations.load();
  for (auto _ : state) {
    for (int k = 0; k < n; ++k)
      render(oscs[k], out.data(), r.pitch(bank::step_of(hz, k)), r.volume());
    r.up = !r.up;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  report(state, n, allocations.load() - before);
}

// The voice: frequency and amplitude modulation, read by the rules at the ends, against the
// solver's read of the same steps.
void BM_voice(benchmark::State& state, bool table) {
  bank b(1, 440, false, false);
  play& p = b.plays[0];
  std::vector<float> fm(frames), am(frames, 0.1f), steps(frames);
  for (int i = 0; i < frames; ++i) fm[i] = 0.002f * std::sin(0.05f * i);
  ramps r{true};
  float x = 0;
  long before = allocations.load();
  for (auto _ : state) {
    p.set_pitch(r.pitch(bank::step_of(440, 0)));
    p.set_volume(r.volume());
    r.up = !r.up;
    if (table) {
      p.gen_wav_fm_am(b.out.data(), frames, b.wave.data(), am.data(), fm.data(), nullptr, nullptr);
    } else {
      const float* s = p.pitch_ramp.data();
      const float* v = p.volume_ramp.data();
      b.solvers[0].gen_dx_mod(x, s, frames, fm.data(), b.wave.data(), xh_atmin, xh_tomin);
      for (int i = 0; i < frames; ++i) b.out[i] = (v[i] + am[i]) * b.wave[i];
    }
    benchmark::DoNotOptimize(b.out.data());
    benchmark::ClobberMemory();
  }
  report(state, 1, allocations.load() - before);
}

// The crossfade: every oscillator fades from an old shape at 440 Hz with held ramps.
void BM_play_crossfade(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bank b(n, 440, true, false);
  long before = allocations.load();
  for (auto _ : state) {
    for (play& p : b.plays)
      p.gen_wav_add(b.out.data(), frames, b.wave.data(), b.mix_old.data(), b.mix_alpha.data());
    benchmark::DoNotOptimize(b.out.data());
    benchmark::ClobberMemory();
  }
  report(state, n, allocations.load() - before);
  newest_mixer = nullptr;  // the mixers go with the bank; nothing to report
}

// Rebuilding the table of a factory curve, alone and as part of the edit's evaluate.
void BM_table_build(benchmark::State& state, const char* file, bool whole_evaluate) {
  multi_curve c = sound_test::factory_curve(file);
  if (!c.num_vertices()) {
    state.SkipWithError("factory curve missing");
    return;
  }
  for (auto _ : state) {
    if (whole_evaluate) {
      c.set_dirty();
      c.evaluate();
    } else {
      benchmark::DoNotOptimize(wave_table::build(c));
    }
  }
  state.counters["intervals"] = c.table ? c.table->size : 0;
  state.counters["error"] = c.table ? c.table->error : 0;
}

// The fastest of the repetitions as well: on a shared machine the others carry its load.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void play_args(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", fastest);
  b->ArgNames({"n", "hz", "ramps", "shared"});
  for (int n : {1, 100, 2000})
    for (int hz : {110, 440, 3520}) b->Args({n, hz, 1, 0});
  for (int n : {1, 100, 2000}) b->Args({n, 440, 0, 0});
  for (int hz : {110, 440, 3520}) b->Args({2000, hz, 1, 1});
}

}  // namespace

BENCHMARK_CAPTURE(BM_play, table, false)->Apply(play_args);
BENCHMARK_CAPTURE(BM_reference, tight, ref_buffer)->Apply(play_args);
BENCHMARK_CAPTURE(BM_reference, textbook, ref_buffer_scalar)->Apply(play_args);
BENCHMARK_CAPTURE(BM_play, solver, true)->Apply(play_args);
BENCHMARK_CAPTURE(BM_voice, table, true)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_voice, solver, false)->ComputeStatistics("min", fastest);
BENCHMARK(BM_play_crossfade)->Arg(1)->Arg(100)->Arg(2000)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_table_build, waveform1, "waveform1.crv", false);
BENCHMARK_CAPTURE(BM_table_build, gater, "gater.crv", false);
BENCHMARK_CAPTURE(BM_table_build, octave_shift, "octave-shift.crv", false);
BENCHMARK_CAPTURE(BM_table_build, waveform1_evaluate, "waveform1.crv", true);
BENCHMARK_CAPTURE(BM_table_build, gater_evaluate, "gater.crv", true);
