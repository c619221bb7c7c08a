// The oscilloscope's sample ring and extremes, and the FFT display's analysis of a curve.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "sound/fft_analysis.h"
#include "sound/scope_samples.h"
#include "editors/fft.h"
#include "sound_test_support.h"
#include "test_name.h"

using namespace sound_test;

namespace {

// ramp: n samples counting up from first, the right channel their negatives
struct ramp {
  std::vector<float> left, right;
  // Consecutive values make each sample tell its own place in the stream, and the negated right
  // channel would show swapped or mismatched channels.
  ramp(int n, float first) {
    for (int i = 0; i < n; ++i) {
      left.push_back(first + i);
      right.push_back(-(first + i));
    }
  }
};

TEST(ScopeSamples, TheRingKeepsTheNewestPairsOldestFirst) {
  struct ring_case {
    int num_samples;
    std::vector<int> blocks;  // block lengths pushed in turn
  };
  // The blocks are longer than the ring, exactly as long, or shorter and crossing its end, down to
  // a ring of one pair.
  const ring_case cases[] = {
      {300, {1024}}, {300, {1024, 1024}}, {1024, {1024}}, {1024, {1000, 1000}},
      {7, {3, 3, 3}}, {1, {5}}, {1, {5, 1}}, {64, {64, 1}},
  };
  for (const auto& c : cases) {
    auto s = std::make_unique<scope_samples>();
    s->set_num_samples(c.num_samples);
    float next = 1;
    for (int n : c.blocks) {
      ramp r(n, next);
      s->add_samples(r.left.data(), r.right.data(), n);
      // The numbering runs on from block to block, so the whole stream counts 1, 2, 3 and so on,
      // wherever the blocks divide.
      next += n;
    }
    int total = static_cast<int>(next) - 1;
    if (total + 1 < c.num_samples) continue;  // not full yet: see the next test
    for (int i = 0; i < c.num_samples; ++i) {
      // The newest pair is total and the oldest lies num_samples - 1 before it. A ring of 7 after
      // three blocks of 3 has total = 9 and must show 3 to 9.
      float expect = static_cast<float>(total - c.num_samples + 1 + i);
      ASSERT_EQ(s->at(i)[0], expect) << c.num_samples << " pair " << i;
      ASSERT_EQ(s->at(i)[1], -expect) << c.num_samples << " pair " << i;
    }
  }
}

TEST(ScopeSamples, BeforeTheRingIsFullItStartsFromTheZeroPair) {
  auto s = std::make_unique<scope_samples>();
  s->set_num_samples(8);
  ramp r(3, 1);
  s->add_samples(r.left.data(), r.right.data(), 3);
  EXPECT_EQ(s->start, 0);
  std::vector<float> shown;
  for (int i = 0; i < 8; ++i) shown.push_back(s->at(i)[0]);
  // The first pushed sample lands in slot 1, behind the zero pair, and the slots not yet written
  // read as zero.
  EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 3, 0, 0, 0, 0}));
}

TEST(ScopeSamples, SampleCountsAreHeldToTheRingsSize) {
  auto s = std::make_unique<scope_samples>();
  // Counts are held to 1 through 1024, so the ring is never empty or longer than its storage.
  for (auto [in, out] : {std::pair{2000, 1024}, {0, 1}, {-5, 1}, {300, 300}, {1024, 1024}}) {
    s->set_num_samples(in);
    EXPECT_EQ(s->num_samples, out) << in;
    // Shrinking the ring must bring the write position inside the new count too, as when 1024 is
    // followed by 1 in the row of calls.
    EXPECT_LT(s->write_position, s->num_samples);
  }
}

