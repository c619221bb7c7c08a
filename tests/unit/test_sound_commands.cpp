// set-scope and get-scope through a real interpreter, and the scope colours they set; set-audio's
// refusals and its order of reopening.
#include <algorithm>
#include <cstdlib>
#include "test_files.h"
#include <memory>
#include "control/sound_commands.h"
#include "editors/fft.h"
#include "editors/oscilloscope.h"
#include "sound/audio_output.h"
#include "sound/recorder.h"
#include "sound/sample_rate.h"
#include "stage/audio_reopen.h"
#include "stage/instrument.h"
#include "script_fixture.h"
#include "sound_test_support.h"
#include "test_name.h"

namespace {

// cmd::scope_values is global and keeps what a script stored, so both sides go back to zero before
// each test; otherwise an answer would depend on which tests ran earlier.
struct SoundCommands : script_fixture {
  void SetUp() override {
    script_fixture::SetUp();
    for (auto& side : cmd::scope_values)
      for (float& v : side) v = 0;
  }
};

TEST_F(SoundCommands, ScopeValuesAnswerOnATableOfCases) {
  struct script_case {
    const char* script;
    const char* answer;
  };
  // A script's answer is that of its last command, so a row can refuse a set and then read what
  // was left. A fourth number is dropped, a short list fills the first places, and a list with a
  // bad number stores nothing: after {0.5 nan 1} the first place still reads 0, not 0.5.
  const script_case cases[] = {
      {"get-scope left", "0.000000 0.000000 0.000000"},
      {"get-scope r", "0.000000 0.000000 0.000000"},
      {"set-scope l {1 0.5 0.25}", ""},
      {"set-scope l {1 0.5 0.25}; get-scope left", "1.000000 0.500000 0.250000"},
      {"set-scope right {0.2}; gsco r", "0.200000 0.000000 0.000000"},
      {"ssco l {1 2 3 4}; get-scope l", "1.000000 2.000000 3.000000"},
      {"set-scope up {1 1 1}; get-scope l", "0.000000 0.000000 0.000000"},
      {"get-scope up", "get-scope: up is not a side (left, l, right or r)"},
      {"set-scope up {1 1 1}", "set-scope: up is not a side (left, l, right or r)"},
      {"set-scope l", "set-scope: needs a list of three numbers"},
      {"set-scope l {}; get-scope l", "0.000000 0.000000 0.000000"},
      {"set-scope l {0.5 nan 1}", "set-scope: nan is not a number"},
      {"set-scope l {0.5 nan 1}; get-scope l", "0.000000 0.000000 0.000000"},
      {"get-scope", "get-scope: needs a side (left, l, right or r)"},
  };
  for (const auto& c : cases) {
    // Rows write to the same values, so each starts from zeros. Without this, the row that sets an
    // empty list would read back the 1 2 3 stored by an earlier row.
    for (auto& side : cmd::scope_values)
      for (float& v : side) v = 0;
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
  }
}

TEST_F(SoundCommands, SetScopeColoursTheTraces) {
  sound_test::own_user_dir dir{test_name("scope_")};
  auto s = std::make_unique<oscilloscope>("scope.osc");
  // The global only borrows the oscilloscope that s owns, and it has to be set before eval so that
  // the commands have traces to colour.
  scope = s.get();
  eval("set-scope left {0.1 0.2 0.3}; set-scope right {0.9 0.8}");
  EXPECT_FLOAT_EQ(s->left_color[2], 0.3f);
  EXPECT_FLOAT_EQ(s->right_color[0], 0.9f);
  EXPECT_FLOAT_EQ(s->right_color[2], 0);  // the place not given keeps what the command kept
  // Cleared while s is still alive, so the global never points at a destroyed oscilloscope.
  scope = nullptr;
}

}  // namespace

