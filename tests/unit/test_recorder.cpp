// The recorder and the WAV file: the hand-over from the render, time counting and the auto-stop,
// the file's header and interleaved samples, saving through a temporary file, and refusals.
#include "base/safe_file.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "sound/recorder.h"
#include "sound_test_support.h"
#include "test_name.h"

using namespace sound_test;

namespace {

struct fake_view : recorder_view {
  std::vector<int> buttons;
  std::string record_text, save_text;
  recorder* rec = nullptr;
  void set_record_buttons(int on) override {
    buttons.push_back(on);
    if (rec) rec->switch_on(on);  // as the Record button's listener does
  }
  void show_record_text(const std::string& t) override {
    record_text = t;
    ++captions;
  }
  int captions = 0;
  void show_save_text(const std::string& t) override { save_text = t; }
};

uint32_t u32(const std::string& s, int at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
uint16_t u16(const std::string& s, int at) {
  uint16_t v;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}

struct Recorder : ::testing::Test {
  captured_console console;
  private_log log{test_name("recorder_")};
  std::string desk = test_name("desk_");
  fake_view view;
  recorder rec;
  std::vector<float> buffer;

  void SetUp() override {
    set_sample_rate(44100);
    std::system(("rm -rf " + desk).c_str());
    setenv("XDG_DESKTOP_DIR", desk.c_str(), 1);
    rec.view = &view;
    view.rec = &rec;
    buffer.resize(2048);
  }
  void TearDown() override { unsetenv("XDG_DESKTOP_DIR"); }
  // feed: n buffers of frames per channel through the render's side and the UI's, the left
  // half holding buffer index + i / frames, the right half its negative.
  void feed(int n, int frames = 1024) {
    buffer.resize(2 * frames);
    for (int b = 0; b < n; ++b) {
      for (int i = 0; i < frames; ++i) {
        buffer[i] = fed + static_cast<float>(i) / frames;
        buffer[frames + i] = -buffer[i];
      }
      ++fed;
      rec.add(buffer.data(), frames, SAMPLE_RATE);
      rec.collect();
    }
  }
  int fed = 0;
  void save_all() {
    ASSERT_TRUE(rec.start_saving());
    for (int i = 0; i < 100000 && rec.save_some(); ++i) {
    }
  }
};

TEST_F(Recorder, HandsBuffersOverOnlyWhileOn) {
  feed(3);
  EXPECT_TRUE(rec.buffers.empty());
  rec.start_recording();
  EXPECT_EQ(view.buttons, std::vector<int>{1});
  feed(3);
  EXPECT_EQ(rec.buffers.size(), 3u);
  EXPECT_EQ(rec.recorded_bytes, 3u * 1024 * 8);
  rec.stop_recording();
  EXPECT_EQ(console.scripts, std::vector<std::string>{"stopped-recording"});
  feed(2);
  rec.start_recording();  // switching on again appends
  feed(1);
  ASSERT_EQ(rec.buffers.size(), 4u);
  EXPECT_EQ(rec.buffers.back()[0], 8);  // the ninth buffer fed
}

TEST_F(Recorder, CountsTimeByTheBufferAndShowsIt) {
  rec.start_recording();
  feed(43);
  EXPECT_EQ(rec.recorded.seconds, 0);
  EXPECT_EQ(view.record_text, "Recorded 00:00");
  feed(1);  // 44 x 1024 / 44100 = 1.0217 s
  EXPECT_EQ(rec.recorded.seconds, 1);
  EXPECT_EQ(view.record_text, "Recorded 00:01");
  time_count t;
  for (int i = 0; i < 3600 * 4; ++i) t.add(0.25);
  EXPECT_EQ(t.minutes, 60);
  EXPECT_EQ(t.seconds, 0);
}

TEST_F(Recorder, StopsByItselfAtTheSetTimeOnce) {
  struct stop_case {
    int minutes, seconds;
    int buffers_kept;  // the buffer that brings the time there is the last one kept
  };
  // 2 s: 87 x 1024 / 44100 = 2.0201; 90 s read as 1:30, not as never
  for (stop_case c : {stop_case{-1, 2, 87}, stop_case{0, 90, 3876}, stop_case{1, 30, 3876}}) {
    recorder r;
    fake_view v;
    r.view = &v;
    v.rec = &r;
    console.scripts.clear();
    r.set_stop_time(c.minutes, c.seconds);
    r.start_recording();
    for (int b = 0; b < c.buffers_kept + 20; ++b) {
      r.add(buffer.data(), 1024, 44100);
      r.collect();
    }
    EXPECT_EQ(static_cast<int>(r.buffers.size()), c.buffers_kept) << c.seconds;
    EXPECT_EQ(v.buttons, (std::vector<int>{1, 0})) << c.seconds;
    EXPECT_EQ(console.scripts, std::vector<std::string>{"stopped-recording"});
    EXPECT_EQ(r.on.load(), 0);
    EXPECT_EQ(r.auto_stop, 0);
    r.start_recording();  // on again: it records on instead of stopping at once
    r.add(buffer.data(), 1024, 44100);
    r.collect();
    EXPECT_EQ(static_cast<int>(r.buffers.size()), c.buffers_kept + 1);
  }
}

TEST_F(Recorder, WritesAFloatWavWithTheRightSizesAndInterleavedFrames) {
  rec.start_recording();
  feed(100);
  save_all();
  EXPECT_EQ(view.save_text, "Overwrite");
  std::string wav = read_file(desk + "/tir.wav");
  ASSERT_EQ(wav.size(), 100u * 1024 * 8 + 44);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(wav, 4), 819236u);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(wav, 16), 16u);
  EXPECT_EQ(u16(wav, 20), 3);
  EXPECT_EQ(u16(wav, 22), 2);
  EXPECT_EQ(u32(wav, 24), 44100u);
  EXPECT_EQ(u32(wav, 28), 352800u);
  EXPECT_EQ(u16(wav, 32), 8);
  EXPECT_EQ(u16(wav, 34), 32);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32(wav, 40), 819200u);
  std::vector<float> s((wav.size() - 44) / 4);
  std::memcpy(s.data(), wav.data() + 44, wav.size() - 44);
  for (int frame : {0, 1, 1023, 1024, 50 * 1024 + 7, 100 * 1024 - 1}) {
    float expect = frame / 1024 + static_cast<float>(frame % 1024) / 1024;
    EXPECT_EQ(s[2 * frame], expect) << frame;
    EXPECT_EQ(s[2 * frame + 1], -expect) << frame;
  }
  EXPECT_EQ(console.texts()[0], "tir.wav");
  EXPECT_EQ(console.texts()[1], desk + "/tir.wav");
}

