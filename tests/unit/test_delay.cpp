// The delays and compressors: line sizing, curves sampled over the line, echoes at the feedback
// level, the dry path, a line that cannot stay stuck, transfer curves and the curve files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <vector>
#include "editors/curve_listener.h"
#include "sound/compressor.h"
#include "base/world_lock.h"
#include "sound/delay.h"
#include "sound_test_support.h"
#include "test_name.h"

using namespace sound_test;

namespace {

struct Delay : ::testing::Test {
  shared_handlers handlers;
  std::string name = test_name("delay_");
  private_log log{name};
  own_user_dir dir{name};
  void SetUp() override { set_sample_rate(44100); }
  void TearDown() override { set_sample_rate(44100); }
  // curves: feedback and volume files of the test's own
  void curves(const std::string& fb, const std::string& vol) {
    multi_curve f = polyline({{0, std::stof(fb)}, {1, std::stof(fb)}});
    multi_curve v = polyline({{0, std::stof(vol)}, {1, std::stof(vol)}});
    f.save("fb.crv");
    v.save("vol.crv");
  }
};

TEST_F(Delay, LineLengthFollowsTheMillisecondsAtTheSampleRate) {
  struct length_case {
    float ms;
    int length;
    float kept_ms;
  };
  const length_case cases[] = {
      {1000, 44100, 1000},   {250, 11025, 250},   {0.01f, 1, 0.01f},
      {0, 1, 0},             {-5, 1, 0},          {1e9f, 2646000, 60000},
      {0.0114f, 1, 0.0114f}, {0.0115f, 1, 0.0115f}, {0.0341f, 2, 0.0341f},
  };
  curves("0", "0");
  delay d(1000, "fb.crv", "vol.crv");
  d.setup();
  for (const auto& c : cases) {
    ASSERT_TRUE(d.set_delay(c.ms)) << c.ms;
    EXPECT_EQ(d.length, c.length) << c.ms;
    EXPECT_EQ(d.get_delay(), c.kept_ms) << c.ms;
    EXPECT_GE(d.line.size(), static_cast<size_t>(d.length));
  }
  d.set_delay(500);
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    EXPECT_FALSE(d.set_delay(bad));
    EXPECT_EQ(d.get_delay(), 500);
    EXPECT_EQ(d.length, 22050);
  }
  // another sample rate changes nothing until the next set_delay
  set_sample_rate(48000);
  EXPECT_EQ(d.length, 22050);
  d.set_delay(500);
  EXPECT_EQ(d.length, 24000);
}

TEST_F(Delay, CurvesAreSampledFromTheLinesStartToItsEnd) {
  polyline({{0, 0}, {1, 1}}).save("fb.crv");
  polyline({{0, 1}, {0.5f, 0}, {1, 1}}).save("vol.crv");
  delay d(1000, "fb.crv", "vol.crv");
  d.setup();
  for (float ms : {1000.0f, 0.05f, 0.07f, 1.0f, 777.7f}) {
    d.set_delay(ms);
    int n = d.length;
    EXPECT_EQ(d.feedback[0], 0) << n;
    EXPECT_NEAR(d.feedback[n - 1], 1, 1e-6f) << n;
    EXPECT_NEAR(d.volume[n - 1], 1, 1e-6f) << n;
    EXPECT_NEAR(d.feedback[n / 2], static_cast<float>(n / 2) / (n - 1), 1e-5f) << n;
  }
  d.set_delay(0);  // a line of one sample takes the curves' y at 0
  EXPECT_EQ(d.feedback[0], 0);
  EXPECT_EQ(d.volume[0], 1);
}

TEST_F(Delay, ShorteningKeepsTheLineAndLengtheningPastItClearsIt) {
  curves("0.5", "1");
  delay d(1000, "fb.crv", "vol.crv");
  d.setup();
  std::vector<float> buf(30000, 0.25f);
  d.process(buf.data(), 30000, 1);
  ASSERT_EQ(d.position, 30000);
  d.set_delay(500);
  EXPECT_EQ(d.length, 22050);
  EXPECT_EQ(d.position, 0);
  EXPECT_EQ(d.line.size(), 44100u);
  EXPECT_EQ(d.line[100], 0.25f);  // the content stays
  d.set_delay(1000);
  EXPECT_EQ(d.line[100], 0.25f);  // still within what was allocated
  d.set_delay(2000);
  EXPECT_EQ(d.line.size(), 88200u);
  EXPECT_EQ(d.line[100], 0);
}

