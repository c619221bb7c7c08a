// The keyboard-keyboard's render of one 1024-frame buffer with 64 notes sounding on the shipped
// waveform, attack and decay curves: a third rising through a long attack, a third held at the
// sustain point, a third decaying (each reads its envelope from its curve and its waveform from
// the curve's table, and the sum goes into both halves), side by side with hand-written loops of
// as many table oscillators over the very same waveform table, each scaled by an envelope: the
// tight one computes each note's envelope as the straight line it is within the block and runs
// four samples at a time; the textbook one reads the envelope from a table of its curve by
// interpolation, a sample at a time. Counters: the cost per note-sample, the notes that would
// render in real time on one core, and the heap allocations in the timed loop.
//
// Run pinned to one core, the compared variants interleaved:
//   taskset -c 3 bench_keyboard_keyboard --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Figures (a shared 15-core AMD EPYC under a load of 6 to 18, -O2, medians of 7 to 9 on one
// pinned core; ns per note-sample; runs on other cores and moments differ by up to 30% for
// every variant alike):
//   keyboard-keyboard  tight  textbook   keyboard-keyboard/tight  real time on one core
//         0.77          0.94     4.0             0.82                  29,300 notes
//         1.06          1.09     6.4             0.97                  21,400
//         0.88          0.81     5.2             1.11                  25,900
// (The tight loop ramps its pitch in fixed point on every sample; a note's held pitch reads the
// table without a ramp, so a block can come out below the reference.) No allocation in the loop.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "bench/reference_oscillators.h"
#include "tests/unit/sound_test_support.h"
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "base/log.h"
#include "base/paths.h"
#include "instruments/keyboard_keyboard.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"

namespace {

using reference::frames;
constexpr int notes = 64;
const double buffer_ns = frames * 1e9 / 44100;

// The shipped data, in a folder of the benchmark's own (the keyboard-keyboard writes its curves
// back when it goes).
struct folder {
  std::string dir;
  folder() {
    char tmpl[] = "/tmp/tirrel-bench-kkb-XXXXXX";
    dir = mkdtemp(tmpl);
    user_data_dir = dir + "/";
    open_log((dir + "/tir_log.txt").c_str());
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    for (const char* f : {"waveform2.crv", "attack.crv", "decay.crv", "velocity.crv", "western.tuning",
                          "keyboard_keyboard.scale"})
      std::system(("cp " + src + f + " " + dir + "/").c_str());
  }
  ~folder() {
    close_log();
    std::system(("rm -rf " + dir).c_str());
  }
};

// The keyboard-keyboard with its 64 notes: rising, held and decaying by turns, at pitches over
// the key row's two octaves.
struct playing {
  folder f;
  sound_test::shared_handlers h;
  std::unique_ptr<keyboard_keyboard> k;
  std::vector<float> arrays[11];
  render_scratch scratch{};
  std::vector<float> left, right;