TEST_F(Recorder, BuffersOfAnotherSizeAreWrittenWithTheirOwnFrames) {
  rec.start_recording();
  feed(2, 1024);
  rec.reserve(256, 44100);  // the stream reopened with smaller buffers
  feed(3, 256);
  save_all();
  std::string wav = read_file(desk + "/tir.wav");
  EXPECT_EQ(u32(wav, 40), (2u * 1024 + 3 * 256) * 8);
  float last;
  std::memcpy(&last, wav.data() + wav.size() - 8, 4);
  EXPECT_EQ(last, 4 + 255.0f / 256);
}

TEST_F(Recorder, SavesThroughATemporaryFileAndShowsProgress) {
  rec.start_recording();
  feed(50);
  mkdir(desk.c_str(), 0755);
  spit(desk + "/tir.wav", "the previous recording");
  ASSERT_TRUE(rec.start_saving());
  EXPECT_FALSE(rec.start_saving());  // pressed twice, one save
  feed(5);                           // buffers during a save are not kept
  rec.clear();                       // nor does a clear take the recording away
  for (int i = 0; i < 20; ++i) rec.save_some();
  EXPECT_EQ(view.save_text, "Saved 00:00 of 00:01");
  EXPECT_EQ(read_file(desk + "/tir.wav"), "the previous recording");
  struct stat st;
  EXPECT_EQ(stat(save_temporary_name(desk + "/tir.wav").c_str(), &st), 0);
  while (rec.save_some()) {
  }
  EXPECT_EQ(rec.buffers.size(), 50u);
  EXPECT_EQ(read_file(desk + "/tir.wav").size(), 50u * 8192 + 44);
  EXPECT_NE(stat(save_temporary_name(desk + "/tir.wav").c_str(), &st), 0);
  rec.clear();
  EXPECT_TRUE(rec.buffers.empty());
  EXPECT_EQ(rec.recorded.total(), 0);
  EXPECT_FALSE(rec.start_saving());  // nothing to save
}

TEST_F(Recorder, ADestroyedRecorderFinishesItsSave) {
  {
    recorder r;
    r.start_recording();
    r.add(buffer.data(), 1024, 44100);
    r.collect();
    ASSERT_TRUE(r.start_saving());
  }
  EXPECT_EQ(read_file(desk + "/tir.wav").size(), 8192u + 44);
  EXPECT_NE(log.text().find("-- destroyed recorder --"), std::string::npos);
}

