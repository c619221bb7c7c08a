// A microtonal keyboard for the drones' benchmarks: a user folder of its own under /tmp with the
// shipped curves, scale and tuning, three octaves of the major scale on a board 400 pixels high,
// and n drones planted across it at random (seeded: every run plants the same), fully faded in.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/log.h"
#include "base/random.h"
#include "keyboard/tir.h"
#include "sound/beat2value.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "tests/unit/sound_test_support.h"

namespace {

constexpr int frames = 1024;
constexpr double buffer_ns = 1e9 * frames / 44100;

sound_test::shared_handlers shared;

// A microtonal keyboard in a user folder of its own, with n drones planted across its board and
// fully faded in.
struct board {
  std::unique_ptr<beat2value> am, fm;
  std::unique_ptr<tir> k;
  std::vector<float> out, wave, steps, mix_old, mix_alpha;
  bank_scratch scratch{};

  board(int n, bool modulating)
      : out(frames), wave(frames), steps(frames), mix_old(frames), mix_alpha(frames) {
    static std::string dir;
    if (dir.empty()) {
      char tmpl[] = "/tmp/tirrel-bench-drones-XXXXXX";
      dir = mkdtemp(tmpl);
      std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
      for (const char* f : {"drone.crv", "dam.crv", "dfm.crv", "western.tuning", "microtonal_keyboard.scale",
                            "waveform1.crv", "am.crv", "fm.crv", "gater.crv"})
        std::system(("cp " + src + f + " " + dir + "/").c_str());
      open_log((dir + "/tir_log.txt").c_str());
    }
    user_data_dir = dir + "/";
    set_sample_rate(44100);
    load_intervals("western.tuning");
    NUM_OCTAVES = 3;
    default_range_width = 128;
    am.reset(new beat2value("drone AM", "dam.crv"));
    fm.reset(new beat2value("drone FM", "dfm.crv"));
    drone_am = am.get();
    drone_fm = fm.get();
    k.reset(new tir);
    microtonal_keyboard_instrument = k.get();
    board_bottom = 100;
    set_board_height(400);
    k->scale.set_tonic(220);
    k->scale.load_scale("microtonal_keyboard.scale");
    seed_random(1);
    int width = k->ranges.back().extents.right;
    k->drones.list.reserve(n);
    for (int i = 0; i < n; ++i) {
      drone* d = k->drones.create(static_cast<int>(genrand_int32() % width),
                                 100 + static_cast<int>(genrand_int32() % 400));
      d->fade_state = drone_sounding;
      osc_voice& v = k->drones.bank.voices[d->slot];
      v.fade = 1;
      v.fade_step = 0;
      if (modulating) {
        d->am.depth = 8;
        d->fm.depth = 20;
        d->am.set_bpm(*am, 30 + i % 60, frames);
        d->fm.set_bpm(*fm, 20 + i % 70, frames);
        d->update_modulating();
      }
    }
    k->drones.fade_ins.clear();
    k->drones.selection.clear();
    scratch = {wave.data(), steps.data(), mix_old.data(), mix_alpha.data()};
    k->drones.render(out.data(), frames, scratch);  // the first block settles the ramps
  }
  ~board() {
    k.reset();
    microtonal_keyboard_instrument = nullptr;
    drone_am = drone_fm = nullptr;
  }
};

}  // namespace
