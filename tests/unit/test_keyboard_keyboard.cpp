// The keyboard-keyboard over the shipped curves, scale and tuning: the key layouts for every
// scale size, the notes and names of the keys, the MIDI notes, the screen's layout, the keys and
// MIDI playing notes in one key space with velocity and pitch bend, the render's pitch and
// envelope, scales without a layout, and the changes of buffer size and sample rate.
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "instruments/keyboard_keyboard.h"
#include "sound/beat2value.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "sound_test_support.h"
#include "widget_test_util.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

namespace {

// The keys of a layout as one string.
std::string key_string(const std::vector<keyboard_key>& keys) {
  std::string s;
  for (const keyboard_key& k : keys) s += k.key;
  return s;
}

TEST(KeyLayouts, EveryScaleSizeTakesItsRunOfTheKeyRow) {
  const char* expected[13] = {"",
                              "sdfg",
                              "asdfghj",
                              "qasdfghjkl",
                              "wqasdfghjkl;'",
                              "ewqasdfghjkl;'][",
                              "rewqasdfghjkl;'][po",
                              "trewqasdfghjkl;'][poiu",
                              "dfghjkl;'",
                              "dfghjkl;']",
                              "dfghjkl;'][",
                              "dfghjkl;'][p",
                              "dfghjkl;'][po"};
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(key_string(keyboard_key_layout(n)), expected[n]) << n;
  EXPECT_TRUE(keyboard_key_layout(13).empty());
  EXPECT_TRUE(keyboard_key_layout(-1).empty());
  for (const keyboard_key& k : keyboard_key_layout(12)) {
    EXPECT_EQ(k.label, k.key);
    EXPECT_EQ(k.r + k.g + k.b, 3);
    EXPECT_EQ(k.pressed, 0);
  }
}

// n evenly tempered steps an octave as interval names "1" .. and "8" for the octave.
std::string scale_file(int steps) {
  std::string t = "num_notes " + std::to_string(steps + 1) + "\nnotes";
  for (int i = 0; i < steps; ++i) t += " s" + std::to_string(i);
  return t + " 8\n";
}

struct KeyboardKeyboard : ::testing::Test {
  sound_test::shared_handlers handlers;
  std::string dir;
  std::unique_ptr<sound_test::own_user_dir> user;
  std::unique_ptr<sound_test::private_log> log;
  std::unique_ptr<input_state> input;
  std::unique_ptr<font> the_font;
  viewport the_view;
  std::unique_ptr<keyboard_keyboard> kkb;
  static constexpr int frames = 1024;
  std::vector<float> arrays[11];
  render_scratch scratch{};
  std::vector<float> left, right;

