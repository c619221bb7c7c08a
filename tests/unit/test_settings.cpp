// The settings screen: where its rows go, what its labels show after a layout and an entry, and
// what each control asks of the program, its console and its scripts.
#include <cmath>
#include <sstream>
#include "base/log.h"
#include "base/rates.h"
#include "settings_fixture.h"
#include "sound/audio_output.h"
#include "sound/delay.h"
#include "sound/sample_rate.h"
#include "stage/audio_reopen.h"
#include "sound/play.h"
#include "stage/board_settings.h"

namespace {

using SettingsScreen = settings_fixture;

// Works the settings screen s through its controls, with clicks, option picks and typed text, and
// then reads labels, program globals and what the fixture recorded. Commands end up in two places:
// console.scripts for those run through the console, and scripts for those put straight to the
// interpreter. Midi ports and window changes are recorded by host. Tests that need a list filled
// call enter, layout or one of the show functions before picking from it, and those that hook
// local objects into globals unhook them before returning.
TEST_F(SettingsScreen, RowsGoDownTheColumnFromTheTopWithShortRowsAboveSeparators) {
  // The cast drops the fraction after the multiplication. Rounding the height earlier could shift
  // the expected rows, and the error would grow down the column.
  const int h = (int)((f->line_height + f->line_spacing) * 1.25);
  // The window is 1024 by 768, so the column starts at x 256. The y axis points up, which is why
  // the rows are placed by subtraction.
  const int x0 = 1024 / 4, y0 = (int)(768 - h * 2.3);
  // the rows just above a separator are 10 pixels high, every other row h
  const std::vector<int> short_rows = {0, 3, 8, 11, 16, 20, 22, 24};
  int y = y0;
  for (int i = 0; i < settings::num_rows; ++i) {
    EXPECT_EQ(s->rows[i]->posx, x0) << "row " << i;
    EXPECT_EQ(s->rows[i]->posy, y) << "row " << i;
    bool is_short = std::find(short_rows.begin(), short_rows.end(), i) != short_rows.end();
    // The distance is decided by the row above: row 0 is short, so row 1 lies just 10 pixels under
    // it.
    y -= is_short ? 10 : h;
  }
  EXPECT_EQ(s->rows[0], &s->go_back);
  EXPECT_EQ(s->rows[5], &s->notes);
  EXPECT_EQ(s->rows[28], &s->mixing_time);
  // the scroll arrows: the up one at the middle height, the down one under it
  EXPECT_EQ(s->scroll_up.posx, 102);
  EXPECT_EQ(s->scroll_up.posy, 384);
  EXPECT_EQ(s->scroll_down.posy, 384 - s->scroll_up.extents.height - 7);

  // One click on the down arrow moves the rows up by 7 pixels, which brings lower rows into view.
  s->clicked(s->scroll_down);
  EXPECT_EQ(s->rows[0]->posy, y0 + 7);
  s->clicked(s->scroll_up);
  s->clicked(s->scroll_up);
  // One click down and two up leave the rows 7 pixels below their start. The loop left y one step
  // past row 28, which is a full-height row, so y + h is where that row began.
  EXPECT_EQ(s->rows[28]->posy, y + h - 7);
}

TEST_F(SettingsScreen, LayoutShowsTheKeyWithItsNearestNoteAndTheDevicesOrQuestionMarks) {
  // 445 Hz lies between A at 440 and the next semitone at about 466.2, much closer to A, so the
  // note shown differs from the key itself.
  set_instrument_tonic(ins.get(), 445);
  s->layout();
  EXPECT_EQ(s->key.value_field.text, "445.000");
  EXPECT_EQ(s->nearest_note_list.option.text, " nearest note = A @ 440.000 Hz");
  EXPECT_EQ(s->midi_list.option.text, " midi = ?");  // no port at all
  host.ports = {"Through", "Keys"};
  // An index into the ports, so 1 selects Keys.
  host.current = 1;
  s->enter();
  EXPECT_EQ(s->midi_list.option.text, " midi = Keys");
  EXPECT_EQ(s->go_back.text, "Go back");
  EXPECT_EQ(s->factory_reset.text, "Reset to Factory Settings!");
}

TEST_F(SettingsScreen, BufferSizeLabelKeepsTheLastSizeForOneNotInItsList) {
  s->show_buffer_size(512);
  EXPECT_EQ(s->buffer_size_list.option.text, " buffer size = 512");
  s->show_buffer_size(1000);
  EXPECT_EQ(s->buffer_size_list.option.text, " buffer size = 512");
  // The sizes start at 64 and 512 is the fourth, index 3. The size 1000 is not in the list and
  // changes neither the index nor the label.
  EXPECT_EQ(s->buffer_size_index, 3);
}

TEST_F(SettingsScreen, EnterAsksTheScriptsForTuningsAndDelaysAndCentresThePointerOnce) {
  // The trailing space must not produce a fourth, empty name.
  scripts.answers["tuning list"] = "just pythagorean western ";
  scripts.answers["tuning get"] = "western";
  scripts.answers["get-delay left"] = "250.00";
  // This is 1.0005 s, which the field shows as 1.000 with its three decimals.
  scripts.answers["get-delay right"] = "1000.50";
  s->enter();
  EXPECT_EQ(s->tuning_names, (std::vector<std::string>{"just", "pythagorean", "western"}));
  EXPECT_EQ(s->tuning_index, 2);
  EXPECT_EQ(s->tuning_list.option.text, " tuning = western ");
  // milliseconds into seconds, fractions kept
  EXPECT_EQ(s->left_delay_field.field.text, "0.250");
  EXPECT_EQ(s->right_delay_field.field.text, "1.000");
  // The first entry puts the stored pointer at the middle of the 1024 by 768 window.
  EXPECT_EQ(s->saved_mouse_x, 512);
  EXPECT_EQ(s->saved_mouse_y, 384);
  EXPECT_GE(console.folds, 1);

  // a tuning the list did not name: shown, and the index stays
  scripts.answers["tuning get"] = "mine";
  // A value that is not the centre, so the second entry would be caught if it centred the pointer
  // again.
  s->saved_mouse_x = 3;
  s->enter();
  EXPECT_EQ(s->tuning_list.option.text, " tuning = mine ");
  EXPECT_EQ(s->tuning_index, 2);
  EXPECT_EQ(s->saved_mouse_x, 3);
}

TEST_F(SettingsScreen, OptionListsWrapAndSendTheirCommands) {
  scripts.answers["tuning list"] = "a b c";
  scripts.answers["tuning get"] = "a";
  s->enter();
  // Entering the screen has already sent its own queries. Dropping them leaves just the calls
  // caused by the pick.
  scripts.calls.clear();
  // The current tuning a is index 0, so one step back wraps to index 2, which is c.
  pick(s->tuning_list, -1);
  EXPECT_EQ(s->tuning_list.option.text, " tuning = c ");
  ASSERT_FALSE(scripts.calls.empty());
  EXPECT_EQ(scripts.joined().back(), "tuning set c");
  pick(s->tuning_list, +1);
  EXPECT_EQ(scripts.joined().back(), "tuning set a");

  // 4096 is the last size in the list, so the step forward has to wrap to the first, 64.
  s->show_buffer_size(4096);
  pick(s->buffer_size_list, +1);
  EXPECT_EQ(s->buffer_size_list.option.text, " buffer size = 64");
  ASSERT_FALSE(console.scripts.empty());
  EXPECT_EQ(console.scripts.back(), "set-audio samples_per_channel 64");
  pick(s->buffer_size_list, -1);
  EXPECT_EQ(console.scripts.back(), "set-audio samples_per_channel 4096");

  notation_name = "numeric";
  pick(s->notation_list, +1);
  EXPECT_EQ(notation_name, "western");
  EXPECT_EQ(s->notation_list.option.text, " notation = western");
  pick(s->notation_list, -1);
  EXPECT_EQ(notation_name, "numeric");
}

TEST_F(SettingsScreen, AnEmptyTuningListPicksNothing) {
  // The scripts have no answer for the tuning list here, so it stays empty. A pick then must
  // neither index into it nor send a tuning command.
  s->enter();
  scripts.calls.clear();
  pick(s->tuning_list, +1);
  EXPECT_TRUE(scripts.calls.empty());
}

TEST_F(SettingsScreen, NearestNoteArrowsMoveTheKeyBySemitones) {
  set_instrument_tonic(ins.get(), 440);
  pick(s->nearest_note_list, +1);
  pick(s->nearest_note_list, +1);
  // A semitone multiplies the frequency by the twelfth root of 2, about 1.0594631, so two steps
  // from 440 give 466.16 and then 493.88 Hz.
  EXPECT_NEAR(ins->scale.tonic, 440 * 1.0594631 * 1.0594631, 0.01);
  EXPECT_NEAR(ins->scale.tonic, 493.88, 0.01);
  EXPECT_EQ(s->key.value_field.text, "493.883");
  EXPECT_EQ(s->nearest_note_list.option.text, " nearest note = B @ 493.883 Hz");
  pick(s->nearest_note_list, -1);
  EXPECT_NEAR(ins->scale.tonic, 466.16, 0.01);
}

TEST_F(SettingsScreen, MidiPortsWrapAndRefreshReopensTheShownPort) {
  pick(s->midi_list, +1);  // no ports: nothing
  EXPECT_TRUE(host.opened.empty());
  host.ports = {"Through", "Keys"};
  // The shown port is index 0, so one step back wraps to 1, the last of the two, and that port is
  // opened at once.
  pick(s->midi_list, -1);
  EXPECT_EQ(host.opened, (std::vector<int>{1}));
  EXPECT_EQ(s->midi_list.option.text, " midi = Keys");
  pick(s->midi_list, +1);
  EXPECT_EQ(s->midi_list.option.text, " midi = Through");
  s->clicked(s->refresh_midi);
  EXPECT_EQ(host.probes, 1);
  // The refresh looks for the ports again and then reopens index 0, the port chosen by the pick
  // before it.
  EXPECT_EQ(host.opened.back(), 0);
  host.ports.clear();
  s->clicked(s->refresh_midi);
  EXPECT_EQ(s->midi_list.option.text, " midi = ?");
}

TEST_F(SettingsScreen, DisplayModesChangeTheLabelAndApplySwitchesTheWindow) {
  // The 800 x 600 mode is not kept, so 1024 x 768 becomes index 0 and 1280 x 1024 index 1. The
  // windowed mode added next is index 2.
  s->add_fullscreen_modes({{800, 600, 1}, {1024, 768, 1}, {1280, 1024, 1}});
  ASSERT_EQ(s->modes.size(), 2u);
  EXPECT_EQ(s->modes[0].width, 1024);
  EXPECT_EQ(s->modes[1].fullscreen, 1);
  s->add_windowed_mode(900, 700);
  s->current_mode = 2;
  s->update_display_label();
  EXPECT_EQ(s->display_list.option.text, " display = 900 x 700, windowed");
  // From the last mode, index 2, the step wraps to 0. The two steps back then go through 2 to 1,
  // which is 1280 x 1024.
  pick(s->display_list, +1);
  EXPECT_EQ(s->display_list.option.text, " display = 1024 x 768, full screen");
  pick(s->display_list, -1);
  pick(s->display_list, -1);
  EXPECT_EQ(s->display_list.option.text, " display = 1280 x 1024, full screen");
  // Picking has changed just the label so far. The window is switched by the apply button alone.
  EXPECT_TRUE(host.resizes.empty());
  s->clicked(s->display_list.apply);
  EXPECT_EQ(host.resizes, (std::vector<std::vector<int>>{{1280, 1024, 1}}));
  EXPECT_EQ(full_screen, 1);
  full_screen = 0;
}

TEST_F(SettingsScreen, DelayFieldsSendMillisecondsAndRefuseLengthsOutOfRange) {
  // Its length of 700 ms is what a refused entry falls back to: the command sends 700 and the
  // field shows 0.700. The object is local, so left_delay is cleared before it is destroyed.
  std::unique_ptr<delay> l(new delay(700, "none-fb.crv", "none-vol.crv"));
  left_delay = l.get();
  struct {
    std::string typed, sent, shown;
  } cases[] = {
      {"0.25", "set-delay left 250", "0.25"},
      {"1.5", "set-delay left 1500", "1.5"},
      {"90", "set-delay left 700", "0.700"},   // more than a minute: the length in use
      {"0", "set-delay left 700", "0.700"},
      {"-2", "set-delay left 700", "0.700"},
      {"nan", "set-delay left 700", "0.700"},
  };
  // An accepted entry keeps the text as typed, such as 0.25, while a refused one is rewritten with
  // three decimals. A command is sent in both cases.
  for (auto& c : cases) {
    type_into(s->left_delay_field.field, c.typed);
    ASSERT_FALSE(console.scripts.empty()) << c.typed;
    EXPECT_EQ(console.scripts.back(), c.sent) << c.typed;
    EXPECT_EQ(s->left_delay_field.field.text, c.shown) << c.typed;
  }
  type_into(s->right_delay_field.field, "0.125");
  EXPECT_EQ(console.scripts.back(), "set-delay right 125");
  left_delay = nullptr;
}

TEST_F(SettingsScreen, SpinnersSetKeyOctavesRatesAndMixingTime) {
  type_into(s->key.value_field, "330");
  EXPECT_FLOAT_EQ(ins->scale.tonic, 330);
  type_into(s->key.value_field, "0");  // within the spinner's limits, but no key
  EXPECT_FLOAT_EQ(ins->scale.tonic, 330);
  EXPECT_EQ(s->key.value_field.text, "330.000");

  int octaves = NUM_OCTAVES;
  type_into(s->octaves.value_field, "4");
  EXPECT_EQ(NUM_OCTAVES, 4);
  NUM_OCTAVES = octaves;

  type_into(s->fps.value_field, "60");
  EXPECT_EQ(FPS, 60);
  // The interval is the reciprocal of the rate in seconds, so setting one has to update the other.
  EXPECT_DOUBLE_EQ(frame_interval, 1.0 / 60);
  type_into(s->ips.value_field, "50");
  EXPECT_EQ(IPS, 50);
  EXPECT_DOUBLE_EQ(input_interval, 1.0 / 50);

  float mixing = curve_mixing_time;
  type_into(s->mixing_time.value_field, "2.5");
  EXPECT_FLOAT_EQ(curve_mixing_time, 2.5f);
  // A time of zero is refused: the value stays at 2.5, a red line explains why and the field shows
  // the kept value again.
  type_into(s->mixing_time.value_field, "0");
  EXPECT_FLOAT_EQ(curve_mixing_time, 2.5f);
  ASSERT_FALSE(console.lines.empty());
  EXPECT_EQ(console.lines.back().first, "Bad mix time ie <= 0");
  EXPECT_EQ(console.lines.back().second, console_sink::red);
  EXPECT_EQ(s->mixing_time.value_field.text, "2.500");
  curve_mixing_time = mixing;
  set_fps(0);
  set_ips(0);
}

TEST_F(SettingsScreen, ButtonsRunTheirScripts) {
  s->clicked(s->factory_reset);
  ASSERT_FALSE(console.scripts.empty());
  EXPECT_EQ(console.scripts.back(), "factory-reset");
  // The button's two directions are different commands, one that loads a patch and one that
  // unloads the midimap. Both go to the interpreter, while the factory reset goes through the
  // console.
  s->show_midi.toggle();
  EXPECT_EQ(scripts.joined().back(), "load-patch midimap 1");
  s->show_midi.toggle();
  EXPECT_EQ(scripts.joined().back(), "unload_midimap");
}

TEST_F(SettingsScreen, FullScreenModesAreLoggedAsFound) {
  std::string log = test_file_name(".log");
  open_log(log.c_str());
  s->add_fullscreen_modes({{800, 600, 1}, {1024, 768, 1}});
  // Closing comes before reading, so that buffered log text has reached the file. The skipped 800
  // x 600 mode is neither logged nor counted.
  close_log();
  EXPECT_EQ(read_file(log), " found mode: 1024x768\nnumber of fullscreen modes = 1\n"
                            "+++ loaded all full screen modes +++\n");
}

// Refresh Audio Devices over an audio output that finds no device: the stream reopens the way
// set-audio reopens it, so every instrument takes the frame count and rate in use while nothing
// renders.
TEST_F(SettingsScreen, RefreshAudioDevicesReopensThroughEveryInstrument) {
  // Both fakes write to this one list, so the order between stopping the thread and informing the
  // instruments can be seen.
  std::vector<std::string> events;
  struct fake_thread : render_thread_switch {
    std::vector<std::string>* events;
    void stop() override { events->push_back("render stopped"); }
    void start() override { events->push_back("render started"); }
    bool running() const override { return true; }
  } thread;
  struct fake_instrument : instrument {
    std::vector<std::string>* events;
    void buffer_size_changed(int frames) override { events->push_back("frames " + std::to_string(frames)); }
    void sample_rate_changed() override { events->push_back("rate " + std::to_string(SAMPLE_RATE)); }
  } other;
  thread.events = other.events = &events;
  // Names a socket that does not exist, so the PulseAudio connection fails whatever runs on the
  // machine. It has to be set before the output is constructed, and the last argument replaces an
  // existing value.
  setenv("PULSE_SERVER", "unix:/nonexistent/tirrel-unit-test", 1);
  sound_test::own_user_dir dir(test_file_name(""));
  std::unique_ptr<audio_output> out(new audio_output(RtAudio::LINUX_PULSE));
  audio_out = out.get();
  render_thread = &thread;
  instruments[2] = &other;
  s->clicked(s->refresh_audio);
  // The instrument hears the frame count first and the rate second, both between the stop and the
  // start, so its buffers do not change size under a running render.
  EXPECT_EQ(events, (std::vector<std::string>{"render stopped", "frames 1024", "rate 44100", "render started"}));
  EXPECT_EQ(s->audio_list.option.text, " audio = ?");
  EXPECT_EQ(s->sample_rate_list.option.text, " sample rate = 44100");
  EXPECT_EQ(s->buffer_size_list.option.text, " buffer size = 1024");
  // The hooks point at local objects, so they are removed before those objects are destroyed at
  // the end of the test.
  instruments[2] = nullptr;
  render_thread = nullptr;
  audio_out = nullptr;
}

TEST(SettingsWrap, IndexWrapsAtBothEnds) {
  struct {
    int index, dir, count, wrapped;
  } cases[] = {{0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {0, 1, 0, 0}, {6, 1, 7, 0}};
  for (auto& c : cases) EXPECT_EQ(wrap_index(c.index, c.dir, c.count), c.wrapped) << c.index << " " << c.dir;
}

}  // namespace
