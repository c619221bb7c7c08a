// The on-screen menu's cost, beside the curve editor's draw: a frame of the microtonal keyboard
// as the screen manager draws it with the menu closed (the idle frame: the board, the console,
// the bottom row) and the same frame with the menu open on each of the keyboard's tabs; and one
// opening and closing of the menu, with the heap allocations it makes. The menu's own items are
// plain members built once: opening may allocate for what it refreshes (the styles' texts, the
// scope's numbers), never once per item. Drawing needs an OpenGL window: an SDL one on $DISPLAY
// (Xvfb with llvmpipe is fine); without a display the drawing benchmarks skip. Run from the
// source folder or set TIRREL_SOURCE_DIR so factory/ is found; the files are read from a copy.
//
// Figures on the development machine (15 cores, load 6 to 13, llvmpipe under Xvfb), medians of
// five, each frame to its end: the idle frame 1.3 to 2.0 ms; the frame with the menu open 1.25 to
// 1.3 times it on File, Instrument and Editors, 2.0 on the keyboard's Parameters (31 items), 2.1 on
// its Tools (40), 1.8 on the editors' Tools (46): the vector font's strokes are most of it. An
// opening and closing 13 to 29 us with 19 allocations (texts the opening refreshes), whatever the
// number of items.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/clocks.h"
#include "base/input.h"
#include "base/log.h"
#include "base/paths.h"
#include "control/menu.h"
#include "counting_allocator.h"
#include "frame/console.h"
#include "frame/ui_list.h"
#include "gl_window.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"
#include "sound/western_notes.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

namespace {

struct keyboard_screen {
  atmin a;
  atmax b;
  tomin c;
  loopmin d;
  loopmax e;
  pongmin f;
  pongmax g;
  unsigned char keys[SDLK_LAST] = {0};
  unsigned char prev_keys[SDLK_LAST] = {0};
  ui_clock clock;
  viewport screen;
  std::unique_ptr<font> the_font;
  std::unique_ptr<console> the_console;
  std::unique_ptr<tir> k;
  std::unique_ptr<menu> m;
  std::unique_ptr<ui_list> manager;
  bool ready = false;

  keyboard_screen() {
    char tmpl[] = "/tmp/tirrel-bench-menu-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) return;
    std::string dir = made;
    const char* src = std::getenv("TIRREL_SOURCE_DIR");
    std::string factory = std::string(src ? src : TIRREL_SOURCE_DIR) + "/factory";
    if (std::system(("cp -r " + factory + "/. " + dir + "/").c_str()) != 0) return;
    user_data_dir = dir + "/";
    factory_data_dir = factory + "/";
    open_log((dir + "/tir_log.txt").c_str());
    xh_atmin = &a; xh_atmax = &b; xh_tomin = &c; xh_loopmin = &d; xh_loopmax = &e; xh_pongmin = &f; xh_pongmax = &g;
    set_sample_rate(44100);
    load_intervals("western.tuning");
    NUM_OCTAVES = 3;
    default_range_width = 128;
    notation_name = "western";
    ui_clk = &clock;
    clock.set_manual(0);
    key_state = keys;
    prev_key_state = prev_keys;
    key_count = SDLK_LAST;
    view = &screen;
    screen.set_size(1024, 768);
    the_font.reset(new font("qor.fnt"));
    screen_font = the_font.get();
    the_console.reset(new console);
    cons = the_console.get();
    cons->set_window(box<int>(0, 0, 1023, 767));
    k.reset(new tir);
    microtonal_keyboard_instrument = k.get();
    instruments[1] = k.get();
    current_instrument = 1;
    current_instrument_name = instrument_names[1];
    k->scale.set_tonic(261.626f);
    k->scale.load_scale("microtonal_keyboard.scale");
    m.reset(new menu);
    manager.reset(new ui_list);
    uis = manager.get();
    manager->build_widget_map();
    manager->setup();
    k->setup_screen();
    k->resized(1024, 768, 1);
    manager->layout(1024, 768, 1024, 768);
    activate_instrument();
    ready = m->set_up && k->num_ranges > 0;
  }
};

keyboard_screen& world() {
  static keyboard_screen* w = new keyboard_screen;  // kept to the end: its files are a copy
  return *w;
}

keyboard_screen* ready_world(benchmark::State& state, bool drawing) {
  keyboard_screen& w = world();
  if (!w.ready) {
    state.SkipWithError("the factory files were not found: set TIRREL_SOURCE_DIR");
    return nullptr;
  }
  if (drawing && !open_gl_window(1024, 768)) {
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb) to time drawing");
    return nullptr;
  }
  static bool warm = false;  // the driver compiles its state on the first frames: not the menu's cost
  if (drawing && !warm) {
    warm = true;
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int i = 0; i < 64; ++i) w.manager->draw();
    glFinish();
  }
  return &w;
}

