// The guards on the way to the device: the output guard's rule for every kind of sample, and an
// oscillator that meets a value that is not a number sounding again once the value is good,
// never staying broken (its phase sums every step), for each way such a value can reach it.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "sound/play.h"
#include "sound/play_guard.h"
#include "sound/sample_ops.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

TEST(GuardOutput, NothingNotFiniteAndNothingPastFullScaleReachesTheDevice) {
  struct sample_case {
    float in, out;
  };
  const sample_case cases[] = {
      {0.5f, 0.5f}, {-0.25f, -0.25f}, {1, 1}, {-1, -1}, {1.0001f, 1}, {-7, -1}, {3e38f, 1},
      {nan, 0}, {-nan, 0}, {inf, 0}, {-inf, 0}, {0, 0}, {1e-40f, 1e-40f},
  };
  const int n = sizeof cases / sizeof cases[0];
  std::vector<float> buf(n + 1, 42.0f);
  for (int i = 0; i < n; ++i) buf[i] = cases[i].in;
  EXPECT_EQ(guard_output(buf.data(), n), 4) << "the samples that were not finite";
  for (int i = 0; i < n; ++i) EXPECT_EQ(buf[i], cases[i].out) << "sample " << i << " was " << cases[i].in;
  EXPECT_EQ(buf[n], 42.0f) << "nothing past n";
}

struct PlayGuard : ::testing::Test {
  shared_handlers handlers;
  multi_curve sine = sine_curve();
  solver s{sine};
  void SetUp() override { set_sample_rate(44100); }
};

// Every way a value that is not finite reaches an oscillator: the block comes out broken, the
// oscillator starts over, and the next block with good values sounds again.
TEST_F(PlayGuard, ABrokenOscillatorSoundsAgainOnceTheValueIsGood) {
  const int n = 256;
  struct way {
    const char* what;
    float pitch, volume, am, fm;
  };
  const way ways[] = {
      {"a frequency modulation that is not a number", 0.01f, 0.5f, 0, nan},
      {"an infinite pitch", inf, 0.5f, 0, 0},
      {"a volume that is not a number", 0.01f, nan, 0, 0},
      {"an amplitude modulation that is infinite", 0.01f, 0.5f, inf, 0},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.what);
    play p(&s, n);
    std::vector<float> out(n), wave(n), am(n, w.am), fm(n, w.fm), good_am(n, 0), good_fm(n, 0);
    p.set_pitch(w.pitch);
    p.set_volume(w.volume);
    p.gen_wav_fm_am(out.data(), n, wave.data(), am.data(), fm.data(), nullptr, nullptr);
    // the oscillator may mend some of these itself; whatever is left, the guard mends
    restart_if_not_finite(p, out.data(), n);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.pitch) && std::isfinite(p.volume));
    guard_output(out.data(), n);
    for (float v : out) ASSERT_TRUE(std::fabs(v) <= 1) << "the block reaches the device harmless";
    // good values again: two blocks (the first ramps up from silence) and it sounds
    for (int b = 0; b < 2; ++b) {
      p.set_pitch(0.01f);
      p.set_volume(0.5f);
      p.gen_wav_fm_am(out.data(), n, wave.data(), good_am.data(), good_fm.data(), nullptr, nullptr);
      EXPECT_EQ(restart_if_not_finite(p, out.data(), n), 0);
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.4f);
    EXPECT_LE(peak, 0.5001f);
  }
}

TEST_F(PlayGuard, AGoodBlockLeavesTheOscillatorAlone) {
  const int n = 64;
  play p(&s, n);
  std::vector<float> out(n), wave(n), zero(n, 0);
  p.fill_pitch(0.02f);
  p.fill_volume(1);
  p.gen_wav_fm_am(out.data(), n, wave.data(), zero.data(), zero.data(), nullptr, nullptr);
  float x = p.x;
  EXPECT_EQ(restart_if_not_finite(p, out.data(), n), 0);
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.pitch, 0.02f);
  out[n / 2] = nan;  // one bad sample is enough
  EXPECT_EQ(restart_if_not_finite(p, out.data(), n), 1);
}

// What is not finite in an oscillator's own state sends it back to silence at phase 0.
TEST_F(PlayGuard, WhatIsNotFiniteInItsStateRestartsIt) {
  const int n = 64;
  std::vector<float> out(n, 0.25f);
  struct state_case {
    const char* what;
    float x, pitch, volume;
  };
  const state_case cases[] = {
      {"phase", nan, 0.01f, 0.5f}, {"pitch", 0.5f, inf, 0.5f}, {"volume", 0.5f, 0.01f, -inf},
  };
  for (const state_case& c : cases) {
    SCOPED_TRACE(c.what);
    play p(&s, n);
    p.x = c.x;
    p.pitch = c.pitch;
    p.volume = c.volume;
    p.mixer.active = 1;
    ASSERT_EQ(restart_if_not_finite(p, out.data(), n), 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.pitch, 0);
    EXPECT_EQ(p.volume, 0);
    EXPECT_EQ(p.pitch_ramp[n - 1], 0);
    EXPECT_EQ(p.volume_ramp[0], 0);
    EXPECT_EQ(p.mixer.active, 0) << "no crossfade from a broken state";
  }
}

}  // namespace
