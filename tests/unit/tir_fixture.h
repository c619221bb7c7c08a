// A microtonal keyboard built in a user folder of the test's own, from the shipped curves and
// tuning, with the x-handlers and a private log; and scratch arrays for rendering buffers.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/input.h"
#include "base/lifetimes.h"
#include "control/commands.h"
#include "frame/globals.h"
#include "board_start.h"
#include "base/paths.h"
#include "frame/frame_files.h"
#include "frame/tcl_interp.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "widgets/ui.h"
#include "sound_test_support.h"
#include "sound/intervals.h"

struct scratch_arrays {
  std::vector<float> v[8];
  render_scratch s{};
  explicit scratch_arrays(int n) {
    for (auto& a : v) a.assign(n, 0);
    s = {v[0].data(), v[1].data(), v[2].data(), v[3].data(),
         v[4].data(), v[5].data(), v[6].data(), v[7].data()};
  }
};

// start_script_commands: an interpreter with the named commands of the command table, each torn
// down by l.
inline void start_script_commands(lifetimes& l, std::initializer_list<const char*> names) {
  make_global(l, "interp", interp);
  make_global(l, "cmdlist", cmdlist);
  for (const char* c : names) make_command(l, command_index(c));
  interp->setup();
}

class tir_fixture : public ::testing::Test {
 protected:
  sound_test::shared_handlers handlers;
  std::unique_ptr<sound_test::own_user_dir> user;
  std::unique_ptr<sound_test::private_log> log;
  std::string dir;
  std::unique_ptr<tir> k;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::string("tir_") + info->test_suite_name() + "_" + info->name();
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    log.reset(new sound_test::private_log(dir));
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    for (const char* f : {"waveform1.crv", "am.crv", "fm.crv", "gater.crv", "tir_info", "tir.hlp",
                          "western.tuning", "microtonal_keyboard.scale", "drone.crv", "dam.crv", "dfm.crv"})
      std::system(("cp " + src + f + " " + dir + "/").c_str());
    start_board_values("western.tuning");
    mouse_x = mouse_y = 0;
    pointer_inside = 1;  // the player's hand is on the board
    voice_volume = 0.15f;
    volume = 0;
    k.reset(new tir());
    microtonal_keyboard_instrument = k.get();
    instruments[1] = k.get();
    board_bottom = 100;
    set_board_height(200);
    k->set_board_view(0, 0, 799, 599);
    k->setup_screen();
    voice_fader.set(0, 1, 0, 0);
    voice_fader.amount = 1;  // the voice fully on, no fade running
    gater_fader.set(0, 1, 0, 0);
    gater_fader.amount = 0;
    k->info.gater = 0;
  }

  void TearDown() override {
    k.reset();
    microtonal_keyboard_instrument = nullptr;
    instruments[1] = nullptr;
    log.reset();
    user.reset();
  }

  // load the shipped major scale (8 notes: 7 ranges an octave) at a tonic
  void load_major(float tonic) {
    k->scale.set_tonic(tonic);
    ASSERT_TRUE(k->scale.load_scale("microtonal_keyboard.scale"));
  }

  // the voice cursor at a board point, and enough buffers for the range search to arrive
  void play_at(int x, int y, int buffers = 1) {
    k->voice_x = x;
    k->voice_y = y;
    for (int i = 0; i < buffers; ++i) k->update_voice();
  }

  float voice_hz() const { return SAMPLE_RATE * k->voice.step; }
  std::string log_text() const { return log->text(); }
};
