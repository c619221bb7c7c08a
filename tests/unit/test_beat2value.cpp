// Bpm modulators: tempo and direction, loop and pong passes, scaled and modulated blocks with a
// crossfade, the curve file read at construction and written at destruction, and the shipped
// modulation curves.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "sound/beat2value.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct Beat2Value : ::testing::Test {
  own_user_dir dir{"b2v_user"};
  shared_handlers handlers;
  captured_console console;
  manual_clock clock{50};
  std::string ramp;  // a file per test: tests run side by side in one folder
  void SetUp() override {
    set_sample_rate(44100);
    ramp = std::string("b2v-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".crv";
    polyline({{0, 0}, {1, 1}}).save(ramp);
  }
  void TearDown() override {
    newest_mixer = nullptr;
    newest_mix_ended = mixes_rendered = 0;
  }
};

TEST_F(Beat2Value, TempoChangesKeepTheDirection) {
  beat2value b("t", ramp);
  EXPECT_EQ(b.get_bpm(), 45);
  EXPECT_FLOAT_EQ(b.dx, 0.75f / 44100);
  EXPECT_EQ(b.style, "loop");
  EXPECT_EQ(b.xmin, xh_loopmin);
  EXPECT_EQ(b.set_bpm(-10), 0);
  EXPECT_EQ(b.dx, 0);
  EXPECT_EQ(b.set_bpm(60), 60);
  EXPECT_FLOAT_EQ(b.dx, 1.0f / 44100);
  b.dx = -b.dx;  // a pong modulator on its way back
  b.set_bpm(90);
  EXPECT_FLOAT_EQ(b.dx, -1.5f / 44100);
  b.min_bpm = 30;
  EXPECT_EQ(b.set_bpm(std::nanf("")), 30);
  EXPECT_EQ(b.set_bpm(INFINITY), 30);
  EXPECT_FLOAT_EQ(b.dx, -0.5f / 44100);
  b.reset();
  EXPECT_EQ(b.get_bpm(), 45);
  EXPECT_EQ(b.min_bpm, 0);
  EXPECT_GT(b.dx, 0);
}

// Modulators read their curves exactly through the solver, crossfade included; only the
// oscillators read the curves' tables.
TEST_F(Beat2Value, PatternsAreReadThroughTheSolverExactly) {
  beat2value b("t", ramp);
  b.curve = polyline({{0, 0}, {0.3f, 1}, {0.8f, -1}, {1, 0}});  // corners between table entries
  b.sol.attach(b.curve);
  b.set_bpm(600);
  multi_curve before = sine_curve();
  b.set_mix(before);
  solver ref(b.curve), old_ref(before);
  float x = b.x, dx = b.dx, ox = b.x, odx = b.dx;
  std::vector<float> out(4096), old(4096), alpha(4096), expect(4096), expect_old(4096);
  b.gen_values(out.data(), old.data(), alpha.data(), 4096);
  ref.generate(x, dx, 4096, expect.data(), xh_loopmin, xh_loopmax);
  old_ref.generate(ox, odx, 4096, expect_old.data(), xh_loopmin, xh_loopmax);
  EXPECT_EQ(old, expect_old);
  for (int i = 0; i < 4096; ++i)
    ASSERT_EQ(out[i], expect_old[i] + (expect[i] - expect_old[i]) * alpha[i]) << i;
}

TEST_F(Beat2Value, LoopRisesOncePerBeatAndStartsOver) {
  beat2value b("t", ramp);
  b.set_bpm(60);
  std::vector<float> out(44100 + 10);
  b.gen_values(out.data(), nullptr, nullptr, static_cast<int>(out.size()));
  EXPECT_NEAR(out[0], 1.0f / 44100, 1e-6);
  EXPECT_NEAR(out[22049], 0.5f, 1e-3);
  EXPECT_NEAR(out[44098], 1, 1e-3);
  EXPECT_LT(out[44105], 0.001f);  // over again from 0
  for (int i = 1; i < 44098; ++i) ASSERT_GE(out[i], out[i - 1]) << i;
}

TEST_F(Beat2Value, PongRunsForwardThenBack) {
  beat2value b("t", ramp);
  b.style = "pong";
  b.xmin = xh_pongmin;
  b.xmax = xh_pongmax;
  b.dx = 0.25f;
  std::vector<float> out(12);
  b.gen_values(out.data(), nullptr, nullptr, 12);
  EXPECT_EQ(out, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_GT(b.dx, 0);
}

// However far a pong modulator's position or step takes it past the curve, the next value is the
// curve's, folded back in one step as a ball between two walls would be, and the values keep to
// the curve's range from then on: a gater never holds a voice at a value beyond its pattern.
TEST_F(Beat2Value, PongFoldsAnyPositionIntoTheCurveAtOnce) {
  struct fold_case {
    float x, dx;     // where it stands and its step per sample
    float first;     // the first value
    bool forward;    // the way it runs after the fold
  };
  const fold_case cases[] = {
      {2.25f, 0.25f, 0.5f, true},    // a step on, 2.5 is a period and a half on: 0.5, rising
      {3.25f, 0.25f, 0.5f, false},   // 3.5 folds to 0.5 from the far end: falling
      {-0.75f, -0.25f, 1, false},    // below the start, -1 folds to the far end, turning there
      {1e30f, 0.25f, -1, true},      // beyond any fold by halves: some place inside
      {0.5f, 1e6f, -1, true},        // a step of a million periods
  };
  for (const fold_case& c : cases) {
    beat2value b("t", ramp);
    b.set_style("pong");
    b.x = c.x;
    b.dx = c.dx;
    std::vector<float> out(64);
    b.gen_values(out.data(), nullptr, nullptr, 1);
    if (c.first >= 0) {
      EXPECT_FLOAT_EQ(out[0], c.first) << c.x;
      EXPECT_EQ(b.dx > 0, c.forward) << c.x;
    }
    b.gen_values(out.data() + 1, nullptr, nullptr, 63);
    for (float v : out) ASSERT_TRUE(v >= 0 && v <= 1) << c.x << " gave " << v;
    EXPECT_TRUE(b.x >= -1 && b.x <= 2) << c.x << ": the position stays near the curve";
  }
}

// A position set from outside is held inside the curve's x range; a tempo up to max_bpm.
TEST_F(Beat2Value, PositionAndTempoKeepToTheirRanges) {
  beat2value b("t", ramp);
  for (auto [v, held] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {1e30f, 1}, {-3, 0}, {NAN, 0}}) {
    b.set_position(v);
    EXPECT_EQ(b.x, held) << v;
  }
  EXPECT_EQ(b.set_bpm(1e30f), beat2value::max_bpm);
  EXPECT_FLOAT_EQ(b.dx, beat2value::max_bpm / 60 / 44100);
}