namespace {

// Owns the recorder and the fft display that the set-var and get-var keys act on, and lends them
// to the commands through two globals for the length of one test.
struct SoundVars : script_fixture {
  std::string name = test_name("sound_vars_");
  std::unique_ptr<sound_test::own_user_dir> dir;
  std::unique_ptr<recorder> rec;
  std::unique_ptr<fft> display;
  void SetUp() override {
    script_fixture::SetUp();
    dir.reset(new sound_test::own_user_dir(name));
    rec.reset(new recorder);
    main_recorder = rec.get();
    display.reset(new fft);
    display->setup();
    fft_display = display.get();
  }
  void TearDown() override {
    // The globals are cleared before their objects are destroyed, and the base fixture is torn
    // down last, the reverse of SetUp.
    main_recorder = nullptr;
    fft_display = nullptr;
    display.reset();
    rec.reset();
    dir.reset();
    script_fixture::TearDown();
  }
};

TEST_F(SoundVars, TheFftAndRecorderKeysAnswerOnATableOfCases) {
  struct script_case {
    const char* script;
    const char* answer;
  };
  const char* bad_fname =
      "recorder.fname: not a file name a save can take (one name of at most 232 bytes, no '/' and no control "
      "character)";
  // One recorder and one display serve every row with no reset between them, so row order matters:
  // the first row needs the display's starting 1, and the second leaves it at 0. A nonzero value
  // such as 7 reads back as 1. The repeat of 229 plus the four characters of .wav makes 233 bytes,
  // one over the limit.
  const script_case cases[] = {
      {"get-var fft", "1"},
      {"set-var fft 0; get-var fft", "0"},
      {"set-var fft 0; set-var fft 7; get-var fft", "1"},
      {"set-var fft maybe", "fft: maybe is not a whole number"},
      {"set-var recorder.fname take.wav", ""},
      // only a name the other name checks take: one plain name, short, no control character,
      // never the name of a save's temporary (the start removes those)
      {"set-var recorder.fname ../take.wav", bad_fname},
      {"set-var recorder.fname", "recorder.fname: needs a file name"},
      {"set-var recorder.fname {}", "recorder.fname: needs a file name"},
      {"set-var recorder.fname \"two\nlines.wav\"", bad_fname},
      {"set-var recorder.fname \"tab\tbed.wav\"", bad_fname},
      {"set-var recorder.fname [string repeat x 100000].wav", bad_fname},
      {"set-var recorder.fname [string repeat x 229].wav", bad_fname},
      {"set-var recorder.fname take.wav.tirrel-save-12", bad_fname},
      {"set-var recorder.stop_secs 90 recorder.stop_mins 1", ""},
      {"set-var recorder.stop_secs -1", "recorder.stop_secs: -1 is not a whole number from 0 to 86400"},
      {"set-var recorder.stop_mins 1e3", "recorder.stop_mins: 1e3 is not a whole number from 0 to 1440"},
      {"get-var recorder.mins recorder.secs", "0 0"},
      {"get-var recorder.fname", "recorder.fname: not found."},
      {"set-var recorder.mins 3", "recorder.mins: not found."},
      {"set-var recorder.save recorder.clear", "recorder.save: nothing recorded"},
      {"set-var recorder.clear", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.script), c.answer) << c.script;
  // These read what the whole table left behind. take.wav was the only name accepted, so every
  // refused name must have left it alone, just as the refused -1 and 1e3 left the stop times at 90
  // and 1.
  EXPECT_EQ(rec->file_name, "take.wav");
  EXPECT_EQ(rec->auto_stop, 1);
  EXPECT_EQ(rec->stop_minutes, 1);
  EXPECT_EQ(rec->stop_seconds, 90);
}

TEST_F(SoundVars, StartAndStopSwitchTheRecorderAndRunStoppedRecording) {
  sound_test::captured_console console;
  eval("set-var recorder.start");
  EXPECT_EQ(rec->on.load(), 1);
  // 2048 floats are 1024 frames of two channels. 44 such buffers hold 45056 frames, just over one
  // second at 44100, which is why recorder.secs answers 1 below; 43 buffers would fall short with
  // 44032.
  std::vector<float> buffer(2048, 0.5f);
  for (int i = 0; i < 44; ++i) rec->add(buffer.data(), 1024, 44100);
  eval("set-var recorder.stop");
  EXPECT_EQ(rec->on.load(), 0);
  EXPECT_EQ(rec->buffers.size(), 44u);  // what was handed over before the stop is kept
  EXPECT_EQ(eval("get-var recorder.secs"), "1");
  EXPECT_EQ(console.scripts, std::vector<std::string>{"stopped-recording"});
  // a save asked for while one runs is refused with an answer
  std::string desk = name + "/desk";
  // Sends the saved file into this test's own directory; it must be set before the save is asked
  // for.
  setenv("XDG_DESKTOP_DIR", desk.c_str(), 1);
  EXPECT_EQ(eval("set-var recorder.save"), "");
  EXPECT_EQ(eval("set-var recorder.save"), "recorder.save: a save is running");
  // The save command only begins the work, and save_some carries it on a part at a time until it
  // returns false. That is why the second request above still finds a save running, and why the
  // file is read only after this loop.
  while (rec->save_some()) {
  }
  unsetenv("XDG_DESKTOP_DIR");
  // Each buffer takes 8192 bytes, 2048 samples of four bytes; the last 44 is the WAV header, not
  // the buffer count.
  EXPECT_EQ(read_file(desk + "/tir.wav").size(), 44u * 8192 + 44);
}

}  // namespace

