// The drones' motion, once per rendered buffer on the main thread, for 1,000 and 8,000 drones:
// all falling and bouncing for ever (rebound 100), all orbiting attractors (one for a hundred),
// or a quarter each falling, orbiting, tracking and heading for a target as satellites. Beside
// it a hand-written loop of the same falls over plain arrays, without the sound each step gives
// a drone (range search, pitch, handle, voice), and the AM/FM wobble and trails the render runs
// for every drone. Meshes: the vertices of every quad gathered for a frame, and the quads of one
// drone taken out of a mesh. Counters: the percent of an input tick (10 ms at 100 ticks a
// second) and of a buffer (23.2 ms at 1024 frames), or of a frame (16.7 ms at 60 fps) for the
// mesh's gathering, and the heap allocations in the timed loop.
//
//   taskset -c 3 bench_drone_motion --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Figures (a shared 15-core AMD EPYC, -O2, medians of 5; the second figure under a load of 10):
//   1,000 drones falling 16-22 us a buffer, 0.16-0.22 % of a tick; 8,000: 129-202 us, 1.3-2.0 %
//   (0.55-0.87 % of a buffer); orbiting 17-24 us and 162-221 us; the mix 17-24 us and 146-225 us.
//   The hand-written falls: 2.6-4.3 us and 23-32 us (they give no drone its pitch, volume,
//   handle or voice). Wobble and trails (in the render): 35-38 us and 263-364 us. A mesh of
//   64 x 64 drones: its vertices 9-15 us a frame (0.05-0.09 % of one); a drone's quads out of it
//   6.4-9.6 us.
#include <benchmark/benchmark.h>
#include "bench/counting_allocator.h"
#include "bench/drone_board.h"
#include <chrono>
#include <climits>
#include <cmath>

namespace {

constexpr double tick_seconds = 0.01, frame_seconds = 1.0 / 60;

enum roles { falling, orbiting, mixed };

// timed: runs the body for every iteration, and reports the time of one in percent of a tick and
// a buffer, or of a frame, with the heap allocations made meanwhile
template <class F>
void timed(benchmark::State& state, double of_what, const char* name, F body) {
  long before = allocations.load();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(state.iterations());
  long made = allocations.load() - before;  // before the counters' own
  state.counters[name] = 100 * per / of_what;
  if (of_what == tick_seconds) state.counters["buffer_%"] = 100 * per / (buffer_ns * 1e-9);
  state.counters["allocs"] = static_cast<double>(made);
}

void fall(tir& k, drone& d) {
  d.gravity = d.y < board_bottom ? -1 : 1;
  k.drones.fallers.push_back(&d);
}

// give_roles: the drones' roles for the layout; attractors and targets every hundredth drone
void give_roles(tir& k, int layout) {
  k.info.bounces = INT_MAX;
  k.info.rebound = 100;
  k.info.gravity.base_x = k.info.gravity.base_y = 100;
  k.info.gravity.strength = 0.01f;
  k.info.gravity.set_tip(100, 50, 1);
  const int n = static_cast<int>(k.drones.size());
  for (int i = 0; i < n; ++i) {
    drone& d = *k.drones[i];
    drone& centre = *k.drones[i - i % 100];
    int role = layout == mixed ? i % 4 : (layout == falling ? 0 : 1);
    if (&d == &centre && layout != falling) {
      k.drones.attractors.push_back(&d);
      continue;
    }
    switch (role) {
      case 0:
        fall(k, d);
        break;
      case 1:
        centre.attractees.push_back({d.id, &d});
        break;
      case 2:
        d.tracking = 1;
        d.tracked = &centre;
        k.drones.trackers.push_back(&d);
        break;
      default:
        d.birth = 0;
        d.insert_time = 1e9;  // the clock stands still: it never settles
        d.satellite_target = &centre;
        k.drones.satellites.push_back(&d);
    }
  }
}

// args: drones, roles
void BM_motion(benchmark::State& state) {
  board b(static_cast<int>(state.range(0)), false);
  give_roles(*b.k, static_cast<int>(state.range(1)));
  timed(state, tick_seconds, "tick_%", [&] {
    b.k->buffer_step(frames, 0);
    benchmark::ClobberMemory();
  });
}

// The falls over plain arrays: the step, gravity, the bounce, nothing else.
void BM_motion_reference(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  board b(n, false);
  std::vector<float> x(n), y(n), vx(n, 0), vy(n, 1), v(n, 6);
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<float>(b.k->drones[i]->x);
    y[i] = static_cast<float>(b.k->drones[i]->y);
  }
  const float gx = 0, gy = -0.5f, bottom = static_cast<float>(board_bottom);
  timed(state, tick_seconds, "tick_%", [&] {
    for (int i = 0; i < n; ++i) {
      float px = x[i], py = y[i];
      x[i] = std::trunc(px + v[i] * vx[i]);
      y[i] = std::trunc(py + v[i] * vy[i]);
      vx[i] += gx;
      vy[i] += gy;
      if (y[i] <= bottom) {
        y[i] = bottom;
        vy[i] = -vy[i];
      }
    }
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  });
}

