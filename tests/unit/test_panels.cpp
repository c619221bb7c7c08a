// The screen manager's buttons, panels and dialogs over a real microtonal keyboard and the
// keyboard-keyboard: the bottom row's arithmetic, the switch fades on their buttons, the scroll
// arrows, the keyboard-keyboard's values, the fold arrow, the min/max dialog's rules, and the
// limits and layout files with their broken forms.
#include <SDL/SDL_keysym.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "base/clocks.h"
#include "control/set_var.h"
#include "control/settings.h"
#include "frame/console.h"
#include "frame/frame_vars.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/ui_list.h"
#include "instruments/keyboard_keyboard.h"
#include "instruments/mondrian.h"
#include "sound/beat2value.h"
#include "sound/effects.h"
#include "screen_parts.h"
#include "test_files.h"
#include "tir_fixture.h"
#include "widget_test_util.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

namespace {

// Two real instruments are put under a real screen manager, and input goes in as key and mouse
// globals followed by ticks. A test usually sets the flags or writes the files it needs, calls
// make to set up and lay out the manager, acts, and then compares the widgets with the
// instruments' own values. Faders, instrument slots and the manager pointer are globals shared
// with the program, so set-up and tear-down put them into a known state. Panels write their files
// when their keyboard-keyboard is destroyed, which restart_panel uses to play a restart.
struct Panels : tir_fixture, screen_parts {

