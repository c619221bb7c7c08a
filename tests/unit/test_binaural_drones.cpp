// The binaural drones: each tone in its own ear, the one fade every volume change follows, the
// operations of the sounder command and the menu, the quit's fade-out, the file, and sounder and
// the sounding_board keys through a real interpreter.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "instruments/sounding_board.h"
#include "scratch_folder.h"
#include "script_fixture.h"
#include "sound/sample_rate.h"
#include "sound/wave_table.h"
#include "stage/run_requests.h"
#include "test_name.h"
#include "widgets/viewport.h"

namespace {

// Samples in one rendered buffer. The fade arithmetic in the tests rests on it: a fade of 0.1 s is
// 4410 samples at 44100 Hz, so it ends within the fifth buffer.
constexpr int frames = 1024;
constexpr float two_pi = 6.28318531f;

// |DFT| of the samples at one frequency (Goertzel), as a share of the amplitude of a sine of
// that frequency over the same samples: 1 for a full-scale sine, 0 for none.
double amplitude_at(const std::vector<float>& x, double hz, int rate = 44100) {
  // w is the angle the probed frequency turns through per sample, and c is the one coefficient the
  // recurrence below needs. The result is exact when x holds whole periods of the tones in it;
  // otherwise a neighbouring tone leaks in. An empty x would divide zero by zero.
  const double w = 2 * M_PI * hz / rate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The sum under the root is the squared magnitude of the DFT. Rounding can push it slightly
  // below 0 for a tone that is absent, and the root would then be NaN, hence the max. A sine of
  // amplitude A over N samples has magnitude A * N / 2, so the factor 2 / N gives A back.
  return 2 * std::sqrt(std::max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0)) / x.size();
}

// A window of its own for the editor a binaural drones instrument builds.
struct own_viewport {
  viewport v;
  // Member initialisers run before the constructor's body, so this catches the global pointer
  // before the body redirects it to v.
  viewport* saved = view;
  own_viewport() {
    v.set_size(800, 600);
    view = &v;
  }
  ~own_viewport() { view = saved; }
};

// What the fixtures stand on: the x-handlers, a window, a folder of the test's own, a console
// that keeps its lines, and the instrument.
struct binaural_parts {
  sound_test::shared_handlers handlers;
  own_viewport window;
  std::unique_ptr<scratch_folder> folder;
  sound_test::captured_console console;
  std::unique_ptr<sounding_board> b;

  // Comes before make(): the instrument reads its files from the folder and its steps depend on
  // the sample rate. The quit state is global, so it is set here whatever the test before left in
  // it.
  void open(const std::string& prefix) {
    set_sample_rate(44100);
    quit_state = RUNNING;
    folder.reset(new scratch_folder(prefix));
  }
  // make: a new instrument in place of the one there
  void make() {
    // The global pointer is cleared first so that it does not point at an instrument being
    // destroyed. The separate reset() matters too: reset(new ...) alone would build the new
    // instrument while the old one still exists.
    binaural_drones_instrument = nullptr;
    b.reset();
    b.reset(new sounding_board);
    binaural_drones_instrument = b.get();
  }
  // Takes things down in the reverse order of their making: the global pointer, the instrument,
  // then the folder its files live in. The quit state goes back to RUNNING because the quit test
  // leaves it at QUITTING.
  void close() {
    binaural_drones_instrument = nullptr;
    b.reset();
    folder.reset();
    quit_state = RUNNING;
  }
};

// A binaural drones instrument over the shipped waveform and fade, in a folder of its own.
class Binaural : public ::testing::Test, protected binaural_parts {
 protected:
  // Backing store for the eleven pointers in scratch. The vectors must not be resized after SetUp
  // has taken their data(), or those pointers would dangle.
  std::vector<float> arrays[11];
  render_scratch scratch{};
  std::vector<float> left = std::vector<float>(frames), right = std::vector<float>(frames);

