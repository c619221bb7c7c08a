// The screen manager: screen switches, the input dispatch order with the capture short-circuit,
// the two-stage ESC quit on a hand-set clock, editor key binding, F2, and the instrument table.
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include <vector>
#include "base/clocks.h"
#include "base/input.h"
#include "base/paths.h"
#include "stage/command.h"
#include "control/settings.h"
#include "editors/curve_editor.h"
#include "editors/curve_picker.h"
#include "frame/console.h"
#include "frame/frame_files.h"
#include "frame/globals.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/run_state.h"
#include "frame/ui_list.h"
#include "keyboard/tir.h"
#include "widgets/widget.h"

namespace {

// Drives a real ui_list through key arrays, a hand-set clock and small probe widgets and screens,
// then checks which screen is current, what the console printed and who received input. Probes
// append their names here when given input, so the dispatch order can be compared as one list. The
// fixture points the program's globals at its own members, fills the instrument table and only
// then sets up the manager. A test makes a screen current, changes keys and dispatches, either
// through press and tick or by calling handle_input directly.
std::vector<std::string> calls;  // who got the input, in order

// A grabbing probe sets capture_widget from inside its own input call, so the manager has to
// notice the capture while it is still walking the widget list.
struct probe_widget : widget {
  std::string tag;
  bool grabs = false;  // takes all input, as a pressed button does
  explicit probe_widget(std::string t, bool g = false) : tag(std::move(t)), grabs(g) {}
  int handle_input() override {
    calls.push_back(tag);
    if (grabs) capture_widget = this;
    return 1;
  }
};

struct probe_screen : ui {
  explicit probe_screen(const std::string& n, int editor = 0) {
    name = n;
    ed = editor;
  }
  int handle_input() override {
    calls.push_back("screen " + name);
    return 1;
  }
};

// A curve editor without a settings file, named by the test, that notes its input ticks.
struct fake_editor : curve_editor {
  explicit fake_editor(const std::string& n) : curve_editor("no-such-editor.ed", "curve_editor.hlp") {
    name = n;
  }
  int handle_input() override {
    calls.push_back("screen " + name);
    return 1;
  }
};

// The program's globals of the screens, built for one test and put back after it.
struct screens_fixture : ::testing::Test {
  // Indexed directly by SDL key symbol, hence SDLK_LAST entries. Zero means up, and a key counts
  // as newly pressed when it is set here but not yet in prev_keys.
  unsigned char now_keys[SDLK_LAST] = {0};
  unsigned char prev_keys[SDLK_LAST] = {0};
  double repeat[SDLK_LAST] = {0};
  ui_clock clock;
  console the_console;
  ui_list manager;
  placeholder_instrument kkb{"keyboard-keyboard"}, mkb{"microtonal-keyboard"}, mon{"Mondrian"},
      sbd{"binaural-drones"};
  settings modes;

  void SetUp() override {
    calls.clear();
    key_count = SDLK_LAST;
    key_state = now_keys;
    prev_key_state = prev_keys;
    key_repeat_time = repeat;
    ui_clk = &clock;
    clock.set_manual(10);
    cons = &the_console;
    uis = &manager;
    // The order is the instrument index: current_instrument 0 is kkb and 3 is sbd, matching the
    // names in instrument_names.
    instruments[0] = &kkb;
    instruments[1] = &mkb;
    instruments[2] = &mon;
    instruments[3] = &sbd;
    current_instrument = 0;
    current_instrument_name = instrument_names[0];
    quit_state = RUNNING;
    ui_off = 0;
    capture_widget = nullptr;
    // TearDown leaves these bindings alone, and a test may have bound a local editor that is gone
    // by now, so they are emptied before the manager can use them.
    for (auto& e : editor_keys) e = nullptr;
    // a folder of the test's own: the manager writes its layout files when it goes
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    user_data_dir = std::string("user_") + t->name() + "/";
    // The result is not looked at, so a folder that already exists is simply used again.
    mkdir(user_data_dir.c_str(), 0755);
    modes.add_windowed_mode(640, 480);
    settings_screen = &modes;  // a screen with widgets of its own, as at start-up
    // The instruments have to be in their table by this point, since the manager's screen table is
    // expected to hold them straight after setup.
    manager.build_widget_map();
    manager.setup();
  }
  // The globals point into this fixture, so they are cleared here, while the members they point at
  // still exist.
  void TearDown() override {
    cons = nullptr;
    uis = nullptr;
    for (auto& i : instruments) i = nullptr;
    key_state = nullptr;
    prev_key_state = nullptr;
    key_repeat_time = nullptr;
    ui_clk = nullptr;
    capture_widget = nullptr;
    settings_screen = nullptr;
    quit_state = RUNNING;
    ui_off = 0;
  }
  // press: the key is down for one dispatch tick, then up for the next.
  void press(int key, double at) {
    // The clock stays at this time for both ticks, so the release falls at the same moment as the
    // press.
    clock.set_manual(at);
    now_keys[key] = 1;
    tick();
    now_keys[key] = 0;
    tick();
  }
  void tick() {
    manager.handle_input();
    // Copying after the dispatch makes the present keys the previous ones, so a held key is new
    // for one tick. Tests that call handle_input without this copy keep a held key looking newly
    // pressed.
    std::memcpy(prev_keys, now_keys, sizeof now_keys);
  }
  int console_lines_with(const std::string& text) {
    int n = 0;
    // The comparison is exact, and its bool adds 1 for a line that equals the text in full.
    for (auto& l : the_console.lines) n += l.text == text;
    return n;
  }
};

}  // namespace

