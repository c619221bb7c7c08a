// The gravity widget: its line in tir_info, picking up, carrying and dropping its handles with
// clicks, and the gravity vector that follows.
#include <gtest/gtest.h>
#include <sstream>
#include "base/input.h"
#include "keyboard/gravity.h"

namespace {

gravity_t arrow_at(int bx, int by, int tx, int ty, float strength) {
  gravity_t g;
  std::istringstream line("gravity " + std::to_string(bx) + " " + std::to_string(by) + " " +
                          std::to_string(tx) + " " + std::to_string(ty) + " " + std::to_string(strength) +
                          " 1");
  EXPECT_TRUE(g.read(line));
  g.recompute(1);
  return g;
}

// one input tick with the mouse at (x, y) and the left button as given
int tick(gravity_t& g, int x, int y, int button) {
  mouse_x = x;
  mouse_y = y;
  left_button = button;
  return g.handle_input();
}

// a click: a tick with the button down, then one with it up
int click(gravity_t& g, int x, int y) {
  tick(g, x, y, 1);
  return tick(g, x, y, 0);
}

TEST(gravity_widget, ItsLineReadsAndTheScreensSetUpBringsInTheStrength) {
  gravity_t g;
  EXPECT_EQ(g.visible, 0) << "hidden until its line is read";
  std::istringstream line("gravity 100 100 100 50 0.1 1\n");
  ASSERT_TRUE(g.read(line));
  EXPECT_EQ(g.dy, -50);
  EXPECT_FLOAT_EQ(g.gy, 0) << "until the set-up, the strength held before";
  g.recompute(1);
  EXPECT_FLOAT_EQ(g.gx, 0);
  EXPECT_FLOAT_EQ(g.gy, -5);
  EXPECT_EQ(g.visible, 1);
  EXPECT_DOUBLE_EQ(g.length, 50);
  EXPECT_EQ(g.label_x, 114);
  EXPECT_EQ(g.label_y, 93);
  EXPECT_EQ(g.base_square.left, 93);
  EXPECT_EQ(g.base_square.top, 107);
  std::ostringstream out;
  g.write(out);
  EXPECT_EQ(out.str(), "gravity 100 100 100 50 0.1 1\n");
}

TEST(gravity_widget, ALineThatDoesNotReadChangesNothing) {
  const char* lines[] = {
      "gravity 100 100 100 50 0.1",       // cut short
      "gravity 100 100 100 fifty 0.1 1",  // a word
      "gravity 100 100 100 50 nan 1",     // not a number
      "gravity 100 100 100 50 inf 1",
      "gravity 100 100 100 50 1e30 1",        // far too strong
      "gravity 2147483647 100 100 50 0.1 1",  // off any screen
      "gravity 100 100 100 50 0.1 2",         // not a flag
      "",
  };
  for (const char* text : lines) {
    gravity_t g = arrow_at(10, 20, 30, 40, 0.5f);
    std::istringstream line(text);
    EXPECT_FALSE(g.read(line)) << text;
    EXPECT_EQ(g.tip_x, 30) << text;
    EXPECT_EQ(g.base_y, 20) << text;
    EXPECT_FLOAT_EQ(g.strength, 0.5f) << text;
    EXPECT_FLOAT_EQ(g.gx, 10) << text;
    EXPECT_EQ(g.visible, 1) << text;
  }
}

TEST(gravity_widget, AClickPicksAHandleUpTheMouseCarriesItAndTheNextClickDropsIt) {
  gravity_t g = arrow_at(100, 100, 100, 50, 0.1f);
  left_button = 0;
  EXPECT_EQ(tick(g, 300, 300, 0), 0) << "nothing held";
  EXPECT_EQ(tick(g, 104, 54, 1), 0) << "a press alone picks nothing up";
  EXPECT_EQ(tick(g, 104, 54, 0), 2) << "released within 7 pixels of the tip";
  EXPECT_EQ(g.tip_x, 100) << "picking up does not move it";
  EXPECT_EQ(tick(g, 160, 100, 0), 2);
  EXPECT_EQ(g.tip_x, 160);
  EXPECT_EQ(g.tip_y, 100);
  EXPECT_FLOAT_EQ(g.gx, 6);
  EXPECT_FLOAT_EQ(g.gy, 0);
  EXPECT_DOUBLE_EQ(g.length, 60);
  EXPECT_EQ(click(g, 170, 90), 0) << "dropped where it was";
  EXPECT_EQ(g.tip_x, 160);
  tick(g, 250, 250, 0);
  EXPECT_EQ(g.tip_x, 160) << "dropped: the mouse moves alone";

  // the base carries the whole arrow, and the length stays
  EXPECT_EQ(click(g, 96, 104), 1);
  tick(g, 200, 300, 0);
  EXPECT_EQ(g.base_x, 200);
  EXPECT_EQ(g.tip_x, 260);
  EXPECT_EQ(g.tip_y, 300);
  EXPECT_FLOAT_EQ(g.gx, 6);
  EXPECT_EQ(g.label_x, 214);
  EXPECT_EQ(click(g, 0, 0), 0);

  // near both handles, the tip wins; near neither, nothing
  gravity_t h = arrow_at(100, 100, 106, 100, 0.1f);
  EXPECT_EQ(click(h, 103, 100), 2);
  gravity_t far = arrow_at(100, 100, 100, 50, 0.1f);
  EXPECT_EQ(click(far, 100, 75), 0);
  EXPECT_EQ(click(far, 108, 100), 0) << "8 pixels off is out of reach";
}

TEST(gravity_widget, ATipOnTheBaseGivesNoGravity) {
  gravity_t g = arrow_at(100, 100, 100, 50, 0.1f);
  g.set_tip(100, 100, 1);
  EXPECT_FLOAT_EQ(g.gx, 0);
  EXPECT_FLOAT_EQ(g.gy, 0);
  g.follow(300, 100);
  EXPECT_EQ(g.tip_x, 100) << "no length to turn";
}

TEST(gravity_widget, TheArrowsShaftAndBarbs) {
  gravity_t g = arrow_at(100, 100, 100, 50, 0.1f);
  // shaft tip to base, then the barbs at 0.6 of the shaft, 0.2 of it to each side
  const int want[12] = {100, 50, 100, 100, 90, 70, 100, 50, 110, 70, 100, 50};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.arrow[i], want[i]) << i;
}

}  // namespace