  void SetUp() override {
    open("binaural_");
    // The files have to be in place before make(), since the instrument reads its fade curve while
    // it is being built.
    copy_factory({"swav.crv", "fader.crv", "swav.ed", "binaural-drones.hlp"});
    for (auto& a : arrays) a.assign(frames, 0);
    scratch = {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
               arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data(),
               arrays[8].data(), arrays[9].data(), arrays[10].data()};
    make();
  }
  void TearDown() override { close(); }
  void copy_factory(std::initializer_list<const char*> names) {
    for (const char* f : names)
      std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/" + f + " " + folder->dir + "/").c_str());
  }
  // one buffer, and the main thread's step after it
  void render(int quitting = 0) {
    // Both ears start from zero, so whatever a test finds in them afterwards comes from this
    // buffer and not from the one before.
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    b->render(left.data(), right.data(), frames, scratch);
    b->buffer_step(frames, quitting);
  }
  void settle() {
    // The limit of 1000 buffers, about 23 s of sound, keeps a fade that does not end from hanging
    // the test. The loop then returns with fading still set, which is why several tests check it
    // afterwards.
    for (int i = 0; i < 1000 && b->fading; ++i) render();
  }
  // samples of both ears over the next buffers
  void capture(int samples, std::vector<float>& l, std::vector<float>& r) {
    l.clear();
    r.clear();
    // Renders whole buffers and cuts the surplus off below, so the instrument may run on past what
    // the caller gets: 44100 samples take 44 buffers, or 45056 samples, and 64 samples take a full
    // buffer of 1024.
    while ((int)l.size() < samples) {
      render();
      l.insert(l.end(), left.begin(), left.end());
      r.insert(r.end(), right.begin(), right.end());
    }
    l.resize(samples);
    r.resize(samples);
  }
  float peak(const std::vector<float>& v) const {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
  }
  // Counts the after-fade scripts handed to the console since its list was last cleared, so a test
  // that wants only its own must clear console.scripts first.
  int after_fades() const {
    int n = 0;
    for (auto& s : console.scripts) n += s == "after-fade";
    return n;
  }
};

TEST_F(Binaural, APairPutsEachToneInItsOwnEarOnly) {
  b->set_fade_time(0.1f);
  // The arguments are name, pitch in Hz, left volume, right volume and side.
  b->create_drone("200", 200, 0.5f, 0, binaural_left);
  b->create_drone("204", 204, 0, 0.5f, binaural_right);
  settle();
  std::vector<float> l, r;
  // With 200 and 204 whole periods in the window the two tones are orthogonal, so the probe for
  // one reads practically nothing of the other. That is what allows the tight bound of a
  // thousandth below.
  capture(44100, l, r);  // one second: whole periods of both tones
  EXPECT_NEAR(amplitude_at(l, 200), 0.5, 0.01);
  EXPECT_NEAR(amplitude_at(r, 204), 0.5, 0.01);
  EXPECT_LT(amplitude_at(l, 204), 0.5 * 1e-3) << "the right tone is not in the left ear";
  EXPECT_LT(amplitude_at(r, 200), 0.5 * 1e-3) << "the left tone is not in the right ear";
}

TEST_F(Binaural, ADroneFadesInFromSilenceAlongTheFadeCurveInOneEar) {
  b->set_fade_time(0.1f);  // 4410 samples: four buffers and a bit
  b->create_drone("440", 440, 0.5f, 0, binaural_left);
  EXPECT_EQ(b->fading, 1);
  render();
  EXPECT_LT(std::fabs(left[0]) + std::fabs(left[1]) + std::fabs(left[2]), 1e-4) << "from silence";
  // One buffer has been rendered before the loop, so on pass k the fade stands at k * 1024 / 4410.
  // For k = 1 that is p = 0.232, and the curve gives 0.137. The render at the end of the pass sets
  // up the next k.
  for (int k = 1; k <= 3; ++k) {
    const float p = k * frames / 4410.0f;
    EXPECT_NEAR(b->fade_now, p * p * (3 - 2 * p), 2e-3) << "the shipped fade is 3t^2 - 2t^3";
    EXPECT_EQ(peak(right), 0.0f) << "never in the right ear";
    render();
  }
  settle();
  EXPECT_EQ(b->fading, 0);
  EXPECT_EQ(b->drones[0].ramping, 0);
  render();
  // The peak is taken from samples, not from the true crest. At 440 Hz a period is about 100
  // samples, so some sample falls within half a step of the crest and reads at least 0.4997.
  EXPECT_NEAR(peak(left), 0.5f, 2e-3);
  EXPECT_EQ(peak(right), 0.0f);
}