TEST(ScopeSamples, ExtremesRunUntilResetAndBeyondFullScaleIsClipping) {
  auto s = std::make_unique<scope_samples>();
  std::vector<float> l = {0.5f, -0.25f, 0.1f}, r = {0.2f, 0.3f, -0.9f};
  s->add_samples(l.data(), r.data(), 3);
  EXPECT_EQ(s->left_min, -0.25f);
  EXPECT_EQ(s->left_max, 0.5f);
  EXPECT_EQ(s->right_min, -0.9f);
  EXPECT_EQ(s->right_max, 0.3f);
  EXPECT_EQ(s->clip, 0);
  std::vector<float> loud = {1.2f, 0}, quiet = {0, 0};
  s->add_samples(loud.data(), quiet.data(), 2);
  EXPECT_EQ(s->clip, 1);
  EXPECT_EQ(s->left_max, 1.2f);
  // A quiet block does not clear clip, because it follows from the extremes, which still hold 1.2.
  s->add_samples(quiet.data(), quiet.data(), 2);
  EXPECT_EQ(s->clip, 1);  // until the screen resets the extremes
  s->reset_extremes();
  s->add_samples(quiet.data(), quiet.data(), 2);
  EXPECT_EQ(s->clip, 0);
  // Clipping is found on either channel and on the negative side too: -1.01 on the right is
  // enough.
  std::vector<float> low = {0, -1.01f};
  s->add_samples(quiet.data(), low.data(), 2);
  EXPECT_EQ(s->clip, 1);
}

struct FftAnalysis : ::testing::Test {
  shared_handlers handlers;
  fft_analysis fft;
  // harmonic: one period of sin(2 pi k x) as a polyline through 512 points
  static multi_curve harmonic(int k, float amplitude = 1) {
    std::vector<xy> pts;
    // 513 points, both ends included, so the polyline closes its period at x = 1.
    for (int i = 0; i <= 512; ++i) {
      float x = i / 512.0f;
      pts.push_back({x, amplitude * std::sin(2 * float(M_PI) * k * x)});
    }
    return polyline(pts);
  }
};

TEST_F(FftAnalysis, APureToneShowsOnePeakAtItsHarmonic) {
  for (int k : {1, 3, 10, 40}) {
    multi_curve c = harmonic(k);
    ASSERT_EQ(fft.go(c), 1) << k;
    for (int b = 0; b < fft_analysis::shown; ++b) {
      // Bar b shows harmonic b + 1; the constant part of the curve has no bar. Bars are scaled so
      // that the highest is 1, whatever the amplitude.
      if (b == k - 1)
        EXPECT_FLOAT_EQ(fft.bars[b], 1) << k;
      else
        EXPECT_LT(fft.bars[b], 0.01f) << k << " bar " << b;
    }
    // With 128 samples N / 2 is 64. The tolerance covers the straight lines between the points,
    // which only approximate the sine.
    EXPECT_NEAR(fft.magnitudes[k - 1], 64, 0.5f) << k;  // N / 2 for a sine of amplitude 1
    // A real signal's spectrum repeats backwards: harmonic k appears again at N - k, one place
    // lower in the array as above. For k = 3 that is index 124.
    EXPECT_FLOAT_EQ(fft.bars[fft_analysis::points - k - 1], 1) << k;  // the mirror image
  }
  multi_curve sine = sine_curve();  // the tests' five-vertex sine
  ASSERT_EQ(fft.go(sine), 1);
  EXPECT_EQ(std::max_element(fft.bars.begin(), fft.bars.begin() + fft_analysis::shown) -
                fft.bars.begin(), 0);
}

TEST_F(FftAnalysis, AConstantCurveKeepsTheBarsItShowed) {
  multi_curve tone = harmonic(2);
  ASSERT_EQ(fft.go(tone), 1);
  // A copy, since go writes into fft.bars and the checks below need the old heights.
  std::vector<float> before = fft.bars;
  for (float level : {0.0f, 0.7f, 1.0f, -3.0f, 1000.0f}) {
    multi_curve flat = polyline({{0, level}, {0.3f, level}, {1, level}});
    // A constant has no harmonics, so there is no real peak to scale the bars by. go reports 0 and
    // the earlier picture stays.
    EXPECT_EQ(fft.go(flat), 0) << level;
    EXPECT_EQ(fft.bars, before) << level;
  }
  // flat but for rounding: one step of the float's last digit here and there
  std::vector<xy> pts;
  for (int i = 0; i <= 64; ++i)
    pts.push_back({i / 64.0f, i % 3 ? 0.7f : std::nextafter(0.7f, 1.0f)});
  multi_curve almost = polyline(pts);
  // A test for exactly zero would miss this one, and scaling to the highest bar would then blow
  // rounding noise up to full height.
  EXPECT_EQ(fft.go(almost), 0);
  EXPECT_EQ(fft.bars, before);
  multi_curve nothing;  // a curve whose file is missing
  EXPECT_EQ(fft.go(nothing), 0);
  EXPECT_EQ(fft.bars, before);
}