  void SetUp() override {
    tir_fixture::SetUp();
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    // The font and the waveform are copied into the test's own folder before the screen parts are
    // made.
    std::system(("cp " + src + "qor.fnt " + src + "waveform2.crv " + dir + "/").c_str());
    make_screen_parts();
    // The faders outlive a test, so both start idle with their switches off; otherwise a fade left
    // running would keep the next test's buttons disabled.
    voice_fader.set(0, 1, 0, 0);
    delay_fader.set(0, 1, 0, 0);
    k->info.voice = 0;
    delay_on = 0;
  }
  void TearDown() override {
    // The manager goes before the screen parts and the instruments it was laid out over, and its
    // global pointer is cleared with it.
    manager.reset();
    uis = nullptr;
    drop_screen_parts();
    tir_fixture::TearDown();
  }
  // make: the screen manager as start-up sets it up and lays it out.
  ui_list& make() {
    manager.reset(new ui_list);
    uis = manager.get();
    manager->build_widget_map();
    manager->setup();
    // the keyboard's switches as built, so they take its flags as at start-up (the fixture's
    // set-up of the keyboard already showed the file's)
    k->controls.voice_button.turn_off(0);
    k->controls.gater_button.turn_off(0);
    k->controls.setup();
    kkb->setup_screen();
    manager->layout(1024, 768, 1024, 768);
    return *manager;
  }
  // restart_panel: the keyboard-keyboard goes (its panel writing its files, when it was set up)
  // and a new one is built.
  void restart_panel() {
    // The new instrument is built before the old one is deleted, so the old one's files are not
    // yet written when the constructor runs. They are taken up at the next make.
    kkb.reset(new keyboard_keyboard);
    // The global pointer and slot 0 both still hold the deleted instrument and must be moved to
    // the new one.
    keyboard_keyboard_instrument = kkb.get();
    instruments[0] = kkb.get();
  }
  // tick: one input tick of the screen manager, 0.01 s after the last one.
  void type_enter(const std::string& text) {
    for (char c : text) {
      // The character's place in the layout gives its key code, so the text may hold only
      // characters of the current layout, and a test sets that layout first.
      size_t i = key_layout.normal.find(c);
      keys[layout_key_code((int)i)] = 1;
      add_key_event(layout_key_code((int)i), (unsigned char)c, 0);
      tick();
      // Each key is released for a tick, so that the same character twice in a row counts as two
      // presses.
      keys[layout_key_code((int)i)] = 0;
      tick();
    }
    keys[SDLK_RETURN] = 1;
    tick();
    keys[SDLK_RETURN] = 0;
    tick();
  }
  // edit: clicks at the field's right end, deletes its text, types and presses Enter.
  void edit(field& f, const std::string& text) {
    mouse_x = f.extents.right;
    mouse_y = f.extents.bottom + 1;
    left_button = 1;
    tick();
    left_button = 0;
    tick();
    // At most 20 deletions are tried, so a field that does not shrink cannot hang the test.
    for (int i = 0; i < 20 && f.length; ++i) {
      keys[SDLK_BACKSPACE] = 1;
      tick();
      keys[SDLK_BACKSPACE] = 0;
      tick();
    }
    type_enter(text);
  }
  std::vector<std::string> console_texts() const {
    std::vector<std::string> out;
    for (auto& l : the_console->lines) out.push_back(l.text);
    return out;
  }
  int line_step() const { return screen_font->line_height + screen_font->line_spacing; }
  std::string user_file(const std::string& name) const { return read_file(user_data_dir + name); }
  void write_user(const std::string& name, const std::string& text) const {
    std::ofstream(user_data_dir + name) << text;
  }
};

TEST_F(Panels, TheBottomRowIsCentredPerInstrument) {
  set_us_layout();
  ui_list& u = make();
  // five 40-pixel widgets in a 1024-pixel window: 200 + 5 x 35 = 375 wide, from x 324
  mondrian mon;
  // The slot points at a local object and is emptied again before the test goes on, so nothing
  // later follows it after its end.
  instruments[2] = &mon;
  for (widget* w : u.bottom_row(instruments[2])) w->set_extents(0, 0, 40, 12);
  current_instrument = 2;
  // Centring gives (1023 - 375) / 2 = 324, and each next widget is 40 + 35 = 75 further on.
  int y = u.layout_buttons();
  std::vector<int> xs;
  for (widget* w : u.bottom_row(instruments[2])) xs.push_back(w->posx);
  EXPECT_EQ(xs, (std::vector<int>{324, 399, 474, 549, 624}));
  // The row sits a quarter of a line above the window's bottom, rounded to the nearest pixel.
  EXPECT_EQ(y, (int)(line_step() * 0.25 + 0.5));
  instruments[2] = nullptr;
  EXPECT_EQ(u.bottom_row(k.get()).size(), 6u);
  EXPECT_EQ(u.bottom_row(kkb.get()).size(), 4u);
  current_instrument = 1;
  u.layout(1024, 768, 1024, 768);
  EXPECT_EQ(k->controls.voice_button.text, "Voice");
  // The same sum with the real widths: every widget counts with its gap of 35, the last one too.
  EXPECT_EQ(k->controls.voice_button.posx, (1023 - [&] {
              int total = 0;
              for (widget* w : u.bottom_row(k.get())) total += w->extents.width + 35;
              return total;
            }()) / 2);
  // the scroll arrows a line above the row, centred, with "i" after them
  int s = 12, x = (1023 - 4 * s) / 2;
  EXPECT_EQ(k->controls.scroll_left.posx, x);
  EXPECT_EQ(k->controls.scroll_right.posx, x + s + 5);
  EXPECT_EQ(k->controls.scroll_up.posx, x + 2 * s + 12);
  EXPECT_EQ(k->controls.scroll_down.posx, x + 3 * s + 12);
  EXPECT_EQ(k->controls.scroll_left.posy, k->controls.voice_button.posy + line_step());
  EXPECT_EQ(k->controls.info_button.text, "i");
  EXPECT_EQ(k->controls.info_button.posx, x + 4 * s + 12 + s);
}


TEST_F(Panels, VoiceFadesOnItsButtonAndTakesNoClicksWhileFading) {
  fade_time = 1;
  ui_list& u = make();
  current_instrument = 1;
  u.set_current(k.get(), 0, 1);
  u.layout(1024, 768, 1024, 768);
  // The click below must turn the voice on, so the test stops here if the switch does not start
  // off.
  ASSERT_EQ(k->controls.voice_button.state, 0);
  click(k->controls.voice_button);
  EXPECT_EQ(k->info.voice, 1);
  EXPECT_TRUE(voice_fader.active);
  // The button is disabled as long as the fader runs, so a second click cannot reverse a fade
  // half-way.
  EXPECT_EQ(k->controls.voice_button.enabled, 0);
  // half-way the colour is half-way from red to green
  for (int i = 0; i < 48; ++i) tick();
  EXPECT_NEAR(voice_fader.amount, 0.5f, 0.02);
  // The fader's amount is the green part and the rest is red, so the colour shows how far the fade
  // has got.
  EXPECT_NEAR(k->controls.voice_button.g, voice_fader.amount, 1e-6);
  EXPECT_NEAR(k->controls.voice_button.r, 1 - voice_fader.amount, 1e-6);
  click(k->controls.voice_button);  // not fed while fading
  EXPECT_EQ(k->controls.voice_button.state, 1);
  EXPECT_EQ(k->info.voice, 1);
  for (int i = 0; i < 60; ++i) tick();
  EXPECT_FALSE(voice_fader.active);
  EXPECT_EQ(k->controls.voice_button.enabled, 1);
  EXPECT_FLOAT_EQ(k->controls.voice_button.g, 1);
  click(k->controls.voice_button);  // off: the colour runs back from green to red
  // A switch-off with no fade running clears the flag at once, and the amount then falls from 1 to
  // 0 while the button is already off.
  EXPECT_EQ(k->info.voice, 0);
  for (int i = 0; i < 24; ++i) tick();
  EXPECT_NEAR(k->controls.voice_button.g, voice_fader.amount, 1e-6);
  // After about a quarter of the fade green is near 0.75. A colour that ran from red to green
  // again would be far below 0.6.
  EXPECT_GT(k->controls.voice_button.g, 0.6f);
  for (int i = 0; i < 90; ++i) tick();
  EXPECT_FALSE(voice_fader.active);
  EXPECT_FLOAT_EQ(k->controls.voice_button.r, 1);
  EXPECT_FLOAT_EQ(k->controls.voice_button.g, 0);
  // the keys switch the voice too: the button follows
  toggle_voice_switch();
  for (int i = 0; i < 110; ++i) tick();
  EXPECT_EQ(k->controls.voice_button.state, 1);
}

TEST_F(Panels, SwitchesOnInTheKeyboardsFileFadeInAtSetUp) {
  // The flags are set before make, since set-up is where the switches take them over.
  k->info.voice = 1;
  delay_on = 1;
  compress_on = 1;
  ui_list& u = make();
  EXPECT_EQ(k->controls.voice_button.state, 1);
  EXPECT_TRUE(voice_fader.active);
  // The fade starts from silence, although the voice was already on in the flag.
  EXPECT_FLOAT_EQ(voice_fader.from, 0);
  EXPECT_TRUE(delay_fader.active);
  EXPECT_EQ(u.compressor_button.state, 1);
  // Turning the button on during set-up must not be taken for a click that switches the voice the
  // other way.
  EXPECT_EQ(k->info.voice, 1);
}

TEST_F(Panels, AQuitDuringAFadeInStillFadesTheVoiceOut) {
  // At 0.01 s a tick each fade lasts about 20 ticks, so both fit into the 60 ticks below.
  fade_time = 0.2f;
  k->info.voice = 1;
  make();
  ASSERT_TRUE(voice_fader.active);
  k->fade_out();  // the quit, while the voice still fades in
  // The quit does not cut the fade-in short: the flag stays on and the instrument still counts as
  // sounding until the fade-out that follows has begun and run.
  EXPECT_EQ(k->info.voice, 1);
  EXPECT_TRUE(k->sounding());
  std::vector<float> levels;
  for (int i = 0; i < 60; ++i) {
    tick();
    // -1 marks a tick with the fader idle, which no real amount can be.
    levels.push_back(voice_fader.active ? voice_fader.amount : -1);
  }
  EXPECT_EQ(k->info.voice, 0);
  EXPECT_FALSE(k->sounding());
  EXPECT_EQ(k->controls.voice_button.state, 0);
  float peak = 0;
  for (float l : levels) peak = std::max(peak, l);
  EXPECT_GT(peak, 0.9f);  // in, then out: never idle in between
  size_t first_idle = 0;
  while (first_idle < levels.size() && levels[first_idle] >= 0) ++first_idle;
  // The fade-in alone would end near tick 20. Staying busy beyond 30 shows that the fade-out
  // followed without a pause.
  EXPECT_GT(first_idle, 30u);
}

TEST_F(Panels, ScrollArrowsScrollAndNameTheirKeys) {
  ui_list& u = make();
  current_instrument = 1;
  u.set_current(k.get(), 0, 1);
  u.layout(1024, 768, 1024, 768);
  struct {
    arrow_button* arrow;
    // The change is that of the visible part of the board: left and up lower its left and bottom
    // edges by one scroll step, right and down raise them.
    int dx, dy;
    const char* hint;
  } cases[] = {
      {&k->controls.scroll_left, -k->info.scroll_x, 0, "You can press a to scroll left"},
      {&k->controls.scroll_right, k->info.scroll_x, 0, "You can press d to scroll right"},
      {&k->controls.scroll_up, 0, -k->info.scroll_y, "You can press s to scroll up"},
      {&k->controls.scroll_down, 0, k->info.scroll_y, "You can press w to scroll down"},
  };
  for (auto& c : cases) {
    // A copy of the view from before the click, since each arrow starts from where the last one
    // left the board.
    box<int> before = k->board_view;
    click(*c.arrow);
    EXPECT_EQ(k->board_view.left - before.left, c.dx) << c.hint;
    EXPECT_EQ(k->board_view.bottom - before.bottom, c.dy) << c.hint;
    EXPECT_EQ(console_texts().back(), c.hint);
  }
  click(k->controls.info_button);
  EXPECT_EQ(k->show_current_range, 1);
}

TEST_F(Panels, TheKeyboardKeyboardTakesThePanelsValues) {
  set_us_layout();
  ui_list& u = make();
  struct {
    float attack, decay;
    int voices;
    // The note volume is one over the number of voices, 1/4 = 0.25. Counts of 0 and -3 are taken
    // as one voice, which gives 1. The attack is held to at least 0.01, while a decay may be 0.
    float attack_kept, decay_kept, note_volume;
  } cases[] = {
      {0.3f, 2, 4, 0.3f, 2, 0.25f},
      {0, -1, 0, 0.01f, 0, 1},
      {-2, 0, -3, 0.01f, 0, 1},
  };
  for (auto& c : cases) {
    float a = c.attack, d = c.decay;
    int v = c.voices;
    kkb->panel.attack_handler(a);
    kkb->panel.decay_handler(d);
    kkb->panel.num_voices_handler(v);
    EXPECT_FLOAT_EQ(kkb->attack_time, c.attack_kept);
    EXPECT_FLOAT_EQ(kkb->decay_time, c.decay_kept);
    EXPECT_FLOAT_EQ(kkb->note_volume, c.note_volume);
  }
  // start-up: the sliders show the values, held to their limits, and the instrument follows
  kkb->attack_time = 99;
  kkb->decay_time = 3;
  // 1 / 0.1125 is 8.89, which the slider rounds to 9 voices. The instrument then takes the
  // slider's value back, so its volume becomes 1/9 and no longer 0.1125.
  kkb->note_volume = 0.1125f;
  // The tempo shown at the end comes from this object, so it has to exist before the values are
  // shown. The pointer is cleared after the delete because it is shared.
  octave_shift = new beat2value("os", "octave-shift.crv");
  u.show_values();
  delete octave_shift;
  octave_shift = nullptr;
  EXPECT_FLOAT_EQ(kkb->panel.attack_slider.slider.value, 5);
  // The limit of 5 goes back to the instrument too; otherwise the slider would show one attack and
  // the notes would sound with another.
  EXPECT_FLOAT_EQ(kkb->attack_time, 5);
  EXPECT_EQ(kkb->panel.attack_slider.field.text, "5.000");
  EXPECT_EQ(kkb->panel.voices_slider.slider.value, 9);
  EXPECT_FLOAT_EQ(kkb->note_volume, 1.0f / 9);
  EXPECT_EQ(kkb->panel.octave_bpm.value_field.text, "45.000");
}

TEST_F(Panels, PitchBendTakesTheValueNotTheStep) {
  set_us_layout();
  ui_list& u = make();
  current_instrument = 0;
  u.set_current(kkb.get(), 0, 1);
  u.layout(1024, 768, 1024, 768);
  spinner<float>& sp = kkb->panel.pitch_bend_spinner;
  sp.set_pos(100, 300);
  edit(sp.value_field, "2");
  EXPECT_FLOAT_EQ(kkb->pitch_bend_per_pixel, 2);
  // The range is 100 times the bend per pixel.
  EXPECT_EQ(kkb->pitch_bend_range, 200);
  // The arrow opens the field for the step, which is edited next.
  click(sp.delta_arrow);
  edit(sp.delta_field, "5");
  EXPECT_FLOAT_EQ(sp.delta, 5);
  EXPECT_FLOAT_EQ(kkb->pitch_bend_per_pixel, 2);  // a step is no bend
  click(sp.increase);
  // The step counts only when the arrow is used: 2 + 5 = 7.
  EXPECT_FLOAT_EQ(kkb->pitch_bend_per_pixel, 7);
  kkb->panel.nearby_notes_button.set_pos(300, 100);
  click(kkb->panel.nearby_notes_button);
  EXPECT_EQ(kkb->show_nearby_notes, 1);
  // the octave shift's tempo the same way
  octave_shift = new beat2value("os", "octave-shift.crv");
  kkb->panel.octave_bpm.set_pos(100, 200);
  edit(kkb->panel.octave_bpm.value_field, "90");
  EXPECT_FLOAT_EQ(octave_shift->bpm, 90);
  click(kkb->panel.octave_bpm.delta_arrow);
  edit(kkb->panel.octave_bpm.delta_field, "3");
  // The step of 3 leaves the tempo at the 90 typed before it.
  EXPECT_FLOAT_EQ(octave_shift->bpm, 90);
  delete octave_shift;
  octave_shift = nullptr;
}

TEST_F(Panels, FoldingThePanelKeepsTheDialogAsItWas) {
  make();
  for (bool dialog_open : {true, false}) {
    if (dialog_open) kkb->panel.min_max_title.show();
    else kkb->panel.min_max_title.hide();
    // Direction 4 means unfolded and 2 folded. It is set by hand so that the next call is a fold
    // in both rounds.
    kkb->panel.parameters_arrow.set_direction(4);
    // The listener is called directly, so neither the layout nor the mouse position plays a part.
    kkb->panel.parameters_lsnr.clicked(kkb->panel.parameters_arrow);  // fold
    EXPECT_EQ(kkb->panel.parameters_arrow.direction, 2);
    // The heading and its arrow must stay, or there would be no way to unfold the panel again.
    EXPECT_TRUE(kkb->panel.parameters_label.visible);
    EXPECT_TRUE(kkb->panel.parameters_arrow.visible);
    EXPECT_FALSE(kkb->panel.attack_slider.visible);
    EXPECT_FALSE(kkb->panel.pitch_bend_spinner.visible);
    EXPECT_FALSE(kkb->panel.nearby_notes_button.visible);
    EXPECT_FALSE(kkb->panel.min_max_title.visible);
    kkb->panel.parameters_lsnr.clicked(kkb->panel.parameters_arrow);  // unfold
    EXPECT_EQ(kkb->panel.parameters_arrow.direction, 4);
    EXPECT_TRUE(kkb->panel.attack_slider.visible);
    EXPECT_TRUE(kkb->panel.waveform_view.visible);
    EXPECT_TRUE(kkb->panel.octave_bpm.visible);
    // Unfolding must not simply show everything: a dialog that was closed before the fold has to
    // stay closed.
    EXPECT_EQ(kkb->panel.min_max_title.visible, dialog_open) << dialog_open;
    EXPECT_EQ(kkb->panel.min_field.visible, dialog_open) << dialog_open;
  }
}

TEST_F(Panels, TheMinMaxDialogOpensSwitchesAndCloses) {
  make();
  EXPECT_FALSE(kkb->panel.min_max_title.visible);
  kkb->panel.attack_min_max.clicked(kkb->panel.attack_slider.min_max_button);
  EXPECT_TRUE(kkb->panel.min_max_title.visible);
  EXPECT_TRUE(kkb->panel.max_field.visible);
  EXPECT_EQ(kkb->panel.min_max_title.text, "Attack Time");
  EXPECT_EQ(kkb->panel.min_field.text, "0.010");
  EXPECT_EQ(kkb->panel.max_field.text, "5.000");
  // The field takes the colour of the button that opened it, which ties the dialog to its slider.
  EXPECT_FLOAT_EQ(kkb->panel.min_field.r, kkb->panel.attack_slider.min_max_button.r);
  kkb->panel.voices_min_max.clicked(kkb->panel.voices_slider.min_max_button);  // another slider: stays open
  EXPECT_TRUE(kkb->panel.min_max_title.visible);
  EXPECT_EQ(kkb->panel.min_max_title.text, "Voices");
  // Voices are whole numbers and are shown without decimals, unlike the times with three.
  EXPECT_EQ(kkb->panel.min_field.text, "1");
  EXPECT_EQ(kkb->panel.max_field.text, "32");
  // The two fields are shared by all the sliders, so the listener has to change along with the
  // title. If the old one stayed, a limit typed for the voices would go to the attack.
  EXPECT_EQ(kkb->panel.min_field.change_listener, &kkb->panel.voices_min_max);
  kkb->panel.voices_min_max.clicked(kkb->panel.voices_slider.min_max_button);  // the same one again: closes
  EXPECT_FALSE(kkb->panel.min_max_title.visible);
  EXPECT_FALSE(kkb->panel.min_label.visible);
}

// The rules of a typed limit, from an attack slider at 0.3 between 0 and 2.
TEST_F(Panels, TypedLimitsMoveTheValueAndTheInstrumentFollows) {
  set_us_layout();
  struct {
    bool min;
    const char* typed;
    // The amount is the value's place between the limits, (value - lo) / (hi - lo): 0.2 / 1.9 for
    // limits 0.1 and 2, and 0.3 / 4 = 0.075 for 0 and 4. A limit that passes the value takes it
    // along, so a minimum of 0.5 moves 0.3 to 0.5.
    float lo, hi, value, amount;
  } cases[] = {
      {true, "0.5", 0.5f, 2, 0.5f, 0},     {true, "0.1", 0.1f, 2, 0.3f, 0.2f / 1.9f},
      {false, "0.2", 0, 0.2f, 0.2f, 1},    {false, "4", 0, 4, 0.3f, 0.075f},
      {true, "3", 3, 2, 3, 0},             // crossed limits are taken
      {true, "", 0, 2, 0.3f, 0.15f},       // an empty text changes nothing
      {false, "abc", 0, 2, 0.3f, 0.15f},   // nor one that is not a number
      {false, "inf", 0, 2, 0.3f, 0.15f},   // nor infinity
  };
  for (auto& c : cases) {
    make();
    // The keyboard-keyboard stays the same through the loop, so every case starts by undoing the
    // limits and the value of the one before.
    kkb->panel.attack_slider.slider.set_limits(0, 2);
    kkb->panel.attack_slider.slider.set_value(0.3f);
    kkb->attack_time = 0.3f;
    kkb->panel.attack_min_max.clicked(kkb->panel.attack_slider.min_max_button);
    field& f = c.min ? kkb->panel.min_field : kkb->panel.max_field;
    // The text is set and committed in place of key presses, which allows an empty text and words
    // as well.
    f.set_text(c.typed, 1);
    field_evaluator = nullptr;  // the text as typed
    f.commit();
    slider<float>& s = kkb->panel.attack_slider.slider;
    EXPECT_FLOAT_EQ(s.min, c.lo) << c.typed;
    EXPECT_FLOAT_EQ(s.max, c.hi) << c.typed;
    EXPECT_FLOAT_EQ(s.value, c.value) << c.typed;
    EXPECT_NEAR(s.amount, c.amount, 1e-6) << c.typed;
    EXPECT_FLOAT_EQ(kkb->attack_time, c.value) << c.typed;
    char lo[32], hi[32];
    std::snprintf(lo, sizeof lo, "%.3f", c.lo);
    std::snprintf(hi, sizeof hi, "%.3f", c.hi);
    // Both fields are rewritten from the slider in every case, so a refused text such as abc gives
    // way to the limit in force, 2.000.
    EXPECT_EQ(kkb->panel.min_field.text, lo) << c.typed;
    EXPECT_EQ(kkb->panel.max_field.text, hi) << c.typed;
  }
}

TEST_F(Panels, ParameterLimitsSurviveARestart) {
  {
    make();
    kkb->panel.attack_slider.slider.set_limits(0.5f, 3);
    kkb->panel.voices_slider.slider.set_limits(2, 16);
    restart_panel();
  }
  // The decay was not touched and is written with its default limits: the file always has all
  // three sliders. The names at the line starts are those of the sliders.
  EXPECT_EQ(user_file("d_parameter_limits"), "_attack_time 0.5 3\n_decay_time 0 10\n_num_voices 2 16\n");
  // This make reads the file the old panel wrote.
  make();
  EXPECT_FLOAT_EQ(kkb->panel.attack_slider.slider.min, 0.5f);
  EXPECT_FLOAT_EQ(kkb->panel.attack_slider.slider.max, 3);
  EXPECT_EQ(kkb->panel.voices_slider.slider.max, 16);
  EXPECT_EQ(kkb->panel.attack_slider.name, "_attack_time");
  restart_panel();
  for (const char* f : {"d_parameters", "d_min_max", "d_waveform_display", "d_pitch_bend"}) {
    std::string text = user_file(f);
    EXPECT_FALSE(text.empty()) << f;
  }
  std::string parameters = user_file("d_parameters");
  EXPECT_EQ(std::count(parameters.begin(), parameters.end(), '\n'), 9);
}

TEST_F(Panels, BrokenLimitsAndLayoutFilesAreKeptAside) {
  // Each text breaks in its own way: no fields at all, a missing number, nan, infinity, a number
  // too large for an int, and a fraction where a whole number is needed.
  const char* broken_limits[] = {
      "garbage",
      "_attack_time 0.5\n",
      "_attack_time nan 3\n_decay_time 0 10\n_num_voices 1 32\n",
      "_attack_time 0 3\n_decay_time 0 inf\n_num_voices 1 32\n",
      "_attack_time 0 3\n_decay_time 0 10\n_num_voices 1 99999999999\n",
      "_attack_time 0 3\n_decay_time 0 10\n_num_voices 1 2.5\n",
  };
  for (const char* text : broken_limits) {
    // The files are written anew in each round, since the restart at the end of the last round
    // replaced them with good ones.
    write_user("d_parameter_limits", text);
    write_user("d_min_max", "_Min/Max 10 abc\n");
    write_user("d_pitch_bend", "_Pitch_Bend 20 99999999\n");
    {
      make();
      // nothing of a broken file is taken, not even its good first lines
      EXPECT_FLOAT_EQ(kkb->panel.attack_slider.slider.max, 5) << text;
      EXPECT_FLOAT_EQ(kkb->panel.decay_slider.slider.max, 10) << text;
      EXPECT_EQ(kkb->panel.voices_slider.slider.max, 32) << text;
      // The layout file gave 20 for a position, but its other number is out of range, so the label
      // stays at 0.
      EXPECT_EQ(kkb->panel.pitch_bend_label.posy, 0) << text;
      restart_panel();
    }
    // The .bad file holds this round's text, so a later broken file replaces the one kept earlier.
    EXPECT_EQ(user_file("d_parameter_limits.bad"), text);
    EXPECT_EQ(user_file("d_min_max.bad"), "_Min/Max 10 abc\n");
    EXPECT_EQ(user_file("d_pitch_bend.bad"), "_Pitch_Bend 20 99999999\n");
    // The restart has written a complete file with the default limits, which the next start can
    // read.
    EXPECT_EQ(user_file("d_parameter_limits"), "_attack_time 0.01 5\n_decay_time 0 10\n_num_voices 1 32\n");
    EXPECT_NE(log->text().find("!!! bad parameter limits file: " + user_data_dir + "d_parameter_limits !!!"),
              std::string::npos);
    EXPECT_NE(log->text().find("!!! bad layout file: " + user_data_dir + "d_min_max !!!"), std::string::npos);
  }
}

TEST_F(Panels, APanelNeverSetUpWritesNoFiles) {
  // The files are removed first, so any text found below could only have been written by the two
  // objects destroyed in this test.
  for (const char* f : {"d_parameters", "d_parameter_limits"}) std::remove((user_data_dir + f).c_str());
  manager.reset(new ui_list);
  manager.reset();
  // The old keyboard-keyboard is deleted here without setup_screen having run. Its panel holds
  // nothing read from the files, and writing then would put defaults over the user's values.
  restart_panel();
  EXPECT_EQ(user_file("d_parameters"), "");
  EXPECT_EQ(user_file("d_parameter_limits"), "");
}

TEST_F(Panels, TheWaveformViewShowsTheKeyboardKeyboardsWaveform) {
  make();
  ASSERT_EQ(kkb->panel.waveform_view.curve, &kkb->panel.waveform_shape);
  // The shape points at the instrument's own waveform and not at a copy, so the view shows what is
  // played.
  EXPECT_EQ(kkb->panel.waveform_shape.curve, &kkb->waveform);
  EXPECT_GT(kkb->panel.waveform_view.fetch_points(), 10);
  EXPECT_NEAR(kkb->panel.waveform_view.bbox.left, -0.01f, 1e-6);
  EXPECT_EQ(kkb->panel.waveform_view.extents.width, 96);
}

// The set-var keys of the keyboard-keyboard's values go through the panel's controls.
TEST_F(Panels, SetVarKeysMoveThePanel) {
  make();
  // The rows for these keys have to be added before they can be looked up.
  add_frame_var_rows();
  auto set = [](const char* key, const char* value) {
    tokenizer t(std::vector<std::string>{value});
    var_args a(t);
    // The result tells whether set-var may go on to its next key; a false stops the rest of the
    // command.
    return find_var_row(key, true)->set(a);
  };
  auto get = [](const char* key) {
    std::string answer;
    find_var_row(key, false)->get(answer);
    return answer;
  };
  // The rows run in order on one panel, so a refused value must answer with what an earlier row
  // left behind. A volume of 0.3 is 3.33 voices, taken as 3, and answers 0.333333.
  struct {
    const char* key;
    const char* value;
    bool goes_on;
    const char* answer;
  } cases[] = {
      {"at", "0.3", true, "0.3 "},       {"attack_time", "99", true, "5 "},  // held to the slider
      {"at", "0", false, "5 "},          {"at", "nan", false, "5 "},        {"dt", "-1", false, "5 "},
      {"decay_time", "2.5", true, "2.5 "}, {"nv", "0.25", true, "0.25 "},  {"nv", "0.3", true, "0.333333 "},
      {"note_volume", "0.001", true, "0.03125 "},  // 1000 voices, held to 32
      {"nv", "0", true, "0.03125 "},     {"pb", "250", true, "250 "},
      {"snn", "1", true, "1 "},          {"show_nearby_notes", "0", true, "0 "}, {"snn", "7", true, "1 "},
      {"snn", "x", false, "1 "},         {"su", "0.4", true, "0.4 "},       {"sustain", "inf", false, "0.4 "},
      // the panel folds and unfolds through its arrow; asking again as it is changes nothing
      {"spar", "0", true, "0 "},         {"show_parameters", "0", true, "0 "}, {"spar", "5", true, "1 "},
      {"spar", "1", true, "1 "},         {"spar", "nan", false, "1 "},
  };
  for (auto& c : cases) {
    EXPECT_EQ(set(c.key, c.value), c.goes_on) << c.key << " " << c.value;
    EXPECT_EQ(get(c.key), c.answer) << c.key << " " << c.value;
  }
  EXPECT_FLOAT_EQ(kkb->panel.attack_slider.slider.value, 5);
  EXPECT_EQ(kkb->panel.voices_slider.field.text, "32");
  // The key counts in hundredths: 250 is a bend of 2.5 per pixel.
  EXPECT_FLOAT_EQ(kkb->pitch_bend_per_pixel, 2.5f);
  EXPECT_EQ(kkb->panel.pitch_bend_spinner.value_field.text, "2.500");
  EXPECT_EQ(kkb->panel.nearby_notes_button.state, 1);  // the checkbutton shows the flag
  EXPECT_FLOAT_EQ(keyboard_keyboard_sustain->g, 0.4f);
  EXPECT_TRUE(kkb->panel.attack_slider.visible);  // unfolded by the last spar
  set("spar", "0");
  EXPECT_FALSE(kkb->panel.attack_slider.visible);
  EXPECT_TRUE(kkb->panel.parameters_arrow.visible);
  set("spar", "1");
  // The sustain level also places a marker in the attack editor, at the level times the editor's
  // pixels per unit.
  EXPECT_EQ(kkb->attack_editor.sustain_x, 0.4f * kkb->attack_editor.win_per_obj_x);  // its marker
  std::vector<std::string> texts = console_texts();
  for (const char* line : {"bad attack time", "bad decay time", "0.000000: bad note volume"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;

  // through set-var the refusals the console shows are the answer too, so a script's catch sees
  // them: a stop answers its own, a skipped key answers unless a later key does
  cmd::set_var sv("set-var", "sv");
  auto run = [&](std::vector<std::string> words) {
    tokenizer t(words);
    // The answer is shared by all commands, so it is emptied first; otherwise an old refusal would
    // be read as this run's.
    command_result.clear();
    sv(t);
    return command_result;
  };
  EXPECT_EQ(run({"at", "0", "pb", "100"}), "bad attack time");
  // The bad attack stopped the command, so the bend after it was not set and is still 250.
  EXPECT_EQ(get("pb"), "250 ");
  EXPECT_EQ(run({"nv", "0", "pb", "100"}), "0.000000: bad note volume");
  // A bad volume is only skipped: its refusal is the answer, but the bend after it is taken.
  EXPECT_EQ(get("pb"), "100 ");
  // Both keys fail here, and the later refusal takes the place of the first.
  EXPECT_EQ(run({"nv", "-1", "pb", "x"}), "pb: x is not a whole number from 0 to 20000");
  EXPECT_EQ(run({"at", "0.5"}), "");
}

TEST_F(Panels, SettingsOpensTheSettingsScreenAndCtrlEnterSwitchesRecord) {
  settings modes;
  settings_screen = &modes;
  ui_list& u = make();
  current_instrument = 1;
  u.set_current(k.get(), 0, 1);
  u.layout(1024, 768, 1024, 768);
  click(u.settings_button);
  EXPECT_EQ(u.current, &modes);
  EXPECT_EQ(console_texts().back(), "@ settings");
  // On this screen the console is the only widget to be fed.
  EXPECT_EQ(u.widgets_of(&modes), std::vector<widget*>{cons});
  keys[SDLK_LCTRL] = 1;
  keys[SDLK_RETURN] = 1;
  tick();
  // Enter is let go for a tick while Ctrl stays down, so that the press after it counts as a new
  // one and switches the recording off again.
  keys[SDLK_RETURN] = 0;
  tick();
  EXPECT_EQ(u.record_button.state, 1);
  keys[SDLK_RETURN] = 1;
  tick();
  EXPECT_EQ(u.record_button.state, 0);
  keys[SDLK_LCTRL] = keys[SDLK_RETURN] = 0;
  // The settings object is local, so the shared pointer must not outlive it.
  settings_screen = nullptr;
}

}  // namespace