TEST_F(Binaural, DronesMadeWithinOneFadeFadeInTogetherWithOneAfterFade) {
  b->set_fade_time(0.2f);
  b->create_drone("300", 300, 0.3f, 0, binaural_left);
  render();
  render();
  render();
  // heard(ear, fade) is the volume at a given point of the fade, with ear 0 for left and 1 for
  // right. Three buffers are 3072 of 8820 samples, p = 0.348, where the curve stands at 0.279, so
  // about 0.084 of the 0.3 is heard.
  const float heard = b->drones[0].heard(0, b->fade_now);
  // Guards the comparison that follows: if the drone were still silent here, a jump back to 0
  // would go unnoticed.
  ASSERT_GT(heard, 0.01f);
  b->create_drone("303", 303, 0, 0.3f, binaural_right);
  // the fade starts again, and the first drone goes on from where it was instead of jumping back
  EXPECT_NEAR(b->drones[0].heard(0, b->fade_now), heard, 1e-6);
  render();
  b->create_drone("600", 600, 0.2f, 0.2f, binaural_left);
  EXPECT_EQ(after_fades(), 0);
  settle();
  // Three drones restarted the same fade, yet only its one completion sends the script.
  EXPECT_EQ(after_fades(), 1);
  for (auto& d : b->drones) {
    EXPECT_EQ(d.ramping, 0) << d.name;
    // At fade position 0 a drone is heard at the start of its ramp. That this equals the target
    // shows the finished fade has moved the start up to it, so the next fade begins from the right
    // volume.
    EXPECT_FLOAT_EQ(d.heard(0, 0), d.left) << d.name;
    EXPECT_FLOAT_EQ(d.heard(1, 0), d.right) << d.name;
  }
}

TEST_F(Binaural, AVolumeEditMakesALeftOrRightDroneWithAFade) {
  b->set_fade_time(0.05f);
  b->create_drone("250", 250, 0.3f, 0.3f, binaural_left);
  settle();
  struct {
    const char* what;
    float value;
    float left, right;
    int side;
  } cases[] = {{"l", 0.8f, 0.8f, 0, binaural_left}, {"r", 0.4f, 0, 0.4f, binaural_right}};
  // The cases build on each other. The first edit turns 0.3 in both ears into 0.8 left and 0
  // right; the second starts from there and ends at 0 left and 0.4 right. Setting one ear silences
  // the other and moves the side with it.
  for (auto& c : cases) {
    // The old targets have to be read before the edit overwrites them; they are where the new ramp
    // must start.
    const float was_left = b->drones[0].left, was_right = b->drones[0].right;
    ASSERT_TRUE(b->edit_drone(0, c.what, c.value));
    EXPECT_EQ(b->fading, 1) << c.what;
    EXPECT_FLOAT_EQ(b->drones[0].heard(0, 0), was_left) << "the ramp starts where it was";
    EXPECT_FLOAT_EQ(b->drones[0].heard(1, 0), was_right);
    settle();
    EXPECT_FLOAT_EQ(b->drones[0].left, c.left) << c.what;
    EXPECT_FLOAT_EQ(b->drones[0].right, c.right) << c.what;
    EXPECT_EQ(b->drones[0].side, c.side) << c.what;
  }
  // a new pitch at once, no fade; other words and other ids change nothing
  ASSERT_TRUE(b->edit_drone(0, "hz", 500));
  EXPECT_EQ(b->fading, 0);
  EXPECT_FLOAT_EQ(b->drones[0].step, 500.0f / 44100);
  // The result tells whether the id exists, not whether anything changed: an unknown word on a
  // valid id still returns true.
  EXPECT_TRUE(b->edit_drone(0, "volume", 1));
  EXPECT_FALSE(b->edit_drone(1, "l", 1));
  EXPECT_FALSE(b->edit_drone(-1, "l", 1));
  EXPECT_FALSE(b->delete_drone(1));
  EXPECT_EQ(b->fading, 0);
}

