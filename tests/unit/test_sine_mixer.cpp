// The sine mixer: the harmonics its bars name, the waveform or shape they mix to, the samples per
// harmonic, the sine it reads, and what it applies (and does not).
#include <gtest/gtest.h>
#include <cmath>
#include "plugin_fixture.h"
#include "plugins/sine_mixer.h"

using namespace plugin_test;

namespace {

// sine_samples: the sine at the angles of the first harmonic's table, each divided by the
// largest of them (no sample falls on the top itself); the angles themselves.
std::vector<float> sine_samples(std::vector<float>* angles = nullptr) {
  std::vector<float> s;
  float theta = 0, top = 0;
  for (int j = 0; j < 100; ++j) {
    if (angles) angles->push_back(theta);
    s.push_back(std::sin(theta));
    top = std::max(top, std::fabs(s.back()));
    // A hundred samples with both ends included make 99 steps, so the last angle is again a full
    // turn.
    theta += TWO_PI / 99;
  }
  // A quarter turn is 24.75 steps, so the nearest sample to the top, number 25, reaches about
  // 0.9999. Dividing by that brings the largest sample to exactly 1.
  for (float& v : s) v /= top;
  return s;
}

// Gives the mixer a level file with four bars, of which the first is 1 and the others 0, so a new
// mixer starts as a plain sine. The sample count is a global that tests change, so it is set to
// 100 before and after each one.
class SineMixer : public plugin_fixture {
 protected:
  void SetUp() override {
    plugin_fixture::SetUp();
    NUM_SINE_SAMPLES = 100;
    write("sine_levels",
          "num_levels 4\nlower_corner 20 120\nelement_width 8\nheight 100\ncolor 1 1 1 1\neditable 1\n"
          "saveable 1\nsavings 4 1 0 0 0\n");
  }
  void TearDown() override {
    NUM_SINE_SAMPLES = 100;
    plugin_fixture::TearDown();
  }
  // bars: the levels' values, each set as a drag would, telling the mixer.
  static void bars(sine_mixer& m, std::vector<float> v) {
    // Each call reports to the mixer, so mixes of old and new bars occur on the way. The state
    // after the last call is what the tests look at.
    for (size_t i = 0; i < v.size(); ++i) m.harmonic_levels.set(static_cast<int>(i), v[i]);
  }
};

TEST_F(SineMixer, BarsNameTheHarmonicsTheyMix) {
  sine_mixer m;
  m.setup();
  EXPECT_EQ(m.num_harmonics, 4);
  // The name ends with the numbers of the harmonics whose bars are not zero, counted from 1.
  EXPECT_EQ(m.out_name.str(), "Sine_Mixer_1");
  ASSERT_EQ(m.points.size(), 100u);
  EXPECT_FLOAT_EQ(m.points.front().x, 0);
  EXPECT_NEAR(m.points.back().x, 1, 1e-5) << "a waveform from x 0 to 1";
  std::vector<float> want = sine_samples();
  for (size_t j = 0; j < m.points.size(); ++j) EXPECT_NEAR(m.points[j].y, want[j], 1e-5) << j;

  bars(m, {1, 0, 1, 0});
  EXPECT_EQ(m.out_name.str(), "Sine_Mixer_1_3");
  float top = 0;
  for (const xy& p : m.points) top = std::max(top, std::fabs(p.y));
  EXPECT_FLOAT_EQ(top, 1) << "normalised";

  bars(m, {0, 0, 0, 0});
  EXPECT_EQ(m.out_name.str(), "Sine_Mixer");
  // With no harmonic the largest sample is 0, so the normalising must not divide by it. The points
  // stay at 0 and do not become NaN.
  for (const xy& p : m.points) EXPECT_EQ(p.y, 0);
}

TEST_F(SineMixer, MakeShapeformTracesTheMixedCosineAgainstTheMixedSine) {
  // Written before setup, which reads it: the button and the shapeform flag are already on when
  // the first points are made.
  write("p_Sine_Mixer", "num_points 100 make_shapeform 1 type 0\n");
  sine_mixer m;
  m.setup();
  EXPECT_EQ(m.make_shapeform.state, 1);
  EXPECT_EQ(m.shapeform, 1);
  ASSERT_EQ(m.points.size(), 100u);
  EXPECT_TRUE(near({m.points[0]}, {{1, 0}}, 0));
  std::vector<float> angles, want = sine_samples(&angles);
  // The x values need no scaling, as the cosine is already 1 at the first point, whereas the y
  // values are divided by their largest sample.
  for (size_t j = 0; j < m.points.size(); ++j)
    EXPECT_TRUE(near({m.points[j]}, {{std::cos(angles[j]), want[j]}})) << "the unit circle, point " << j;
  ASSERT_EQ(m.apply(curve), 1);
  EXPECT_EQ(curve.shapeform, 1);
  EXPECT_EQ(curve.name, "Sine_Mixer_1");
}

TEST_F(SineMixer, SamplesPerHarmonicAreAtLeastFour) {
  sine_mixer m;
  m.setup();
  EXPECT_EQ(m.sp_points.value_field.text, "0") << "no parameter file";
  // The spinner shows 0 because nothing was read, but that 0 is not taken as a sample count.
  EXPECT_EQ(m.points.size(), 100u) << "the tables keep the samples set before";
  m.set_num_samples(2);
  EXPECT_EQ(NUM_SINE_SAMPLES, 4);
  EXPECT_EQ(m.sp_points.value_field.text, "4");
  EXPECT_EQ(m.points.size(), 4u);
  // Setting the text and then committing it takes the route of a typed entry, and the minimum of 4
  // has to hold there as well as in set_num_samples.
  m.sp_points.value_field.set_text("0", 1);
  m.sp_points.value_field.commit();
  EXPECT_EQ(NUM_SINE_SAMPLES, 4) << "typed 0";
  EXPECT_EQ(m.sp_points.value_field.text, "4");
  m.set_num_samples(1000000);
  EXPECT_EQ(NUM_SINE_SAMPLES, max_sine_samples);
  m.set_num_samples(16);
  m.save_files();
  // The saved line has the same layout as the one setup reads, with the count now in use.
  EXPECT_EQ(read("p_Sine_Mixer"), "num_points 16 make_shapeform 0 type 0\n");
}

TEST_F(SineMixer, TheSineItReadsRendersButNeverApplies) {
  // Saved before setup so that the mixer finds it: a triangle that rises from 0 to 0.5 at the
  // middle and returns to 0.
  curve_of("drawn", {{0, 0, 0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {1, 0, 1, 0, 1, 0}})
      .save("sine_mixer_sin.crv");
  sine_mixer m;
  m.setup();
  m.auto_apply.toggle();
  // Turning Auto apply on applies once by itself and takes the one undo record. The bar change
  // further down applies again without adding another.
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_EQ(m.undo, 0);

  EXPECT_EQ(m.edit.listener, nullptr) << "Edit is dead while the standard sine is in use";
  EXPECT_FLOAT_EQ(m.edit.r, 0.25f) << "and grey";
  // The choice swaps the sine used for the mix and computes the points anew, but the listener
  // count stays at 1 although Auto apply is on.
  m.picked(m.sin_chooser.option, 1);
  EXPECT_EQ(m.sin_chooser.option.text, " Custom sin");
  EXPECT_EQ(m.edit.listener, &m);
  float top = -1;
  for (const xy& p : m.points) {
    EXPECT_GE(p.y, -1e-6f) << "the drawn triangle has no lower half";
    top = std::max(top, p.y);
  }
  EXPECT_GT(top, 0.98f) << "normalised";
  EXPECT_EQ(listener.calls.size(), 1u) << "not applied";
  m.clicked(m.edit);
  EXPECT_EQ(host.shown, &m.custom_sin_editor);

  // Four bars are set, but just the second differs from its old value, so one more apply is
  // counted and not four.
  bars(m, {1, 1, 0, 0});
  EXPECT_EQ(listener.calls.size(), 2u) << "a bar applies with Auto apply on";
  EXPECT_EQ(ed->undos.size(), 1u);
  m.make_shapeform.toggle();
  EXPECT_EQ(listener.calls.size(), 3u);
  EXPECT_EQ(ed->undos.size(), 2u) << "becoming a shape is worth an undo record";
  EXPECT_GT(listener.calls.back().snapshot_vertices, 0);
  EXPECT_EQ(m.plugin::mix, 0);
}

}  // namespace
