// The quit sequence with nothing sounding: it saves the window file, enters the quitting state,
// and the first quitting tick ends the loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include "base/paths.h"
#include "control/settings.h"
#include "frame/frame_files.h"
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