TEST_F(Binaural, TheSmallOperationsOfTheTab) {
  b->maximise_volumes(1);  // no drones: nothing
  for (float hz : {100.0f, 200.0f, 300.0f, 400.0f}) b->create_drone("x", hz, 0.1f, 0, binaural_left);
  // The total is shared out over the drones and put in both ears: 1 / 4 = 0.25 here. left and
  // right hold the targets, so they can be checked without waiting for the fade.
  b->maximise_volumes(1);
  for (auto& d : b->drones) {
    EXPECT_FLOAT_EQ(d.left, 0.25f);
    EXPECT_FLOAT_EQ(d.right, 0.25f);
  }
  // 40 / 4 would be 10 per drone, which is held to 1.
  b->maximise_volumes(40);
  EXPECT_FLOAT_EQ(b->drones[0].left, 1) << "never past full scale";

  b->set_fade_time(0);
  EXPECT_FLOAT_EQ(b->fadet, 0.001f);
  b->start_fade();
  // fade_step is the share of the fade covered per sample: 0.001 s at 44100 Hz is 44.1 samples,
  // well inside one buffer of 1024.
  EXPECT_FLOAT_EQ(b->fade_step, 1 / 44.1f);
  render();
  EXPECT_EQ(b->fading, 0) << "a fade of 0.001 s ends within one buffer";
  b->set_fade_time(-3);
  EXPECT_FLOAT_EQ(b->fadet, 0.001f);
  b->set_fade_time(1e9f);
  EXPECT_FLOAT_EQ(b->fadet, sounding_board::max_fade_time);

  struct {
    // A start value and a direction, then the values expected of the two settings. Justification
    // runs over 0 to 2 and key note over 0 and 1, both wrapping at the ends.
    int from, dir, justification, keynote;
  } wraps[] = {{0, -1, 2, 1}, {2, 1, 0, 0}, {1, 1, 2, 0}, {1, -1, 0, 0}};
  for (auto& w : wraps) {
    b->justification = b->keynote = w.from;
    EXPECT_EQ(b->change_justification(w.dir), w.justification) << w.from << " " << w.dir;
    // Key note has no value 2, so that case starts from 1 instead, and a step up from there wraps
    // to 0.
    b->keynote = std::min(w.from, 1);
    EXPECT_EQ(b->change_key_note(w.dir), w.keynote) << w.from << " " << w.dir;
  }
}

TEST_F(Binaural, SyncRestartsEveryToneAtPhaseZero) {
  b->set_fade_time(0.01f);
  b->create_drone("300", 300, 0.5f, 0, binaural_left);
  b->create_drone("301", 301, 0, 0.5f, binaural_right);
  settle();
  render();
  // Without this the test could pass on tones that happened to stand at phase 0 already, with
  // sync_all doing nothing.
  ASSERT_GT(std::fabs(left[0]) + std::fabs(right[0]), 1e-3) << "somewhere in their periods";
  b->sync_all();
  render();
  for (auto* ear : {&left, &right}) {
    EXPECT_NEAR((*ear)[0], 0, 1e-4) << "phase 0 of a sine";
    // One sample after phase 0 the 300 Hz tone stands at 0.5 * sin(0.0427) = 0.0214. The 301 Hz
    // tone is slightly higher, so the same bound serves both ears.
    EXPECT_GT((*ear)[1], 0.5f * std::sin(two_pi * 300 / 44100) * 0.95f) << "then rising";
  }
}

TEST_F(Binaural, ARateChangeRetunesTheDrones) {
  b->create_drone("440", 440, 0.5f, 0, binaural_left);
  set_sample_rate(48000);
  // Nothing tells the instrument about the new rate; it has to notice by itself in the course of a
  // buffer. The step is in periods per sample, so an unchanged one would sound 440 Hz as about 479
  // Hz.
  render();
  EXPECT_FLOAT_EQ(b->drones[0].step, 440.0f / 48000);
  EXPECT_FLOAT_EQ(b->fade_step, 1 / (b->fadet * 48000));
  set_sample_rate(44100);
}

TEST_F(Binaural, AWaveformWithNothingToReadIsSilence) {
  b->create_drone("440", 440, 0.5f, 0.5f, binaural_left);
  b->waveform.clear();
  // The argument is the shape to crossfade from. Passing the cleared waveform makes both sides of
  // the crossfade empty, so there must be silence from the first buffer on.
  b->update_waveform(b->waveform);
  for (int i = 0; i < 3; ++i) {
    render();
    EXPECT_EQ(peak(left) + peak(right), 0.0f);
  }
}

