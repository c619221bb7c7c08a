// The generators' figures at sampled points, against the formulas traced in the same 32-bit
// steps (TWO_PI 6.283192, one degree 0.017453311), and the angle reductions that must end
// whatever the step: one point (an infinite step) or angles far past a float's whole turns.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "plugin_fixture.h"
#include "plugins/figures.h"
#include "plugins/funktion.h"

using namespace plugin_test;

namespace {

// The figure functions take their sine, cosine and radius as objects, so a drawn curve can replace
// any of them. These standard ones are shared by the tests; the radius is 1 at every angle used
// here.
sine s;
cosine c;
constant_radius one;

// corners: the unit circle around (0.5, 0) at 0, 90, 180, 270 and 360 degrees.
const std::vector<xy> corners = {{1.5f, 0}, {0.5f, 1}, {-0.5f, 0}, {0.5f, -1}, {1.5f, 0}};

float degrees(float d) { return d * PI_BY_180; }

TEST(Figures, LissajousTracesBothSinesAroundOneCircle) {
  std::vector<xy> got;
  ASSERT_TRUE(lissajous_figure(3, 2, 8, 0.5f, 0, got));
  std::vector<xy> want;
  float angle = 0;
  // Nine points 45 degrees apart: the ninth closes the figure at 360.
  for (int i = 0; i <= 8; ++i, angle += 45) {
    double r = degrees(angle);
    want.push_back({static_cast<float>(0.5 + std::sin(r * 3)), static_cast<float>(std::sin(r * 2))});
  }
  EXPECT_TRUE(near(got, want));
  EXPECT_FLOAT_EQ(got[0].x, 0.5f);
  EXPECT_FLOAT_EQ(got[0].y, 0);

  ASSERT_TRUE(lissajous_figure(1, 1, 16, 0.5f, 0, got));
  for (const xy& p : got) EXPECT_NEAR(p.y, p.x - 0.5f, 1e-6) << "speeds 1 and 1 run along y = x - 0.5";

  // The two bad counts differ: 0 returns false and leaves the output as it was, while -4 returns
  // true with an emptied output.
  std::vector<xy> kept = got;
  EXPECT_FALSE(lissajous_figure(3, 2, 0, 0.5f, 0, got)) << "Points 0 makes nothing";
  EXPECT_TRUE(near(got, kept, 0));
  ASSERT_TRUE(lissajous_figure(3, 2, -4, 0.5f, 0, got));
  EXPECT_TRUE(got.empty()) << "a negative count from a file makes no point";
}

TEST(Figures, TheSuperformulasShapes) {
  std::vector<xy> got;
  ASSERT_TRUE(superformula_figure(4, 1, 1, 1, 4, 0.5f, 0, got));
  EXPECT_TRUE(near(got, corners)) << "m 4 and exponents 1: the square on its corners";

  // With all exponents 2 the terms are a squared cosine and a squared sine of the same angle. They
  // add up to 1 whatever m is, so the radius is 1 everywhere.
  for (float m : {0.0f, 7.0f}) {
    ASSERT_TRUE(superformula_figure(m, 2, 2, 2, 36, 0.5f, 0, got));
    ASSERT_EQ(got.size(), 37u);
    for (const xy& p : got) EXPECT_NEAR(std::hypot(p.x - 0.5f, p.y), 1, 1e-5) << "the unit circle at m " << m;
  }

  // At 45 degrees sine and cosine are both about 0.707, and raised to 1e6 they underflow to 0. The
  // sum has no usable inverse, and the point goes to the centre instead of to infinity.
  ASSERT_TRUE(superformula_figure(4, 1, 1e6f, 1e6f, 8, 0.5f, 0, got));
  EXPECT_TRUE(near({got[1]}, {{0.5f, 0}}, 0)) << "both terms round to 0 at 45 degrees: the centre";
  EXPECT_TRUE(near({got[0]}, {{1.5f, 0}})) << "while at 0 degrees the cosine term is 1";

  std::vector<xy> kept = got;
  EXPECT_FALSE(superformula_figure(4, 1, 1, 1, 0, 0.5f, 0, got));
  EXPECT_TRUE(near(got, kept, 0));
}

TEST(Figures, TheCirclerStepsFromItsPhase) {
  std::vector<xy> got;
  circler_figure(s, c, one, 1, 0, 4, 0.5f, 0, got);
  EXPECT_TRUE(near(got, corners));
  // 90 times 0.017453311 is about 1.570798, slightly more than a quarter turn, so the cosine is
  // about -0.0000017 and x falls just short of 0.5. The tolerance of 1e-6 is narrow enough to tell
  // that from 0.5 itself.
  EXPECT_NEAR(got[1].x, 0.499998f, 1e-6) << "one degree is 0.017453311, not pi / 180";

  std::vector<xy> at45, at405;
  circler_figure(s, c, one, 1, 45, 8, 0.5f, 0, at45);
  // 405 less one turn is 45, and both runs must agree without any tolerance.
  circler_figure(s, c, one, 1, 405, 8, 0.5f, 0, at405);
  EXPECT_TRUE(near(at405, at45, 0)) << "a phase past a turn starts where its remainder does";
  circler_figure(s, c, one, 2, -45, 8, 0.5f, 0, got);
  EXPECT_TRUE(near({got[0]}, {{0.5f + 2 * std::cos(degrees(-45)), 2 * std::sin(degrees(-45))}}));

  circler_figure(s, c, one, 1, 0, 2, 0.5f, 0, got);
  EXPECT_TRUE(near(got, {{1.5f, 0}, {-0.5f, 0}, {1.5f, 0}})) << "Points 2: through the centre and back";
  // Zero points make the step 360 / 0, which is infinite. The first point is placed before the
  // step counts, so one point at the phase remains; a negative count makes none.
  circler_figure(s, c, one, 1, 0, 0, 0.5f, 0, got);
  EXPECT_TRUE(near(got, {{1.5f, 0}})) << "Points 0: the infinite step leaves the first point alone";
  circler_figure(s, c, one, 1, 0, -3, 0.5f, 0, got);
  EXPECT_TRUE(got.empty());
}

TEST(Figures, RoseCurves) {
  std::vector<xy> got;
  // Five points include both ends, so 360 degrees are split into four steps of 90.
  ASSERT_TRUE(rose_figure(s, c, 2, 1, 5, 360, 0.5f, 0, got));
  EXPECT_TRUE(near(got, std::vector<xy>(5, {0.5f, 0}))) << "sin 2t is 0 at every quarter turn";

  // One degree a step over half a turn. The radius is the sine of the angle, which draws a circle
  // of diameter 1 standing on (0.5, 0), so its centre is (0.5, 0.5).
  ASSERT_TRUE(rose_figure(s, c, 1, 1, 181, 180, 0.5f, 0, got));
  for (const xy& p : got) EXPECT_NEAR(std::hypot(p.x - 0.5f, p.y - 0.5f), 0.5f, 1e-5) << "the circle of diameter 1";

  std::vector<xy> kept = got;
  EXPECT_FALSE(rose_figure(s, c, 5, 0, 360, 1080, 0.5f, 0, got)) << "D 0";
  EXPECT_FALSE(rose_figure(s, c, 5, 3, 0, 1080, 0.5f, 0, got)) << "Points 0";
  EXPECT_TRUE(near(got, kept, 0));
}

TEST(Figures, TheSpiralerWindsItsTurns) {
  std::vector<xy> got;
  ASSERT_TRUE(spiral_figure(s, c, one, 1, 1, 5, 0.5f, 0, got));
  EXPECT_TRUE(near(got, corners));
  // The count includes both ends and covers all turns: 9 points over 720 degrees are again steps
  // of 90.
  ASSERT_TRUE(spiral_figure(s, c, one, 1, 2, 9, 0.5f, 0, got));
  EXPECT_TRUE(near(got, {corners[0], corners[1], corners[2], corners[3], corners[0], corners[1], corners[2],
                         corners[3], corners[4]}))
      << "two turns trace the circle twice";
  // A zero radius, zero turns or zero points is refused, and the earlier figure stays in the
  // output.
  std::vector<xy> kept = got;
  EXPECT_FALSE(spiral_figure(s, c, one, 0, 1, 5, 0.5f, 0, got));
  EXPECT_FALSE(spiral_figure(s, c, one, 1, 0, 5, 0.5f, 0, got));
  EXPECT_FALSE(spiral_figure(s, c, one, 1, 1, 0, 0.5f, 0, got));
  EXPECT_TRUE(near(got, kept, 0));
}

TEST(FiguresDeathTest, AngleReductionsEndForOnePointAndForHugeAngles) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Each body reports a wrong result through a nonzero exit code, because a failed expectation
  // inside a death test's child process would not reach the parent. One point means dividing the
  // end angle by zero steps, so the step is infinite.
  finishes([] {
    std::vector<xy> p;
    rose_figure(s, c, 5, 3, 1, 1080, 0.5f, 0, p);
    if (p.size() != 1) std::_Exit(2);
  });
  finishes([] {
    std::vector<xy> p;
    spiral_figure(s, c, one, 1, 3, 1, 0.5f, 0, p);
    if (p.size() != 1) std::_Exit(2);
  });
  finishes([] {
    std::vector<xy> p;
    // Floats of this size lie more than 1000 apart, so subtracting one turn of 6.28 gives the same
    // number again; a reduction by repeated subtraction would not end.
    rose_figure(s, c, 1000000, 1, 3, 1000000, 0.5f, 0, p);  // A k near 1.7e10: float steps stand still
    if (p.size() != 3) std::_Exit(2);
  });
  finishes([] {
    // The result lies above 0 and up to a whole turn inclusive, so TWO_PI itself is left alone
    // below. Infinity has no remainder and comes back unchanged.
    float a = reduce_angle(1e9f);
    if (!(a > 0 && a <= TWO_PI)) std::_Exit(2);
    if (!std::isinf(reduce_angle(INFINITY))) std::_Exit(3);
  });
  EXPECT_EQ(reduce_angle(TWO_PI), TWO_PI);
  EXPECT_EQ(reduce_angle(-20), -20) << "negative angles stay";
}

