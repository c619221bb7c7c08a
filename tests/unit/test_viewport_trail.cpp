// The viewport's size changes and the point trails.
#include <gtest/gtest.h>
#include "frame/frame_files.h"
#include "widgets/viewport.h"
#include "widget_test_util.h"
#include "widgets/trail.h"

namespace {

TEST(Viewport, SizeChangesAndRatios) {
  open_log("viewport_log.txt");
  handle_distance = 50;
  {
    // The inner scope destroys the viewport while the log is still open, which writes the one line
    // compared at the end.
    viewport v;
    EXPECT_EQ(v.width_ratio, -1);
    v.set_size(800, 600);
    EXPECT_EQ(v.width_ratio, -1);  // the first size after construction
    EXPECT_EQ(v.xmax, 799);
    EXPECT_EQ(v.ymax, 599);
    EXPECT_FLOAT_EQ(v.xmax_1, 1.0f / 799);
    EXPECT_FLOAT_EQ(handle_factor, 50.0f / 800);
    v.set_size(400, 900);
    // Ratios are new size over old: 400 / 800 = 0.5 and 900 / 600 = 1.5. Until there is an old
    // size they stay at -1.
    EXPECT_FLOAT_EQ(v.width_ratio, 0.5f);
    EXPECT_FLOAT_EQ(v.height_ratio, 1.5f);
    v.set_size(400, 900);  // the same size changes nothing, not even the ratios
    EXPECT_FLOAT_EQ(v.width_ratio, 0.5f);
    EXPECT_EQ(v.inside(0, 0), 1);
    EXPECT_EQ(v.inside(399, 899), 1);
    EXPECT_EQ(v.inside(400, 10), 0);
    EXPECT_EQ(v.inside(10, -1), 0);
    // At one pixel xmax is 0, so its reciprocal is set to 0.
    v.set_size(1, 1);  // no division by zero
    EXPECT_EQ(v.xmax_1, 0.0f);
  }
  close_log();
  EXPECT_EQ(read_file("viewport_log.txt"), "--- destroyed viewport: 1 x 1 ---\n");
}

TEST(Trail, KeepsTheNewestPointsOldestFirst) {
  trail t(3);
  // Five points into three places: 0 and 1 drop out, leaving 2, 3, 4.
  for (int i = 0; i < 5; ++i) t.add((float)i, (float)-i);
  ASSERT_EQ(t.num_points, 3);
  EXPECT_EQ(t.at(0).x, 2.0f);
  EXPECT_EQ(t.at(2).x, 4.0f);
  // Shrinking drops the oldest points too, so 3 moves to the front.
  t.set_max_len(2);
  ASSERT_EQ(t.num_points, 2);
  EXPECT_EQ(t.at(0).x, 3.0f);
  t.set_max_len(0);  // at least 1
  EXPECT_EQ(t.max_len, 1);
  EXPECT_EQ(t.at(0).x, 4.0f);
  t.add(9, 9);
  EXPECT_EQ(t.num_points, 1);
  EXPECT_EQ(t.at(0).y, 9.0f);
  // Growing keeps the stored point, and the next one lands behind it.
  t.set_max_len(4);
  t.add(10, 10);
  EXPECT_EQ(t.num_points, 2);
  EXPECT_EQ(t.at(1).x, 10.0f);
}

}  // namespace
