// The curve generators at their factory settings, as an input tick meets them: a render (a
// parameter stepped or typed), a render with its apply into the voice's waveform through its
// editor (snapshot, undo record, thinning, the curve built and evaluated, the voice's solver
// re-reading it and its oscillator starting a crossfade), and the preview's draw of one frame.
// Beside them, the references: the Lissajous figure's 361 points by a plain loop of sines, and
// a curve of that many straight segments built and evaluated by hand. "tick%" is the share of
// one input tick (10 ms at 100 ticks a second); the goal is under 10.
// Everything runs in a scratch copy of factory/, so nothing is written into it.
//
// Figures on the development machine (15 cores, shared and loaded, llvmpipe under Xvfb), medians
// of three, render / render and apply, in microseconds and (after the slash) the apply's share of
// a tick: Lissajous (361 points) 9 / 409, 4.1 %; Superformula (361) 30 / 288, 2.9 %; Circler (37)
// 0.8 / 48, 0.5 %; Rose milker (360) 10 / 609, 6.1 %; Spiraler (200) 4.7 / 259, 2.6 %; Sine mixer
// (100) 0.1 / 74, 0.7 %; Starrer (the voice waveform, 3 steps, apply alone) 113, 1.1 %. The
// references: the plain loop of sines 11, the curve built by hand 89. An apply costs about four
// builds of its curve: the snapshot, the undo record and the oscillator's copy of the old shape
// are three copies. The preview of 361 points draws in 0.26 ms of wall time a frame.
//
// The plug-ins that work on a curve, medians of three on the same loaded machine, in
// microseconds and the share of a tick: a fractaliser step on a curve of 100 points (397
// vertices with their tangents) 6.7 alone, 298 applied, 3.0 % (the hand-written mapping of the
// same three lists 1.5); a morph of the factory's sine and triangle at 100 samples, resampled,
// blended and applied, 43, 0.43 % (the resampling and blend alone 1.5, the plain blend loop
// 0.02); a warp of the factory waveform's 81 points applied 30, 0.30 % (the points through the
// two transfer solvers alone 0.96, the plain loop of the identity 0.13). Each apply is mostly the
// curve built and sampled once more (the hand-built curve of 361 straight segments: 94).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/angles.h"
#include "base/lifetimes.h"
#include "base/log.h"
#include "base/paths.h"
#include "editors/curve_editor.h"
#include "gl_window.h"
#include "plugins/angle_tracers.h"
#include "plugins/formula_plugins.h"
#include "plugins/fractaliser.h"
#include "plugins/morpher.h"
#include "plugins/plugin_set.h"
#include "plugins/sine_mixer.h"
#include "plugins/starrer.h"
#include "plugins/warper.h"
#include "sound/sample_rate.h"
#include "voice_parts.h"
#include "widgets/font.h"

namespace {

constexpr double input_tick = 0.01;  // seconds, at the default 100 ticks a second

struct plugin_bench : voice_parts {
  lifetimes l;
  std::unique_ptr<font> fnt;
  std::unique_ptr<curve_editor> ed;
  multi_curve factory_wave;
  bool ready = false;

  plugin_bench() {
    open_log("bench_plugins.log");
    const char* src = std::getenv("TIRREL_SOURCE_DIR");
    std::string factory = std::string(src ? src : TIRREL_SOURCE_DIR) + "/factory";
    char folder[] = "/tmp/tirrel-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    user_data_dir = std::string(folder) + "/";
    if (std::system(("cp -r " + factory + "/. " + user_data_dir).c_str()) != 0) return;
    xh_atmin = &a;
    xh_tomin = &t;
    set_sample_rate(44100);
    view = &screen;
    screen.set_size(800, 600);
    fnt.reset(new font("qor.fnt"));
    screen_font = fnt.get();
    waveform.load("waveform1.crv");
    factory_wave = waveform;
    sol.attach(waveform);
    voice.sol = &sol;
    ed.reset(new curve_editor("waveform1.ed", "curve_editor.hlp"));
    ed->settings_file.clear();
    ed->add(&waveform, &listener);
    ed->fix_aspect();
    make_plugins(l);
    setup_plugins();
    ready = waveform.num_vertices() > 0 && lissajous_plugin && !lissajous_plugin->points.empty();
  }
  ~plugin_bench() {
    l.run_all();
    ed.reset();
    screen_font = nullptr;
    fnt.reset();
    std::system(("rm -rf " + user_data_dir).c_str());
  }
};

plugin_bench* bench(benchmark::State& state) {
  static plugin_bench b;
  if (b.ready) return &b;
  state.SkipWithError("the factory files were not found (set TIRREL_SOURCE_DIR)");
  return nullptr;
}

// tick_timer: the wall time of a benchmark's loop, reported as each iteration's share of an
// input tick in percent ("tick%").
struct tick_timer {
  benchmark::State& state;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  explicit tick_timer(benchmark::State& s) : state(s) {}
  ~tick_timer() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations()) state.counters["tick%"] = 100 * seconds / state.iterations() / input_tick;
  }
};

