// The voice waveform editor on the factory waveform and its settings file: what one input tick
// of a vertex drag costs (the edit, the re-sampling of the two segments beside the vertex and
// the voice's solver re-reading the curve), what a one-step edit that starts a crossfade costs
// (snapshot, undo record, re-sampling, the oscillator's copy of the old shape), the re-sampling
// alone as the reference, and the editor's draw of one frame. Drawing needs an OpenGL window:
// the benchmark opens an SDL one on $DISPLAY (Xvfb with llvmpipe is fine) and skips without a
// display. Run from the source folder or set TIRREL_SOURCE_DIR so factory/ is found.
//
// Figures on the development machine (15 cores, load about 8, llvmpipe under Xvfb), medians of
// five: a drag tick 29 us, a one-step edit 26 us, the re-sampling alone 47 us (both re-sample
// and rebuild the curve's oscillator table, which is most of the cost), a frame of the editor
// 0.87 ms of wall time. An input tick holds the world lock for the drag tick: well under a
// 1024-frame buffer's 23 ms.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "editors/curve_editor.h"
#include "base/paths.h"
#include "base/input.h"
#include "base/log.h"
#include "widgets/viewport.h"
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"
#include "widgets/font.h"
#include "gl_window.h"
#include "voice_parts.h"

namespace {

struct voice_editor : voice_parts {
  multi_curve clipboard;
  std::unique_ptr<curve_editor> ed;
  unsigned char keys[SDLK_LAST] = {0};
  unsigned char prev_keys[SDLK_LAST] = {0};

  voice_editor() {
    open_log("bench_editor.log");
    const char* src = std::getenv("TIRREL_SOURCE_DIR");
    user_data_dir = std::string(src ? src : ".") + "/factory/";
    xh_atmin = &a;
    xh_tomin = &t;
    set_sample_rate(44100);
    view = &screen;
    handle_distance = 50;
    screen.set_size(1024, 768);
    key_count = SDLK_LAST;
    key_state = keys;
    prev_key_state = prev_keys;
    curve_clipboard = &clipboard;
    waveform.load("waveform1.crv");
    sol.attach(waveform);
    voice.sol = &sol;
    ed.reset(new curve_editor("waveform1.ed", "curve_editor.hlp"));
    ed->settings_file.clear();  // never write into factory/
    ed->add(&waveform, &listener);
    ed->fix_aspect();
  }
  bool ok() const { return waveform.num_vertices() == 5 && !ed->name.empty(); }
};

voice_editor& editor() {
  static voice_editor e;
  return e;
}

// ready: the editor, or null after telling the benchmark why it cannot run.
voice_editor* ready(benchmark::State& state) {
  voice_editor& e = editor();
  if (e.ok()) return &e;
  state.SkipWithError("factory/waveform1.crv or waveform1.ed not found");
  return nullptr;
}

// One input tick with the left button held on vertex 1, the mouse a pixel further each tick.
void BM_drag_tick(benchmark::State& state) {
  voice_editor* ready_editor = ready(state);
  if (!ready_editor) return;
  voice_editor& e = *ready_editor;
  curve_editor& ed = *e.ed;
  ed.drag_hit = curve_hit(&e.waveform, 0, curve_hit::vertex, 1);
  ed.mode = curve_editor::moving_point;
  ed.moving = 1;
  left_button = 1;
  float wx, wy;
  ed.obj2win(0.25f, 1, wx, wy);
  int i = 0;
  for (auto _ : state) {
    ed.win.mousex = wx + ed.win.per_pixel_x * (i & 7);
    ed.win.mousey = wy - ed.win.per_pixel_y * (i & 7);
    ++i;
    ed.handle_input();
  }
  left_button = 0;
  ed.mode = curve_editor::idle;
  ed.moving = 0;
  ed.drag_hit.clear();
  state.counters["points"] = e.waveform.get_total_points();
}
BENCHMARK(BM_drag_tick);

// Mirroring the whole waveform about x: snapshot, undo record, every segment re-sampled, the
// solver re-reads it and the oscillator starts a crossfade from its own copy of the old shape.
void BM_one_step_edit(benchmark::State& state) {
  voice_editor* ready_editor = ready(state);
  if (!ready_editor) return;
  voice_editor& e = *ready_editor;
  curve_editor& ed = *e.ed;
  for (auto _ : state) {
    ed.pick_first();
    ed.mirror_about_x(1);
  }
  benchmark::DoNotOptimize(e.voice.mixer.active);
}
BENCHMARK(BM_one_step_edit);

// The reference: moving the vertex and re-sampling the two segments beside it, nothing else.
void BM_resample_only(benchmark::State& state) {
  voice_editor& e = editor();
  int i = 0;
  for (auto _ : state) {
    e.waveform.set_vertex(1, 0.25f + 0.001f * (i & 7), 1, 0);
    ++i;
    e.waveform.evaluate();
  }
}
BENCHMARK(BM_resample_only);

// One frame of the editor: grid off, the five guide labels, the waveform with its handles and
// the read-out; glFinish every 16 frames keeps the GL queue bounded, so llvmpipe's rasterising
// is in the figure.
void BM_editor_draw(benchmark::State& state) {
  voice_editor* ready_editor = ready(state);
  if (!ready_editor) return;
  voice_editor& e = *ready_editor;
  if (!open_gl_window(1024, 768)) {
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb) to time drawing");
    return;
  }
  if (!screen_font) screen_font = new font("qor.fnt");
  glEnableClientState(GL_VERTEX_ARRAY);
  int i = 0;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    e.ed->draw();
    if ((++i & 15) == 0) glFinish();
  }
  glFinish();
}
BENCHMARK(BM_editor_draw);

}  // namespace
