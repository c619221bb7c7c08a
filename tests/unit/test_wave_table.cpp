// A curve's table: built from the solver's answers, within half the roughness of the curve's
// points, refused for curves it cannot stand for, rebuilt whenever the points change, and read
// by its two loops alike.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "sound/wave_table.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct WaveTable : ::testing::Test {
  shared_handlers handlers;
};

// keeps what a read hands over, one at a time or four
struct into {
  float* out;
  void operator()(int i, float y) const { out[i] = y; }
  void put4(int i, v4f, v4f y) const { store4(out + i, y); }
};

// The curve's x spacing of table entry k.
float entry_x(const wave_table& t, int k) {
  return k == t.size ? t.endx
                     : static_cast<float>(t.startx + static_cast<double>(t.width) * k / t.size);
}

TEST_F(WaveTable, EntriesAreTheSolversAnswersAndEveryPointLiesWithinHalfTheRoughness) {
  struct {
    const char* name;
    multi_curve curve;
    int bits;  // the fewest intervals that keep within half the roughness
  } cases[] = {
      {"waveform1", factory_curve("waveform1.crv"), 10},
      {"octave-shift", factory_curve("octave-shift.crv"), 10},
      {"sine", sine_curve(), 10},
      // corners off the grid, which 1024 intervals miss by more than 1e-3
      {"corner", polyline({{0, 0}, {0.3f, 1}, {0.8f, -1}, {1, 0}}), 12},
      // a jump is out of any table's reach and not held against it
      {"square", polyline({{0, 1}, {0.5f, 1}, {0.5f, -1}, {1, -1}}), 10},
      {"offset", polyline({{0.25f, 0}, {0.5f, 1}, {1.25f, -1}}), 10},
  };
  for (auto& c : cases) {
    const wave_table* t = c.curve.table.get();
    ASSERT_TRUE(t) << c.name;
    EXPECT_EQ(t->bits, c.bits) << c.name;
    ASSERT_EQ(static_cast<int>(t->y.size()), t->size + 2) << c.name;
    solver s(c.curve);
    EXPECT_EQ(t->startx, s.startx) << c.name;
    EXPECT_EQ(t->endx, s.endx) << c.name;
    for (int k = 0; k <= t->size; ++k) ASSERT_EQ(t->y[k], s.value(entry_x(*t, k))) << c.name << k;
    EXPECT_EQ(t->y[t->size + 1], t->y[t->size]) << c.name;
    EXPECT_LE(t->error, 0.5f * c.curve.curve_roughness) << c.name;
    std::vector<curve_point> pts;
    c.curve.get_all_points(pts);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      if (pts[i + 1].x == pts[i].x) continue;  // the jump's two sides
      if (i && pts[i].x == pts[i - 1].x) continue;
      EXPECT_NEAR(t->at(pts[i].x), pts[i].y, 0.5f * c.curve.curve_roughness) << c.name << i;
    }
  }
}

TEST_F(WaveTable, CurvesItCannotStandForHaveNone) {
  multi_curve none, one, unevaluated, backwards, upright, zigzag, nan_point;
  one.add_vertex(0.5f, 1);
  one.add_left_tangent(0.5f, 1);
  one.add_right_tangent(0.5f, 1);
  one.evaluate();
  unevaluated.add_vertex(0, 0);
  unevaluated.add_vertex(1, 1);
  backwards = polyline({{1, 0}, {0, 1}});
  upright = polyline({{0.5f, 0}, {0.5f, 1}});
  zigzag = polyline({{0, 0}, {1, 0.5f}, {0.25f, 1}, {1.5f, 0}});  // its read depends on the course
  nan_point = polyline({{0, 0}, {0.5f, std::numeric_limits<float>::quiet_NaN()}, {1, 0}});
  for (multi_curve* c : {&none, &one, &unevaluated, &backwards, &upright, &zigzag, &nan_point})
    EXPECT_FALSE(c->table);
}

