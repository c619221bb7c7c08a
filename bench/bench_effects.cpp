// The output stage per 1024-frame buffer, each figure also as a fraction of the buffer's
// real-time budget (1024 / 44100 s = 23.2 ms): the two delays, the delays and compressors
// together, beside the plainest loops that do the same work (a delay with a modulo wrap per
// sample, a compressor that interpolates in a table); the oscilloscope's push; the recorder's
// hand-over on the render, its collection on the UI side and its write of one buffer; and the
// FFT display's analysis of the factory waveform (run on an edit, not per buffer). The render
// parts must show 0 allocations.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "tests/unit/sound_test_support.h"
#include <unistd.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "sound/compressor.h"
#include "sound/delay.h"
#include "sound/effects.h"
#include "sound/fft_analysis.h"
#include "sound/recorder.h"
#include "sound/sample_rate.h"
#include "sound/scope_samples.h"

namespace {

constexpr int N = 1024;
constexpr double buffer_seconds = N / 44100.0;

sound_test::shared_handlers shared;

// The factory's curves, read where the source tree keeps them.
struct factory_dir {
  std::string saved = user_data_dir;
  factory_dir() { user_data_dir = std::string(TIRREL_SOURCE_DIR) + "/factory/"; }
  ~factory_dir() { user_data_dir = saved; }
};

// of_budget: the time per buffer over the buffer's duration (1 would take the whole budget),
// printed with an SI prefix (33.9u is 0.0034 %).
void report(benchmark::State& state, long allocs) {
  state.counters["of_budget"] = benchmark::Counter(
      buffer_seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs);
}

// a stereo buffer of a 441 Hz tone with bursts above full scale
struct signal {
  std::vector<float> left, right, source;
  signal() : left(N), right(N), source(N) {
    for (int i = 0; i < N; ++i) source[i] = 1.4f * std::sin(2 * float(M_PI) * 441 * i / 44100);
  }
  void refill() {
    std::copy(source.begin(), source.end(), left.begin());
    std::copy(source.begin(), source.end(), right.begin());
  }
};

// The program's delays (factory curves, 1000 ms) and, when compress, its compressors.
void BM_effects(benchmark::State& state, int compress) {
  set_sample_rate(44100);
  factory_dir dir;
  auto ld = std::make_unique<delay>(1000, "feedback-l.crv", "volume-l.crv");
  auto rd = std::make_unique<delay>(1000, "feedback-r.crv", "volume-r.crv");
  auto lc = std::make_unique<compressor>("coml.crv");
  auto rc = std::make_unique<compressor>("comr.crv");
  // the factory's files stay as they are
  ld->feedback_loaded = ld->volume_loaded = rd->feedback_loaded = rd->volume_loaded = 0;
  lc->loaded = rc->loaded = 0;
  ld->setup();
  rd->setup();
  lc->setup();
  rc->setup();
  left_delay = ld.get(), right_delay = rd.get(), left_compressor = lc.get(),
  right_compressor = rc.get();
  signal s;
  long before = allocations.load();
  for (auto _ : state) {
    s.refill();
    apply_effects(s.left.data(), s.right.data(), N, 0.8f, compress);
    benchmark::DoNotOptimize(s.left.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
  left_delay = right_delay = nullptr;
  left_compressor = right_compressor = nullptr;
}

// The reference: the same two delays as one plain loop each, the index wrapped per sample; with
// compress, a table of the transfer curve over -2 .. 2 interpolated per sample.
void BM_effects_reference(benchmark::State& state, int compress) {
  const int len = 44100, table = 4096;
  std::vector<float> line_l(len), line_r(len), fb(len, 0.5f), vol(len, 0.3f), tab(table + 1);
  for (int i = 0; i <= table; ++i) tab[i] = std::tanh(-2 + 4.0f * i / table);
  int pos_l = 0, pos_r = 0;
  signal s;
  auto run = [&](float* b, std::vector<float>& line, int& pos) {
    float* ln = line.data();
    for (int i = 0; i < N; ++i) {
      float d = b[i] + fb[pos] * ln[pos];
      b[i] += d * vol[pos] * 0.8f;
      ln[pos] = d;
      if (++pos == len) pos = 0;
    }
  };
  auto squash = [&](float* b) {
    for (int i = 0; i < N; ++i) {
      float x = std::min(std::max((b[i] + 2) * (table / 4.0f), 0.0f), float(table) - 1);
      int k = static_cast<int>(x);
      b[i] = tab[k] + (tab[k + 1] - tab[k]) * (x - k);
    }
  };
  long before = allocations.load();
  for (auto _ : state) {
    s.refill();
    run(s.left.data(), line_l, pos_l);
    run(s.right.data(), line_r, pos_r);
    if (compress) {
      squash(s.left.data());
      squash(s.right.data());
    }
    benchmark::DoNotOptimize(s.left.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
}

void BM_scope_push(benchmark::State& state) {
  auto scope = std::make_unique<scope_samples>();
  scope->set_num_samples(static_cast<int>(state.range(0)));
  signal s;
  s.refill();
  long before = allocations.load();
  for (auto _ : state) {
    scope->add_samples(s.left.data(), s.right.data(), N);
    benchmark::DoNotOptimize(scope->pairs);
  }
  report(state, allocations.load() - before);
}

// The render's part of recording: one buffer copied into a slot (the slot then freed).
void BM_recorder_add(benchmark::State& state) {
  sound_test::captured_console console;
  set_sample_rate(44100);
  recorder rec;
  rec.start_recording();
  std::vector<float> buffer(2 * N, 0.25f);
  long before = allocations.load();
  for (auto _ : state) {
    rec.add(buffer.data(), N, 44100);
    rec.queue.pop();
  }
  report(state, allocations.load() - before);
}

// Both sides per buffer: the render's copy and the UI side keeping it in the recording.
void BM_recorder_add_and_collect(benchmark::State& state) {
  sound_test::captured_console console;
  set_sample_rate(44100);
  recorder rec;
  rec.start_recording();
  std::vector<float> buffer(2 * N, 0.25f);
  for (auto _ : state) {
    rec.add(buffer.data(), N, 44100);
    rec.collect();
    if (rec.buffers.size() > 1000) rec.clear();  // far from a WAV file's limit
  }
  report(state, 0);
  state.counters.erase("allocs");
}

// Saving: one recorded buffer interleaved and written per call, into a file under /tmp.
void BM_recorder_save(benchmark::State& state) {
  sound_test::captured_console console;
  set_sample_rate(44100);
  char tmpl[] = "/tmp/tirrel-bench-desk-XXXXXX";
  std::string desk = mkdtemp(tmpl);
  setenv("XDG_DESKTOP_DIR", desk.c_str(), 1);
  recorder rec;
  rec.start_recording();
  std::vector<float> buffer(2 * N, 0.25f);
  for (int i = 0; i < 2000; ++i) {
    rec.add(buffer.data(), N, 44100);
    rec.collect();
  }
  rec.switch_on(0);
  rec.start_saving();
  for (auto _ : state) {
    if (!rec.save_some()) {
      state.PauseTiming();
      rec.start_saving();
      state.ResumeTiming();
    }
  }
  report(state, 0);
  state.counters.erase("allocs");
  while (rec.save_some()) {
  }
  std::remove((desk + "/tir.wav").c_str());
  rmdir(desk.c_str());
}

void BM_fft_analysis(benchmark::State& state) {
  factory_dir dir;
  multi_curve wave("waveform1.crv");
  fft_analysis fft;
  for (auto _ : state) benchmark::DoNotOptimize(fft.go(wave));
  report(state, 0);
  state.counters.erase("allocs");
  state.counters["points"] = wave.get_total_points();
}

}  // namespace

BENCHMARK_CAPTURE(BM_effects, delays, 0);
BENCHMARK_CAPTURE(BM_effects, delays_and_compressors, 1);
BENCHMARK_CAPTURE(BM_effects_reference, delays, 0);
BENCHMARK_CAPTURE(BM_effects_reference, delays_and_compressors, 1);
BENCHMARK(BM_scope_push)->Arg(300)->Arg(1024);
BENCHMARK(BM_recorder_add);
BENCHMARK(BM_recorder_add_and_collect);
BENCHMARK(BM_recorder_save);
BENCHMARK(BM_fft_analysis);