TEST_F(screens_fixture, ActivatingPrintsTheScreenNameAndMakesItFirst) {
  // Setting the name does not move the index. The lookup does that, and activation then shows the
  // instrument at that index.
  current_instrument_name = "mondrian";
  update_instrument_index();
  activate_instrument();
  EXPECT_EQ(manager.current, &mon);
  EXPECT_EQ(manager.screens[0], &mon);
  EXPECT_EQ(manager.screens[SCREEN_MONDRIAN], &mon);
  ASSERT_GE(the_console.line_count, 1);
  EXPECT_EQ(console_lines_with("@ Mondrian"), 1);
}

TEST_F(screens_fixture, TableHasEntryZeroAndThirtyThreeScreens) {
  // Entry 0 repeats the current instrument's screen once one is activated and is null until then.
  // The SCREEN_ constants index the 33 entries after it.
  ASSERT_EQ(manager.screens.size(), 34u);
  EXPECT_EQ(manager.screens[0], nullptr);
  EXPECT_EQ(manager.screens[SCREEN_KEYBOARD_KEYBOARD], &kkb);
  EXPECT_EQ(manager.screens[SCREEN_MICROTONAL_KEYBOARD], &mkb);
  EXPECT_EQ(manager.screens[SCREEN_BINAURAL_DRONES], &sbd);
  manager.bg();  // absent table entries are skipped
}

TEST_F(screens_fixture, CaptureStopsTheRestOfTheDispatch) {
  probe_screen screen("probe");
  probe_widget a("a"), b("b", true), c("c"), hidden("hidden"), off("off");
  hidden.visible = 0;
  off.enabled = 0;
  // The hidden and the disabled widget stand before the grabbing one, so their absence from the
  // calls comes from being skipped and not from the capture.
  manager.screen_widgets[&screen] = {&a, &hidden, &off, &b, &c};
  manager.set_current(&screen, 0, 0);
  now_keys[SDLK_F2] = 1;  // a global key that would act if reached
  manager.handle_input();
  // The walk stops at b, so c, the screen's own handler and the global F2 are not reached in this
  // dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ui_off, 0) << "the global keys are not looked at";
  calls.clear();
  manager.handle_input();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"})) << "the capture widget alone gets the input";
  capture_widget = nullptr;
  b.grabs = false;
  calls.clear();
  // F2 is still held. Recording it as already down keeps it from counting as a new press now that
  // the dispatch gets as far as the global keys.
  std::memcpy(prev_keys, now_keys, sizeof now_keys);
  manager.handle_input();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "screen probe"}))
      << "without a capture: the widgets in order, then the screen";
}

TEST_F(screens_fixture, AVisibleCurvePickerTakesTheInputAlone) {
  probe_screen screen("probe");
  probe_widget a("a");
  manager.screen_widgets[&screen] = {&a};
  manager.set_current(&screen, 0, 0);
  curve_picker_t picker;
  // The dispatch finds the picker through this global. The picker is local, so the global is set
  // back to null at the end of the test.
  curve_picker = &picker;
  picker.show();
  now_keys[SDLK_F2] = 1;
  manager.handle_input();
  EXPECT_TRUE(calls.empty()) << "neither the widgets nor the screen";
  EXPECT_EQ(ui_off, 0) << "nor the global keys";
  picker.hide();
  // As in the capture test, F2 has to become an old press before the global keys are within reach
  // again.
  std::memcpy(prev_keys, now_keys, sizeof now_keys);
  manager.handle_input();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "screen probe"}));
  curve_picker = nullptr;
}