  playing() {
    set_sample_rate(44100);
    load_intervals("western.tuning");
    k.reset(new keyboard_keyboard);
    k->setup_screen();
    k->scale.load_scale("keyboard_keyboard.scale");
    k->attack_time = k->decay_time = 3600;  // nothing ends while it is timed
    for (int i = 0; i < notes; ++i) {
      k->press_key(k->keys[i % k->keys.size()].key);
      triggered_note& t = k->triggered_notes.back();
      if (i % 3 == 1) t.attack_x = 1;  // past the attack: the sustain point holds it
      if (i % 3 == 2) {
        t.decay_level = t.volume;
        t.start_decay();
      }
    }
    for (auto& a : arrays) a.assign(frames, 0);
    scratch = {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
               arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data(),
               arrays[8].data(), arrays[9].data(), arrays[10].data()};
    left.assign(frames, 0);
    right.assign(frames, 0);
    k->render(left.data(), right.data(), frames, scratch);  // the first block sets the notes' ramps
  }
};

void report(benchmark::State& state, long allocs) {
  state.counters["ns_per_note_sample"] = benchmark::Counter(
      static_cast<double>(notes) * frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["realtime_notes"] = benchmark::Counter(notes * buffer_ns * 1e-9,
                                                        benchmark::Counter::kIsIterationInvariantRate);
  state.counters["allocs"] = static_cast<double>(allocs);
}

void BM_keyboard_keyboard(benchmark::State& state) {
  playing p;
  long before = allocations.load();
  for (auto _ : state) {
    p.k->render(p.left.data(), p.right.data(), frames, p.scratch);
    benchmark::DoNotOptimize(p.left.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
}

// A reference note: the table oscillator of bench/reference_oscillators.h at a held pitch, and an
// envelope that moves from one level to another across the block.
struct ref_note {
  reference::ref_osc osc;
  float env = 0, env_step = 0;  // the envelope at the block's start and its change per sample
};

// The tight reference: the envelope a ramp computed in the oscillator's loop, four at a time; the
// sum added into both halves as the keyboard-keyboard adds it.
void BM_reference_tight(benchmark::State& state) {
  playing p;
  const wave_table* table = p.k->waveform.table.get();
  if (!table || table->bits != 10) {
    state.SkipWithError("the references read a table of 1024 intervals; waveform2.crv has another");
    return;
  }
  std::vector<ref_note> ref(notes);
  int i = 0;
  for (const triggered_note& t : p.k->triggered_notes) {
    ref[i].osc.table = table->y.data();
    ref[i].osc.step = t.player.pitch;
    ref[i].env = t.level;
    ref[i].env_step = (i % 3 == 0 ? 1 : i % 3 == 2 ? -1 : 0) * t.volume / (3600 * 44100.0f);
    ++i;
  }
  std::vector<float> sum(frames), left(frames), right(frames);
  long before = allocations.load();
  for (auto _ : state) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (ref_note& r : ref) {
      // the oscillator's volume ramp is the envelope's straight line over the block
      float end = r.env + r.env_step * frames;
      reference::ref_buffer(r.osc, sum.data(), r.osc.step, end);
      r.env = end;
    }
    for (int j = 0; j < frames; ++j) {
      left[j] += sum[j];
      right[j] += sum[j];
    }
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
}

// The textbook reference: a sample at a time, the envelope read from a table of its curve.
void BM_reference_textbook(benchmark::State& state) {
  playing p;
  const wave_table* table = p.k->waveform.table.get();
  const wave_table* attack = p.k->attack.table.get();
  const wave_table* decay = p.k->decay.table.get();
  if (!table || !attack || !decay) {
    state.SkipWithError("the shipped curves have no tables");
    return;
  }
  struct note_state {
    uint32_t phase = 0, step = 0;
    const wave_table* env = nullptr;
    float x = 0, dx = 0, volume = 0;
  };
  std::vector<note_state> ref(notes);
  int i = 0;
  for (const triggered_note& t : p.k->triggered_notes) {
    note_state& r = ref[i];
    r.step = static_cast<uint32_t>(t.player.pitch * 4294967296.0);
    r.env = i % 3 == 2 ? decay : attack;
    r.x = i % 3 == 1 ? 1 : 0;
    r.dx = i % 3 == 1 ? 0 : 1 / (3600 * 44100.0f);
    r.volume = t.volume;
    ++i;
  }
  const float* w = table->y.data();
  std::vector<float> left(frames), right(frames);
  long before = allocations.load();
  for (auto _ : state) {
    for (int j = 0; j < frames; ++j) {
      float s = 0;
      for (note_state& r : ref) {
        r.phase += r.step;
        const float* q = w + (r.phase >> 22);
        float f = static_cast<float>(static_cast<int32_t>(r.phase & 0x3fffff)) * (1.0f / 4194304);
        r.x += r.dx;
        s += r.volume * r.env->at(r.x) * (q[0] + f * (q[1] - q[0]));
      }
      left[j] += s;
      right[j] += s;
    }
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  report(state, allocations.load() - before);
}

}  // namespace

BENCHMARK(BM_keyboard_keyboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_reference_tight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_reference_textbook)->Unit(benchmark::kMicrosecond);