TEST_F(Binaural, AnEditedWaveformCrossfadesFromItsOldShape) {
  b->set_fade_time(0.01f);
  // 441 Hz makes a period of exactly 100 samples, and full volume lets the samples be compared
  // with a plain sine.
  b->create_drone("441", 441, 1, 0, binaural_left);
  settle();
  multi_curve old = b->waveform;
  old.scale(1, -1);  // the sine upside down
  // A global, shortened to 4410 samples ahead of the update that starts the crossfade, and put
  // back to 5 at the end so that later tests do not inherit it.
  curve_mixing_time = 0.1f;
  b->update_waveform(old);
  std::vector<float> l, r;
  b->sync_all();
  // Only the first 64 samples are compared, because the old shape is already giving way. A linear
  // crossfade would be 64 / 4410 = 0.0145 along by then, and with the shapes up to 2 apart that
  // moves a sample by 0.029, just inside the tolerance of 0.03.
  capture(64, l, r);
  // the tone at its own phase: at first the old shape (the sine upside down), by the end the new
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(l[i], -std::sin(two_pi * 441 * i / 44100), 0.03) << i;
  for (int i = 0; i < 10; ++i) render();
  // render returns 0 once no waveform crossfade is running. Eleven buffers, 11264 samples, are
  // well past the 4410 it takes.
  EXPECT_EQ(b->render(left.data(), right.data(), frames, scratch), 0) << "the crossfade has ended";
  b->sync_all();
  capture(64, l, r);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(l[i], std::sin(two_pi * 441 * i / 44100), 0.01) << i;
  curve_mixing_time = 5;
}