TEST(Figures, TheStarWalksItsStrideUntilBackAtTheStart) {
  std::vector<xy> pts;
  for (int i = 0; i < 11; ++i) pts.push_back({static_cast<float>(i), 0});
  // Each point's x is its index, so the walk can be read back as a list of indices.
  auto walk = [&](int steps) {
    std::vector<xy> out;
    star_walk(pts, steps, out);
    std::vector<int> ids;
    for (const xy& p : out) ids.push_back(static_cast<int>(p.x));
    return ids;
  };
  EXPECT_EQ(walk(3), (std::vector<int>{0, 3, 6, 9, 2, 5, 8, 1, 4, 7, 0}));
  // From 5 the stride leads to 10, which counts as 0, so the walk closes after two steps and
  // visits only part of the points.
  EXPECT_EQ(walk(5), (std::vector<int>{0, 5, 0}));
  EXPECT_EQ(walk(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0})) << "the last point is the first's place";
  // A stride of 0 is back at the start after its first step, which ends the walk.
  EXPECT_EQ(walk(0), (std::vector<int>{0, 0}));
  EXPECT_EQ(walk(13), walk(3)) << "a stride past the wrap";
  // From 0 the stride leads to -3, which must wrap to 7 and not index before the first point.
  EXPECT_EQ(walk(-3), (std::vector<int>{0, 7, 4, 1, 8, 5, 2, 9, 6, 3, 0})) << "backwards, inside the points";
  std::vector<xy> out;
  // A single point comes out once, without a closing copy, and no points empty the output.
  star_walk({{2, 3}}, 3, out);
  EXPECT_TRUE(near(out, {{2, 3}}, 0));
  star_walk({}, 3, out);
  EXPECT_TRUE(out.empty());
}

