// The main loop's schedules. Input ticks on a grid of the input interval, late ticks made up for,
// so that over any stretch the count of ticks keeps to the clock (a phrase recorded at the input
// rate plays back at it), and a long hold-up starts a new grid instead of a burst of ticks.
// Frames on a grid of the frame interval.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "frame/main_loop.h"

namespace {

// ticks: the times at which a loop that passes every `pass` seconds, with the given hold-ups
// (loop time, seconds), runs its input ticks until `end`.
std::vector<double> ticks(double interval, double pass, double end, std::vector<std::pair<double, double>> stalls) {
  std::vector<double> at;
  double due = 0;
  for (double now = 0; now < end; now += pass) {
    for (auto& s : stalls)
      if (now >= s.first && s.second > 0) {
        now += s.second;
        s.second = 0;
      }
    if (now >= due) {
      at.push_back(now);
      due = next_input_time(due, now, interval);
    }
  }
  return at;
}

TEST(MainLoop, InputTicksKeepToTheClockThroughShortHoldUpsAndStartAnewAfterLongOnes) {
  // a loop passing every 0.5 ms at 100 ticks a second: 100 ticks in a second, held up or not
  EXPECT_NEAR(ticks(0.01, 0.0005, 1.0, {}).size(), 100u, 1);
  auto held = ticks(0.01, 0.0005, 1.0, {{0.3, 0.045}, {0.6, 0.02}});
  EXPECT_NEAR(held.size(), 100u, 1) << "a held-up tick's successors follow at once";
  // after a hold-up longer than the catch-up, the ticks it swallowed are not run in a burst
  auto long_stall = ticks(0.01, 0.0005, 1.0, {{0.3, 0.25}});
  EXPECT_NEAR(long_stall.size(), 75u, 1);
  int burst = 0;
  for (size_t i = 1; i < long_stall.size(); ++i) burst += long_stall[i] - long_stall[i - 1] < 0.005;
  EXPECT_EQ(burst, 0);
  // and with no interval (no rate set yet) every pass is a tick
  EXPECT_EQ(next_input_time(5, 7, 0), 7);
}

// Frames keep to a grid of the frame interval whatever each takes: a frame that ends a little past
// the next point is followed at once, one that ends later gives up the points it missed, and
// the phase of the grid never moves, so what moves by the frame moves evenly.
TEST(MainLoop, FramesKeepToTheirGrid) {
  const double i = 1.0 / 60;
  struct frame_case {
    double ends_after;  // how long after it was due the frame ended, in intervals
    double next;        // when the next is due, in intervals after that due time
  };
  const frame_case cases[] = {
      {0.2, 1}, {0.99, 1}, {1.2, 1}, {1.49, 1}, {1.51, 2}, {1.9, 2}, {2.2, 3}, {5.7, 6},
  };
  for (const frame_case& c : cases) {
    const double due = 10 * i;
    EXPECT_NEAR(next_frame_time(due, due + c.ends_after * i, i), due + c.next * i, 1e-9) << c.ends_after;
  }
  // at 60 a second, frames shorter than an interval come at the full rate, and frames shorter
  // than two at least at half of it
  for (double took : {0.5, 0.99, 1.2, 1.7, 1.95}) {
    double due = 0;
    int frames = 0;
    for (double now = 0; now < 1.0; ++frames) {
      now = std::max(now, due) + took * i;
      due = next_frame_time(due, now, i);
    }
    if (took < 1) EXPECT_NEAR(frames, 60, 1) << took;
    else EXPECT_GE(frames, 29) << took;
  }
  EXPECT_EQ(next_frame_time(5, 7, 0), 7) << "no rate set yet: every pass draws";
}

}  // namespace
