// The phrasor's record: recording, closing, the looping playback with its position, and setting
// the position from outside.
#include <gtest/gtest.h>
#include <cmath>
#include "keyboard/phrasor.h"

namespace {

phrasor recorded(int n) {
  phrasor p;
  p.start_recording();
  for (int i = 0; i < n; ++i) p.add(10 * i, 100 + i);
  return p;
}

TEST(phrasor, APhraseOfNPointsLoopsEveryNAdvancesWithItsPositionRunningFromZeroToOne) {
  phrasor p = recorded(5);
  EXPECT_EQ(p.count, 5);
  EXPECT_EQ(p.last, -1);  // not closed yet
  ASSERT_EQ(p.close(), 1);
  EXPECT_EQ(p.last, 4);
  EXPECT_FLOAT_EQ(p.step, 0.25f);
  p.play();
  ASSERT_EQ(p.state, phrasor::playing);
  std::vector<int> xs;
  std::vector<float> positions;
  for (int tick = 0; tick < 11; ++tick) {
    xs.push_back(p.now().x);
    p.advance();
    positions.push_back(p.position);
  }
  EXPECT_EQ(xs, (std::vector<int>{0, 10, 20, 30, 40, 0, 10, 20, 30, 40, 0}));
  EXPECT_EQ(positions, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f}));
}

TEST(phrasor, ClosingWithoutPointsFailsAndNothingPlays) {
  phrasor p;
  p.start_recording();
  EXPECT_EQ(p.close(), 0);
  EXPECT_EQ(p.last, -1);
  p.play();
  EXPECT_EQ(p.state, phrasor::recording);
}

TEST(phrasor, APhraseOfOnePointHoldsItsPositionAtZero) {
  phrasor p = recorded(1);
  ASSERT_EQ(p.close(), 1);
  p.play();
  for (int i = 0; i < 3; ++i) {
    p.advance();
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.position, 0) << "a one-point phrase must not give a position of 0 times infinity";
  }
  EXPECT_EQ(p.set_position(0.7f), 0);
  EXPECT_EQ(p.index, 0);
}

TEST(phrasor, SettingThePositionPicksThePointAndKeepsItInsideThePhrase) {
  struct { float fraction; int result; int index; float position; } cases[] = {
      {0.5f, 0, 5, 0.5f},  // eleven points: half way is point 5
      {0, 0, 0, 0},
      {1, 0, 10, 1},
      {0.99f, 0, 9, 0.99f},
      {1.5f, 0, 10, 1},   // past the end: the last point, not one beyond the points
      {-2, 0, 0, 0},
      {NAN, -1, 3, 0.3f},  // refused: index and position stay
      {INFINITY, -1, 3, 0.3f},
  };
  for (const auto& c : cases) {
    phrasor p = recorded(11);
    p.close();
    p.play();
    for (int i = 0; i < 3; ++i) p.advance();
    EXPECT_EQ(p.set_position(c.fraction), c.result) << c.fraction;
    EXPECT_EQ(p.index, c.index) << c.fraction;
    EXPECT_FLOAT_EQ(p.position, c.position) << c.fraction;
    p.advance();  // and playback goes on from there, inside the points
    EXPECT_LT(p.index, 11);
  }
  phrasor open = recorded(4);  // not closed: there is nothing to position
  EXPECT_EQ(open.set_position(0.5f), -1);
  EXPECT_EQ(open.index, 0);
}

TEST(phrasor, ClearingEmptiesAndStopsAndANewRecordingStartsEmpty) {
  phrasor p = recorded(6);
  p.close();
  p.play();
  p.advance();
  p.clear();
  EXPECT_EQ(p.state, phrasor::idle);
  EXPECT_TRUE(p.points.empty());
  EXPECT_EQ(p.count, 0);
  EXPECT_EQ(p.last, -1);
  EXPECT_EQ(p.index, 0);
  EXPECT_EQ(p.position, 0);
  EXPECT_EQ(p.step, 0);
  p.play();
  EXPECT_EQ(p.state, phrasor::idle);
  p = recorded(3);
  p.close();
  p.start_recording();
  EXPECT_EQ(p.state, phrasor::recording);
  EXPECT_EQ(p.count, 0);
  EXPECT_EQ(p.last, -1);
}

}  // namespace
