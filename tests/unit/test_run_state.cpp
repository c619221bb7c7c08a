// The quit sequence with nothing sounding: it saves the window file, enters the quitting state,
// and the first quitting tick ends the loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include "control/settings.h"
#include "frame/frame_files.h"
#include "frame/globals.h"
#include "frame/run_state.h"

TEST(RunState, QuitWithNothingSoundingEndsAtTheFirstTick) {
  user_data_dir = "run_state/";
  mkdir("run_state", 0755);
  std::remove("run_state/window");
  settings modes;
  modes.add_windowed_mode(640, 480);
  settings_screen = &modes;
  window_width = 640;
  window_height = 480;
  quit_state = RUNNING;

  try_quit();
  EXPECT_EQ(quit_state, QUITTING);
  EXPECT_TRUE(std::ifstream("run_state/window").good());
  EXPECT_EQ(quitting_step(), 1);

  settings_screen = nullptr;
  quit_state = RUNNING;
}