// show_tab: the tab offered and switched to; the editors' Tools over the voice's waveform editor.
void show_tab(keyboard_screen& w, int tab) {
  if (tab == tab_editor_tools) w.m->set_tabs(&w.k->waveform_editor);
  else w.m->set_tabs(w.k.get());
  w.m->switch_tab(tab);
}

// frames: the screen manager's frame, as the main loop draws it; glFinish every 16 frames keeps
// the GL queue bounded, so llvmpipe's rasterising is in the figure.
void frames(benchmark::State& state, keyboard_screen& w) {
  glEnableClientState(GL_VERTEX_ARRAY);
  int i = 0;
  for (auto _ : state) {
    w.manager->draw();
    if ((++i & 15) == 0) glFinish();
  }
  glFinish();
}

// The idle frame: the keyboard with the menu closed.
void BM_idle_frame(benchmark::State& state) {
  keyboard_screen* w = ready_world(state, true);
  if (!w) return;
  if (w->m->open) w->m->toggle();
  frames(state, *w);
}
BENCHMARK(BM_idle_frame)->Unit(benchmark::kMicrosecond);

// The frame with the menu open on a tab: 0 File, 1 Instrument, 2 Editors, 3 Parameters, 4 Tools
// (the keyboard's), and 5 the editors' Tools (the largest, 45 items), shown here over the board.
void BM_open_menu_frame(benchmark::State& state) {
  keyboard_screen* w = ready_world(state, true);
  if (!w) return;
  int tab = (int)state.range(0);
  show_tab(*w, tab);
  if (!w->m->open) w->m->toggle();
  frames(state, *w);
  state.counters["items"] = (double)w->m->tab_items[tab].size();
  w->m->toggle();
}
BENCHMARK(BM_open_menu_frame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The two frames side by side, so that a loaded machine slows both alike: each iteration draws
// the idle frame and then the frame with the menu open on the tab, each to its end (glFinish, as
// the swap that ends a frame waits for it), and the counters give both in microseconds and their
// ratio: the menu's promise is at most 2.
void BM_open_over_idle(benchmark::State& state) {
  keyboard_screen* w = ready_world(state, true);
  if (!w) return;
  int tab = (int)state.range(0);
  show_tab(*w, tab);
  glEnableClientState(GL_VERTEX_ARRAY);
  double idle = 0, open = 0;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    if (w->m->open) w->m->toggle();
    auto t0 = clock::now();
    w->manager->draw();
    glFinish();
    auto t1 = clock::now();
    w->m->toggle();
    auto t2 = clock::now();
    w->manager->draw();
    glFinish();
    auto t3 = clock::now();
    idle += std::chrono::duration<double>(t1 - t0).count();
    open += std::chrono::duration<double>(t3 - t2).count();
  }
  if (w->m->open) w->m->toggle();
  double n = (double)state.iterations();
  state.counters["idle_us"] = idle / n * 1e6;
  state.counters["open_us"] = open / n * 1e6;
  state.counters["open_over_idle"] = idle > 0 ? open / idle : 0;
}
BENCHMARK(BM_open_over_idle)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// One opening and closing of the menu on the Tools tab; the allocations of the pair, per pair.
void BM_open_and_close(benchmark::State& state) {
  keyboard_screen* w = ready_world(state, false);
  if (!w) return;
  w->m->set_tabs(w->k.get());
  w->m->switch_tab(tab_keyboard_tools);
  if (w->m->open) w->m->toggle();
  long before = allocations.load();
  for (auto _ : state) {
    w->m->toggle();
    w->m->toggle();
  }
  state.counters["allocations"] =
      benchmark::Counter((double)(allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["items"] = num_menu_items;
}
BENCHMARK(BM_open_and_close)->Unit(benchmark::kMicrosecond);

}  // namespace