TEST_F(screens_fixture, AltF4LeavesAtOnce) {
  now_keys[SDLK_LALT] = 1;
  now_keys[SDLK_F4] = 1;
  probe_screen screen("probe");
  manager.set_current(&screen, 0, 0);
  manager.handle_input();
  // This goes straight to LEAVE_NOW, while two ESC presses lead to QUITTING, and the current
  // screen gets no input on the way out.
  EXPECT_EQ(quit_state, LEAVE_NOW);
  EXPECT_TRUE(calls.empty());
}

TEST_F(screens_fixture, EscTwiceWithinOneSecondQuits) {
  activate_instrument();
  press(SDLK_ESCAPE, 10.0);
  // 11.5 - 10.0 is 1.5 s, too late to confirm, so this press counts as a new first one and prints
  // the prompt a second time.
  press(SDLK_ESCAPE, 11.5);
  EXPECT_EQ(console_lines_with("Press ESC again to quit"), 2);
  EXPECT_EQ(quit_state, RUNNING) << "1.5 s apart: no quit";
  // Measured from the second press this is 0.7 s, which confirms the quit. No third prompt is
  // printed, so the count stays at 2.
  press(SDLK_ESCAPE, 12.2);
  EXPECT_EQ(quit_state, QUITTING);
  EXPECT_EQ(console_lines_with("Press ESC again to quit"), 2);
  int lines = the_console.line_count;
  press(SDLK_ESCAPE, 12.5);
  EXPECT_EQ(quit_state, QUITTING);
  EXPECT_EQ(the_console.line_count, lines) << "a third ESC while quitting does nothing";
}

TEST_F(screens_fixture, EscOnAnotherScreenReturnsToTheInstrument) {
  fake_editor editor("waveform");
  activate_instrument();
  manager.set_current(&editor, 1, 0);
  EXPECT_EQ(manager.current_curve_editor, &editor);
  // Puts the editor into a mode, so that the first ESC has something to end before leaving the
  // screen is considered.
  editor.start_delete_vertex();
  press(SDLK_ESCAPE, 20);  // a mode in progress only ends
  EXPECT_EQ(manager.current, &editor);
  EXPECT_EQ(editor.mode, curve_editor::idle);
  // Only half a second has passed since the previous ESC, yet this one returns to the instrument.
  // The time is reset to -1, so ESC presses used up by an editor do not count towards quitting.
  press(SDLK_ESCAPE, 20.5);
  EXPECT_EQ(manager.current, &kkb);
  EXPECT_EQ(manager.current_curve_editor, nullptr);
  EXPECT_EQ(manager.last_esc_time, -1);
  EXPECT_EQ(console_lines_with("Press ESC again to quit"), 0);
}

TEST_F(screens_fixture, KeyOneCyclesInstrumentsAndDigitKeysOpenEditors) {
  fake_editor editor("waveform");
  // set_editor looks its name up among the manager's screens, so the editor has to be in that list
  // before it can be bound to a key.
  manager.screens.push_back(&editor);
  activate_instrument();
  press(SDLK_1, 1);
  EXPECT_EQ(current_instrument, 1);
  EXPECT_EQ(manager.current, &mkb);
  ASSERT_EQ(manager.set_editor("waveform", 3), 1);
  press(SDLK_3, 2);
  EXPECT_EQ(manager.current, &editor);
  // The index stays at 1 here: from an editor the key goes back to mkb and does not step on to the
  // next instrument.
  press(SDLK_1, 3);
  EXPECT_EQ(manager.current, &mkb) << "key 1 on an editor returns to the current instrument";
  press(SDLK_4, 4);
  EXPECT_EQ(manager.current, &mkb) << "an unbound digit key does nothing";
}

