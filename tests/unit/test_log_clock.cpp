#include "test_files.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "base/clocks.h"
#include "base/log.h"

TEST(Log, NullTextWritesNothingAndKeepsTheStreamUsable) {
  open_log("log_test.txt");
  log_text("first");
  log_text(nullptr);
  log_text(" second") << std::endl;
  EXPECT_TRUE(log_file.good());
  // another reader sees the line before the log is closed: every write is flushed
  EXPECT_EQ(read_file("log_test.txt"), "first second\n");
  close_log();
}

TEST(UiClock, ManualTimeAndMonotonicReadings) {
  ui_clock c;
  double a = c.now(), b = c.now();
  EXPECT_LE(a, b);
  c.set_manual(12.5);
  EXPECT_DOUBLE_EQ(c.now(), 12.5);
}

TEST(AudioClock, TickAddsOneBufferAndKeepsSecondsAcrossRateChanges) {
  audio_clock c;
  c.delta_ticks = 1024;
  c.delta_secs = 1024.0 / 44100;
  c.tick();
  c.tick();
  EXPECT_DOUBLE_EQ(c.ticks.load(), 2048);
  double before = c.seconds();
  c.delta_secs = 64.0 / 48000;  // reopened at another rate and size
  c.tick();
  EXPECT_DOUBLE_EQ(c.seconds(), before + 64.0 / 48000);
}
