// View windows: ordered edges, zoom that keeps the aspect and refuses a collapse, panning that
// carries the mouse, and the window-unit to pixel conversion.
#include <gtest/gtest.h>
#include <cmath>
#include "base/input.h"
#include "widgets/view_window.h"
#include "widgets/viewport.h"

namespace {
// Installs a private viewport of known size with the mouse at its centre. The global pointer is
// saved as the fixture is built and restored in TearDown, before own is destroyed.
struct view_fixture : ::testing::Test {
  viewport* saved = view;
  viewport own;
  void SetUp() override {
    view = &own;
    // 801 by 601 leaves 800 and 600 steps between the edge pixels, which keeps the divisions
    // round.
    own.set_size(801, 601);
    mouse_x = 400;
    mouse_y = 300;
  }
  void TearDown() override { view = saved; }
};
}  // namespace

TEST_F(view_fixture, SetOrdersTheEdges) {
  view_window w;
  w.set(10, 5, 0, 0);
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.bottom, 0);
  EXPECT_EQ(w.right, 10);
  EXPECT_EQ(w.top, 5);
  EXPECT_FLOAT_EQ(w.aspect, 2);
  EXPECT_FLOAT_EQ(w.per_pixel_x, 10.0f / 800);
  // Mouse pixel 400 of 800 over a width of 10 gives 5; 300 of 600 over a height of 5 gives 2.5.
  EXPECT_FLOAT_EQ(w.mousex, 5);
  EXPECT_FLOAT_EQ(w.mousey, 2.5f);
}

TEST_F(view_fixture, ZoomKeepsTheAspectAndRefusesACollapse) {
  view_window w;
  w.set(0, 0, 4, 2);
  w.zoom(3);
  EXPECT_FLOAT_EQ(w.width / w.height, 2);
  EXPECT_FLOAT_EQ(w.midx, 2);
  EXPECT_FLOAT_EQ(w.midy, 1);
  view_window before = w;
  // 1.1^-400 is about 3e-17, far too narrow around a middle of 2 for floats to part the edges, and
  // 1.1^2000 overflows. Such a zoom leaves the window untouched.
  for (int n : {-400, -2000, 2000}) {  // past what a float tells apart, or holds
    w.zoom(n);
    EXPECT_EQ(w.left, before.left);
    EXPECT_EQ(w.right, before.right);
    EXPECT_EQ(w.top, before.top);
    EXPECT_EQ(w.bottom, before.bottom);
  }
  view_window unset;
  unset.zoom(1);  // no size yet: nothing to grow
  EXPECT_EQ(unset.width, 0);

  // a step in undoes a step out, and the other way round
  for (int n : {1, -1, 7, -7}) {
    w.set(-20, -90, 220, 90);
    w.zoom(n);
    // Each step multiplies the width by 1.1, so one step takes 240 to 264.
    EXPECT_FLOAT_EQ(w.width, 240 * std::pow(1.1f, n)) << n;
    w.zoom(-n);
    EXPECT_FLOAT_EQ(w.left, -20) << n;
    EXPECT_FLOAT_EQ(w.right, 220) << n;
    EXPECT_FLOAT_EQ(w.bottom, -90) << n;
    EXPECT_FLOAT_EQ(w.top, 90) << n;
  }
}

TEST_F(view_fixture, PanningCarriesTheMouseAndReturns) {
  view_window w;
  w.set(0, 0, 10, 10);
  float mx = w.mousex, my = w.mousey;
  w.panx(1);
  EXPECT_FLOAT_EQ(w.left, 1);
  // The mouse has not moved on screen, so its window position shifts with the edges.
  EXPECT_FLOAT_EQ(w.mousex, mx + 1);
  w.panx(-1);
  w.pany(2);
  w.pany(-2);
  EXPECT_FLOAT_EQ(w.left, 0);
  EXPECT_FLOAT_EQ(w.right, 10);
  EXPECT_FLOAT_EQ(w.bottom, 0);
  EXPECT_FLOAT_EQ(w.mousex, mx);
  EXPECT_FLOAT_EQ(w.mousey, my);
}

TEST_F(view_fixture, MouseFollowsPointerMotion) {
  view_window w;
  // One window unit per pixel, so the deltas equal the pixel motion.
  w.set(0, 0, 800, 600);
  mouse_x += 8;
  mouse_y += 6;  // up on screen
  w.update_mouse();
  float dx, dy;
  ASSERT_EQ(w.mouse_delta(dx, dy), 1);
  EXPECT_FLOAT_EQ(dx, 8);
  EXPECT_FLOAT_EQ(dy, 6);
  // Without new motion the second update brings the delta to zero.
  w.update_mouse();
  EXPECT_EQ(w.mouse_delta(dx, dy), 0);
}

TEST_F(view_fixture, WindowUnitsToPixels) {
  view_window w;
  w.set(-1, -2, 1, 2);
  box<int> b;
  b.left = 100;
  b.bottom = 50;
  b.right = 300;
  b.top = 150;
  b.width = 200;
  b.height = 100;
  int px, py;
  // Pixels count from the box's own corner, so the result is 0 and not 100.
  win2view(-1, -2, px, py, w, b);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  win2view(1, 2, px, py, w, b);
  EXPECT_EQ(px, 200);
  EXPECT_EQ(py, 100);
}


TEST_F(view_fixture, PixelsOfPointsFarOutsideTheViewHoldWithinAnInt) {
  view_window w;
  w.set(0, 0, 10, 10);
  box<int> b(0, 0, 800, 600);
  int px = 0, py = 0;
  // Clamped to a billion either way, because converting an out-of-range float to int is undefined.
  // NaN becomes 0 for the same reason, and fractions are cut toward zero.
  win2view(1e30f, -1e30f, px, py, w, b);
  EXPECT_EQ(px, 1000000000);
  EXPECT_EQ(py, -1000000000);
  EXPECT_EQ(to_pixel(std::nan("")), 0);
  EXPECT_EQ(to_pixel(-7.9), -7);
}
