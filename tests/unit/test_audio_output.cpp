// The audio output without a sound server: the prefs file and its bad values, the open that
// finds no device, the ring with its ready marks and the callback body, and the device stepping
// the settings use. The interface is PulseAudio pointed at a socket that does not exist, so these
// tests never reach a real device whatever the machine has.
#include "base/safe_file.h"
#include "test_files.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>
#include "base/clocks.h"
#include "base/log.h"
#include "base/paths.h"
#include "sound/audio_output.h"
#include "sound/play.h"
#include "sound/sample_rate.h"

namespace {

const char* default_prefs =
    "type: audio_prefs\n"
    "current_device -1\n"
    "num_channels 2\n"
    "samples_per_channel 1024\n"
    "sample_rate 44100\n"
    "num_samples_buffers 2\n";

// Each test has a folder of its own, so tests run in parallel never share a file.
class AudioOutput : public ::testing::Test {
 protected:
  std::string dir, prefs, log_path;
  audio_clock* own_clock = nullptr;

  void SetUp() override {
    setenv("PULSE_SERVER", "unix:/nonexistent/tirrel-unit-test", 1);
    dir = std::string("audio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(dir.c_str(), 0755);
    user_data_dir = dir + "/";
    prefs = user_data_dir + "audio_prefs";
    log_path = user_data_dir + "log.txt";
    std::remove(prefs.c_str());
    open_log(log_path.c_str());
    if (!audio_clk) audio_clk = own_clock = new audio_clock;
    audio_clk->secs = 0;
    audio_clk->ticks = 0;
    set_sample_rate(44100);
  }
  void TearDown() override {
    if (own_clock) {
      delete own_clock;
      audio_clk = nullptr;
    }
    close_log();
  }
  std::unique_ptr<audio_output> make() {
    return std::unique_ptr<audio_output>(new audio_output(RtAudio::LINUX_PULSE));
  }
  void write_prefs(const std::string& text) { std::ofstream(prefs, std::ios::binary) << text; }
  std::string log() { return read_file(log_path); }
  // position of line in the log, npos when absent
  size_t find_line(const std::string& line) { return ("\n" + log()).find("\n" + line + "\n"); }
};

TEST_F(AudioOutput, MissingPrefsGivesDefaultsAndARingWithoutADevice) {
  auto a = make();
  EXPECT_NE(find_line("<<< using default for audio settings >>>"), std::string::npos);
  EXPECT_NE(find_line("!!! no audio devices found !!!"), std::string::npos);
  EXPECT_NE(find_line("!!! couldnt open audio stream !!!"), std::string::npos);
  EXPECT_EQ(find_line("+++ opened audio stream +++"), std::string::npos);
  EXPECT_EQ(a->samples_per_channel, 1024u);
  EXPECT_EQ(a->num_samples_buffers, 2);
  EXPECT_EQ(a->num_channels, 2);
  EXPECT_EQ(a->sample_rate, 44100);
  // no stream, yet every later division by the rate and every render has sane values
  EXPECT_EQ(SAMPLE_RATE, 44100);
  EXPECT_FLOAT_EQ(SAMPLE_DURATION, 1.0f / 44100);
  EXPECT_EQ(audio_clk->delta_ticks.load(), 1024);
  EXPECT_DOUBLE_EQ(audio_clk->delta_secs.load(), 1024.0 / 44100);
  ASSERT_NE(a->ring, nullptr);
  EXPECT_EQ(a->samples_per_buffer, 2048);
  EXPECT_EQ(a->buffer_size, 2048 * 4);
  EXPECT_EQ(a->channel_size, 1024 * 4);
  for (float* s : {a->wave, a->am, a->fm, a->gater, a->envelope, a->mix_old, a->mix_alpha,
                   a->work1, a->work2, a->work3, a->work4})
    ASSERT_NE(s, nullptr);
  a->work4[1023] = 1;  // each scratch array holds a whole channel

  EXPECT_EQ(a->stop(), 0);
  EXPECT_EQ(a->stop(), 0);
  a->start();
  EXPECT_NE(find_line("!!! couldnt start the audio stream !!!"), std::string::npos);

  a.reset();
  EXPECT_EQ(read_file(prefs), default_prefs);
  size_t saved = find_line("+++ saved audio prefrences in " + prefs + " +++");
  size_t destroyed = find_line("--- destroyed audio ---");
  ASSERT_NE(saved, std::string::npos);
  ASSERT_NE(destroyed, std::string::npos);
  EXPECT_LT(saved, destroyed);
  EXPECT_EQ(find_line("+++ stopped and closed audio stream +++"), std::string::npos);
  EXPECT_FALSE(std::ifstream(save_temporary_name(prefs)).good());
}

TEST_F(AudioOutput, PrefsRoundTripAndTheAskedRateHoldsWhenNoStreamOpens) {
  const char* text =
      "type: audio_prefs\n"
      "current_device -1\n"
      "num_channels 2\n"
      "samples_per_channel 512\n"
      "sample_rate 48000\n"
      "num_samples_buffers 3\n";
  write_prefs(text);
  auto a = make();
  EXPECT_EQ(a->samples_per_channel, 512u);
  EXPECT_EQ(a->num_samples_buffers, 3);
  EXPECT_EQ(a->sample_rate, 48000);
  EXPECT_EQ(SAMPLE_RATE, 48000);
  EXPECT_EQ(audio_clk->delta_ticks.load(), 512);
  EXPECT_DOUBLE_EQ(audio_clk->delta_secs.load(), 512.0 / 48000);
  EXPECT_EQ(log().find("<<< using default"), std::string::npos);
  EXPECT_EQ(log().find("!!! bad"), std::string::npos);

  // an oscillator made now ramps over the stream's buffer, not a fixed length
  audio_output* saved_out = audio_out;
  audio_out = a.get();
  play osc;
  EXPECT_EQ(osc.num_samples, 512);
  EXPECT_EQ(osc.pitch_ramp.size(), 512u);
  audio_out = saved_out;

  // a failed reopen at other values keeps the ring it had and stays consistent with it
  a->open(-1, 96000, 256);
  EXPECT_EQ(a->samples_per_channel, 512u);
  EXPECT_EQ(SAMPLE_RATE, 96000);
  EXPECT_DOUBLE_EQ(audio_clk->delta_secs.load(), 512.0 / 96000);
  a->open(-1, 48000, 512);
  a.reset();
  EXPECT_EQ(read_file(prefs), text);
}

struct bad_prefs_case {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // log lines expected
  unsigned int frames;
  int rate, buffers;
};

TEST_F(AudioOutput, BadPrefsFallBackPerValueAndNeverOverrunTheRing) {
  const std::string path = prefs;
  const std::string bad_file = "!!! bad audio prefrences file: " + path + ", will use defaults. !!!";
  const std::string defaults = "<<< using default for audio settings >>>";
  auto bad = [&](const char* key, int value) {
    return "!!! bad " + std::string(key) + " in audio prefrences file: " + path + ", will use " +
           std::to_string(value) + " !!!";
  };
  auto prefs_text = [](const char* ch, const char* frames, const char* rate, const char* bufs) {
    return std::string("type: audio_prefs\ncurrent_device 0\nnum_channels ") + ch +
           "\nsamples_per_channel " + frames + "\nsample_rate " + rate + "\nnum_samples_buffers " +
           bufs + "\n";
  };
  std::vector<bad_prefs_case> cases = {
      {"empty", "", {bad_file, defaults}, 1024, 44100, 2},
      {"garbage", std::string("\x7f\x01\xff zz\x00qq", 10), {bad_file, defaults}, 1024, 44100, 2},
      {"other type", "type: scale\ncurrent_device 0\n", {bad_file, defaults}, 1024, 44100, 2},
      {"truncated",
       "type: audio_prefs\ncurrent_device 0\nnum_channels 2\nsamples_per_channel 256\n",
       {bad("sample_rate", 44100), bad("num_samples_buffers", 4)}, 256, 44100, 4},
      {"cut inside a line", "type: audio_prefs\ncurrent_device 0\nnum_channels 2\nsamples_per_ch",
       {bad("samples_per_channel", 1024), bad("sample_rate", 44100), bad("num_samples_buffers", 2)},
       1024, 44100, 2},
      {"three channels", prefs_text("3", "256", "22050", "4"), {bad("num_channels", 2)}, 256, 22050, 4},
      {"zero buffers", prefs_text("2", "256", "22050", "0"), {bad("num_samples_buffers", 4)}, 256, 22050, 4},
      {"huge buffers", prefs_text("2", "256", "22050", "100000"), {bad("num_samples_buffers", 4)}, 256, 22050, 4},
      {"missing ring at 512 frames", prefs_text("2", "512", "44100", "x"), {bad("num_samples_buffers", 3)}, 512, 44100, 3},
      {"missing ring at 64 frames", prefs_text("2", "64", "44100", ""), {bad("num_samples_buffers", 7)}, 64, 44100, 7},
      {"ring under 10 ms", prefs_text("2", "128", "44100", "3"),
       {"!!! a ring of 3 buffers of 128 frames holds 8.70748 ms of audio, less than 10 ms: will use 4 buffers !!!"},
       128, 44100, 4},
      {"zero frames", prefs_text("2", "0", "22050", "4"), {bad("samples_per_channel", 1024)}, 1024, 22050, 4},
      {"huge frames", prefs_text("2", "100000", "22050", "4"), {bad("samples_per_channel", 1024)}, 1024, 22050, 4},
      {"negative frames", prefs_text("2", "-1", "22050", "4"), {bad("samples_per_channel", 1024)}, 1024, 22050, 4},
      {"negative rate", prefs_text("2", "256", "-44100", "4"), {bad("sample_rate", 44100)}, 256, 44100, 4},
      {"zero rate", prefs_text("2", "256", "0", "4"), {bad("sample_rate", 44100)}, 256, 44100, 4},
      {"word for a rate", prefs_text("2", "256", "fast", "4"), {bad("sample_rate", 44100)}, 256, 44100, 4},
      {"trailing junk", prefs_text("2", "256x", "22050", "4"), {bad("samples_per_channel", 1024)}, 1024, 22050, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_log(log_path.c_str());
    write_prefs(c.text);
    {
      auto a = make();
      for (auto& line : c.lines) EXPECT_NE(find_line(line), std::string::npos) << line;
      EXPECT_EQ(a->num_channels, 2);
      EXPECT_EQ(a->samples_per_channel, c.frames);
      EXPECT_EQ(a->sample_rate, c.rate);
      EXPECT_EQ(a->num_samples_buffers, c.buffers);
      EXPECT_EQ(SAMPLE_RATE, c.rate);
      EXPECT_EQ(a->samples_per_buffer, 2 * (int)c.frames);
      // every buffer of the ring can be rendered and played in full
      std::vector<float> out(2 * c.frames);
      for (int i = 0; i < a->num_samples_buffers; ++i) {
        float* b = a->free_buffer();
        ASSERT_NE(b, nullptr);
        std::fill(b, b + a->samples_per_buffer, 0.5f);
        a->mark_ready();
      }
      EXPECT_EQ(a->free_buffer(), nullptr);
      for (int i = 0; i < a->num_samples_buffers; ++i) EXPECT_EQ(a->play_ready(out.data(), c.frames), 1);
    }
    // the file written back holds the values that were used
    std::string back = read_file(prefs);
    EXPECT_NE(back.find("samples_per_channel " + std::to_string(c.frames) + "\n"), std::string::npos);
    EXPECT_NE(back.find("num_channels 2\n"), std::string::npos);
  }
}

TEST_F(AudioOutput, CallbackPlaysEachReadyBufferOnceAndWritesSilenceOnUnderrun) {
  // a slow rate, so two buffers of 64 frames make a ring long enough to be taken
  write_prefs("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 64\n"
              "sample_rate 4000\nnum_samples_buffers 2\n");
  auto a = make();
  const unsigned n = a->samples_per_channel;
  ASSERT_EQ(n, 64u);
  ASSERT_EQ(a->num_samples_buffers, 2);
  std::vector<float> out(2 * n, 7.0f);

  // nothing rendered yet: silence, not what the device buffer held; the clock stands still
  EXPECT_EQ(audio_output::audio_callback(out.data(), nullptr, n, 0, 0, a.get()), 0);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  EXPECT_DOUBLE_EQ(audio_clk->seconds(), 0);

  // two buffers: left ramps up, right ramps down, each tagged by its buffer number
  for (int b = 0; b < 2; ++b) {
    float* p = a->free_buffer();
    ASSERT_EQ(p, a->ring + b * a->samples_per_buffer);
    for (unsigned i = 0; i < n; ++i) {
      p[i] = 100 * b + i;
      p[n + i] = -(100.0f * b + i);
    }
    a->mark_ready();
  }
  EXPECT_EQ(a->free_buffer(), nullptr);  // the ring is full: at most two buffers ahead

  for (int b = 0; b < 2; ++b) {
    std::fill(out.begin(), out.end(), 7.0f);
    audio_output::audio_callback(out.data(), nullptr, n, 0, 0, a.get());
    for (unsigned i = 0; i < n; ++i) {
      ASSERT_EQ(out[i], 100.0f * b + i);
      ASSERT_EQ(out[n + i], -(100.0f * b + i));
    }
    EXPECT_DOUBLE_EQ(audio_clk->seconds(), (b + 1) * 64.0 / 4000);
    EXPECT_DOUBLE_EQ(audio_clk->ticks.load(), (b + 1) * 64.0);
  }
  // both played once: the next call is an underrun again
  std::fill(out.begin(), out.end(), 7.0f);
  EXPECT_EQ(a->play_ready(out.data(), n), 0);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  EXPECT_DOUBLE_EQ(audio_clk->seconds(), 2 * 64.0 / 4000);
  // the write position wrapped to the first buffer, now free again
  EXPECT_EQ(a->free_buffer(), a->ring);
}

// Every gap the listener hears is counted once: a stretch of silence the callback played because
// nothing was ready (however many calls it lasts), a callback too late for the server's queue, by
// itself or with the lateness of the calls before it (the burst that refills the queue belongs
// to the same gap), and every underflow the device reports; the counts are logged at the end.
TEST_F(AudioOutput, EveryGapIsCountedOnceAndLoggedAtTheEnd) {
  write_prefs("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 1024\n"
              "sample_rate 44100\nnum_samples_buffers 2\n");
  auto a = make();
  const unsigned n = a->samples_per_channel;
  a->late_frames = 4410;  // a queue of 0.1 s, as a sound server might hold
  a->frames_handed = 44100;  // a second into the stream: the start is not watched
  std::vector<float> out(2 * n);
  double now = 10;
  auto render = [&] {
    ASSERT_NE(a->free_buffer(), nullptr);
    a->mark_ready();
  };
  struct step {
    const char* what;
    int rendered;                     // buffers made ready before the call
    int underflow;                    // the device says it ran dry
    double after;                     // seconds since the call before
    unsigned gaps, late, underflows;  // the counts after it
  };
  const step steps[] = {
      {"nothing ready", 0, 0, 0.02, 1, 0, 0},
      {"still nothing: the same gap", 0, 0, 0.02, 1, 0, 0},
      {"a buffer played", 1, 0, 0.02, 1, 0, 0},
      {"the device's own underflow while a buffer plays", 1, 1, 0.02, 1, 0, 1},
      {"both at once", 0, 1, 0.02, 2, 0, 2},
      {"a buffer played again", 1, 0, 0.02, 2, 0, 2},
      {"a callback too late", 1, 0, 0.15, 2, 1, 2},
      {"the refill finds the ring empty: the same gap", 0, 0, 0.001, 2, 1, 2},
      {"played again", 1, 0, 0.02, 2, 1, 2},
      {"in time, just", 1, 0, 0.09, 2, 1, 2},
      {"the calls catch up", 1, 0, 0.001, 2, 1, 2},
      {"", 1, 0, 0.001, 2, 1, 2},
      {"", 1, 0, 0.001, 2, 1, 2},
      {"", 1, 0, 0.001, 2, 1, 2},
      {"a little late", 1, 0, 0.06, 2, 1, 2},
      {"a little late again", 1, 0, 0.06, 2, 1, 2},
      {"and again: the lateness added up empties the queue", 1, 0, 0.06, 2, 2, 2},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    for (int i = 0; i < s.rendered; ++i) render();
    now += s.after;
    if (s.underflow) a->device_underflows.fetch_add(1);
    a->play_ready(out.data(), n, now);
    EXPECT_EQ(a->silent_gaps.load(), s.gaps);
    EXPECT_EQ(a->late_callbacks.load(), s.late);
    EXPECT_EQ(a->device_underflows.load(), s.underflows);
    EXPECT_EQ(a->underruns(), s.gaps + s.late + s.underflows);
  }
  // the callback itself reads the device's status (and the clock, from which the floor starts
  // again); an input overflow is no output gap
  a->window_start = -1;
  render();
  audio_output::audio_callback(out.data(), nullptr, n, 0, RTAUDIO_INPUT_OVERFLOW, a.get());
  EXPECT_EQ(a->device_underflows.load(), 2u);
  render();
  audio_output::audio_callback(out.data(), nullptr, n, 0, RTAUDIO_OUTPUT_UNDERFLOW, a.get());
  EXPECT_EQ(a->device_underflows.load(), 3u);
  EXPECT_NE(a->callback_thread.load(), 0) << "the callback's thread is known, for its priority";
  a.reset();
  EXPECT_NE(find_line("*** 7 audio underruns: 2 gaps of silence (92.8798 ms), 2 late callbacks, 3 underflows "
                      "reported by the device ***"),
            std::string::npos)
      << log();
}

// A device buffer shorter or longer than the ring's plays the ring in slices, across its buffers;
// a buffer is freed and the clock ticks only when it has been played through.
TEST_F(AudioOutput, ADeviceBufferOfAnotherSizePlaysTheRingInSlices) {
  write_prefs("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 32\n"
              "sample_rate 1000\nnum_samples_buffers 3\n");
  auto a = make();
  ASSERT_EQ(a->num_samples_buffers, 3);
  for (int b = 0; b < 3; ++b) {
    float* p = a->free_buffer();
    for (int i = 0; i < 32; ++i) {
      p[i] = 100 * b + i;
      p[32 + i] = -(100 * b + i);
    }
    a->mark_ready();
  }
  std::vector<float> small(2 * 16, 7.0f), big(2 * 40, 7.0f);
  EXPECT_EQ(a->play_ready(small.data(), 16), 0) << "half a buffer";
  EXPECT_DOUBLE_EQ(audio_clk->ticks.load(), 0);
  for (int i = 0; i < 16; ++i) {
    ASSERT_EQ(small[i], i);
    ASSERT_EQ(small[16 + i], -i);
  }
  EXPECT_EQ(a->free_buffer(), nullptr);
  EXPECT_EQ(a->play_ready(big.data(), 40), 1) << "the other half and most of the next";
  for (int i = 0; i < 40; ++i) {
    float v = i < 16 ? 16 + i : 100 + (i - 16);
    ASSERT_EQ(big[i], v) << i;
    ASSERT_EQ(big[40 + i], -v) << i;
  }
  EXPECT_EQ(a->free_buffer(), a->ring) << "the first is free again";
  EXPECT_DOUBLE_EQ(audio_clk->ticks.load(), 32);
  EXPECT_EQ(a->play_ready(big.data(), 40), 2) << "the rest of the second and all of the third";
  EXPECT_EQ(big[0], 124);
  EXPECT_EQ(big[8], 200);
  EXPECT_EQ(big[39], 231);
  EXPECT_EQ(a->silent_gaps.load(), 0u);
  EXPECT_EQ(a->play_ready(small.data(), 16), 0);
  EXPECT_EQ(small[0], 0) << "then silence";
  EXPECT_EQ(a->silent_gaps.load(), 1u);
}

// The main thread and the callback thread at once: every rendered buffer reaches the device
// whole, once and in order, and the clock counts exactly the buffers played.
TEST_F(AudioOutput, ProducerAndCallbackThreadsHandOverEveryBufferInOrder) {
  write_prefs("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 64\n"
              "sample_rate 44100\nnum_samples_buffers 3\n");
  auto a = make();
  const unsigned n = a->samples_per_channel;
  const int total = 20000;
  std::atomic<bool> torn{false}, out_of_order{false};
  std::atomic<int> played{0};
  std::thread device([&] {
    std::vector<float> out(2 * n);
    int expect = 0;
    while (expect < total) {
      if (!a->play_ready(out.data(), n)) continue;
      for (unsigned i = 0; i < 2 * n; ++i)
        if (out[i] != (float)expect) torn = true;
      if (out[0] != (float)expect) out_of_order = true;
      ++expect;
      played.store(expect, std::memory_order_relaxed);
    }
  });
  for (int k = 0; k < total;) {
    float* p = a->free_buffer();
    if (!p) continue;
    std::fill(p, p + 2 * n, (float)k);
    a->mark_ready();
    ++k;
  }
  device.join();
  EXPECT_FALSE(torn);
  EXPECT_FALSE(out_of_order);
  EXPECT_EQ(played.load(), total);
  EXPECT_DOUBLE_EQ(audio_clk->ticks.load(), (double)total * n);
}

// Three devices as a sound server lists them: an output, a capture-only monitor, another output.
void add_fake_devices(audio_output& a) {
  a.devices.clear();
  a.device_names.clear();
  const char* names[3] = {"First Output", "Monitor of First Output", "Second Output"};
  unsigned outs[3] = {2, 0, 2};
  std::vector<unsigned> rates[3] = {{44100, 48000}, {44100}, {22050, 44100, 96000}};
  for (int i = 0; i < 3; ++i) {
    RtAudio::DeviceInfo d{};
    d.probed = true;
    d.name = names[i];
    d.outputChannels = outs[i];
    d.sampleRates = rates[i];
    a.devices[i] = d;
    a.device_names.push_back(d.name);
  }
  a.num_devices = 3;
  a.default_device = 0;
}

TEST_F(AudioOutput, NextDeviceWrapsAndSkipsDevicesThatCannotPlay) {
  auto a = make();
  add_fake_devices(*a);
  a->sample_rate = 44100;
  a->current_device = 0;
  a->next_device(1);  // onto the monitor: stays
  EXPECT_EQ(a->current_device, 0);
  a->next_device(-1);  // backwards from 0 wraps to the last
  EXPECT_EQ(a->current_device, 2);
  EXPECT_EQ(a->sample_rate_index, 1);  // 44100 in the second device's list
  a->next_device(1);  // from the last wraps to 0
  EXPECT_EQ(a->current_device, 0);
  EXPECT_EQ(a->sample_rate_index, 0);

  a->current_device = 2;
  a->find_sample_rate(44100);
  EXPECT_EQ(a->next_sample_rate(1), 96000);
  EXPECT_EQ(a->next_sample_rate(1), 22050);   // past the end back to the first
  EXPECT_EQ(a->next_sample_rate(-1), 96000);  // below the first to the last
  EXPECT_EQ(a->sample_rate, 44100);           // stepping changes neither rate nor stream
  a->find_sample_rate(12345);
  EXPECT_EQ(a->sample_rate_index, 0);

  a->current_device = 1;  // a device listing no rates answers the rate in use
  a->devices[1].sampleRates.clear();
  EXPECT_EQ(a->next_sample_rate(1), 44100);
}

TEST_F(AudioOutput, OpenPicksTheDefaultForAnUnusableDeviceAndTheNearestListedRate) {
  auto a = make();
  add_fake_devices(*a);
  a->default_device = 2;
  struct {
    int asked_device, rate, want_device, want_rate;
  } cases[] = {
      {-1, 44100, 2, 44100},  // -1: the default output device
      {7, 96000, 2, 96000},   // beyond the count: the default
      {1, 44100, 2, 44100},   // a monitor cannot play: the default
      {0, 48000, 0, 48000},   // listed rate
      {0, 47000, 0, 48000},   // unlisted: the nearest listed rate
      {-1, 44000, 2, 44100},  // not the first listed, 22050
      {-1, 30000, 2, 22050},
      {-1, 80000, 2, 96000},
      {-1, 70050, 2, 96000},  // as near to either: the higher
      {0, 12345, 0, 44100},
  };
  for (auto& c : cases) {
    a->open(c.asked_device, c.rate, 256);  // the fake device cannot really open
    EXPECT_EQ(a->current_device, c.want_device) << c.asked_device;
    EXPECT_EQ(a->sample_rate, c.want_rate) << c.rate;
    EXPECT_EQ(SAMPLE_RATE, c.want_rate);
  }
  EXPECT_NE(find_line("!!! couldnt open audio stream !!!"), std::string::npos);
  // the device in use is saved by its index; the default one as -1
  a->current_device = 0;
  ASSERT_TRUE(a->save_prefs());
  EXPECT_NE(read_file(prefs).find("current_device 0\n"), std::string::npos);
  EXPECT_NE(read_file(prefs).find("sample_rate 44100\n"), std::string::npos);
  a->current_device = 2;
  ASSERT_TRUE(a->save_prefs());
  EXPECT_NE(read_file(prefs).find("current_device -1\n"), std::string::npos);
  EXPECT_EQ(a->current_device, -1);

  // reopen asks again for the device and rate in use
  a->current_device = 0;
  a->sample_rate = 48000;
  a->reopen();
  EXPECT_EQ(a->current_device, 0);
  EXPECT_EQ(SAMPLE_RATE, 48000);

  // a new probe forgets the devices it no longer finds
  a->probe();
  EXPECT_EQ(a->num_devices, 0);
  EXPECT_TRUE(a->devices.empty());
  EXPECT_TRUE(a->device_names.empty());
  a->next_device(1);  // nothing to step through
  EXPECT_EQ(a->current_device, 0);
}

TEST_F(AudioOutput, UnwritablePrefsAreReportedAndNothingIsWritten) {
  auto a = make();
  a->prefs_file = "no/such/folder/audio_prefs";
  EXPECT_FALSE(a->save_prefs());
  EXPECT_NE(find_line("!!! couldnt write audio preferences file: no/such/folder/audio_prefs !!!"),
            std::string::npos);
  a.reset();  // the destructor's save fails the same way and still destroys
  EXPECT_NE(find_line("--- destroyed audio ---"), std::string::npos);
}

}  // namespace