TEST_F(Beat2Value, ScaledAndModulatedBlocksShapeBothSidesOfACrossfade) {
  beat2value b("t", ramp);
  b.dx = 0.1f;
  multi_curve old_shape = polyline({{0, 1}, {1, 1}});
  b.set_mix(old_shape);
  b.mixer.dalpha = 0.2f;  // a short fade to look inside
  std::vector<float> out(4), old(4), alpha(4);
  EXPECT_EQ(b.gen_values_scaled(out.data(), old.data(), alpha.data(), 4, 0.5f), 1);
  EXPECT_EQ(old, std::vector<float>(4, 0.5f));
  std::vector<float> expect = {0.5f, 0.5f + (0.1f - 0.5f) * 0.2f, 0.5f + (0.15f - 0.5f) * 0.4f,
                               0.5f + (0.2f - 0.5f) * 0.6f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expect[i], 1e-6) << i;

  std::vector<float> mod = {2, 2, 2, 2};
  EXPECT_EQ(b.gen_values_modulated(out.data(), old.data(), alpha.data(), 4, mod.data()), 0);
  EXPECT_EQ(old, std::vector<float>(4, 2));
  EXPECT_NEAR(out[3], 1.6f, 1e-6);  // the fade is over: the new ramp at x 0.8, doubled
  report_curve_mixing(ui_clk->now());
  EXPECT_EQ(console.lines.back().first, "All curve mixes are complete.");
  EXPECT_EQ(b.gen_values(out.data(), old.data(), alpha.data(), 4), 0);
}

TEST_F(Beat2Value, TheCurveFileIsReadAtConstructionAndWrittenAtDestruction) {
  private_log log("b2v_files");
  std::remove((user_data_dir + "b2v-new.crv").c_str());
  {
    beat2value b("fresh", "b2v-new.crv");  // no file: an empty curve reads as 0
    std::vector<float> out(8, 3);
    b.gen_values(out.data(), nullptr, nullptr, 8);
    EXPECT_EQ(out, std::vector<float>(8, 0));
    beat2value r("ramp", ramp);
  }
  EXPECT_EQ(log.text(), "!!! failed to load curve from: b2v-new.crv !!!\n"
                        "+++ loaded curve from: " + ramp + " +++\n"
                        "+++ saved curve into: " + ramp + " +++\n"
                        "+++ saved curve into: b2v-new.crv +++\n");
  EXPECT_EQ(read_file(user_data_dir + "b2v-new.crv"),
            "name nameless\nnum_vertices 0\ncurve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n");
}

// The curves we ship are read as they are and are already in the form the program writes.
TEST(FactoryCurves, ShipNormalisedMusicalShapes) {
  shared_handlers handlers;
  own_user_dir dir{std::string(TIRREL_SOURCE_DIR) + "/factory"};
  struct {
    const char* file;
    float y0, y1, lo, hi;
  } files[] = {{"octave-shift.crv", 1, 2, 1, 2}, {"dam.crv", 0, 0, -1, 1}, {"dfm.crv", 0, 0, -1, 1},
               {"am.crv", 0, 0, -1, 1},          {"fm.crv", 0, 0, -1, 1},  {"gater.crv", 0, 0, 0, 1}};
  for (auto& f : files) {
    multi_curve c(f.file);
    ASSERT_GE(c.num_vertices(), 2) << f.file;
    std::ostringstream text;
    c.write(text);
    EXPECT_EQ(text.str(), read_file(user_data_dir + f.file)) << f.file;
    solver s(c);
    EXPECT_EQ(s.startx, 0) << f.file;
    EXPECT_EQ(s.endx, 1) << f.file;
    EXPECT_NEAR(s.starty, f.y0, 1e-6) << f.file;
    EXPECT_NEAR(s.endy, f.y1, 1e-6) << f.file;
    float prev = -1;
    for (int i = 0; i <= 1000; ++i) {
      float x = i / 1000.0f, y = s.value(x);
      EXPECT_GE(y, f.lo - 0.01f) << f.file << " at " << x;
      EXPECT_LE(y, f.hi + 0.01f) << f.file << " at " << x;
      if (f.y1 > f.y0) {
        EXPECT_GE(y, prev) << f.file << " at " << x;  // the octave shift only rises
        // and rises as pitch is heard: close to 2^x
        EXPECT_NEAR(y, std::pow(2.0f, x), 0.005f) << f.file << " at " << x;
      }
      prev = y;
    }
  }
}

}  // namespace