TEST_F(screens_fixture, SetEditorRefusals) {
  fake_editor editor("waveform");
  manager.screens.push_back(&editor);
  // Keys 2 to 8 can be bound, and 8 is tried as the upper end. The name has to match in full, so
  // wave does not find waveform.
  struct { std::string name; int key; int result; const char* answer; } cases[] = {
      {"waveform", 1, 0, "bad screen number (valid: 2 to 8)"},
      {"waveform", 0, 0, "bad screen number (valid: 2 to 8)"},
      {"waveform", 9, 0, "bad screen number (valid: 2 to 8)"},
      {"nothing", 4, 0, "bad editor name"},
      {"Mondrian", 4, 0, "bad editor name"},  // an instrument is no editor
      {"wave", 4, 0, "bad editor name"},
      {"waveform", 8, 1, ""},
  };
  for (auto& c : cases) {
    // A successful call is expected to leave this empty, so the refusal text of the row before has
    // to be removed first.
    command_result.clear();
    EXPECT_EQ(manager.set_editor(c.name, c.key), c.result) << c.name << " " << c.key;
    EXPECT_EQ(command_result, c.answer) << c.name << " " << c.key;
  }
  // The table is indexed by the digit itself, so key 8 is entry 8. The refused attempts on key 4
  // have left its entry null.
  EXPECT_EQ(editor_keys[8], &editor);
  EXPECT_EQ(editor_keys[4], nullptr);
}

TEST_F(screens_fixture, F2TurnsTheWidgetsOffAndBackInOrder) {
  activate_instrument();
  // A copy of the whole map with the widget pointers in their order, so the later comparison also
  // fails if widgets come back rearranged.
  auto before = manager.screen_widgets;
  ASSERT_FALSE(before.empty());
  press(SDLK_F2, 1);
  EXPECT_EQ(ui_off, 1);
  EXPECT_TRUE(manager.screen_widgets.empty());
  press(SDLK_F2, 2);
  EXPECT_EQ(ui_off, 0);
  EXPECT_EQ(manager.screen_widgets, before);

  fake_editor editor("waveform");
  manager.set_current(&editor, 1, 0);
  // Called directly, without F2. With a curve editor current it changes neither the flag nor the
  // map and explains itself on the console.
  turn_off_ui();
  EXPECT_EQ(ui_off, 0);
  EXPECT_EQ(console_lines_with("Cant turn off UI in curve editors"), 1);
  EXPECT_EQ(manager.screen_widgets, before);
}

TEST_F(screens_fixture, FirstEnterKeepsThePointer) {
  mouse_x = 33;
  mouse_y = 44;
  // Nothing has left this instrument yet in the test, so entering it must not move the pointer to
  // some stored position.
  kkb.enter();
  EXPECT_EQ(mouse_x, 33);
  EXPECT_EQ(mouse_y, 44);
}

TEST_F(screens_fixture, FindAndNextInstrument) {
  // Short and long names both match, and case matters: mondrian finds mon, while Mondrian falls
  // back to the first instrument, as do an unknown name and an empty one.
  struct { const char* name; instrument* expected; } cases[] = {
      {"mon", &mon}, {"mondrian", &mon}, {"kkb", &kkb}, {"microtonal_keyboard", &mkb},
      {"sbd", &sbd}, {"piano", &kkb}, {"", &kkb}, {"Mondrian", &kkb},
  };
  for (auto& c : cases) EXPECT_EQ(find_instrument(c.name), c.expected) << c.name;
  current_instrument = 3;
  // Index 3 is the last of four, so the step wraps to 0 and the name follows the index.
  next_instrument();
  EXPECT_EQ(current_instrument, 0);
  EXPECT_EQ(current_instrument_name, "keyboard_keyboard");
  current_instrument_name = "piano";
  update_instrument_index();
  EXPECT_EQ(current_instrument, 0) << "an unknown name leaves the index";
  current_instrument_name = "sounding_board";
  update_instrument_index();
  EXPECT_EQ(current_instrument, 3);
  EXPECT_EQ(is_instrument(&sbd), 1);
  EXPECT_EQ(is_instrument(nullptr), 0);
}

TEST(Octaves, NoFewerThanOne) {
  // No fixture looks after this global, so the test keeps the old value and writes it back itself.
  int saved = NUM_OCTAVES;
  // Counts below 1 are raised to 1, so both 0 and -3 give one octave, while 5 is taken as it is.
  struct { int n, octaves; } octaves[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}};
  for (auto& o : octaves) {
    set_num_octaves(o.n);
    EXPECT_EQ(NUM_OCTAVES, o.octaves) << o.n;
  }
  NUM_OCTAVES = saved;
}