plugin* by_name(const std::string& name) {
  for (plugin* p : plugins_in_list_order())
    if (p->name == name) return p;
  return nullptr;
}

// time_applies: the loop of one apply benchmark: each iteration does what the benchmark readies
// first (a render, the starting curve put back) and then applies p through the editor; after it,
// the waveform's vertices as a counter, and the factory waveform back in the voice for the next.
template <class Ready>
void time_applies(benchmark::State& state, plugin_bench& b, plugin& p, Ready ready) {
  {
    tick_timer timer(state);
    for (auto _ : state) {
      ready();
      b.ed->apply_plugin(p);
    }
  }
  state.counters["vertices"] = b.waveform.num_vertices();
  b.waveform = b.factory_wave;
  b.sol.update();
}

const char* const generators[] = {"Lissajous", "Superformula", "Circler", "Rose_Milker", "Spiraler", "Sine_Mixer"};

void BM_render(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  plugin* p = by_name(generators[state.range(0)]);
  state.SetLabel(p->name);
  {
    tick_timer timer(state);
    for (auto _ : state) p->render();
  }
  state.counters["points"] = static_cast<double>(p->points.size());
}
BENCHMARK(BM_render)->DenseRange(0, 5);

void BM_render_and_apply(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  plugin* p = by_name(generators[state.range(0)]);
  state.SetLabel(p->name);
  time_applies(state, *b, *p, [p] { p->render(); });
}
BENCHMARK(BM_render_and_apply)->DenseRange(0, 5);

// The starrer works on the curve it is applied to: each apply stars the factory waveform again
// (the copy is in the figure; it is a tenth of it).
void BM_starrer_apply(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  time_applies(state, *b, *starrer_plugin, [b] { b->waveform = b->factory_wave; });
}
BENCHMARK(BM_starrer_apply);

