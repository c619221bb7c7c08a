// The microtonal keyboard's render of one buffer: the voice at a pitch between two notes, with
// the AM and FM modulators at work and the gater on, as the main loop's audio step runs it (the
// Tcl variable volume updated included). Per iteration = one 1024-frame buffer; the counters give
// the time per buffer in microseconds and its share of the buffer's real-time budget
// (1024 / 44100 s).
#include <benchmark/benchmark.h>
#include <tcl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "base/log.h"
#include "base/paths.h"
#include "frame/frame_files.h"
#include "frame/tcl_interp.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"

namespace {

// Builds a playable keyboard from nothing in a temporary folder and times its render call. The
// curve, tuning and scale texts go to disk first, then the globals are set up (log, handlers,
// sample rate, intervals, Tcl interpreter), and after that the keyboard is constructed and its
// voice placed. Teardown runs the other way: keyboard, Tcl link, interpreter, log, folder.
const char* sine_crv =
    "name sine\nnum_vertices 5\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0.083 0.521504\n"
    "vertex_1 0.25 1\nleft_tangent_1 0.16 1\nright_tangent_1 0.34 1\nvertex_2 0.5 0\n"
    "left_tangent_2 0.417 0.521504\nright_tangent_2 0.583 -0.521504\nvertex_3 0.75 -1\n"
    "left_tangent_3 0.66 -1\nright_tangent_3 0.84 -1\nvertex_4 1 0\nleft_tangent_4 0.917 -0.521504\n"
    "right_tangent_4 1 0\ncurve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n";
const char* gater_crv =
    "name gater\nnum_vertices 3\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0.1 1\n"
    "vertex_1 0.5 1\nleft_tangent_1 0.4 1\nright_tangent_1 0.6 1\nvertex_2 1 0\nleft_tangent_2 0.9 0\n"
    "right_tangent_2 1 0\ncurve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n";

void BM_tir_render(benchmark::State& state) {
  const int n = 1024;
  char tmpl[] = "/tmp/tirrel-bench-tir-XXXXXX";
  // mkdtemp writes the chosen name into tmpl, so it must be a writable array. The benchmark
  // library may call this function several times while settling the iteration count; each call
  // makes and removes a folder of its own.
  std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) std::abort();
  user_data_dir = dir + "/";
  open_log((dir + "/tir_log.txt").c_str());
  for (const char* f : {"waveform1.crv", "am.crv", "fm.crv"}) std::ofstream(user_data_dir + f) << sine_crv;
  std::ofstream(user_data_dir + "gater.crv") << gater_crv;
  std::ofstream(user_data_dir + "western.tuning")
      << "num_intervals 13\n1 1\n2b 1.059463\n2 1.122462\n3b 1.189207\n3 1.259921\n4 1.33484\n"
         "5b 1.414214\n5 1.498307\n6b 1.587401\n6 1.681793\n7b 1.781797\n7 1.887749\n8 2\n";
  std::ofstream(user_data_dir + "major.scale") << "num_notes 8\nnotes 1 2 3 4 5 6 7 8 \n";
  atmin a; atmax b; tomin c; loopmin d; loopmax e; pongmin f; pongmax g;
  xh_atmin = &a; xh_atmax = &b; xh_tomin = &c; xh_loopmin = &d; xh_loopmax = &e; xh_pongmin = &f; xh_pongmax = &g;
  set_sample_rate(44100);
  load_intervals("western.tuning");
  NUM_OCTAVES = 3;
  default_range_width = 128;
  interp = new tcl_interp;
  Tcl_LinkVar(interp->handle, "volume", (char*)&volume, TCL_LINK_FLOAT);
  {
    // The inner block ends the keyboard's life before the interpreter and the log are taken down.
    tir k;
    microtonal_keyboard_instrument = &k;
    board_bottom = 100;
    set_board_height(200);
    k.setup_screen();
    k.scale.set_tonic(440);
    k.scale.load_scale("major.scale");
    voice_fader.amount = 1;
    k.info.gater = 1;
    k.voice.am_depth = 0.5f;
    k.voice.set_fm_depth(5);
    // 7 * 128 + 64 = 960: seven range widths and half of another, which puts the pitch between two
    // notes.
    k.voice_x = 7 * 128 + 64;
    k.voice_y = board_bottom + 150;
    std::vector<float> scratch[8], left(n), right(n);
    for (auto& s : scratch) s.assign(n, 0);
    render_scratch s{scratch[0].data(), scratch[1].data(), scratch[2].data(), scratch[3].data(),
                     scratch[4].data(), scratch[5].data(), scratch[6].data(), scratch[7].data()};
    // Sixteen untimed buffers, 16384 frames or about 0.37 s of sound, keep the start-up out of
    // total.
    for (int i = 0; i < 16; ++i) k.render(left.data(), right.data(), n, s);
    double total = 0;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      k.render(left.data(), right.data(), n, s);
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      benchmark::DoNotOptimize(left.data());
      benchmark::ClobberMemory();
    }
    double per = total / (double)state.iterations();
    state.counters["us_per_buffer"] = per * 1e6;
    // One buffer lasts 1024 / 44100 s, about 23.2 ms, so a render of 232 microseconds shows as
    // 0.01.
    state.counters["budget_fraction"] = per / (n / 44100.0);
    // Cleared while k still exists, so the global never points at a destroyed keyboard.
    microtonal_keyboard_instrument = nullptr;
  }
  // The link belongs to the interpreter's handle, so it goes before the interpreter does.
  Tcl_UnlinkVar(interp->handle, "volume");
  delete interp;
  interp = nullptr;
  close_log();
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_tir_render);

}  // namespace