namespace {

// set-audio over an audio output that finds no device (PulseAudio at a socket that does not
// exist), a render thread and an instrument that write down what they are told, in order.
struct SetAudio : script_fixture {
  // Both fakes append to this one list, so a test can check the order of calls across the thread
  // and the instrument.
  std::vector<std::string> events;
  struct fake_thread : render_thread_switch {
    std::vector<std::string>* events;
    // What running() answers. stop and start leave it as it is, so a test chooses the state by
    // setting it.
    bool on = true;
    void stop() override { events->push_back("render stopped"); }
    void start() override { events->push_back("render started"); }
    bool running() const override { return on; }
  } thread;
  struct fake_instrument : instrument {
    std::vector<std::string>* events;
    void buffer_size_changed(int frames) override { events->push_back("frames " + std::to_string(frames)); }
    // Reads the global rate at the moment of the call, so the event also shows that the new rate
    // was in place before the instrument was told.
    void sample_rate_changed() override { events->push_back("rate " + std::to_string(SAMPLE_RATE)); }
  } ins;
  std::unique_ptr<sound_test::own_user_dir> dir;
  std::unique_ptr<audio_output> out;

  void SetUp() override {
    script_fixture::SetUp();
    // Set before the audio_output is constructed, so that it never sees another server address.
    setenv("PULSE_SERVER", "unix:/nonexistent/tirrel-unit-test", 1);
    dir.reset(new sound_test::own_user_dir(test_name("set_audio_")));
    // The fakes' pointers have no initial value and must be set before a command can reach either
    // fake.
    thread.events = ins.events = &events;
    out.reset(new audio_output(RtAudio::LINUX_PULSE));
    audio_out = out.get();
    render_thread = &thread;
    instruments[2] = &ins;
  }
  void TearDown() override {
    // The globals let go of the fakes and the output before the output is destroyed.
    instruments[2] = nullptr;
    render_thread = nullptr;
    audio_out = nullptr;
    out.reset();
    dir.reset();
    // A test may have changed the global sample rate, as the 48000 below does, so it is put back
    // for the tests that follow.
    set_sample_rate(44100);
    script_fixture::TearDown();
  }
};

// The row with spc 512 and sr 10 puts a good value before a bad one: every value has to be checked
// before the first is applied, or the events would not be empty.
TEST_F(SetAudio, NoSubKeyOrARefusedValueReopensNothing) {
  const struct {
    const char* script;
    const char* answer;
  } cases[] = {
      {"set-audio", "set-audio: needs one of device (d), sample_rate (sr) and samples_per_channel (spc), with a whole number"},
      {"set-audio spcx 512", "set-audio: spcx is not one of device (d), sample_rate (sr) and samples_per_channel (spc), with a whole number"},
      {"set-audio spc 5", "set-audio: samples_per_channel 5 is not from 16 to 8192"},
      {"set-audio spc 512 sr 10", "set-audio: sample_rate 10 is not from 1000 to 768000"},
      {"set-audio sr 44100.5", "set-audio: 44100.5 is not a number"},
      {"set-audio d nan", "set-audio: nan is not a number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    EXPECT_TRUE(events.empty()) << c.script;
  }
  for (const std::string& line : log_lines()) EXPECT_NE(line, "+++ stopped and closed audio stream +++");
}

// A stream that cannot open is answered; the render thread stops before the reopening and
// starts after every instrument took the frames in use (the ring kept its size) and the rate.
TEST_F(SetAudio, AFailedOpenIsAnsweredAndEveryInstrumentFollowsTheRingInUse) {
  EXPECT_EQ(eval("set-audio spc 256 sr 48000"), "set-audio: couldnt open the audio stream (the log says why)");
  // 256 frames were asked for, but the instrument is told 1024, the size still in use after the
  // failed open. The rate of 48000 is taken all the same.
  EXPECT_EQ(events, (std::vector<std::string>{"render stopped", "frames 1024", "rate 48000", "render started"}));
  EXPECT_EQ(out->samples_per_channel, 1024u);
  std::vector<std::string> lines = log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "!!! couldnt open audio stream !!!"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "!!! couldnt start the audio stream !!!"), lines.end());
  // before the main loop nothing is started
  events.clear();
  // With running() false the command must neither stop nor start the thread, yet the instrument is
  // still told. The next command names only a device, so the rate stays at the earlier 48000.
  thread.on = false;
  eval("sa d 3");
  EXPECT_EQ(events, (std::vector<std::string>{"frames 1024", "rate 48000"}));
}

}  // namespace
