// Block arithmetic on sample arrays: ramps, crossfades, products and Hz-to-step.
#include <gtest/gtest.h>
#include <vector>
#include "sound/sample_ops.h"
#include "sound/sample_rate.h"

namespace {

// Both ends belong to the ramp, so the step divides by n - 1: from 0 to 1 over 5 samples it is 1 /
// 4 = 0.25. With n = 1 that divisor is zero, and the single sample must be the start value.
TEST(FillRamp, RunsFromFirstToLastValue) {
  struct ramp_case {
    float from, to;
    int n;
    std::vector<float> want;
  };
  const ramp_case cases[] = {
      {0, 1, 5, {0, 0.25f, 0.5f, 0.75f, 1}},
      {2, 4, 2, {2, 4}},
      {1, -1, 3, {1, 0, -1}},
      {3, 9, 1, {3}},  // one sample: no step to divide by
  };
  for (const auto& c : cases) {
    // Two spare elements hold 42, a value none of the ramps reaches, so a write just past n shows
    // in out[n].
    std::vector<float> out(c.n + 2, 42.0f);
    fill_ramp(out.data(), c.from, c.to, c.n);
    for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(out[i], c.want[i]) << c.n << " at " << i;
    EXPECT_EQ(out[c.n], 42.0f) << "wrote past n = " << c.n;
  }
}

TEST(FillRamp, NoSamplesWritesNothing) {
  for (int n : {0, -1, -1000}) {
    float out[2] = {42, 42};
    fill_ramp(out, 0, 1, n);
    EXPECT_EQ(out[0], 42.0f) << n;
    EXPECT_EQ(out[1], 42.0f) << n;
  }
}

TEST(FillRamp, ALongRampEndsNearItsTarget) {
  std::vector<float> out(4096);
  fill_ramp(out.data(), 0.0f, 1.0f, 4096);
  EXPECT_EQ(out[0], 0.0f);
  // The first sample must be exact, while the last may carry the rounding of 4095 steps.
  EXPECT_NEAR(out[4095], 1.0f, 1e-4f);
}

TEST(Tween, WeightOneKeepsAWeightZeroGivesB) {
  // The fourth elements lie past n = 3. Blending them would give -10 + 20 * 0.25 = -5, so a[3]
  // staying 10 proves the stop.
  float a[4] = {1, 1, 1, 10};
  const float b[4] = {0, 2, 4, -10};
  const float t[4] = {1, 0, 0.5f, 0.25f};
  tween(a, b, 3, t);
  EXPECT_FLOAT_EQ(a[0], 1);
  EXPECT_FLOAT_EQ(a[1], 2);
  EXPECT_FLOAT_EQ(a[2], 2.5f);
  EXPECT_FLOAT_EQ(a[3], 10);  // beyond n
}

// Lengths across the four-at-a-time loop and its tail: every element by the rule, none past n.
TEST(Tween, EveryLengthBlendsEachElementAndStopsAtN) {
  // 4 is one full block, 7 a block and a tail of three, 9 two blocks and a tail of one, 16 four
  // blocks with no tail.
  for (int n : {4, 7, 9, 16}) {
    std::vector<float> a(n + 1, 42.0f), b(n), t(n);
    for (int i = 0; i < n; ++i) {
      a[i] = static_cast<float>(i);
      b[i] = -2.0f * i;
      // Weights are eighths from 0 to 1 and the inputs whole numbers, so the results are exact in
      // binary and the vectors can be compared with plain equality.
      t[i] = 0.125f * (i % 9);
    }
    // Copied before tween overwrites a in place; the copy also brings along the 42 at index n, so
    // the comparison covers the guard.
    std::vector<float> want(a);
    for (int i = 0; i < n; ++i) want[i] = b[i] + (a[i] - b[i]) * t[i];
    tween(a.data(), b.data(), n, t.data());
    EXPECT_EQ(a, want) << n;
  }
}

TEST(FillLinear, EachElementFromItsOwnIndexAndNonePastN) {
  for (int n : {0, 1, 3, 4, 9}) {
    std::vector<float> out(n + 1, 42.0f);
    fill_linear(out.data(), n, 1.0f, 2.0f, 0.25f);
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(out[i], 1.0f + 2.0f * (0.25f * i)) << n << " at " << i;
    EXPECT_EQ(out[n], 42.0f) << "wrote past n = " << n;
  }
}

TEST(Multiply, ByArrayAndByConstantStopAtN) {
  float a[3] = {1, 2, 3};
  const float b[3] = {2, -1, 100};
  // The product replaces a. A write past n = 2 would turn a[2] from 3 into 300.
  multiply(a, b, 2);
  EXPECT_FLOAT_EQ(a[0], 2);
  EXPECT_FLOAT_EQ(a[1], -2);
  EXPECT_FLOAT_EQ(a[2], 3);
  multiply(a, 3, 0.5f);
  EXPECT_FLOAT_EQ(a[0], 1);
  EXPECT_FLOAT_EQ(a[1], -1);
  EXPECT_FLOAT_EQ(a[2], 1.5f);
  multiply(a, 0, 0.0f);
  EXPECT_FLOAT_EQ(a[0], 1);
}

TEST(Hz2Step, FollowsTheSampleRate) {
  // The rate is global, so it is put back at the end for tests that run later in the same process.
  int old = SAMPLE_RATE;
  float step = 0;
  set_sample_rate(44100);
  hz2step(441, step);
  EXPECT_FLOAT_EQ(step, 0.01f);
  set_sample_rate(48000);
  hz2step(480, step);
  EXPECT_FLOAT_EQ(step, 0.01f);
  set_sample_rate(old);
}

}  // namespace