TEST_F(WaveTable, TheTableFollowsThePointsAndCopiesShareIt) {
  multi_curve c = polyline({{0, 0}, {0.5f, 1}, {1, 0}});
  auto first = c.table;
  ASSERT_TRUE(first);
  multi_curve copy = c;
  EXPECT_EQ(copy.table, c.table);  // one table for every copy, the crossfade's among them
  c.set_vertex(1, 0.5f, -1);
  EXPECT_EQ(c.table, first);  // the points are as they were until evaluated
  c.evaluate();
  ASSERT_NE(c.table, first);
  EXPECT_FLOAT_EQ(c.table->at(0.5f), -1);
  EXPECT_FLOAT_EQ(copy.table->at(0.5f), 1);  // the copy keeps the shape it had

  c.remove_vertex(2);  // the last vertex: no segment is marked, the points still change
  c.evaluate();
  ASSERT_TRUE(c.table);
  EXPECT_EQ(c.table->endx, 0.5f);

  multi_curve bent = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // right, up, back: a shape
  EXPECT_FALSE(bent.table);
  bent.set_shapeform(1);  // read by arc length: x runs 0..1 along it
  ASSERT_TRUE(bent.table);
  EXPECT_FLOAT_EQ(bent.table->at(0.5f), 0.5f);
  bent.set_shapeform(0);
  EXPECT_FALSE(bent.table);

  c.clear();
  EXPECT_FALSE(c.table);
}

// The same steps through both loops: the fixed-point one and the one with the rules at the ends.
TEST_F(WaveTable, BothLoopsReadAlike) {
  multi_curve c = sine_curve();
  const wave_table& t = *c.table;
  const int n = 1000;  // not a multiple of four: the last few go one at a time
  struct {
    float x, a, b;
  } cases[] = {{0, 0.01f, 0.01f}, {0.99f, 0.01f, 0.0106f}, {0.3f, 0.2f, 0.05f}, {1, 0.5f, 0.5f}};
  for (auto& k : cases) {
    ASSERT_TRUE(t.wraps(k.a, k.b));
    float st = 1.0f / (n - 1);
    std::vector<float> fixed(n), rules(n);
    float xf = k.x, xr = k.x;
    t.read(xf, k.a, k.b - k.a, st, n, into{fixed.data()});
    t.read_exact<double>(xr, 0, n, ramp_steps{k.a, k.b - k.a, st}, into{rules.data()});
    for (int i = 0; i < n; ++i) ASSERT_NEAR(fixed[i], rules[i], 2e-5) << k.x << ' ' << i;
    EXPECT_NEAR(xf - xr, std::round(xf - xr), 1e-5) << k.x;  // the end x and 0 are one phase
    EXPECT_GE(xf, 0);
    EXPECT_LE(xf, t.endx);
  }
}

TEST_F(WaveTable, XOutsideTheCurveTakesOneStepByTheRulesFirst) {
  multi_curve c = polyline({{0, -1}, {1, 1}});
  const wave_table& t = *c.table;
  struct {
    float x, first_y, after_x;
  } cases[] = {
      {-0.1f, -1, 0.1f},   // x = minus the step: the first sample reads at phase 0
      {-5, -1, 0.1f},      // below the start the rules hold x at the start
      {5, -1, 0.1f},       // past the end by more than the curve: to the start
      {1.05f, -0.7f, 0.25f}  // past the end by less: back by the end x
  };
  for (auto& k : cases) {
    std::vector<float> out(2);
    float x = k.x;
    t.read(x, 0.1f, 0, 1, 2, into{out.data()});
    EXPECT_NEAR(out[0], k.first_y, 1e-5) << k.x;
    EXPECT_NEAR(x, k.after_x, 1e-5) << k.x;
  }
}

TEST_F(WaveTable, ANonFiniteStepReadsTheStartAndLeavesXThere) {
  multi_curve c = polyline({{0, 0.5f}, {1, -0.5f}});
  const wave_table& t = *c.table;
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    std::vector<float> mod(8, 0), out(8);
    mod[3] = bad;
    float x = 0.5f;
    t.read_exact<float>(x, 0, 8, const_mod_steps{0.01f, mod.data()}, into{out.data()});
    for (float y : out) EXPECT_TRUE(std::isfinite(y)) << bad;
    EXPECT_TRUE(std::isfinite(x)) << bad;
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 1);
  }
}

}  // namespace
