// The main loop's input schedule: ticks on a grid of the input interval, late ticks made up for,
// so that over any stretch the count of ticks keeps to the clock (a phrase recorded at the input
// rate plays back at it), and a long hold-up starts a new grid instead of a burst of ticks.
#include <gtest/gtest.h>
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

}  // namespace