TEST_F(Binaural, TheQuitFadesEveryDroneOutAndWaitsForIt) {
  b->set_fade_time(0.05f);
  b->create_drone("200", 200, 0.5f, 0, binaural_left);
  b->create_drone("204", 204, 0, 0.5f, binaural_right);
  settle();
  // Fading the two drones in has already sent an after-fade. Clearing it here makes the count
  // further down cover the quit's fade alone.
  console.scripts.clear();
  std::string line;
  b->quit_status(line);
  EXPECT_EQ(line, " | Fading Binaurals: 100%");
  // Before this call no fade is running and the status reads 100%; the call starts a new fade
  // towards silence, so it drops to 0%.
  b->fade_out();
  quit_state = QUITTING;
  EXPECT_EQ(b->sounding(), 1);
  line.clear();
  b->quit_status(line);
  EXPECT_EQ(line, " | Fading Binaurals: 0%");
  render(1);
  line.clear();
  b->quit_status(line);
  EXPECT_EQ(line, " | Fading Binaurals: 46%") << "1024 of 2205 samples";
  EXPECT_FALSE(b->create_drone("300", 300, 0.5f, 0, binaural_left)) << "nothing new while quitting";
  render(1);
  // The third quitting buffer takes the fade to 3072 samples, past its 2205, and the silent drones
  // are then removed.
  render(1);
  EXPECT_EQ(b->num_drones(), 0);
  EXPECT_EQ(b->sounding(), 0);
  line.clear();
  b->quit_status(line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(after_fades(), 0) << "no script step can hold the quit";
  render(1);
  EXPECT_EQ(peak(left) + peak(right), 0.0f);
}

TEST_F(Binaural, WithoutSoundTheFadeGoesOnInTheUiClocksTime) {
  sound_test::manual_clock clock{10};
  b->bg();
  b->create_drone("200", 200, 0.5f, 0, binaural_left);  // the default fade: 1 s
  b->fade_out();
  double t = 10;
  // bg() is stepped by 10 ms of clock time with no render in between. The limit of 400 steps, 4 s,
  // ends the loop if the fade does not, twice the time expected.
  for (int i = 0; i < 400 && b->fading; ++i) {
    clock.at(t += 0.01);
    b->bg();
  }
  EXPECT_EQ(b->fading, 0) << "no buffer is rendered, yet the fade ends";
  EXPECT_NEAR(t, 12, 0.05) << "a second of waiting for sound, then the second of the fade";
  EXPECT_EQ(b->num_drones(), 0);
}

TEST_F(Binaural, TheFileHoldsTheDronesAndBringsThemBack) {
  b->create_drone("200", 200, 0.5f, 0, binaural_left);
  b->create_drone("204", 204, 0, 0.5f, binaural_right);
  // The name and the pitch are kept apart in the file: the name is written back as given, while
  // the pitch appears as 261.626.
  b->create_drone("261.626007", 261.626f, 0.125f, 0.25f, binaural_right);
  b->save();
  // After the count comes a row per drone: name, pitch, left volume, right volume and side, with 1
  // for left and 2 for right.
  EXPECT_EQ(folder->read("binaural_drones"),
            "num_binaural_drones 3\n200 200 0.5 0 1\n204 204 0 0.5 2\n261.626007 261.626 0.125 0.25 2\n");
  EXPECT_NE(folder->log_text().find("+++ saved all binaurals +++"), std::string::npos);

  make();
  b->load();
  ASSERT_EQ(b->num_drones(), 3);
  EXPECT_NE(folder->log_text().find("+++ loaded 3 binaurals +++"), std::string::npos);
  EXPECT_EQ(b->drones[2].name, "261.626007");
  EXPECT_FLOAT_EQ(b->drones[2].right, 0.25f);
  EXPECT_EQ(b->drones[2].side, binaural_right);
  EXPECT_EQ(b->fading, 1) << "they fade in from silence";
  EXPECT_EQ(b->drones[0].heard(0, 0), 0);

  // drones fading out to go are not kept
  b->delete_all(1);
  // Nothing has been rendered since delete_all, so the drones are still there, fading, when the
  // file is written with a count of 0.
  b->save();
  EXPECT_EQ(folder->read("binaural_drones"), "num_binaural_drones 0\n");
}

TEST_F(Binaural, ADamagedFileIsRefusedKeptAsideAndNeverWrittenOver) {
  // In order: a count far beyond the rows, a volume that is no number, a last row cut short, a
  // side outside 1 and 2, an infinite pitch, text after the counted rows, a wrong first word, a
  // negative count and a volume above full scale.
  const char* cases[] = {
      "num_binaural_drones 1000000000\n200 200 0.5 0 1\n",
      "num_binaural_drones 1\n200 200 nan 0 1\n",
      "num_binaural_drones 2\n200 200 0.5 0 1\n204 204 0\n",
      "num_binaural_drones 1\n200 200 0.5 0 3\n",
      "num_binaural_drones 1\n200 inf 0.5 0 1\n",
      "num_binaural_drones 1\n200 200 0.5 0 1\nleft over\n",
      "drones 1\n200 200 0.5 0 1\n",
      "num_binaural_drones -1\n",
      "num_binaural_drones 1\n200 200 7 0 1\n",
  };
  for (const char* text : cases) {
    make();
    // Removes the copy set aside for the case before, so the file read below can only come from
    // this load.
    std::remove((folder->dir + "/binaural_drones.bad").c_str());
    folder->write("binaural_drones", text);
    b->load();
    // A refusal is for the whole file: the third case has a good first row, and that is not kept
    // either.
    EXPECT_EQ(b->num_drones(), 0) << text;
    EXPECT_EQ(b->fading, 0) << text;
    EXPECT_EQ(folder->read("binaural_drones.bad"), text) << "kept aside";
    EXPECT_NE(folder->log_text().find("refused"), std::string::npos) << text;
    b->create_drone("300", 300, 0.5f, 0, binaural_left);
    b->save();
    EXPECT_EQ(folder->read("binaural_drones.bad"), text) << "the quit writes beside it";
  }
}

TEST_F(Binaural, AnEmptyOrMissingFileLoadsNothingAndSaysNothing) {
  for (const char* text : std::initializer_list<const char*>{"", " \n", nullptr}) {
    make();
    std::remove((folder->dir + "/binaural_drones").c_str());
    if (text) folder->write("binaural_drones", text);
    // The log grows over the whole test, so only the text added by this load is searched.
    const size_t before = folder->log_text().size();
    b->load();
    EXPECT_EQ(b->num_drones(), 0);
    EXPECT_EQ(b->fading, 0);
    EXPECT_EQ(folder->log_text().substr(before).find("binaural"), std::string::npos);
  }
}

TEST_F(Binaural, AFailedSaveIsLoggedAsAFailure) {
  b->create_drone("200", 200, 0.5f, 0, binaural_left);
  // The trailing slash is part of the value: file names are appended to user_data_dir directly, as
  // the path in the expected message shows.
  user_data_dir = folder->dir + "/no-such-folder/";
  b->save();
  user_data_dir = folder->dir + "/";
  EXPECT_EQ(folder->log_text().find("+++ saved all binaurals +++"), std::string::npos);
  EXPECT_NE(folder->log_text().find("!!! couldnt save binaurals in " + folder->dir + "/no-such-folder/binaural_drones"),
            std::string::npos);
}

TEST_F(Binaural, AFadeCurveThatDoesNotRunFromZeroToOneIsReplaced) {
  // The first curve ends at 0.5 instead of 1. The second has its ends at 0 and 1, but a tangent at
  // y = 4 lifts it far above 1 in between, so checking the ends alone would let it through.
  for (const char* curve : {"name f\nnum_vertices 2\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
                            "vertex_1 1 0.5\nleft_tangent_1 1 0.5\nright_tangent_1 1 0.5\n",
                            "name f\nnum_vertices 2\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0.5 4\n"
                            "vertex_1 1 1\nleft_tangent_1 1 1\nright_tangent_1 1 1\n"}) {
    // Written before make(), because the curve is read and judged while the instrument is built.
    folder->write("fader.crv", curve);
    make();
    EXPECT_NE(folder->log_text().find("!!! fader.crv does not run from 0 to 1"), std::string::npos);
    b->set_fade_time(0.1f);
    b->create_drone("440", 440, 0.5f, 0, binaural_left);
    render();
    // After one buffer a straight fade stands at 0.232, where the shipped curve would give 0.137,
    // so this tells the two apart.
    EXPECT_NEAR(b->fade_now, frames / 4410.0f, 1e-3) << "a straight fade";
    settle();
    EXPECT_EQ(b->fading, 0) << "and it ends";
  }
}

// sounder and the sounding_board keys through the interpreter.
class BinauralScripts : public script_fixture, protected binaural_parts {
 protected:
  void SetUp() override {
    open("binaural_scripts_");
    make();  // offers sounder before the commands are built
    script_fixture::SetUp();
  }
  void TearDown() override {
    // The interpreter goes first, while the instrument its commands act on still exists.
    script_fixture::TearDown();
    close();
  }
};

TEST_F(BinauralScripts, SounderAnswersAndRefusesOnATableOfCases) {
  // The rows run in order against one instrument, so each depends on those before it. The row with
  // m 1 finds two drones and gives them 0.5 in each ear; the last row deletes drone 0, and the one
  // at index 1 moves down to 0.
  struct {
    const char* script;
    const char* answer;
    int count;          // drones afterwards
    const char* line;   // the console's last line afterwards, or null for none new
  } cases[] = {
      {"sounder n", "0", 0, nullptr},
      {"sounder c 440 0.5 0.5 1", "", 1, nullptr},
      {"snd number", "1", 1, nullptr},
      {"sounder create 261.626 0.1 0 1; sounder g 1", "261.626007 0.1 0 1", 2, nullptr},
      {"sounder c 200 nan 0 1", "sounder: nan is not a number", 2, nullptr},
      {"sounder c inf 0.5 0 1", "sounder: inf is not a number", 2, nullptr},
      {"sounder c 1e400 0.5 0 1", "sounder: 1e400 is not a number", 2, nullptr},
      {"sounder c 200 2 0 1", "sounder: 2 is not a number", 2, nullptr},
      {"sounder c -5 0.5 0 1", "sounder: -5 is not a number", 2, nullptr},
      {"sounder e 5 l 1", "", 2, "bad sounder id"},
      {"sounder e 0 l 0.8; sounder g 0", "440 0.8 0 1", 2, nullptr},
      {"sounder e 1 r nan", "sounder: nan is not a number", 2, nullptr},
      {"sounder e x l 1", "sounder: x is not a number", 2, nullptr},
      {"sounder e 0 hz 330; sounder g 0", "330 0.8 0 1", 2, nullptr},
      {"sounder delete -1", "", 2, "bad sounder id"},
      {"sounder d 2", "", 2, "bad sounder id"},
      {"sounder g 2", "", 2, "bad sounder id"},
      {"sounder m 1; sounder g 1", "261.626007 0.5 0.5 1", 2, nullptr},
      {"sounder m -1", "sounder: -1 is not a number", 2, nullptr},
      {"sounder s", "", 2, nullptr},
      {"sounder whatever", "sounder: whatever is not one of c, create, e, edit, d, delete, s, sync, n, number, m, "
                           "maximise, l, list, g and get", 2, nullptr},
      {"sounder", "sounder: needs one of c, create, e, edit, d, delete, s, sync, n, number, m, maximise, l, "
                  "list, g and get", 2, nullptr},
      {"sounder e 0 q 1", "sounder: edit q is not hz, l or r", 2, nullptr},
      {"sounder d 0; sounder n", "1", 1, nullptr},
  };
  for (auto& c : cases) {
    console.lines.clear();
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    EXPECT_EQ(b->num_drones(), c.count) << c.script;
    // Refusals come by two ways: a malformed word or number is the command's answer, while an id
    // that names no drone leaves the answer empty and puts a line on the console.
    if (c.line) {
      // An assertion, not an expectation: with no line there, the two checks below would read past
      // the end of the vector.
      ASSERT_EQ(console.lines.size(), 1u) << c.script;
      EXPECT_EQ(console.lines[0].first, c.line) << c.script;
      EXPECT_EQ(console.lines[0].second, console_sink::current) << c.script;
    } else {
      EXPECT_TRUE(console.lines.empty()) << c.script;
    }
  }
  EXPECT_EQ(b->drones[0].name, "261.626007") << "9 significant digits of the float";
}

TEST_F(BinauralScripts, SounderListsEveryDroneInGreenAndInTheLog) {
  eval("sounder c 200 0.5 0 1; sounder c 204 0 0.5 2; sounder c 440 0.25 0.125 1");
  console.lines.clear();
  eval("sounder l");
  // The nearest note is judged by pitch ratio. The border between G at 196 Hz and Ab at 207.65 Hz
  // lies near 201.7 Hz, so 200 is still a G and 204 already an Ab.
  const std::vector<std::string> expected = {"@200Hz, Nearest note = G, L = 0.500, R = 0.000",
                                             "@204Hz, Nearest note = Ab / G#, L = 0.000, R = 0.500",
                                             "@440Hz, Nearest note = A, L = 0.250, R = 0.125"};
  EXPECT_EQ(console.texts(), expected);
  for (auto& l : console.lines) EXPECT_EQ(l.second, console_sink::green);
  const std::vector<std::string> log = log_lines();
  for (const std::string& e : expected) EXPECT_NE(std::find(log.begin(), log.end(), e), log.end()) << e;
}

TEST_F(BinauralScripts, TheSoundingBoardKeysOnATableOfCases) {
  // The rows share one instrument, and what a row sets stays set for those after it. The first
  // rows therefore have to come first, as they read the defaults.
  struct {
    const char* script;
    const char* answer;
  } cases[] = {
      {"get-var sounding_board.master_volume sounding_board.starting_pitch sounding_board.separation",
       "0.5 100.000 1"},
      {"get-var sounding_board.pairs sounding_board.spacing sounding_board.close_octave", "1 50.000 1"},
      {"get-var sounding_board.resize_separation sounding_board.keynote sounding_board.justification", "0 0 0"},
      {"get-var sounding_board.fadet", "1"},
      {"set-var sounding_board.fadet 2.5; get-var sounding_board.fadet", "2.5"},
      {"set-var sounding_board.fadet 0; get-var sounding_board.fadet", "0.001"},
      {"set-var sounding_board.fadet nan", "sounding_board.fadet: nan is not a number from -3600 to 3600"},
      {"set-var sounding_board.starting_pitch 261.6256; get-var sounding_board.starting_pitch", "261.626"},
      {"set-var sounding_board.spacing 12.5 sounding_board.pairs 3; get-var sounding_board.spacing sounding_board.pairs",
       "12.500 3"},
      {"set-var sounding_board.justification 2 sounding_board.keynote 1; get-var sounding_board.justification "
       "sounding_board.keynote",
       "2 1"},
      {"set-var sounding_board.justification 3",
       "sounding_board.justification: 3 is not a whole number from 0 to 2"},
      {"set-var sounding_board.close_octave 0 sounding_board.resize_separation 1; get-var "
       "sounding_board.close_octave sounding_board.resize_separation",
       "0 1"},
      {"set-var sounding_board.master_volume 0.25 sounding_board.separation 4; get-var "
       "sounding_board.master_volume sounding_board.separation",
       "0.25 4"},
      {"set-var sounding_board.master_volume inf", "sounding_board.master_volume: inf is not a number from 0 to 1"},
      {"set-var sounding_board.pairs 1e9", "sounding_board.pairs: 1e9 is not a whole number from 0 to 2048"},
  };
  for (auto& c : cases) EXPECT_EQ(eval(c.script), c.answer) << c.script;
  // The last accepted fade time was 0, which is within the key's range but is raised to the
  // shortest fade of 0.001 s; the nan after it was refused.
  EXPECT_FLOAT_EQ(b->fadet, 0.001f) << "a refused value changes nothing";
  EXPECT_FLOAT_EQ(b->master_volume, 0.25f);
}

}  // namespace