class DrawnFunctions : public plugin_fixture {};

TEST_F(DrawnFunctions, ADrawnPeriodHoldsItsEndsAndTheRampRadiusMakesASpiral) {
  sound_test::polyline({{0, 0.2f}, {1, 0.8f}}).save("ramp.crv");
  {
    custom_periodic f("ramp.crv");
    EXPECT_FLOAT_EQ(f.value(0), 0.2f);
    EXPECT_NEAR(f.value(TWO_PI / 2), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(f.value(TWO_PI), 0.8f);
    // Drawn x from 0 to 1 covers one turn. Angles outside it are held at the nearer end and not
    // wrapped.
    EXPECT_FLOAT_EQ(f.value(-1), 0.2f) << "before the curve: its first y";
    EXPECT_FLOAT_EQ(f.value(2 * TWO_PI), 0.8f) << "after it: its last y";

    std::vector<xy> got;
    // The ramp is spread over the whole spiral and not over each turn. If it started again, the
    // distance would fall from 1.6 to 0.4 halfway and break the check that it never shrinks.
    ASSERT_TRUE(spiral_figure(s, c, f, 2, 2, 17, 0.5f, 0, got));
    float last = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      float d = std::hypot(got[i].x - 0.5f, got[i].y);
      EXPECT_GE(d, last - 1e-6f) << "outwards, point " << i;
      last = d;
    }
    EXPECT_NEAR(last, 1.6f, 1e-5) << "to the radius function's end times Radius";
  }
  EXPECT_NE(log_text().find("+++ saved curve into: ramp.crv +++"), std::string::npos);
  custom_periodic missing("none.crv");
  EXPECT_EQ(missing.value(1), 0) << "a curve that did not read reads nothing";
  EXPECT_EQ(s.value(0), 0.0f);
  EXPECT_EQ(c.value(0), 1.0f);
  EXPECT_EQ(one.value(123), 1.0f);
}

}  // namespace

