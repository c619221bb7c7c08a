// The quit sequence with nothing sounding: it saves the window file, enters the quitting state,
// and the first quitting tick ends the loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include "base/paths.h"
#include "control/settings.h"
#include "frame/console.h"
#include "frame/frame_files.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/run_state.h"
#include "widgets/viewport.h"
#include "tir_fixture.h"

TEST(RunState, QuitWithNothingSoundingEndsAtTheFirstTick) {
  user_data_dir = "run_state/";
  mkdir("run_state", 0755);
  std::remove("run_state/window");
  settings modes;
  modes.add_windowed_mode(640, 480);
  settings_screen = &modes;
  viewport v;
  v.set_size(640, 480);
  view = &v;
  quit_state = RUNNING;

  try_quit();
  EXPECT_EQ(quit_state, QUITTING);
  EXPECT_TRUE(std::ifstream("run_state/window").good());
  EXPECT_EQ(quitting_step(), 1);

  settings_screen = nullptr;
  view = nullptr;
  quit_state = RUNNING;
}

// Instruments as the frame drives them through their interface, whichever they are.
struct fake_instrument : instrument {
  std::vector<std::string>& calls;  // every call of the frame, in order
  int count = 0;                    // live sounds
  int fading = 0;                   // a fade still runs
  fake_instrument(const char* screen, const char* sounds, std::vector<std::string>& c) : calls(c) {
    name = screen;
    live_name = sounds;
  }
  void save_state() override { calls.push_back(name + " saves"); }
  void fade_out() override { calls.push_back(name + " fades"); }
  int live_count() const override { return count; }
  int sounding() const override { return count > 0 || fading; }
};

TEST(RunState, TheQuitSavesFadesAndWaitsForEveryInstrumentInPlayingOrder) {
  user_data_dir = "run_state_instruments/";
  mkdir("run_state_instruments", 0755);
  settings modes;
  modes.add_windowed_mode(640, 480);
  settings_screen = &modes;
  viewport v;
  v.set_size(640, 480);
  view = &v;
  console c;
  cons = &c;
  std::vector<std::string> calls;
  fake_instrument kkb("kkb", "Keyboard-Keyboard", calls), mkb("mkb", "Drones", calls),
      mon("mon", "Mondrian", calls), sbd("sbd", "", calls);
  instrument* table[] = {&kkb, &mkb, &mon, &sbd};
  std::copy(table, table + NUM_INSTRUMENTS, instruments);
  quit_state = RUNNING;

  try_quit();
  EXPECT_EQ(calls, (std::vector<std::string>{"mkb saves", "kkb saves", "mon saves", "sbd saves", "mkb fades",
                                             "kkb fades", "mon fades", "sbd fades"}));
  mkb.count = 2;
  EXPECT_EQ(quitting_step(), 0);
  EXPECT_EQ(c.lines.back().text, "Goodbye! | Drones: 2 | Keyboard-Keyboard: 0 | Mondrian: 0");
  mkb.count = 0;
  sbd.fading = 1;  // not in the line, but waited for
  EXPECT_EQ(quitting_step(), 0);
  EXPECT_EQ(c.lines.back().text, "Goodbye! | Drones: 0 | Keyboard-Keyboard: 0 | Mondrian: 0");
  sbd.fading = 0;
  EXPECT_EQ(quitting_step(), 1);

  std::fill(instruments, instruments + NUM_INSTRUMENTS, nullptr);
  cons = nullptr;
  settings_screen = nullptr;
  view = nullptr;
  quit_state = RUNNING;
}

// Quitting switches the voice off through its fade; a voice already off stays silent.
class QuitVoice : public tir_fixture {};

TEST_F(QuitVoice, QuitFadesAVoiceThatIsOnAndLeavesAnOffVoiceSilent) {
  settings modes;
  modes.add_windowed_mode(640, 480);
  settings_screen = &modes;
  struct {
    int voice;          // the switch before the quit
    float amount;       // its fade's level before the quit
    int fading;         // the voice fade runs after try_quit
    float amount_after; // and starts from this level
  } cases[] = {{1, 1, 1, 1}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    k->info.voice = c.voice;
    voice_fader.set(0, 1, 0, 0);
    voice_fader.amount = c.amount;
    quit_state = RUNNING;
    try_quit();
    EXPECT_EQ(k->info.voice, 0) << c.voice;
    EXPECT_EQ(voice_fader.active, c.fading) << c.voice;
    EXPECT_FLOAT_EQ(voice_fader.amount, c.amount_after) << c.voice;
  }
  settings_screen = nullptr;
  quit_state = RUNNING;
}