  void SetUp() override {
    dir = std::string("kkb_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    log.reset(new sound_test::private_log(dir + "/test"));
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    for (const char* f : {"waveform2.crv", "attack.crv", "decay.crv", "velocity.crv", "waveform2.ed", "attack.ed",
                          "decay.ed", "velocity.ed", "velocity.lib", "western.tuning", "keyboard_keyboard.scale",
                          "qor.fnt", "keyboard-keyboard.hlp"})
      std::system(("cp " + src + f + " " + dir + "/").c_str());
    set_sample_rate(44100);
    ASSERT_TRUE(load_intervals("western.tuning"));
    notation_name = "numeric";
    input.reset(new input_state);
    the_font.reset(new font("qor.fnt"));
    screen_font = the_font.get();
    view = &the_view;
    the_view.set_size(1024, 768);
    kkb.reset(new keyboard_keyboard);
    keyboard_keyboard_instrument = kkb.get();
    kkb->setup_screen();
    ASSERT_TRUE(kkb->scale.load_scale("keyboard_keyboard.scale"));
    make_scratch(frames);
  }
  // make_scratch: the render's eleven scratch arrays of n floats.
  void make_scratch(int n) {
    for (auto& a : arrays) a.assign(n, 0);
    scratch = {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(),
               arrays[4].data(), arrays[5].data(), arrays[6].data(), arrays[7].data(),
               arrays[8].data(), arrays[9].data(), arrays[10].data()};
  }
  void TearDown() override {
    kkb.reset();
    keyboard_keyboard_instrument = nullptr;
    view = nullptr;
    screen_font = nullptr;
    the_font.reset();
    input.reset();
    notation_name = "western";
    log.reset();
    user.reset();
  }

  // load: a scale written into the user folder.
  void load(const std::string& name, const std::string& text) {
    sound_test::spit(dir + "/" + name, text);
    ASSERT_TRUE(kkb->scale.load_scale(name));
  }
  // render: n frames from silence into left and right.
  void render(int n = frames) {
    left.assign(n, 0);
    right.assign(n, 0);
    kkb->render(left.data(), right.data(), n, scratch);
  }
  // tick: one input tick with these keys down (SDL codes), then the tick ends.
  void tick(std::initializer_list<int> down) {
    for (auto& k : input->keys) k = 0;
    for (int k : down) input->keys[k] = 1;
    kkb->handle_input();
    kkb->bg();
    input->end_tick();
  }
  // rising zero crossings a second over s seconds of rendered sound
  double frequency(double seconds) {
    int blocks = (int)(seconds * SAMPLE_RATE / frames), rising = 0, first = -1, last = -1;
    float prev = 0;
    for (int b = 0; b < blocks; ++b) {
      render();
      for (int i = 0; i < frames; ++i) {
        float v = left[i];
        if (prev < 0 && v >= 0) {
          int at = b * frames + i;
          if (first < 0) first = at;
          last = at;
          ++rising;
        }
        prev = v;
      }
    }
    return rising > 1 ? (rising - 1) * (double)SAMPLE_RATE / (last - first) : 0;
  }
  const triggered_note& only_note() {
    EXPECT_EQ(kkb->triggered_notes.size(), 1u);
    return kkb->triggered_notes.front();
  }
};

TEST_F(KeyboardKeyboard, TwelveNotesFromTheTonicToItsOctaveAndTheirNames) {
  EXPECT_EQ(key_string(kkb->keys), "dfghjkl;'][po");
  ASSERT_EQ(kkb->notes.size(), 13u);
  const char* numeric[13] = {"1", "2b", "2", "3b", "3", "4", "5b", "5", "6b", "6", "7b", "7", "1"};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(kkb->notes[i].name, numeric[i]);
    EXPECT_NEAR(kkb->notes[i].hz, 261.626 * std::pow(2.0, i / 12.0), 0.01) << i;
    EXPECT_EQ(kkb->key_to_note[(unsigned char)kkb->keys[i].key], i);
    // the key's note in each octave is green, every other label white
    bool green = i == 0 || i == 12;
    EXPECT_EQ(kkb->keys[i].r, green ? 0 : 1) << i;
    EXPECT_EQ(kkb->keys[i].g, 1);
    EXPECT_EQ(kkb->keys[i].b, green ? 0 : 1) << i;
  }
  // in western notation the names count from the tonic's note: A for 440 Hz
  notation_name = "western";
  kkb->scale.set_tonic(440);
  const char* western[13] = {"A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(kkb->notes[i].name, western[i]) << i;
  EXPECT_NEAR(kkb->notes[0].hz, 440, 1e-3);
  EXPECT_NEAR(kkb->notes[12].hz, 880, 1e-3);
}

TEST_F(KeyboardKeyboard, SmallScalesSpanThreeOctavesFromHalfTheTonic) {
  load("pentatonic.scale", "num_notes 6\nnotes 1 2 3 5 6 8\n");
  EXPECT_EQ(key_string(kkb->keys), "ewqasdfghjkl;'][");
  ASSERT_EQ(kkb->notes.size(), 16u);
  EXPECT_NEAR(kkb->notes.front().hz, 261.626 / 2, 1e-3);
  EXPECT_NEAR(kkb->notes[5].hz, 261.626, 1e-3);
  EXPECT_NEAR(kkb->notes.back().hz, 4 * 261.626, 1e-2);
  // two names: the tonic and its octave, four keys over three octaves
  load("octaves.scale", "num_notes 2\nnotes 1 8\n");
  EXPECT_EQ(key_string(kkb->keys), "sdfg");
  ASSERT_EQ(kkb->notes.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(kkb->notes[i].hz, 261.626 * std::pow(2.0, i - 1), 1e-2) << i;
  kkb->press_key('g');
  EXPECT_NEAR(only_note().tone.hz, 4 * 261.626, 1e-2);
}

// Scales past twelve notes an octave, or of one name, have no key layout: no key plays and
// nothing reads a key that is not there, while MIDI notes still play and the layout stays sane.
TEST_F(KeyboardKeyboard, ScalesWithoutALayoutPlayByMidiAlone) {
  const struct {
    const char* name;
    std::string text;
    size_t notes;
  } cases[] = {
      {"nineteen.scale", scale_file(19), 20}, {"thirtyone.scale", scale_file(31), 32}, {"one.scale", "num_notes 1\nnotes 1\n", 1},
      {"none.scale", "num_notes 0\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.name, c.text);
    EXPECT_TRUE(kkb->keys.empty());
    EXPECT_EQ(kkb->notes.size(), c.notes);
    for (const char* k = keyboard_key_row; *k; ++k) kkb->press_key(*k);
    tick({'d', 'f', ';'});
    EXPECT_TRUE(kkb->triggered_notes.empty());
    kkb->note_on(69, 100);
    const triggered_note& t = only_note();
    EXPECT_NEAR(t.tone.hz, 440, 0.01);
    // MIDI notes stand where key 0 would, a semitone apart, inside the window
    EXPECT_EQ(t.x, kkb->row_x + 9 * kkb->semitone_spacing);
    EXPECT_GT(kkb->semitone_spacing, 0);
    EXPECT_GE(t.x, 0);
    EXPECT_LE(t.x, 1023);
    kkb->note_on(69, 0);
    for (int i = 0; i < 400 && kkb->num_triggered_notes; ++i) {
      render();
      kkb->bg();
    }
    EXPECT_EQ(kkb->num_triggered_notes, 0);
  }
}

TEST_F(KeyboardKeyboard, MidiNotesClimbTheTuningFromMidiNoteZero) {
  EXPECT_NEAR(kkb->midi_notes[0].hz, 8.175813, 1e-5);
  EXPECT_NEAR(kkb->midi_notes[60].hz, 261.626, 0.01);
  EXPECT_NEAR(kkb->midi_notes[69].hz, 440, 0.01);
  EXPECT_NEAR(kkb->midi_notes[127].hz, 12543.85, 0.5);
  EXPECT_FLOAT_EQ(kkb->midi_notes[69].step, kkb->midi_notes[69].hz / 44100);
  // a tuning of one interval has no octave to climb by: equal temperament, and no endless loop
  sound_test::spit(dir + "/one.tuning", "num_intervals 1\n1 1\n");
  ASSERT_TRUE(load_intervals("one.tuning"));
  kkb->setup_midi_notes();
  EXPECT_NEAR(kkb->midi_notes[69].hz, 440, 0.01);
  // a tuning whose octave doubles past every float: the notes out of reach are silent, not inf
  sound_test::spit(dir + "/wide.tuning", "num_intervals 2\n1 1\n8 1000\n");
  ASSERT_TRUE(load_intervals("wide.tuning"));
  kkb->setup_midi_notes();
  EXPECT_NEAR(kkb->midi_notes[3].hz, 8.175813e9, 1e5);
  EXPECT_EQ(kkb->midi_notes[127].hz, 0);
  for (const note& n : kkb->midi_notes) EXPECT_TRUE(std::isfinite(n.step));
}

TEST_F(KeyboardKeyboard, LayoutCentresTheRowAndScalesTheBoxes) {
  const int spacing = 2 * screen_font->avg_char_width + 3, w = get_text_width("Press  ");
  const int x0 = (1023 - (13 * spacing + w)) / 2;
  EXPECT_EQ(kkb->press_x, x0);
  EXPECT_EQ(kkb->hear_x, x0);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(kkb->keys[i].x, x0 + w + i * spacing);
    EXPECT_EQ(kkb->keys[i].y, 767 / 2);
  }
  EXPECT_EQ(kkb->semitone_spacing, (1024 - 2 * kkb->keys[0].x) / 12);
  EXPECT_EQ(kkb->size_factor, (int)std::lround(767 * 0.4 / kkb->note_volume));
  EXPECT_LT(kkb->underline_y, kkb->name_row_y);
  EXPECT_LT(kkb->name_row_y, kkb->key_row_y);
  the_view.set_size(640, 480);
  kkb->resized(640, 480, 1);
  EXPECT_EQ(kkb->keys[0].y, 479 / 2);
  EXPECT_EQ(kkb->press_x, (639 - (13 * spacing + w)) / 2);
}

// Keys and MIDI note numbers are one space of keys: d is 100, so MIDI note 100's note-off
// releases the key's note too, and a key struck twice decays both its notes at its release.
TEST_F(KeyboardKeyboard, KeysStrikeAtTheirPressAndReleaseAtTheirRelease) {
  tick({'d'});
  ASSERT_EQ(kkb->num_triggered_notes, 1);
  EXPECT_NEAR(kkb->last_note_hz, 261.626, 1e-3);
  EXPECT_EQ(kkb->keys[0].pressed, 1);
  tick({'d'});  // held: no second note
  EXPECT_EQ(kkb->num_triggered_notes, 1);
  // nor when the window system repeats the held key, a release and a press within one tick
  unsigned char presses[SDLK_LAST] = {};
  presses['d'] = 1;
  key_presses = presses;
  tick({'d'});
  key_presses = nullptr;
  EXPECT_EQ(kkb->num_triggered_notes, 1);
  EXPECT_EQ(kkb->triggered_notes.front().state, triggered_note::attack);
  tick({'d', 'h'});
  ASSERT_EQ(kkb->num_triggered_notes, 2);
  tick({'h'});  // only the released key's note decays
  EXPECT_EQ(kkb->triggered_notes.front().state, triggered_note::decay);
  EXPECT_EQ(kkb->triggered_notes.back().state, triggered_note::attack);
  EXPECT_EQ(kkb->keys[0].pressed, 0);
  tick({});
  EXPECT_EQ(kkb->triggered_notes.back().state, triggered_note::decay);

  kkb->triggered_notes.clear();
  tick({'d'});
  tick({});
  tick({'d'});  // again while the first still decays
  ASSERT_EQ(kkb->num_triggered_notes, 2);
  kkb->note_on(100, 90);
  ASSERT_EQ(kkb->num_triggered_notes, 3);
  kkb->note_off(100);  // MIDI note 100 is the key d: every note of that key decays
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_EQ(t.state, triggered_note::decay);
}

TEST_F(KeyboardKeyboard, MidiVelocityGoesThroughTheVelocityCurveAndZeroReleases) {
  const struct {
    int velocity;
    float factor;  // of the note volume, through the shipped straight curve
  } cases[] = {{127, 1}, {64, 64 / 127.0f}, {1, 1 / 127.0f}, {300, 1}};
  for (const auto& c : cases) {
    kkb->note_on(60, c.velocity);
    EXPECT_NEAR(kkb->triggered_notes.back().volume, c.factor * kkb->note_volume, 1e-5) << c.velocity;
  }
  const triggered_note& t = kkb->triggered_notes.front();
  EXPECT_EQ(t.key, 60);
  EXPECT_NEAR(t.tone.hz, 261.626, 0.01);
  EXPECT_EQ(t.x, kkb->keys[0].x);  // C, on the first semitone's place
  EXPECT_FLOAT_EQ(t.r, 0.9f);
  kkb->note_on(61, 10);
  EXPECT_FLOAT_EQ(kkb->triggered_notes.back().r, 0.2f);  // a black key
  EXPECT_EQ(kkb->triggered_notes.back().x, kkb->keys[0].x + kkb->semitone_spacing);
  kkb->note_on(60, 0);
  for (const triggered_note& n : kkb->triggered_notes)
    EXPECT_EQ(n.state, n.key == 60 ? triggered_note::decay : triggered_note::attack);
  kkb->note_on(128, 100);  // not a MIDI note
  kkb->note_on(-1, 100);
  EXPECT_EQ(kkb->num_triggered_notes, 5);
}

TEST_F(KeyboardKeyboard, PitchBendMovesEveryNoteOffItsStartAndNeverBelowZero) {
  kkb->pitch_bend_range = 100;
  kkb->press_key('d');
  kkb->note_on(69, 100);
  kkb->detach_notes_from_mouse();  // MIDI bends notes whether they follow the mouse or not
  kkb->pitch_bend(-1);
  for (const triggered_note& t : kkb->triggered_notes) {
    EXPECT_NEAR(t.tone.hz, t.start_hz - 100, 1e-3);
    EXPECT_EQ(t.bend_width, 100);
  }
  kkb->pitch_bend_range = 1000;
  kkb->pitch_bend(-1);
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_EQ(t.tone.hz, 0);
  kkb->pitch_bend(0);
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_EQ(t.tone.hz, t.start_hz);
  kkb->pitch_bend(std::nanf(""));
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_EQ(t.tone.hz, t.start_hz);
}

TEST_F(KeyboardKeyboard, TheMouseBendsTheNotesThatFollowIt) {
  mouse_x = 500;
  kkb->saved_mouse_x = 500;
  kkb->pitch_bend_per_pixel = 0.5f;
  tick({'d'});
  tick({});
  tick({'f'});  // f follows; then Space lets both go
  mouse_x = 520;
  tick({'f'});
  EXPECT_NEAR(kkb->triggered_notes.front().tone.hz, 261.626 + 10, 1e-3);
  EXPECT_EQ(kkb->triggered_notes.front().bend_width, 10);
  tick({'f', SDLK_SPACE});
  mouse_x = 600;
  tick({'f'});
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_NEAR(t.tone.hz, t.start_hz + 10, 1e-3);
  // with nearby notes shown a new key's note starts at the mouse, and the others stay as bent
  tick({'f', 'h'});
  EXPECT_EQ(kkb->triggered_notes.back().follows_mouse, 1);
  kkb->show_nearby_notes = 1;
  mouse_y = 333;
  tick({'f', 'h', 'g'});
  EXPECT_EQ(kkb->triggered_notes.back().x, 600);
  EXPECT_EQ(kkb->triggered_notes.back().y, 333);
  for (const triggered_note& t : kkb->triggered_notes)
    EXPECT_EQ(t.follows_mouse, t.key == 'g' ? 1 : 0) << (char)t.key;
  // a rate of 0 bends nothing
  kkb->pitch_bend_per_pixel = 0;
  mouse_x = 900;
  tick({'f', 'g'});
  EXPECT_EQ(kkb->triggered_notes.back().tone.hz, kkb->triggered_notes.back().start_hz);
}

// After the keys of the layout, the first of Space, z, x, F11, F12 that applies acts alone.
TEST_F(KeyboardKeyboard, TheFirstOfTheScreensKeysActsAlone) {
  std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/octave-shift.crv " + dir + "/").c_str());
  beat2value os("os", "octave-shift.crv");
  octave_shift = &os;
  instruments[0] = kkb.get();
  current_instrument = 0;
  const struct {
    std::vector<int> keys;
    int detached, shift, direction;
    float bpm_change;
  } cases[] = {
      {{SDLK_SPACE, SDLK_z, SDLK_F11}, 1, 0, 0, 0},
      {{SDLK_z, SDLK_F11}, 0, 1, 0, 0},
      {{SDLK_x}, 0, 1, 1, 0},
      {{SDLK_F11, SDLK_F12}, 0, 0, 0, -1},
      {{SDLK_F12}, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    kkb->triggered_notes.clear();
    kkb->shifting.active = 0;
    os.set_bpm(45);
    tick({});
    tick({'d'});
    ASSERT_EQ(kkb->num_triggered_notes, 1);
    for (int k : c.keys) input->keys[k] = 1;
    kkb->handle_input();
    input->end_tick();
    for (auto& k : input->keys) k = 0;
    EXPECT_EQ(kkb->triggered_notes.front().follows_mouse, c.detached ? 0 : 1);
    EXPECT_EQ(kkb->shifting.active, c.shift);
    if (c.shift) {
      EXPECT_EQ(kkb->shifting.direction, c.direction);
    }
    EXPECT_FLOAT_EQ(os.get_bpm(), 45 + c.bpm_change);
  }
  octave_shift = nullptr;
  instruments[0] = nullptr;
  // F1 shows the help text
  sound_test::captured_console console;
  tick({SDLK_F1});
  ASSERT_FALSE(console.lines.empty());
  EXPECT_EQ(console.lines.front().first, "Keyboard-keyboard");
  EXPECT_EQ(console.lines.size(), kkb->helptext.lines.size());
}

TEST_F(KeyboardKeyboard, ANoteSoundsItsPitchAndFollowsItsEnvelope) {
  kkb->attack_time = 0.1f;
  kkb->decay_time = 0.2f;
  kkb->press_key('d');
  std::string status;
  kkb->quit_status(status);
  EXPECT_EQ(status, " | Keyboard-Keyboard: 1");  // the quit waits for it
  EXPECT_EQ(kkb->sounding(), 1);
  render();
  EXPECT_EQ(left, right);
  // the straight attack: a level rising in proportion over the attack time
  float after = frames / 44100.0f;
  EXPECT_NEAR(only_note().level, kkb->note_volume * after / 0.1f, 2e-3f);
  EXPECT_NEAR(frequency(1), 261.626, 0.5);
  EXPECT_NEAR(only_note().level, kkb->note_volume, 1e-4f);  // held at the sustain point
  kkb->triggered_notes.clear();
  kkb->press_key('o');
  EXPECT_NEAR(frequency(1), 523.25, 0.5);
  // released, the note falls to nothing over the decay time and is gone at the next tick
  kkb->release_key('o');
  int blocks = 0;
  while (only_note().state != triggered_note::done && blocks < 100) {
    render();
    ++blocks;
  }
  EXPECT_NEAR(blocks * frames / 44100.0, 0.2, 2.0 * frames / 44100);
  kkb->bg();
  EXPECT_EQ(kkb->live_count(), 0);
  EXPECT_EQ(kkb->sounding(), 0);
}

// The render may move the sustain point (to the curve's end, when nothing holds it): the attack
// editor's marker follows at the main thread's next tick, never from the render.
TEST_F(KeyboardKeyboard, TheSustainMarkerFollowsOnTheMainThread) {
  const float w = kkb->attack_editor.win_per_obj_x;
  EXPECT_EQ(kkb->attack_editor.sustain_x, 1 * w);
  kkb->sustain.set(5);  // past the attack curve's end
  kkb->bg();
  EXPECT_EQ(kkb->attack_editor.sustain_x, 5 * w);
  kkb->attack_time = 0.01f;
  kkb->press_key('d');
  render();
  EXPECT_EQ(kkb->sustain.g, 1);                    // the handler took it to the end
  EXPECT_EQ(kkb->attack_editor.sustain_x, 5 * w);  // and left the editor alone
  kkb->bg();
  EXPECT_EQ(kkb->attack_editor.sustain_x, 1 * w);
}

TEST_F(KeyboardKeyboard, ScreenLevelsAreCopiedOncePerBuffer) {
  kkb->press_key('d');
  render();
  const triggered_note& t = only_note();
  EXPECT_EQ(t.shown_level, 0);
  EXPECT_GT(t.level, 0);
  kkb->buffer_step(frames, 0);
  EXPECT_EQ(t.shown_level, t.level);
}

TEST_F(KeyboardKeyboard, NewBufferSizesAndRatesKeepEveryPitch) {
  kkb->press_key('d');
  kkb->note_on(69, 100);
  render();
  kkb->buffer_size_changed(2048);
  for (const triggered_note& t : kkb->triggered_notes) EXPECT_EQ(t.player.num_samples, 2048);
  make_scratch(2048);
  render(2048);
  set_sample_rate(48000);
  kkb->sample_rate_changed();
  EXPECT_FLOAT_EQ(kkb->notes[0].step, kkb->notes[0].hz / 48000);
  EXPECT_FLOAT_EQ(kkb->midi_notes[69].step, kkb->midi_notes[69].hz / 48000);
  for (const triggered_note& t : kkb->triggered_notes) {
    EXPECT_FLOAT_EQ(t.tone.step, t.tone.hz / 48000);
    EXPECT_FLOAT_EQ(t.player.pitch, t.tone.hz / 48000);
  }
  kkb->triggered_notes.pop_back();
  make_scratch(frames);
  EXPECT_NEAR(frequency(1), 261.626, 0.5);
  set_sample_rate(44100);
}

}  // namespace