#include "plugins/angle_tracers.h"

namespace {

class AngleTracers : public plugin_fixture {};

// The circler of Radius 1, Phase 0 and Points 4 applied and saved: the square on the unit circle
// as a shape, its second vertex where one degree of 0.017453311 puts it.
TEST_F(AngleTracers, TheCirclersSquareAsACurveFile) {
  write("p_Circler", "radius 7\nphase 0\nnum_points 4\n");
  circler cr;
  cr.setup();
  EXPECT_EQ(cr.sp_radius.value_field.text, "1.000") << "Radius starts at 1 whatever the file kept";
  ASSERT_EQ(cr.apply(curve), 1);
  curve.save("seed.crv");
  std::string text = read("seed.crv");
  // The text is cut before the first tangent, so this compares the name, the count and the first
  // vertex exactly.
  EXPECT_EQ(text.substr(0, text.find("left_tangent_0")), "name circle_4\nnum_vertices 5\nvertex_0 1.5 0\n");
  EXPECT_NE(text.find("\nvertex_1 0.499998 1\n"), std::string::npos) << text;
  // Only x is compared here, since the rounded degree leaves y a few millionths away from 0 at
  // half a turn and at a full one.
  EXPECT_NE(text.find("\nvertex_2 -0.5 "), std::string::npos);
  EXPECT_NE(text.find("\nvertex_4 1.5 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 12), "shapeform 1\n");

  cr.sin_cos_radius.picked(cr.sin_cos_radius.sin_row.option, 1);
  EXPECT_EQ(cr.points.size(), 5u) << "a switched row renders again";
  EXPECT_TRUE(listener.calls.empty()) << "and applies nothing";
}

TEST_F(AngleTracers, RoseAndSpiralNames) {
  write("p_Rose_Milker", "N 5\nD 3\nnum_points 360\nend_angle 1080\n");
  write("p_Spiraler", "radius 1\nturns 1\nnum_points 5\n");
  rose_milker rose;
  rose.setup();
  EXPECT_EQ(rose.out_name.str(), "rose_5by3_1080");
  // The rose's count includes its end point, so 360 gives 360, while the circler above made 5
  // points of its 4.
  EXPECT_EQ(rose.points.size(), 360u);
  spiraler sp;
  sp.setup();
  EXPECT_EQ(sp.out_name.str(), "spiral_1_5");
  EXPECT_TRUE(near(sp.points, corners));
  // One point makes the spiral's step infinite; here that case is reached through the control and
  // not by calling the figure directly.
  sp.sp_points.set_value(1);
  sp.changed(sp.sp_points.value_field);
  EXPECT_EQ(sp.points.size(), 1u) << "one point, and the render ended";
}

}  // namespace