TEST_F(Delay, AnImpulseEchoesEveryLineLengthAtFeedbackTimesVolumeTimesMix) {
  curves("0.5", "0.8");
  delay d(10, "fb.crv", "vol.crv");  // 441 samples
  d.setup();
  ASSERT_EQ(d.length, 441);
  const int n = 1024;
  std::vector<float> buf(n, 0.0f);
  buf[3] = 1;
  d.process(buf.data(), n, 0.5f);
  // the wet part at once holds the dry input too: 1 + 1 x 0.8 x 0.5
  EXPECT_FLOAT_EQ(buf[3], 1.4f);
  EXPECT_FLOAT_EQ(buf[3 + 441], 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(buf[3 + 882], 0.25f * 0.8f * 0.5f);
  for (int i : {0, 2, 4, 443, 445, 1000}) EXPECT_EQ(buf[i], 0) << i;
  // blocks of any size give the same samples as one block
  delay e(10, "fb.crv", "vol.crv");
  e.setup();
  std::vector<float> pieces(n, 0.0f);
  pieces[3] = 1;
  for (int at = 0, sz = 1; at < n; at += sz, sz = sz * 3 % 97 + 1)
    e.process(pieces.data() + at, std::min(sz, n - at), 0.5f);
  EXPECT_EQ(pieces, buf);
}

TEST_F(Delay, WithTheSwitchOffTheDryPassesAndTheLineStillFills) {
  curves("1", "1");
  delay d(10, "fb.crv", "vol.crv");
  d.setup();
  std::vector<float> in(441), buf;
  for (int i = 0; i < 441; ++i) in[i] = std::sin(i * 0.1f);
  buf = in;
  d.process(buf.data(), 441, 0);
  EXPECT_EQ(buf, in);
  std::vector<float> after(441, 0.0f);
  d.process(after.data(), 441, 1);  // switched on: what entered while off comes out
  for (int i = 0; i < 441; ++i) ASSERT_FLOAT_EQ(after[i], in[i]) << i;
}

TEST_F(Delay, ALineThatTookAValueThatIsNotFiniteIsCleared) {
  curves("0.5", "1");
  delay d(10, "fb.crv", "vol.crv");
  d.setup();
  for (float bad : {std::nanf(""), INFINITY}) {
    for (int at : {0, 5, 440}) {  // in the vector lanes and the tail
      std::vector<float> buf(441, 0.1f);
      buf[at] = bad;
      d.process(buf.data(), 441, 1);
      for (float v : d.line) ASSERT_EQ(v, 0) << "the line is cleared: " << bad << " at " << at;
      std::vector<float> next(441, 0.0f);
      d.process(next.data(), 441, 1);
      for (float v : next) ASSERT_TRUE(std::isfinite(v)) << bad << " at " << at;
    }
  }
}

TEST_F(Delay, CurveFilesAreRewrittenOnlyWhenTheyWereRead) {
  curves("0.25", "1");
  ::remove((name + "/vol.crv").c_str());
  {
    delay d(1000, "fb.crv", "vol.crv");
    d.setup();
    EXPECT_EQ(d.feedback[10], 0.25f);
    EXPECT_EQ(d.volume[10], 0);  // a missing curve reads 0: no echo
    d.feedback_curve.set_color(0, 1, 0);
  }
  struct stat st;
  EXPECT_NE(stat((name + "/vol.crv").c_str(), &st), 0);
  multi_curve back("fb.crv");
  EXPECT_EQ(back.g, 1);
  EXPECT_EQ(back.r, 0);
  EXPECT_NE(log.text().find("+++ saved curve into: fb.crv +++"), std::string::npos);
}

TEST_F(Delay, AnEditedCurveIsSampledAgainByItsListener) {
  curves("0", "1");
  delay d(10, "fb.crv", "vol.crv");
  d.setup();
  d.feedback_curve = polyline({{0, 0.75f}, {1, 0.75f}});
  delay_listener listener(&d, 0);
  listener.edited(nullptr, 0);
  EXPECT_EQ(d.feedback[0], 0.75f);
  EXPECT_EQ(d.feedback[440], 0.75f);
  EXPECT_EQ(d.volume[0], 1);
}

// A minute's line is millions of values: sizing it and sampling its curves must not hold the
// world lock, or the render starves meanwhile. The lock is let go around the work (the holds
// split), and what the render reads is swapped in whole.
TEST_F(Delay, ALongLineIsMadeAndSampledWithTheWorldLockLetGo) {
  curves("0.5", "0.25");
  delay d(1000, "fb.crv", "vol.crv");
  d.setup();
  lock_world();
  reset_world_lock_timings();
  ASSERT_TRUE(d.set_delay(60000));
  unlock_world();
  lock_timings h = main_thread_holds();
  EXPECT_EQ(h.count, 3u) << "before the arrays are made, between making and freeing, after";
  EXPECT_EQ(d.length, 2646000);
  EXPECT_EQ(d.feedback[2645999], 0.5f);
  EXPECT_EQ(d.volume[1234567], 0.25f);

  d.feedback_curve = polyline({{0, 0.75f}, {1, 0.75f}});
  delay_listener listener(&d, 0);
  lock_world();
  reset_world_lock_timings();
  listener.edited(nullptr, 0);
  unlock_world();
  EXPECT_EQ(main_thread_holds().count, 2u) << "the edit's samples are made off the lock too";
  EXPECT_EQ(d.feedback[2645999], 0.75f);
  EXPECT_EQ(d.volume[2645999], 0.25f);
}

struct Compressor : Delay {};

TEST_F(Compressor, MapsEverySampleThroughItsTransferCurve) {
  polyline({{-1, -1}, {0.5f, 0.5f}, {1, 0.5f}}).save("com.crv");
  compressor c("com.crv");
  c.setup();
  std::vector<float> in = {-2, -1, -0.5f, 0, 0.25f, 0.5f, 0.7f, 1, 2};
  std::vector<float> out = {-1, -1, -0.5f, 0, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f};
  c.apply(in.data(), static_cast<int>(in.size()));
  for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], out[i], 1e-6f) << i;

  c.curve = polyline({{-1, 0}, {1, 0}});  // an edit takes effect through the listener
  compressor_listener listener(&c);
  listener.edited(nullptr, 0);
  std::vector<float> s = {0.3f};
  c.apply(s.data(), 1);
  EXPECT_EQ(s[0], 0);
}

TEST_F(Compressor, ACurveThatDidNotLoadLeavesTheSoundAsItIs) {
  {
    compressor c("no-such.crv");
    c.setup();
    std::vector<float> s = {0.3f, -0.9f};
    c.apply(s.data(), 2);
    EXPECT_EQ(s, (std::vector<float>{0.3f, -0.9f}));
  }
  struct stat st;
  EXPECT_NE(stat((name + "/no-such.crv").c_str(), &st), 0);
}

}  // namespace