// The motion the render runs for every drone: both modulators advanced, the wobbling ones moved,
// the trails grown.
void BM_wobble_and_trails(benchmark::State& state) {
  board b(static_cast<int>(state.range(0)), true);
  for (auto& d : b.k->drones) d->trail.set_max_length(64);
  timed(state, tick_seconds, "tick_%", [&] {
    b.k->drones.modulate(frames);
    b.k->drones.grow_trails();
    benchmark::ClobberMemory();
  });
}

// A mesh of side x side drones over the board.
void make_mesh(board& b, int side) {
  std::vector<int> grid;
  mesh_grid(10, 110, 10 + 2 * side, 110 + 2 * side, side, side, grid);
  b.k->drones.make_mesh(grid, side, side);
}

void BM_mesh_gather(benchmark::State& state) {
  board b(0, false);
  make_mesh(b, static_cast<int>(state.range(0)));
  std::vector<int> vertices;
  gather_mesh_vertices(b.k->drones.meshes[0], vertices);  // the buffer grows at the first frame only
  timed(state, frame_seconds, "frame_%", [&] {
    for (const drone_mesh& m : b.k->drones.meshes) gather_mesh_vertices(m, vertices);
    benchmark::DoNotOptimize(vertices.data());
  });
}

// One drone of the mesh ends: its quads go (the mesh is rebuilt, untimed, for each iteration).
void BM_mesh_removal(benchmark::State& state) {
  board b(0, false);
  const int side = static_cast<int>(state.range(0));
  make_mesh(b, side);
  const drone_mesh whole = b.k->drones.meshes[0];
  drone& middle = *b.k->drones[side * (side / 2) + side / 2];
  // the untimed rebuild is outside the share: timed would count it, so this one keeps its own
  double spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.k->drones.meshes.assign(1, whole);
    middle.finished = 1;
    auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    b.k->drones.remove_finished_from_meshes();
    state.PauseTiming();
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    middle.finished = 0;
    state.ResumeTiming();
  }
  state.counters["tick_%"] = 100 * spent / static_cast<double>(state.iterations()) / tick_seconds;
}

}  // namespace

BENCHMARK(BM_motion)->ArgNames({"drones", "roles"})->ArgsProduct({{1000, 8000}, {falling, orbiting, mixed}});
BENCHMARK(BM_motion_reference)->ArgName("drones")->Arg(1000)->Arg(8000);
BENCHMARK(BM_wobble_and_trails)->ArgName("drones")->Arg(1000)->Arg(8000);
BENCHMARK(BM_mesh_gather)->ArgName("side")->Arg(32)->Arg(64);
BENCHMARK(BM_mesh_removal)->ArgName("side")->Arg(32)->Arg(64);
