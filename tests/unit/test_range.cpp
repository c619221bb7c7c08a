// The range record and the board's height.
#include <gtest/gtest.h>
#include "keyboard/range.h"
#include "sound/sample_rate.h"

namespace {

// Each note is the base of 200 Hz times its ratio, held between 200 and 400: wide gives 600, cut
// to 400, and low gives 100, raised to 200. The position runs linearly with frequency, so 300 Hz
// in octave 2 lies at 2.5.
TEST(range, NotesComeFromTheIntervalRatiosClampedToOneOctave) {
  set_sample_rate(44100);
  std::map<std::string, float> ratios{{"1", 1}, {"5", 1.5f}, {"wide", 3}, {"low", 0.5f}};
  struct { const char* left; const char* right; float lo, hi; } cases[] = {
      {"1", "5", 200, 300}, {"5", "wide", 300, 400}, {"low", "1", 200, 200}, {"missing", "5", 200, 300},
  };
  for (auto& c : cases) {
    range r;
    r.intervals[0] = c.left;
    r.intervals[1] = c.right;
    r.calc_notes(2, 200, ratios);
    EXPECT_FLOAT_EQ(r.notes[0].hz, c.lo) << c.left;
    EXPECT_FLOAT_EQ(r.notes[1].hz, c.hi) << c.right;
    EXPECT_FLOAT_EQ(r.notes[0].step, c.lo / 44100);
    EXPECT_FLOAT_EQ(r.step_delta, (c.hi - c.lo) / 44100);
    EXPECT_FLOAT_EQ(r.notes[0].octave_position, 2 + c.lo / 200 - 1);
    EXPECT_FLOAT_EQ(r.position_delta, (c.hi - c.lo) / 200);
  }
  // Looking up an unknown interval adds it to the map with ratio 0, which the clamp turns into the
  // base note. The count is checked first because the [] below would add the key itself.
  EXPECT_EQ(ratios.count("missing"), 1u);
  EXPECT_EQ(ratios["missing"], 0);
}

TEST(range, StepsFollowTheSampleRate) {
  range r;
  std::map<std::string, float> ratios{{"1", 1}, {"8", 2}};
  r.intervals[0] = "1";
  r.intervals[1] = "8";
  set_sample_rate(44100);
  r.calc_notes(0, 441, ratios);
  set_sample_rate(48000);
  r.recalc_steps();
  EXPECT_FLOAT_EQ(r.notes[1].step, 882.0f / 48000);
  EXPECT_FLOAT_EQ(r.step_delta, 441.0f / 48000);
  // The rate is global, so it is put back for later tests.
  set_sample_rate(44100);
}

TEST(range, SpansAndTheBoardHeightAreNeverEmpty) {
  board_bottom = 10;
  for (int h : {0, -7}) {
    set_board_height(h);
    EXPECT_EQ(board_height, 1);
    EXPECT_EQ(board_top, 11);
    EXPECT_FLOAT_EQ(inv_board_height, 1);
  }
  set_board_height(40);
  range r;
  for (int w : {0, -30}) {
    r.set_span(100, w);
    EXPECT_EQ(r.extents.width, 1);
    EXPECT_DOUBLE_EQ(r.extents.width_1, 1);
  }
  // set_span takes no height: the top of 50 comes from the board, bottom 10 plus height 40.
  r.set_span(5, 20);
  EXPECT_EQ(r.extents.right, 25);
  EXPECT_EQ(r.extents.top, 50);
}

}  // namespace
