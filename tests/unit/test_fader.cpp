// Faders over the UI clock: fraction and amount both ways, the one extra reading at the end,
// the end command run once, and faders never started or started with no time.
#include <gtest/gtest.h>
#include "sound/fader.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct Fader : ::testing::Test {
  captured_console console;
  manual_clock clock{10};
};

TEST_F(Fader, HalfwayBothWays) {
  struct {
    float from, to, amount, value;
  } cases[] = {{0, 1, 0.5f, 0.5f}, {1, 0, 0.5f, 0.5f}, {0.2f, 0.6f, 0.5f, 0.4f}, {0.8f, 0, 0.75f, 0.6f}};
  for (auto& c : cases) {
    fader f;
    clock.at(10);
    f.set(c.from, c.to, 1, c.amount == 0.75f ? 4 : 2);
    clock.at(11);
    EXPECT_EQ(f.eval(), 1);
    EXPECT_FLOAT_EQ(f.fraction, c.amount == 0.75f ? 0.25f : 0.5f);
    EXPECT_FLOAT_EQ(f.amount, c.amount);
    EXPECT_FLOAT_EQ(f.value(), c.value);
  }
}

TEST_F(Fader, OneReadingAtTheEndValueThenTheCommandOnce) {
  for (float to : {1.0f, 0.0f}) {
    fader f(1 - to, to);
    f.set(1 - to, to, 1, 2);
    f.command = "voice-faded";
    clock.at(13);
    EXPECT_EQ(f.eval(), 1);
    EXPECT_EQ(f.amount, to);
    EXPECT_EQ(f.value(), to);
    EXPECT_TRUE(console.scripts.empty());
    EXPECT_EQ(f.eval(), 0);
    EXPECT_EQ(console.scripts, (std::vector<std::string>{"voice-faded"}));
    EXPECT_EQ(f.eval(), 0);
    EXPECT_EQ(f.amount, to);
    EXPECT_EQ(console.scripts.size(), 1u);
    EXPECT_TRUE(f.command.empty());
    console.scripts.clear();
    clock.at(10);
  }
}

TEST_F(Fader, NeverStartedAndNoTimeFades) {
  fade_time = 3;
  fader idle(0.25f, 1);
  EXPECT_EQ(idle.duration, 3);
  EXPECT_EQ(idle.eval(), 0);
  EXPECT_EQ(idle.amount, 0.25f);
  EXPECT_EQ(idle.end_reached, 1);
  fader quick;
  quick.set(0, 1, 1, 0);
  EXPECT_EQ(quick.eval(), 1);
  EXPECT_EQ(quick.amount, 1);
  EXPECT_EQ(quick.eval(), 0);
  quick.set(0, 1, 0, 5);  // set inactive: reads as ended
  EXPECT_EQ(quick.eval(), 0);
  quick.restart();
  clock.at(12.5);
  EXPECT_EQ(quick.eval(), 1);
  EXPECT_FLOAT_EQ(quick.amount, 0.5f);
  fade_time = 1;
}

}  // namespace
