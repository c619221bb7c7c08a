// The editor operations a user repeats fast: a library step (9 or 0 held repeats twenty times a
// second: snapshot, undo record, the preset copied in, the voice's solver re-reading it and its
// oscillator starting a crossfade), the sampled-waveform display computed again after an edit
// (every drag tick while it is shown), for a classic waveform and for a shape, beside the
// reference of the solver's samples alone, and the font editor's commit of one edited glyph.
// Everything runs in a scratch copy of the factory files, so nothing is written into factory/.
//
// Figures on the development machine (15 cores, shared), medians of three: a library step 3.2 us;
// the sampled display of 3 periods at 440 Hz (304 samples) 1.4 us, the same as the solver's
// samples alone (1.4 us), and 12 us for a shape (each sample's place by arc length); a font
// commit 14 us. All are far inside an input tick's 10 ms and its hold of the world lock.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/log.h"
#include "base/paths.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/font_editor.h"
#include "sound/play.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"
#include "widgets/font.h"
#include "widgets/viewport.h"
#include "voice_parts.h"

namespace {

struct scratch_editor : voice_parts {
  std::unique_ptr<curve_library> lib;
  std::unique_ptr<curve_editor> ed;
  std::unique_ptr<font> fnt;
  std::unique_ptr<font_editor> fe;
  bool ready = false;

  scratch_editor() {
    open_log("bench_editor_ops.log");
    const char* src = std::getenv("TIRREL_SOURCE_DIR");
    std::string factory = std::string(src ? src : TIRREL_SOURCE_DIR) + "/factory/";
    char folder[] = "/tmp/tirrel-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    user_data_dir = std::string(folder) + "/";
    for (const char* f : {"waveform1.crv", "waveform1.ed", "waveforms.lib", "qor.fnt", "font.ed"})
      if (std::system(("cp " + factory + f + " " + user_data_dir).c_str()) != 0) return;
    xh_atmin = &a;
    xh_tomin = &t;
    set_sample_rate(44100);
    view = &screen;
    screen.set_size(1024, 768);
    waveform.load("waveform1.crv");
    sol.attach(waveform);
    voice.sol = &sol;
    lib.reset(new curve_library("waveforms.lib", 0));
    ed.reset(new curve_editor("waveform1.ed", "curve_editor.hlp"));
    ed->add(&waveform, &listener);
    ed->set_library(lib.get());
    fnt.reset(new font("qor.fnt"));
    fe.reset(new font_editor(*fnt, "font.ed", "font.hlp"));
    ready = waveform.num_vertices() > 0 && lib->num_curves() > 1 && !fe->char_list.empty();
  }
  ~scratch_editor() {
    fe.reset();
    fnt.reset();
    ed.reset();
    lib.reset();
    std::system(("rm -rf " + user_data_dir).c_str());
  }
};

scratch_editor* editor(benchmark::State& state) {
  static scratch_editor e;
  if (e.ready) return &e;
  state.SkipWithError("the factory files were not found (set TIRREL_SOURCE_DIR)");
  return nullptr;
}

void BM_library_step(benchmark::State& state) {
  scratch_editor* e = editor(state);
  if (!e) return;
  for (auto _ : state) e->ed->load_library_curve(1);
  benchmark::DoNotOptimize(e->voice.mixer.active);
}
BENCHMARK(BM_library_step);

// The sampled display over the factory waveform, classic (0) or as a shape (1).
void BM_sampled_waveform(benchmark::State& state) {
  scratch_editor* e = editor(state);
  if (!e) return;
  multi_curve c;
  c.load("waveform1.crv");
  if (state.range(0)) c.set_shapeform(1);
  sampled_waveform w;
  w.setup(440, 3);
  for (auto _ : state) w.compute(c);
  benchmark::DoNotOptimize(w.sample_y.data());
  state.counters["samples"] = w.n;
}
BENCHMARK(BM_sampled_waveform)->Arg(0)->Arg(1);

// The reference: the same samples read by a solver, nothing else.
void BM_solver_samples(benchmark::State& state) {
  scratch_editor* e = editor(state);
  if (!e) return;
  multi_curve c;
  c.load("waveform1.crv");
  std::vector<float> out(304);
  atmin below;
  tomin beyond;
  for (auto _ : state) {
    solver s(c);
    float x = 0, dx = 440.0f / 44100;
    s.generate(x, dx, 304, out.data(), &below, &beyond);
  }
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_solver_samples);

// One glyph moved and committed: the changed glyph converted back, the font's map replaced.
void BM_font_commit(benchmark::State& state) {
  scratch_editor* e = editor(state);
  if (!e) return;
  font_editor& f = *e->fe;
  int i = 0;
  for (auto _ : state) {
    f.edited.assign(1, glyph_line({{0, 0}, {10 * (i & 3), 10}}));
    ++i;
    f.apply();
  }
}
BENCHMARK(BM_font_commit);

}  // namespace
