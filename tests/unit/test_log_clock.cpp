#include "test_files.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>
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

// The UI clock counts real time from its start (a loaded machine only adds to a sleep, so only
// the lower bound is tight), answers the hand-set time while one is set, and starts again after.
TEST(UiClock, CountsRealTimeFromItsStartAndManualTimeWhileSet) {
  ui_clock c;
  double a = c.now();
  EXPECT_GE(a, 0);
  EXPECT_LT(a, 5) << "the first reading is the time since construction";
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  double b = c.now();
  EXPECT_GE(b - a, 0.029) << "30 ms of sleep are 30 ms on the clock";
  EXPECT_LT(b - a, 30);
  EXPECT_NEAR(c.secs, c.elapsed.count() / 1e6, 1e-6);
  EXPECT_GE(c.now(), b) << "never back";
  c.set_manual(12.5);
  EXPECT_DOUBLE_EQ(c.now(), 12.5);
  c.clear_manual();
  EXPECT_LT(c.now(), 5) << "real time again, counted from the new start";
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

TEST(Log, WhatALibraryPrintsOnTheStandardErrorGoesIntoTheLog) {
  const char* path = "stderr_into_log.txt";
  open_log(path);
  {
    stderr_into_log caught("MIDI library");
    std::fprintf(stderr, "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed\n");
    std::cerr << "Cannot connect to server socket err = No such file or directory" << std::endl;
    std::cerr << "\n";  // empty lines are not logged
    std::fprintf(stderr, "no line end");
  }
  std::fprintf(stderr, "%s", "");  // the standard error is the terminal's again
  close_log();
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "!!! MIDI library: ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed !!!\n"
            "!!! MIDI library: Cannot connect to server socket err = No such file or directory !!!\n"
            "!!! MIDI library: no line end !!!\n");
  std::remove(path);
}