TEST_F(Recorder, RefusesPathsForANameAndReportsAFolderItCannotMake) {
  for (const char* bad : {"", ".", "..", "../x.wav", "/tmp/x.wav", "a/b.wav"}) {
    EXPECT_FALSE(rec.set_fname(bad)) << bad;
    EXPECT_EQ(rec.file_name, "tir.wav");
  }
  EXPECT_TRUE(rec.set_fname("take two.wav"));
  EXPECT_EQ(rec.file_name, "take two.wav");

  rec.start_recording();
  feed(2);
  setenv("XDG_DESKTOP_DIR", "/proc/no-desktop-here", 1);
  EXPECT_FALSE(rec.start_saving());
  EXPECT_EQ(rec.saving.load(), 0);
  EXPECT_EQ(console.lines.back().second, console_sink::red);
}

TEST_F(Recorder, ARecordingStopsBeforeItOutgrowsTheWavHeader) {
  rec.start_recording();
  feed(1);
  rec.recorded_bytes = max_wav_data_bytes - 8192 + 100;  // as after about 3.4 hours
  feed(1);
  EXPECT_EQ(rec.on.load(), 0);
  EXPECT_EQ(rec.buffers.size(), 1u);
  EXPECT_EQ(console.lines.back().second, console_sink::red);
  EXPECT_EQ(console.scripts, std::vector<std::string>{"stopped-recording"});
  wav_writer w;  // the writer holds the same line
  std::string big = test_name("big_") + ".wav";
  ASSERT_TRUE(w.open(big, 44100, 2));
  w.data_bytes = max_wav_data_bytes - 4;
  float two[2] = {0, 0};
  EXPECT_FALSE(w.write(two, 2));
  EXPECT_FALSE(w.is_open());
  struct stat st;
  EXPECT_NE(stat(save_temporary_name(big).c_str(), &st), 0);
}

// The caption changes once a second: the buttons hear of it then and only then (each time they
// do, a frame is drawn).
TEST_F(Recorder, TheCaptionIsShownOnlyWhenItChanges) {
  rec.start_recording();
  feed(130);  // 3.02 s
  EXPECT_EQ(view.record_text, "Recorded 00:03");
  EXPECT_EQ(view.captions, 4) << "00:00, 00:01, 00:02, 00:03";
}

// A recording lives in memory: it ends at an hour, or earlier when the system runs low, with a
// console line, and stays whole and saveable.
TEST_F(Recorder, ARecordingStopsAtAnHourOrWhenMemoryRunsLow) {
  struct bound_case {
    const char* what;
    int minutes;           // recorded so far
    long long memory;      // what the system has left to give
    bool stops;
  };
  static long long left = 0;
  const bound_case cases[] = {
      {"an hour", 60, -1, true},
      {"a minute short of it", 59, -1, false},
      {"little memory", 1, recorder::min_free_memory - 1, true},
      {"enough memory", 1, recorder::min_free_memory, false},
      {"memory unknown", 1, -1, false},
  };
  for (const bound_case& c : cases) {
    recorder r;
    fake_view v;
    r.view = &v;
    v.rec = &r;
    left = -1;
    r.memory_left = [] { return left; };
    console.lines.clear();
    r.start_recording();
    r.add(buffer.data(), 1024, 44100);
    r.collect();
    r.recorded.minutes = c.minutes;
    left = c.memory;
    for (int b = 0; b < 3; ++b) {
      r.add(buffer.data(), 1024, 44100);
      r.collect();
    }
    EXPECT_EQ(r.on.load(), c.stops ? 0 : 1) << c.what;
    EXPECT_EQ(r.buffers.size(), c.stops ? 1u : 4u) << c.what;
    if (c.stops) {
      ASSERT_FALSE(console.lines.empty()) << c.what;
      EXPECT_EQ(console.lines.back().second, console_sink::red) << c.what;
      EXPECT_NE(console.lines.back().first.find("Recording stopped"), std::string::npos) << c.what;
      EXPECT_TRUE(r.start_saving()) << c.what << ": what was recorded can be saved";
      for (int i = 0; i < 10 && r.save_some(); ++i) {
      }
    }
  }
}

TEST_F(Recorder, AFullQueueDropsBuffersAndSaysSo) {
  rec.start_recording();
  int slots = rec.queue.slots();
  ASSERT_GE(slots, 87);  // two seconds of buffers
  for (int b = 0; b < slots + 5; ++b) rec.add(buffer.data(), 1024, 44100);
  EXPECT_EQ(rec.dropped.load(), 5);
  rec.collect();
  EXPECT_EQ(static_cast<int>(rec.buffers.size()), slots);
  EXPECT_EQ(console.texts().back(), "Recorder lost 5 buffers");
  rec.add(buffer.data(), 4096, 44100);  // larger than a slot: dropped, nothing overrun
  EXPECT_EQ(rec.dropped.load(), 6);
}

}  // namespace
