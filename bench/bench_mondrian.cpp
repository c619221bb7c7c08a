// Mondrian with 1,000 balls in a grid of 16 boxes: their motion once per input tick (the bounces
// strike notes, which the next tick drops), the same motion while quitting (no note is struck),
// and beside them a hand-written loop of the same steps over plain arrays (trail, move, the box
// test, the wall, the bounce: no slit lookup, no note); and 1,000 sounding notes rendered per
// buffer of 1024 frames in their attack and in their decay, beside a hand-written loop that
// reads the same waveform and envelope tables by linear interpolation, sample by sample, into
// the buffer. Counters: the percent of an input tick (10 ms at 100 ticks a second) or of a buffer
// (23.2 ms at 1024 frames at 44100 Hz), and the heap allocations in the timed loop.
//
//   taskset -c 3 bench_mondrian --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2
//     --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
//
// Figures (a shared 15-core AMD EPYC under a load of 9 to 24, -O2 Release, medians of 15,
// interleaved): the 1,000 balls' motion 5.4-6.4 us a tick (0.05-0.06 % of it) against the
// hand-written loop's 5.8-6.0 us (0.94-1.07 x); with the 40 notes a tick they strike 97-115 us
// (1.0-1.2 % of a tick; 1,416 heap allocations, 35 a note, each solver of a note building its
// own line table). 1,000 notes 2.7 ms a buffer in their attack (11.7 % of it) against 2.4-2.7 ms
// (0.99-1.12 x), 2.6-2.9 ms in their decay (11.0-12.4 %) against 2.9-3.0 ms (0.85-1.01 x); no
// allocation.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "tests/unit/mondrian_worlds.h"
#include "tests/unit/sound_test_support.h"
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "instruments/mondrian.h"
#include "sound/sample_rate.h"
#include "sound/simd.h"
#include "sound/wave_table.h"
#include "stage/run_requests.h"
#include "widgets/viewport.h"