TEST_F(FftAnalysis, SamplesOnePeriodAfterTheFirstStep) {
  multi_curve line = polyline({{0, 0}, {1, 1}});
  fft.go(line);
  // On the line y = x a sample equals its position, so sample i is taken at (i + 1) / 128: the
  // first at 1/128, the last at 1, and none at 0.
  EXPECT_FLOAT_EQ(fft.samples[0], 1.0f / 128);
  EXPECT_FLOAT_EQ(fft.samples[127], 1.0f);
}

}  // namespace

namespace {

struct one_curve : fft_source {
  multi_curve* c = nullptr;
  multi_curve* first_curve() override { return c; }
};

struct FftDisplay : ::testing::Test {
  shared_handlers handlers;
  // Members are initialised in the order they are declared, so name must stay ahead of dir and
  // log, which are built from it.
  std::string name = test_name("fft_");
  own_user_dir dir{name};
  private_log log{name};
  void SetUp() override {
    // The display reads its files from the user folder, so the test works on copies and leaves the
    // factory ones alone.
    for (const char* f : {"fft_levels", "d_fft"})
      spit(name + "/" + f, read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/" + f));
  }
};

TEST_F(FftDisplay, ShowsTheHarmonicsOfAnEditedWaveAndFoldsToItsTitle) {
  one_curve source;
  multi_curve tone = FftAnalysis::harmonic(3), other = FftAnalysis::harmonic(5);
  {
    // The inner block ends the life of f, so its farewell line is in the log by the time the text
    // is read.
    fft f;
    f.setup();
    f.source = &source;
    EXPECT_EQ(f.title.text, "FFT");
    EXPECT_EQ(f.is_folded(), 0);
    // The curve is handed over directly here; source has none to offer until c is set further
    // down.
    f.go(tone);
    ASSERT_EQ(f.bars.num_levels, 64);
    EXPECT_FLOAT_EQ(f.bars.values[2], 1);
    EXPECT_EQ(f.bars.heights[2], f.bars.bar_height);
    for (int b : {0, 1, 3, 40, 63}) EXPECT_LT(f.bars.values[b], 0.01f) << b;

    f.clicked(f.fold);  // fold: only the title and the arrow stay
    EXPECT_EQ(f.is_folded(), 1);
    EXPECT_EQ(f.bars.visible, 0);
    EXPECT_EQ(f.fold.visible, 1);
    EXPECT_EQ(f.title.visible, 1);
    // Set while the display is folded, so the bars can learn of it only by asking the source on
    // unfolding. The peak then moves from index 2, the third harmonic, to index 4, the fifth.
    source.c = &other;
    f.clicked(f.fold);  // unfold: the source's curve at once
    EXPECT_EQ(f.bars.visible, 1);
    EXPECT_FLOAT_EQ(f.bars.values[4], 1);
    EXPECT_LT(f.bars.values[2], 0.01f);

    // Taken before the move, so the check is on the distance the bars travel and not on where the
    // layout puts them.
    int x = f.bars.extents.left;  // the title carries the group
    f.title.move(10, 0);
    EXPECT_EQ(f.bars.extents.left, x + 10);
  }
  std::string text = log.text();
  EXPECT_NE(text.find("+++ FFT setup complete +++ \n"), std::string::npos);
  EXPECT_NE(text.find("--- destroyed fft ---"), std::string::npos);
  EXPECT_NE(read_file(name + "/d_fft").find("FFT 30 112"), std::string::npos);
}

}  // namespace