// The reference of a render: the Lissajous figure's points by a plain loop.
void BM_reference_lissajous_loop(benchmark::State& state) {
  std::vector<xy> out(361);
  tick_timer timer(state);
  for (auto _ : state) {
    float angle = 0;
    for (int i = 0; i <= 360; ++i, angle += 1) {
      double r = angle * PI_BY_180;
      out[i] = {static_cast<float>(0.5 + std::sin(r * 3)), static_cast<float>(std::sin(r * 2))};
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_reference_lissajous_loop);

// The reference of an apply: a curve of 361 straight segments built and evaluated by hand.
void BM_reference_curve_build(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  lissajous_plugin->render();
  std::vector<xy> pts = lissajous_plugin->points;
  multi_curve c;
  tick_timer timer(state);
  for (auto _ : state) {
    c.clear(0);
    for (const xy& p : pts) {
      c.add_vertex(p.x, p.y);
      c.add_left_tangent(p.x, p.y);
      c.add_right_tangent(p.x, p.y);
    }
    c.set_shapeform(1);
  }
}
BENCHMARK(BM_reference_curve_build);

// hundred: a waveform of 100 points (99 straight segments, each sampled as its two ends).
multi_curve hundred() {
  std::vector<xy> pts;
  for (int i = 0; i < 100; ++i) pts.push_back({i / 99.0f, std::sin(i / 99.0f * TWO_PI)});
  multi_curve c;
  c.create_polyline(pts);
  c.name = "hundred";
  return c;
}

// A fractaliser step on the 100 points with the factory's Koch seed at Threshold 0: every stretch
// takes the seed, 397 vertices with their tangents; alone, and applied through the editor (the
// curved copies sampled, the snapshot, the undo record, the voice re-reading the waveform).
void BM_fractal_step(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  multi_curve c = hundred();
  std::vector<curve_point> profile;
  c.get_all_points(profile);
  fractal_lists out;
  {
    tick_timer timer(state);
    for (auto _ : state) fractal_step(profile, fractaliser_plugin->seed, 1, 0, out);
  }
  state.counters["vertices"] = static_cast<double>(out.points.size());
}
BENCHMARK(BM_fractal_step);

void BM_fractal_step_apply(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  multi_curve c = hundred();
  fractaliser_plugin->sp_threshold.set_value(0.0f);
  time_applies(state, *b, *fractaliser_plugin, [b, &c] { b->waveform = c; });
}
BENCHMARK(BM_fractal_step_apply);

// The reference of a step: the same three lists by a plain loop into arrays sized beforehand:
// each stretch's start, its tangents, and the seed's inner vertices with theirs mapped on it by
// complex products (no bounds held, no threshold).
void BM_reference_seed_mapping(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  const multi_curve& seed = fractaliser_plugin->seed;
  int k = seed.num_vertices();
  multi_curve c = hundred();
  std::vector<curve_point> p;
  c.get_all_points(p);
  size_t n = p.size() + (p.size() - 1) * (k - 2);
  std::vector<xy> pts(n), lefts(n), rights(n);
  auto map = [](const xy& q, const curve_point& a, float dx, float dy) {
    return xy{a.x + q.x * dx - q.y * dy, a.y + q.x * dy + q.y * dx};
  };
  tick_timer timer(state);
  for (auto _ : state) {
    size_t o = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const curve_point &a = p[i], &e = p[i + 1];
      float dx = e.x - a.x, dy = e.y - a.y;
      pts[o] = {a.x, a.y};
      lefts[o] = i ? map(seed.left_tangents[k - 1], p[i - 1], a.x - p[i - 1].x, a.y - p[i - 1].y) : pts[o];
      rights[o++] = map(seed.right_tangents[0], a, dx, dy);
      for (int j = 1; j < k - 1; ++j, ++o) {
        pts[o] = map(seed.vertices[j], a, dx, dy);
        lefts[o] = map(seed.left_tangents[j], a, dx, dy);
        rights[o] = map(seed.right_tangents[j], a, dx, dy);
      }
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::DoNotOptimize(lefts.data());
    benchmark::DoNotOptimize(rights.data());
  }
}
BENCHMARK(BM_reference_seed_mapping);

// A morph of the factory's source and target (a sine and a triangle) at 100 samples and the
// amount 0.3: both resampled (a Points change), blended, and applied through the editor.
void BM_morph(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  morpher& m = *morpher_plugin;
  m.amount.set_value(0.3f);
  time_applies(state, *b, m, [&m] {
    m.resample();
    m.render();
  });
  state.counters["samples"] = m.num_samples;
}
BENCHMARK(BM_morph);

// The morph's own part: the resampling and the blend, without the apply.
void BM_morph_blend(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  morpher& m = *morpher_plugin;
  m.amount.set_value(0.3f);
  tick_timer timer(state);
  for (auto _ : state) {
    m.resample();
    m.render();
  }
}
BENCHMARK(BM_morph_blend);

// The reference of a blend: 100 pairs of points mixed by a plain loop.
void BM_reference_blend(benchmark::State& state) {
  std::vector<xy> a(100), g(100), out(100);
  for (int i = 0; i < 100; ++i) a[i] = g[i] = {i / 99.0f, std::sin(i / 99.0f)};
  tick_timer timer(state);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) out[i] = {0.7f * a[i].x + 0.3f * g[i].x, 0.7f * a[i].y + 0.3f * g[i].y};
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_reference_blend);

// A warp of the factory voice waveform through the factory's transfer curves (y = x on both
// axes), applied through the editor: the waveform's points through two solvers, thinned, built.
void BM_warp(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  std::vector<curve_point> p;
  b->factory_wave.get_all_points(p);
  time_applies(state, *b, *warper_plugin, [b] { b->waveform = b->factory_wave; });
  state.counters["points"] = static_cast<double>(p.size());
}
BENCHMARK(BM_warp);

// The warp's own part: the waveform's points through the two transfer solvers, without the apply.
void BM_warp_points(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  std::vector<xy> out;
  tick_timer timer(state);
  for (auto _ : state) warp_curve(b->factory_wave, warper_plugin->solver_x, warper_plugin->solver_y, out);
}
BENCHMARK(BM_warp_points);

// The reference of a warp: the same points through two straight transfer lines by a plain loop.
void BM_reference_warp_loop(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  std::vector<curve_point> p;
  b->factory_wave.get_all_points(p);
  std::vector<xy> out(p.size());
  tick_timer timer(state);
  for (auto _ : state) {
    float l = p[0].x, r = l, lo = p[0].y, hi = lo;
    for (const curve_point& q : p) {
      l = std::min(l, q.x), r = std::max(r, q.x), lo = std::min(lo, q.y), hi = std::max(hi, q.y);
    }
    float kx = 2 / (r - l), ky = 2 / (hi - lo);
    for (size_t i = 0; i < p.size(); ++i) {
      float nx = (p[i].x - l) * kx - 1, ny = (p[i].y - lo) * ky - 1;
      out[i] = {(nx + 1) * 0.5f * (r - l) + l, (ny + 1) * 0.5f * (hi - lo) + lo};
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_reference_warp_loop);

// One frame's preview of the Lissajous figure over the editor; glFinish every 16 frames keeps
// the GL queue bounded, so the rasterising is in the figure.
void BM_preview_draw(benchmark::State& state) {
  plugin_bench* b = bench(state);
  if (!b) return;
  if (!open_gl_window(800, 600)) {
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb) to time drawing");
    return;
  }
  lissajous_plugin->render();
  b->ed->push_window_projection();
  int frames = 0;
  for (auto _ : state) {
    lissajous_plugin->draw_preview(*b->ed);
    if (++frames % 16 == 0) glFinish();
  }
  glFinish();
  b->ed->pop_window_projection();
  state.counters["points"] = static_cast<double>(lissajous_plugin->points.size());
}
BENCHMARK(BM_preview_draw)->UseRealTime();

}  // namespace