namespace {

constexpr int frames = 1024;
constexpr int num_balls = 1000;
constexpr double tick_seconds = 0.01;
const double buffer_seconds = frames / 44100.0;

sound_test::shared_handlers shared;

// timed: the body for every iteration; its time in percent of the budget, and the allocations
template <class F>
void timed(benchmark::State& state, double budget, const char* name, F body) {
  long before = allocations.load();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(state.iterations());
  long made = allocations.load() - before;
  state.counters[name] = 100 * per / budget;
  state.counters["allocs"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

// A Mondrian over the shipped curves in a folder of its own, its root cut into a 4 x 4 grid, with
// 1,000 unfrozen balls at random places, directions and speeds (2 to 8 units a tick).
struct world {
  viewport window;
  std::unique_ptr<sound_test::own_user_dir> user;
  std::unique_ptr<mondrian> m;

  world() {
    std::string dir = "bench_mondrian_user";
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
    for (const char* f : {"mondrian_waveform.crv", "mondrian_attack.crv", "mondrian_decay.crv"})
      std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/" + f + " " + dir + "/").c_str());
    user.reset(new sound_test::own_user_dir(dir));
    window.set_size(1024, 768);
    view = &window;
    set_sample_rate(44100);
    m.reset(new mondrian());
    m->setup_screen();
    for (int cut = 0; cut < 4; ++cut) {  // every leaf in two, across and then along, twice
      std::vector<rect*> now = m->leaves;
      for (rect* leaf : now) {
        const box<float>& e = leaf->extents;
        mondrian_test::split(*m, leaf, cut % 2 == 0 ? e.midx : e.midy, cut % 2 == 0);
      }
    }
    std::mt19937 r(1);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < num_balls; ++i) {
      ball* b = new ball(BOUNCER);
      b->x = 800 * u(r);
      b->y = 494 * u(r);
      float a = 6.2831853f * u(r), s = 2 + 6 * u(r);
      b->set_velocity(s * std::cos(a), s * std::sin(a));
      b->frozen = 0;
      m->add_ball(b, find_leaf_box(m->root, b->x, b->y));
    }
  }
  ~world() {
    m->notes.clear();
    for (ball* b : m->balls) b->sounding = 0;
    m->voices = 0;
    view = nullptr;
  }
};

// One input tick of the 1,000 balls; the notes they struck end at once, so the next tick drops
// them (in the program their decay lasts seconds, while more are struck).
void BM_motion(benchmark::State& state) {
  world w;
  quit_state = RUNNING;
  long struck = 0;
  timed(state, tick_seconds, "tick_%", [&] {
    w.m->bg();
    for (struck_note& n : w.m->notes) n.tone.state = triggered_note::done;
    struck += static_cast<long>(w.m->notes.size());
    benchmark::ClobberMemory();
  });
  state.counters["notes_per_tick"] = static_cast<double>(struck) / static_cast<double>(state.iterations());
}

// The same without notes: the motion alone.
void BM_motion_silent(benchmark::State& state) {
  world w;
  quit_state = QUITTING;
  timed(state, tick_seconds, "tick_%", [&] {
    w.m->bg();
    benchmark::ClobberMemory();
  });
  quit_state = RUNNING;
}

// The same steps over plain arrays: the frozen flag, the trail's ring, the move, the box test
// against the ball's box (by index: balls change boxes), the wall met and its hit point held to
// the box, the bounce, the turn flag.
void BM_motion_reference(benchmark::State& state) {
  world w;
  const int n = num_balls;
  std::vector<float> x(n), y(n), dx(n), dy(n), speed(n), slope(n), inv(n);
  std::vector<float> trail(2 * 10 * n);
  std::vector<int> head(n, 0), count(n, 0), frozen(n, 0), turning(n, 0), home(n);
  std::vector<box<float>> boxes;
  for (rect* leaf : w.m->leaves) boxes.push_back(leaf->extents);
  for (int i = 0; i < n; ++i) {
    const ball& b = *w.m->balls[i];
    x[i] = b.x, y[i] = b.y, dx[i] = b.dx, dy[i] = b.dy, speed[i] = b.speed, slope[i] = b.slope;
    inv[i] = b.inv_slope;
    home[i] = static_cast<int>(std::find(w.m->leaves.begin(), w.m->leaves.end(), b.box) - w.m->leaves.begin());
  }
  timed(state, tick_seconds, "tick_%", [&] {
    for (int i = 0; i < n; ++i) {
      if (frozen[i]) continue;
      const box<float>& e = boxes[home[i]];
      const float li = e.left, bi = e.bottom, ri = e.right, ti = e.top;
      float* tr = &trail[20 * i];
      int h = head[i], c = count[i];
      if (c >= 10) {
        h = h == 9 ? 0 : h + 1;
        c = 9;
      }
      int slot = h + c < 10 ? h + c : h + c - 10;
      tr[2 * slot] = x[i];
      tr[2 * slot + 1] = y[i];
      head[i] = h;
      count[i] = c + 1;
      const float xo = x[i], yo = y[i];
      float nx = xo + speed[i] * dx[i], ny = yo + speed[i] * dy[i];
      if (!(nx >= li && nx <= ri && ny >= bi && ny <= ti)) {
        if (nx <= li || nx >= ri) {
          float wall = nx <= li ? li : ri;
          nx = wall;
          float hy = yo + slope[i] * (wall - xo);
          ny = hy >= bi ? (hy <= ti ? hy : ti) : bi;
          dx[i] = -dx[i];
        } else {
          float wall = ny <= bi ? bi : ti;
          ny = wall;
          float hx = xo + inv[i] * (wall - yo);
          nx = hx >= li ? (hx <= ri ? hx : ri) : li;
          dy[i] = -dy[i];
        }
        slope[i] = dy[i] / dx[i];
        inv[i] = 1 / slope[i];
      }
      x[i] = nx;
      y[i] = ny;
      if (turning[i]) {  // a turn by one degree (the benchmark's balls do not turn)
        const float c = 0.99984769f, sn = 0.017452406f, ox = dx[i];
        dx[i] = ox * c - dy[i] * sn;
        dy[i] = ox * sn + dy[i] * c;
      }
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  });
}

// 1,000 notes, one struck by each ball, rendered buffer after buffer: in their attack (held at
// the sustain point) or in their decay (long enough to last the benchmark).
void BM_notes(benchmark::State& state) {
  world w;
  const bool decaying = state.range(0);
  for (ball* b : w.m->balls) {
    b->attack = decaying ? 0.001f : 3600;
    b->decay = 3600;
    w.m->make_note(*b, b->x, 0, 1.0f / 800, b->box->vertical_edges);
  }
  std::vector<float> out(2 * frames), arrays[8];
  for (auto& a : arrays) a.assign(frames, 0);
  render_scratch s{arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
                   arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data()};
  std::vector<float> envelope(frames);
  s.envelope = envelope.data();
  w.m->render(out.data(), out.data() + frames, frames, s);  // into the decay, when it decays
  timed(state, buffer_seconds, "buffer_%", [&] {
    std::memset(out.data(), 0, sizeof(float) * out.size());
    w.m->render(out.data(), out.data() + frames, frames, s);
    benchmark::DoNotOptimize(out.data());
  });
  state.counters["notes"] = static_cast<double>(w.m->notes.size());
}

// The notes as hand-written loops doing the same work: per note, the block's envelope read from
// the envelope curve's table by linear interpolation, sample by sample, times the volume; then
// the waveform read from its table four samples at a time with a 32-bit phase, times the
// envelope, added into the left half; the right half copied once at the end.
void BM_notes_reference(benchmark::State& state) {
  world w;
  multi_curve& wave = w.m->waveform;
  multi_curve& env = state.range(0) ? w.m->decay : w.m->attack;
  const wave_table& wt = *wave.table;
  std::shared_ptr<const wave_table> et_ptr = env.table ? env.table : wave_table::build(env);
  const wave_table& et = *et_ptr;
  struct voice {
    uint32_t phase;
    uint32_t step;
    float e, de, volume;
  };
  std::vector<voice> voices;
  for (int i = 0; i < num_balls; ++i) {
    double hz = 261.626 * (1 + i / 1000.0);
    voices.push_back({0, static_cast<uint32_t>(hz / 44100 * 4294967296.0), 0.001f, 1.0f / (3600 * 44100), 0.001f});
  }
  std::vector<float> out(2 * frames), envelope(frames);
  const float esize = static_cast<float>(et.size);
  const int sh = wt.shift;
  const v4i mask = v4i{} + static_cast<int32_t>((1u << sh) - 1);
  const float fu = wt.frac_unit;
  timed(state, buffer_seconds, "buffer_%", [&] {
    std::memset(out.data(), 0, sizeof(float) * out.size());
    float* left = out.data();
    float* en = envelope.data();
    const float* wy = wt.y.data();
    const float* ey = et.y.data();
    const float ep = et.per_x;
    for (voice& v : voices) {
      float e = v.e;
      const float de = v.de, vol = v.volume;
      for (int i = 0; i < frames; ++i) {
        e += de;
        float q = e * ep;
        q = q <= esize ? q : esize;
        int j = static_cast<int>(q);
        en[i] = (ey[j] + (q - static_cast<float>(j)) * (ey[j + 1] - ey[j])) * vol;
      }
      v.e = e;
      uint32_t ph = v.phase;
      const uint32_t st = v.step;
      for (int i = 0; i < frames; i += 4) {
        uint32_t p0 = ph += st, p1 = ph += st, p2 = ph += st, p3 = ph += st;
        v2d lo = {load2(wy + (p0 >> sh)), load2(wy + (p1 >> sh))};
        v2d hi = {load2(wy + (p2 >> sh)), load2(wy + (p3 >> sh))};
        v4f l = reinterpret_cast<v4f>(lo), h = reinterpret_cast<v4f>(hi);
        v4f a = __builtin_shuffle(l, h, v4i{0, 2, 4, 6});
        v4f b = __builtin_shuffle(l, h, v4i{1, 3, 5, 7});
        v4i pv = {static_cast<int32_t>(p0), static_cast<int32_t>(p1), static_cast<int32_t>(p2),
                  static_cast<int32_t>(p3)};
        v4f f = __builtin_convertvector(pv & mask, v4f) * fu;
        store4(left + i, load4(left + i) + load4(en + i) * (a + f * (b - a)));
      }
      v.phase = ph;
    }
    std::memcpy(out.data() + frames, left, sizeof(float) * frames);
    benchmark::DoNotOptimize(out.data());
  });
}

BENCHMARK(BM_motion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_motion_silent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_motion_reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_notes)->Arg(0)->Arg(1)->ArgName("decaying")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_notes_reference)->Arg(0)->Arg(1)->ArgName("decaying")->Unit(benchmark::kMicrosecond);

}  // namespace
