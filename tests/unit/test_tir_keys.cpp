// The microtonal keyboard's key map, mouse and phrase as a user meets them at the input tick:
// a table of keys with the state before, what changes, the console's lines and what the menu is
// told; the order rules of the two key tables; the left button and the rubber band; and the
// phrase recorded from the cursor and played back as the voice.
#include <functional>
#include <set>
#include <sstream>
#include "base/rates.h"
#include "stage/octave_shifts.h"
#include "keyboard/tir_menu.h"
#include "stage/menu_face.h"
#include "tir_fixture.h"

namespace {

// A stream prints up to six significant digits without trailing zeros, so 0.49f gives "0.49" where
// std::to_string would give "0.490000".
std::string text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The menu as the keyboard sees it, keeping what it was told.
struct told_menu : tir_menu, menu_face {
  // Tests set this by hand to play an open menu; SetUp does not reset it.
  int open = 0;
  // Calls are kept as text in the order they came, so one comparison checks what was told, how
  // often and in what order.
  std::vector<std::string> calls;
  int is_open() const override { return open; }
  void show_tempo(const std::string& name, float value) override {
    calls.push_back("spinner " + name + " " + text(value));
  }
  void show_depth(spinner s, float value) override {
    calls.push_back(std::string(s == am_depth ? "am" : "fm") + " depth " + text(value));
  }
  void update_modulation_controls() override { calls.push_back("modulation controls"); }
  void set_check(check c, int state, int tell) override {
    // Indexed by the check value, so these names must stand in the order of that enum.
    static const char* names[] = {"anchors", "velocity", "acceleration", "snap", "show parameters"};
    calls.push_back(std::string(names[c]) + " " + std::to_string(state) + (tell ? " told" : ""));
  }
  void set_adding_drones(int adding) override { calls.push_back("adding drones " + std::to_string(adding)); }
  void reset_phrase_position() override { calls.push_back("phrase position 0"); }
};

// Puts the fixture's keyboard in place as instrument 1 and points the program's input, menu and
// modulation globals at members of this class. Tests set keys, pointer and button by hand, run
// ticks, then compare the state with the console's lines and the menu's calls. Since the globals
// point into the fixture, TearDown has to detach them before it dies.
class tir_keys : public tir_fixture {
 protected:
  // A key counts as newly pressed when it is down here and up in prev_keys; down in both, it can
  // only act by repeating.
  unsigned char now_keys[SDLK_LAST] = {0};
  unsigned char prev_keys[SDLK_LAST] = {0};
  double repeat[SDLK_LAST] = {0};
  // Time stands at 10 until a test moves it, so a held key does not repeat by accident.
  sound_test::manual_clock clock{10};
  sound_test::captured_console console;
  told_menu menu;
  // Member initialisers run before SetUp, so these hold the globals as they were before the
  // fixture touched them. They stay right when a test calls TearDown and SetUp again between its
  // cases.
  beat2value* saved[3] = {octave_shift, drone_am, drone_fm};
  instrument* saved_instrument = instruments[1];
  int saved_current = current_instrument;
  // These own the three modulators; the globals octave_shift, drone_am and drone_fm only borrow
  // them.
  std::unique_ptr<beat2value> os, dam, dfm;
  int saved_ips = IPS;
  double saved_input_interval = input_interval;

  void SetUp() override {
    // The base comes first because it makes the keyboard k that is installed below.
    tir_fixture::SetUp();
    key_count = SDLK_LAST;
    key_state = now_keys;
    prev_key_state = prev_keys;
    key_repeat_time = repeat;
    left_button = 0;
    // The name given here is the one that turns up in the console's "os bpm: 44" and in the menu's
    // "spinner os 44".
    os.reset(new beat2value("os", "octave-shift.crv"));
    dam.reset(new beat2value("drone AM", "dam.crv"));
    dfm.reset(new beat2value("drone FM", "dfm.crv"));
    octave_shift = os.get();
    drone_am = dam.get();
    drone_fm = dfm.get();
    instruments[1] = k.get();
    current_instrument = 1;
    install_keyboard_menu(&menu);
    install_menu(&menu);
    load_major(440);
    win_left = win_bottom = 0;  // a scroll of another test may have left the board view elsewhere
    k->relayout(800, 600);
    // A hundred input ticks a second, which is why the repeat tests below step the clock by 0.01.
    set_ips(100);
    // Cleared last, so that the lines and calls of loading and laying out do not count as the
    // test's own.
    console.lines.clear();
    menu.calls.clear();
  }
  void TearDown() override {
    // The menu and the arrays are members of this fixture, so the globals must let go of them
    // before it is destroyed. The base is torn down last, as the reverse of SetUp.
    install_keyboard_menu(nullptr);
    install_menu(nullptr);
    octave_shift = saved[0];
    drone_am = saved[1];
    drone_fm = saved[2];
    instruments[1] = saved_instrument;
    current_instrument = saved_current;
    key_state = prev_key_state = nullptr;
    key_repeat_time = nullptr;
    left_button = 0;
    IPS = saved_ips;
    input_interval = saved_input_interval;
    tir_fixture::TearDown();
  }

  void hold(std::initializer_list<int> keys) {
    // The list is the whole keyboard: keys not in it are let go, and an empty list releases
    // everything.
    for (auto& c : now_keys) c = 0;
    for (int key : keys) now_keys[key] = 1;
  }
  // next_tick: this tick's keys become the previous tick's.
  void next_tick() { std::copy(std::begin(now_keys), std::end(now_keys), prev_keys); }
  // tick: one input tick of the keyboard as the screen manager runs it.
  void tick() {
    // The order matters: the pointer is read first, so the keys act on this tick's cursor, and the
    // keys are rolled over last. Without that roll a held key would look newly pressed at the next
    // tick.
    k->calc_win_mouse();
    k->bg();
    k->handle_input();
    next_tick();
  }
  // pointer: the window library's pointer, y up from the bottom row.
  void pointer(int x, int y) {
    mouse_x = x;
    mouse_y = y;
  }
  // rest_pointer_at: the pointer came to rest there with the board cursor under it.
  void rest_pointer_at(int x, int y) {
    pointer(x, y);
    // With the saved position equal to the present one, the next tick sees no movement. The saved
    // y is compared in the form pointer_top_y() gives, not as mouse_y. calc_visible_ranges then
    // puts the board cursor under the pointer.
    k->saved_mouse_x = x;
    k->saved_mouse_y = pointer_top_y();
    k->calc_visible_ranges();
  }
  std::vector<std::string> lines() const { return console.texts(); }
  // click: the left button down for a tick, then up for one
  void click() {
    // Both halves are needed: a press opens or closes the rubber band, but picking up the gravity
    // arrow and ending a recording wait for the release.
    left_button = 1;
    tick();
    left_button = 0;
    tick();
  }
};

// One key's case: the keys down at a tick (all up before it), the state before, what must have
// changed, the console's lines and the menu's calls.
struct key_case {
  const char* what;
  // The keys go down together at one tick; modifiers are listed like any other key.
  std::vector<int> keys;
  std::function<void(tir&, told_menu&)> before;
  std::function<void(tir&)> check;
  // The console is not cleared between before and the key, so the lines printed by before are
  // listed first. The same holds for menu_calls.
  std::vector<std::string> lines;
  std::vector<std::string> menu_calls;
};

TEST_F(tir_keys, EachKeyDoesItsJobWithItsLineAndTellsTheMenu) {
  auto none = [](tir&, told_menu&) {};
  // Leaves three points in a running recording. The tick on which f ends it adds a fourth, hence
  // the count of 4 in that case.
  auto recording = [](tir& t, told_menu&) {
    t.record_phrase();
    for (int i = 0; i < 3; ++i) t.phrase.add(100 + i, 200);
  };
  // Leaves two lines on the console, the start and the end of the recording, which is why cases
  // built on it begin with those two.
  auto playing = [=](tir& t, told_menu& m) {
    recording(t, m);
    t.finish_phrase();
  };
  // Leaves the line "Modulating drones" and one "modulation controls" call behind.
  auto drones_target = [](tir& t, told_menu&) { t.toggle_modulation_target(); };
  // The bpms start at 45 with a step of 1, so F5 gives 44, and F6 with the step set to 5 gives 50.
  // A minimum of 45 holds F5 at 45; Ctrl with the lower key of a pair sets the minimum to the
  // present bpm, with the upper key to 0. For the backslash, the voice's step times 44100 is the
  // new tonic: 330 / 44100 gives 330 Hz, and -0.001 gives the refused -44.1 Hz.
  const key_case cases[] = {
      {"z", {SDLK_z}, none, [](tir& t) { EXPECT_TRUE(t.shifting.active && t.shifting.direction == 0); }, {}, {}},
      {"x", {SDLK_x}, none, [](tir& t) { EXPECT_TRUE(t.shifting.active && t.shifting.direction == 1); }, {}, {}},
      {"b", {SDLK_b}, none, [](tir& t) { EXPECT_EQ(t.info.gater, 1); EXPECT_TRUE(gater_fader.active); }, {}, {}},
      {"Space", {SDLK_SPACE}, [](tir& t, told_menu&) { t.info.voice = 1; },
       [](tir& t) { EXPECT_EQ(t.info.voice, 0); EXPECT_TRUE(voice_fader.active); }, {}, {}},
      {"f starts recording", {SDLK_f}, none, [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::recording); },
       {"Phrasor is recording. Click or press f to finish!"}, {}},
      {"f ends a recording", {SDLK_f}, recording,
       [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::playing); EXPECT_EQ(t.phrase.count, 4); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!"}, {}},
      {"f while playing records anew", {SDLK_f}, playing,
       [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::recording); EXPECT_EQ(t.phrase.count, 0); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "Phrasor is recording. Click or press f to finish!"}, {}},
      {"v pauses", {SDLK_v}, playing, [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::paused); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "phrasor has PAUSED."}, {}},
      {"v plays a paused phrase", {SDLK_v}, [=](tir& t, told_menu& m) { playing(t, m); t.pause_or_play_phrase(); },
       [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::playing); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "phrasor has PAUSED.", "Phrasor is PLAYING"}, {}},
      {"v with the menu open", {SDLK_v}, [=](tir& t, told_menu& m) { playing(t, m); m.open = 1; },
       [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::playing); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "Close menu!"}, {}},
      {"v without a phrase", {SDLK_v}, none, [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::idle); }, {}, {}},
      {"g", {SDLK_g}, playing, [](tir& t) { EXPECT_EQ(t.phrase.state, phrasor::idle); EXPECT_EQ(t.phrase.count, 0); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "Phrase cleared!"}, {"phrase position 0"}},
      {"j to the drones", {SDLK_j}, none,
       [](tir& t) { EXPECT_EQ(t.modulate_voice_target, 0); EXPECT_EQ(t.am_step_in_force, &t.drones_am_depth_step); },
       {"Modulating drones"}, {"modulation controls"}},
      {"j back to the voice", {SDLK_j}, drones_target,
       [](tir& t) { EXPECT_EQ(t.modulate_voice_target, 1); EXPECT_EQ(t.am_step_in_force, &t.am_depth_step); },
       {"Modulating drones", "Modulating voice"}, {"modulation controls", "modulation controls"}},
      {"\\ while playing", {SDLK_BACKSLASH}, playing, [](tir& t) { EXPECT_FLOAT_EQ(t.scale.tonic, 440); },
       {"Phrasor is recording. Click or press f to finish!", "Phrasor has stopped recording and started playing!",
        "Phrasor is playing. Please turn it off!"}, {}},
      {"\\ below 0 Hz", {SDLK_BACKSLASH}, [](tir& t, told_menu&) { t.voice.step = -0.001f; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.scale.tonic, 440); }, {"Cannot set key to -44.1 Hz!"}, {}},
      {"\\", {SDLK_BACKSLASH}, [](tir& t, told_menu&) { t.voice.step = 330.0f / 44100; },
       [](tir& t) { EXPECT_NEAR(t.scale.tonic, 330, 0.01); }, {}, {}},
      {"k", {SDLK_k}, none, [](tir& t) { EXPECT_EQ(t.info.anchor, 1); }, {}, {"anchors 1 told"}},
      {"Ctrl ]", {SDLK_LCTRL, SDLK_RIGHTBRACKET}, none, [](tir& t) { EXPECT_EQ(t.info.vel, 1); }, {},
       {"velocity 1 told"}},
      {"] alone leaves the arrows", {SDLK_RIGHTBRACKET}, none, [](tir& t) { EXPECT_EQ(t.info.vel, 0); }, {}, {}},
      {"Ctrl p", {SDLK_RCTRL, SDLK_p}, [](tir& t, told_menu&) { t.info.accel = 1; },
       [](tir& t) { EXPECT_EQ(t.info.accel, 0); }, {}, {"acceleration 0 told"}},
      {"i", {SDLK_i}, none, [](tir& t) { EXPECT_EQ(t.show_parameters, 1); }, {}, {"show parameters 1"}},
      {"F5", {SDLK_F5}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.voice.gr.bpm, 44); }, {"gr bpm: 44"}, {"spinner gr 44"}},
      {"F6 by its step", {SDLK_F6}, [](tir& t, told_menu&) { t.gater_bpm_step = 5; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.gr.bpm, 50); }, {"gr bpm: 50"}, {"spinner gr 50"}},
      {"Shift F5 keeps the step at 1", {SDLK_LSHIFT, SDLK_F5}, none,
       [](tir& t) { EXPECT_FLOAT_EQ(t.gater_bpm_step, 1); }, {"delta_gater_bpm = 1"}, {}},
      {"Shift F6", {SDLK_RSHIFT, SDLK_F6}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.gater_bpm_step, 2); },
       {"delta_gater_bpm = 2"}, {}},
      {"Ctrl F5", {SDLK_LCTRL, SDLK_F5}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.voice.gr.min_bpm, 45); },
       {"set minimum gater bpm to 45"}, {}},
      {"F5 at the minimum", {SDLK_F5}, [](tir& t, told_menu&) { t.voice.gr.min_bpm = 45; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.gr.bpm, 45); }, {"gr bpm: 45"}, {"spinner gr 45"}},
      {"Ctrl F6", {SDLK_LCTRL, SDLK_F6}, [](tir& t, told_menu&) { t.voice.gr.min_bpm = 45; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.gr.min_bpm, 0); }, {"set minimum gater bpm to 0"}, {}},
      {"F7", {SDLK_F7}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm.bpm, 44); }, {"fm bpm: 44"}, {"spinner fm 44"}},
      {"F8 with the drones as target", {SDLK_F8}, drones_target,
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm.bpm, 45); }, {"Modulating drones"}, {"modulation controls"}},
      {"Shift F8", {SDLK_LSHIFT, SDLK_F8}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.fm_bpm_step, 2); },
       {"delta_fm_bpm = 2"}, {}},
      {"Ctrl F7", {SDLK_LCTRL, SDLK_F7}, [](tir&, told_menu&) { drone_fm->bpm = 30; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm.min_bpm, 45); EXPECT_FLOAT_EQ(drone_fm->min_bpm, 30); },
       {"set minimum FM bpm to 45[voice], 30 [drones]"}, {}},
      {"F10", {SDLK_F10}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am.bpm, 46); }, {"am bpm: 46"}, {"spinner am 46"}},
      {"Shift F9", {SDLK_LSHIFT, SDLK_F9}, [](tir& t, told_menu&) { t.am_bpm_step = 3; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.am_bpm_step, 2); }, {"delta_am_bpm = 2"}, {}},
      {"Ctrl F10", {SDLK_RCTRL, SDLK_F10}, [](tir& t, told_menu&) { t.voice.am.min_bpm = 40; drone_am->min_bpm = 9; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am.min_bpm, 0); EXPECT_FLOAT_EQ(drone_am->min_bpm, 0); },
       {"set minimum AM bpm to 0[voice], 0 [drones]"}, {}},
      {"F11", {SDLK_F11}, none, [](tir&) { EXPECT_FLOAT_EQ(octave_shift->bpm, 44); }, {"os bpm: 44"}, {"spinner os 44"}},
      {"Shift F12", {SDLK_LSHIFT, SDLK_F12}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.octave_shift_bpm_step, 2); },
       {"delta_octave_shift_bpm = 2"}, {}},
      {"Ctrl F11", {SDLK_LCTRL, SDLK_F11}, none, [](tir&) { EXPECT_FLOAT_EQ(octave_shift->min_bpm, 45); },
       {"set minimum octave_shift bpm to 45"}, {}},
      {"r", {SDLK_r}, [](tir& t, told_menu&) { t.voice.am_depth = 0.5f; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am_depth, 0.49f); }, {"am depth: 0.49"}, {"am depth 0.49"}},
      {"Ctrl t as t", {SDLK_LCTRL, SDLK_t}, [](tir& t, told_menu&) { t.voice.am_depth = 0.5f; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am_depth, 0.51f); }, {"am depth: 0.51"}, {"am depth 0.51"}},
      {"Shift r never below 0", {SDLK_LSHIFT, SDLK_r}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.am_depth_step, 0); },
       {"delta_am_depth = 0"}, {}},
      {"Shift t", {SDLK_LSHIFT, SDLK_t}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.am_depth_step, 0.02f); },
       {"delta_am_depth = 0.02"}, {}},
      {"Shift t for the drones", {SDLK_LSHIFT, SDLK_t}, drones_target,
       [](tir& t) { EXPECT_FLOAT_EQ(t.drones_am_depth_step, 2); EXPECT_FLOAT_EQ(t.am_depth_step, 0.01f); },
       {"Modulating drones", "delta_am_depth = 2"}, {"modulation controls"}},
      {"t for the drones leaves the voice", {SDLK_t}, drones_target,
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am_depth, 0); }, {"Modulating drones"}, {"modulation controls"}},
      {"y", {SDLK_y}, [](tir& t, told_menu&) { t.voice.set_fm_depth(10); },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm_depth, 9); EXPECT_FLOAT_EQ(t.voice.fm_step, 9.0f / 44100); },
       {"fm depth: 9"}, {"fm depth 9"}},
      {"u", {SDLK_u}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm_depth, 1); }, {"fm depth: 1"}, {"fm depth 1"}},
      {"u at the deepest FM", {SDLK_u}, [](tir& t, told_menu&) { t.voice.set_fm_depth(max_fm_depth); },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.fm_depth, max_fm_depth); }, {"fm depth: 20000"}, {"fm depth 20000"}},
      {"r at the least AM", {SDLK_r}, [](tir& t, told_menu&) { t.voice.am_depth = -max_am_depth; },
       [](tir& t) { EXPECT_FLOAT_EQ(t.voice.am_depth, -max_am_depth); }, {"am depth: -10"}, {"am depth -10"}},
      {"Shift y never below 1", {SDLK_LSHIFT, SDLK_y}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.fm_depth_step, 1); },
       {"delta_fm_depth = 1"}, {}},
      {"Shift u", {SDLK_LSHIFT, SDLK_u}, none, [](tir& t) { EXPECT_FLOAT_EQ(t.fm_depth_step, 2); },
       {"delta_fm_depth = 2"}, {}},
  };
  bool first = true;
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp for the first case, so only the later ones rebuild
    // the fixture.
    if (!first) {  // a fresh keyboard for each case
      TearDown();
      SetUp();
    }
    first = false;
    c.before(*k, menu);
    // With the previous tick all up, each key of the case is a new press and fires without waiting
    // for a repeat.
    for (auto& v : prev_keys) v = 0;
    hold({});
    // hold takes a braced list, not a vector, so the case's keys are set one at a time.
    for (int key : c.keys) now_keys[key] = 1;
    // Only the key handling runs, not a whole tick, so no pointer reading or background step can
    // change what is checked.
    k->handle_input();
    c.check(*k);
    // The whole list is compared, so a line too many fails as well as a missing one.
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(menu.calls, c.menu_calls);
    // SetUp clears the calls but not this flag, so an open menu would leak into the next case.
    menu.open = 0;
  }
}

TEST_F(tir_keys, ABpmChangeFoldsTheConsoleAndF1ShowsTheHelp) {
  hold({SDLK_F6});
  k->handle_input();
  EXPECT_EQ(console.folds, 1);
  next_tick();
  hold({SDLK_F1});
  k->handle_input();
  ASSERT_GT(lines().size(), 2u);
  // rfind with a start of 0 can only match at the very beginning, which makes it a test for a
  // prefix.
  EXPECT_EQ(lines()[1].rfind("Microtonal keyboard: ", 0), 0u) << lines()[1];
  EXPECT_EQ(console.lines[1].second, console_sink::cyan);
}

TEST_F(tir_keys, TheDroneKeysTakeTheirTurn) {
  // each of the first list with F1, the list's last key: a drone key that fires takes the turn,
  // so no help is shown
  const int first_list[] = {SDLK_e, SDLK_q, SDLK_c, SDLK_LEFTBRACKET, SDLK_o, SDLK_h, SDLK_n,
                            SDLK_m, SDLK_SEMICOLON, SDLK_QUOTE, SDLK_l, SDLK_KP1, SDLK_KP2, SDLK_KP4,
                            SDLK_KP5, SDLK_COMMA, SDLK_PERIOD, SDLK_SLASH, SDLK_INSERT};
  for (int key : first_list) {
    hold({key, SDLK_F1});
    k->handle_input();
    // No handle_input runs with the keys up; these steps only leave prev_keys empty, so that F1
    // and the next drone key are both new presses in the next round.
    next_tick();
    hold({});
    next_tick();
  }
  for (const std::string& l : lines()) EXPECT_NE(l.rfind("Microtonal keyboard: ", 0), 0u) << "the help was shown";
  // The control for the loop above: if F1 showed no help even alone, its absence there would prove
  // nothing.
  hold({SDLK_F1});  // and F1 alone does show it
  k->handle_input();
  bool shown = false;
  for (const std::string& l : lines()) shown |= l.rfind("Microtonal keyboard: ", 0) == 0;
  EXPECT_TRUE(shown);
}

// Two drones, a at x 900 and b at x 1000, half way up the board; a is selected. Each key acts on
// the selection (all drones when none is selected) with its line.
TEST_F(tir_keys, TheDroneKeysDoTheirJobs) {
  struct drone_key_case {
    const char* what;
    std::vector<int> keys;
    // Receives the keyboard, then the selected drone a, then the bystander b, which shows that a
    // key did not reach beyond the selection.
    std::function<void(tir&, drone&, drone&)> check;
    std::vector<std::string> lines;
  };
  const drone_key_case cases[] = {
      {"q plants at the cursor", {SDLK_q}, [](tir& t, drone&, drone&) {
         // Two drones are made before each case, so the planted one is the third. The ASSERT
         // leaves the lambda before an index past the end could be read.
         ASSERT_EQ(t.drones.size(), 3u);
         EXPECT_EQ(t.drones[2]->x, t.cursor_x);
         EXPECT_EQ(t.drones[2]->y, t.cursor_y);
       }, {}},
      {"c deletes the selection", {SDLK_c}, [](tir& t, drone& a, drone& b) {
         // Deleting starts a fade-out and empties the selection; the drone object is still there
         // to be read.
         EXPECT_EQ(a.fade_state, drone_fading_out);
         EXPECT_EQ(b.fade_state, drone_sounding);
         EXPECT_TRUE(t.drones.selection.empty());
       }, {}},
      {"Shift c sends the selection under gravity", {SDLK_LSHIFT, SDLK_c}, [](tir& t, drone& a, drone& b) {
         // The flag on the drone and the list of fallers must change together, so both are
         // checked.
         EXPECT_EQ(a.fade_state, drone_sounding);
         EXPECT_EQ(a.gravity, 1);
         EXPECT_EQ(b.gravity, 0);
         EXPECT_EQ(t.drones.fallers, std::vector<drone*>{&a});
       }, {}},
      {"h makes the selection launch", {SDLK_h}, [](tir& t, drone& a, drone& b) {
         EXPECT_EQ(a.launcher, 1);
         EXPECT_EQ(b.launcher, 0);
         EXPECT_EQ(t.drones.launchers, std::vector<drone*>{&a});
       }, {}},
      {"l needs two to orbit", {SDLK_l}, [](tir& t, drone&, drone&) { EXPECT_TRUE(t.drones.attractors.empty()); },
       {"Please select at least 2 drones, drones will orbit around the last drone!"}},
      {"[ slows", {SDLK_LEFTBRACKET}, [](tir&, drone& a, drone& b) {
         // Any loss of speed from 0.25 to 0.375 passes, which is 5.625 to 5.75 from the starting
         // 6, while b must keep exactly 6.
         EXPECT_GE(a.v, 6 - 0.375f);
         EXPECT_LE(a.v, 6 - 0.25f);
         EXPECT_EQ(b.v, 6);
       }, {}},
      {"Shift ] turns the velocity back", {SDLK_LSHIFT, SDLK_RIGHTBRACKET}, [](tir&, drone& a, drone&) {
         EXPECT_NEAR(a.vx, std::sin(2 * 0.017453311f), 1e-6);
       }, {}},
      {"p accelerates", {SDLK_p}, [](tir&, drone& a, drone&) {
         EXPECT_GE(a.a, 0.35f - 1e-6f);
         EXPECT_LE(a.a, 0.4f + 1e-6f);
       }, {}},
      {"n fewer drones per minute", {SDLK_n}, [](tir&, drone& a, drone&) { EXPECT_EQ(a.drones_per_minute, 55); },
       {"Drone: 0, drones per minute = 55"}},
      {", master volume down", {SDLK_COMMA}, [](tir& t, drone&, drone&) {
         EXPECT_FLOAT_EQ(t.drones.master_volume, 0.045f);
       }, {"Drone master volume = 0.045"}},
      {"/ mutes", {SDLK_SLASH}, [](tir& t, drone&, drone&) { EXPECT_EQ(t.drones.master_volume, 0); }, {}},
      {"Insert snaps", {SDLK_INSERT}, [](tir& t, drone&, drone&) { EXPECT_EQ(t.drones.snap, 1); }, {}},
      {"' finds no attractees", {SDLK_QUOTE}, [](tir& t, drone& a, drone&) {
         // A search that finds nothing leaves the old selection as it was instead of emptying it.
         EXPECT_EQ(t.drones.selection, std::vector<drone*>{&a});
       }, {"Sorry, no attractees found!"}},
      {"= lengthens the trail", {SDLK_EQUALS}, [](tir&, drone& a, drone& b) {
         // The unselected b shows the starting maximum of 1, so the key added one to a and
         // switched its trail on.
         EXPECT_EQ(a.trail.max_length(), 2);
         EXPECT_EQ(a.trail.active, 1);
         EXPECT_EQ(b.trail.max_length(), 1);
       }, {"Drone: 0, trail size = 0"}},
      {"0 grows the handle", {SDLK_0}, [](tir&, drone& a, drone&) { EXPECT_EQ(a.handle_size, 5); },
       {"Drone 0, handle size = 5"}},
      {"e moves the selection", {SDLK_e}, [](tir& t, drone&, drone&) { EXPECT_EQ(t.drones.moving, 1); },
       {"Just move mouse to move drones, ESC or Click to stop!"}},
  };
  bool first = true;
  for (const drone_key_case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    // The order of creation gives the numbers: a is the drone 0 of the console's lines.
    drone* a = k->drones.create(900, board_bottom + board_height / 2);
    drone* b = k->drones.create(1000, board_bottom + board_height / 2);
    // The fade-in is skipped by hand: the state is set to sounding, and the list of fade-ins is
    // emptied to agree with it.
    for (drone* d : {a, b}) d->fade_state = drone_sounding;
    k->drones.fade_ins.clear();
    // A selection lives in two places, the drone's own flag and the list in drones, and setting it
    // by hand means setting both.
    a->selected = 1;
    k->drones.selection = {a};
    // The cursor is between the two drones and far below them, so e moves the selection and does
    // not pick up a drone under the cursor.
    k->cursor_x = 950;
    k->cursor_y = board_bottom + 20;
    console.lines.clear();
    for (auto& v : prev_keys) v = 0;
    hold({});
    for (int key : c.keys) now_keys[key] = 1;
    k->handle_input();
    c.check(*k, *a, *b);
    // Unlike in the table of the other keys, an empty list here means that the console is not
    // checked, not that it must be silent.
    if (!c.lines.empty()) {
      EXPECT_EQ(lines(), c.lines);
    }
  }
}

// e, then the pointer carries the selection: Shift keeps it on its height, Ctrl on its pitch; a
// click, e or ESC lets it go.
TEST_F(tir_keys, MovedDronesFollowThePointerAsShiftAndCtrlAllow) {
  rest_pointer_at(400, 300);
  drone* d = k->drones.create(k->cursor_x, k->cursor_y);
  hold({SDLK_e});
  tick();  // picks the drone under the cursor
  ASSERT_EQ(k->drones.moving, 1);
  hold({});
  // The drone moves by the pointer's step, from 400, 300 to 410, 290.
  pointer(410, 290);  // right 10, down 10
  tick();
  EXPECT_EQ(d->x, 410);
  EXPECT_EQ(d->y, 290);
  hold({SDLK_LSHIFT});
  pointer(430, 280);
  tick();
  EXPECT_EQ(d->x, 410) << "Shift: only up and down";
  EXPECT_EQ(d->y, 280);
  hold({SDLK_RCTRL});
  // Movement is relative: the pointer goes from 430 to 440, so the drone goes from 410 to 420 and
  // does not jump to the pointer. What Shift held back earlier is not made up for.
  pointer(440, 250);
  tick();
  EXPECT_EQ(d->x, 420) << "Ctrl: only sideways";
  EXPECT_EQ(d->y, 280);
  // A return of 1 means that a mode was ended here; with none left it is 0, as the add-drones test
  // shows.
  EXPECT_EQ(k->stop_modes(), 1) << "ESC ends the mode first";
  EXPECT_EQ(k->drones.moving, 0);
  hold({SDLK_e});
  tick();
  EXPECT_EQ(k->drones.moving, 1);
  hold({});
  left_button = 1;
  tick();
  left_button = 0;
  tick();
  EXPECT_EQ(k->drones.moving, 0) << "a click ends it";
}

// A click plants a drone in the add-drones mode; a rubber band selects the faded-in drones in it,
// Shift adding and Ctrl toggling.
TEST_F(tir_keys, ClicksPlantDronesAndRubberBandsSelectThem) {
  // In this mode a click plants a drone, so the two clicks below make drone 1 at x 300 and drone 2
  // at x 500.
  k->toggle_add_drones();
  rest_pointer_at(300, 250);
  left_button = 1;
  tick();
  left_button = 0;
  tick();
  rest_pointer_at(500, 250);
  left_button = 1;
  tick();
  left_button = 0;
  tick();
  ASSERT_EQ(k->drones.size(), 2u);
  // The mode is switched off again, so that the clicks of the bands below plant nothing more.
  k->toggle_add_drones();
  for (auto& d : k->drones) d->fade_state = drone_sounding;
  // One click opens the band at x0, the pointer moves to x1, and a second click closes it. The box
  // spans y 240 to 260 around the drones at 250. The key is down only for the closing press, the
  // moment the selection is made; a key of 0 marks an entry that is neither Shift nor Ctrl.
  auto band = [&](int x0, int x1, int key) {
    rest_pointer_at(x0, 240);
    left_button = 1;
    tick();
    left_button = 0;
    tick();
    pointer(x1, 260);
    tick();
    hold({key});
    left_button = 1;
    tick();
    left_button = 0;
    hold({});
    tick();
  };
  // The bands build on one another: a plain one selects 1, Shift adds 2, Ctrl over 1 takes it out
  // again. A plain band over 2 replaces the selection with 2, and one over an empty place clears
  // it.
  band(290, 310, 0);
  EXPECT_EQ(k->drones.selected_ids(), "1 ");
  band(490, 510, SDLK_LSHIFT);
  EXPECT_EQ(k->drones.selected_ids(), "1 2 ");
  band(290, 310, SDLK_LCTRL);
  EXPECT_EQ(k->drones.selected_ids(), "2 ");
  band(490, 510, 0);
  EXPECT_EQ(k->drones.selected_ids(), "2 ");
  band(100, 110, 0);
  EXPECT_EQ(k->drones.selected_ids(), "");
}

TEST_F(tir_keys, TheFirstListsFirstKeyWinsAndTheSecondTableStillRuns) {
  hold({SDLK_j, SDLK_i, SDLK_F6});  // j comes before i in the first list
  k->handle_input();
  // j has switched the target and i has done nothing, since one key ends the first list for this
  // tick. The second table runs all the same, and F6 takes the bpm from 45 to 46.
  EXPECT_EQ(k->modulate_voice_target, 0);
  EXPECT_EQ(k->show_parameters, 0);
  EXPECT_FLOAT_EQ(k->voice.gr.bpm, 46);
  next_tick();
  hold({SDLK_F5, SDLK_F6});  // the second table's first key alone
  k->handle_input();
  // F5 alone takes 46 to 45; had F6 acted too, it would be back at 46.
  EXPECT_FLOAT_EQ(k->voice.gr.bpm, 45);
  next_tick();
  hold({SDLK_LSHIFT, SDLK_LCTRL});
  now_keys[SDLK_F6] = 1;  // Shift is tested before Ctrl
  // F6 is still down from the tick before, so only its repeat can fire it, and ten seconds on the
  // clock make that repeat due.
  clock.at(20);
  k->handle_input();
  EXPECT_FLOAT_EQ(k->gater_bpm_step, 2);
  EXPECT_FLOAT_EQ(k->voice.gr.min_bpm, 0);
}

TEST_F(tir_keys, WhileDronesAreMovedNoKeyOfTheSecondTableActs) {
  k->drones.moving = 1;
  // The volume is the voice's height as a share of the board, so 100 above the bottom gives 100 /
  // board_height.
  k->voice_y = board_bottom + 100;
  hold({SDLK_F6});
  k->handle_input();
  EXPECT_FLOAT_EQ(k->voice.gr.bpm, 45);
  EXPECT_FLOAT_EQ(volume, 100.0f / board_height) << "the cursor's volume is kept up to date meanwhile";
  next_tick();
  hold({SDLK_z, SDLK_F6});  // z comes before the mode: it acts, and so does the second table
  k->handle_input();
  EXPECT_TRUE(k->shifting.active);
  // F6 has been down since the tick before, but it did nothing then, so this is its first effect:
  // 45 + 1.
  EXPECT_FLOAT_EQ(k->voice.gr.bpm, 46);
}

TEST_F(tir_keys, AHeldBpmKeyRepeatsAfterAThirdOfASecondThenEveryTwentieth) {
  hold({SDLK_F6});
  std::vector<double> at;
  // Sixty ticks of 0.01 s leave room for the press at 0, the first repeat near 0.33 and five more
  // at steps of 0.05, hence at least six changes.
  for (double t = 10; t < 10.6; t += 0.01) {
    clock.at(t);
    float before = k->voice.gr.bpm;
    k->handle_input();
    next_tick();
    if (k->voice.gr.bpm != before) at.push_back(t - 10);
  }
  ASSERT_GE(at.size(), 6u);
  EXPECT_NEAR(at[0], 0, 1e-9);
  // The tolerance is one tick and a little rounding, because a repeat can only show at the next
  // tick after it falls due.
  EXPECT_NEAR(at[1], 1.0 / 3, 0.011);
  EXPECT_NEAR(at[2] - at[1], 0.05, 0.011);
  EXPECT_NEAR(at[5] - at[4], 0.05, 0.011);
}

TEST_F(tir_keys, EscEndsTheAddDronesModeBeforeItCountsTowardsQuitting) {
  k->toggle_add_drones();
  // The first call ends the mode and says so with 1; the second finds nothing to end and returns
  // 0, which leaves ESC free to count towards quitting.
  EXPECT_EQ(k->stop_modes(), 1);
  EXPECT_EQ(k->adding_drones, 0);
  EXPECT_EQ(k->stop_modes(), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Click to add drones. ESC to stop", "Stopped adding drones!"}));
  EXPECT_EQ(console.lines[0].second, console_sink::green);
  EXPECT_EQ(console.lines[1].second, console_sink::red);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"adding drones 1", "adding drones 0"}));
}

// The gravity arrow, when shown, takes the mouse that carries one of its handles, and the rubber
// band opened by the click that picked the handle up is let go.
TEST_F(tir_keys, TheGravityArrowTakesTheMouseItCarries) {
  gravity_t& g = k->info.gravity;
  g.visible = 1;
  g.base_x = g.base_y = 100;
  g.strength = 0.1f;
  g.set_tip(100, 50, 1);
  // Two pixels off the tip at 100, 50 in both directions: the handle is caught by nearness, not by
  // an exact hit.
  rest_pointer_at(102, 52);
  left_button = 1;
  tick();
  EXPECT_EQ(k->rubber_band.selecting, 1) << "a press alone is the board's";
  left_button = 0;
  tick();
  // 2 is the value of drag while the tip is the handle being carried, and 0 means that nothing is.
  EXPECT_EQ(g.drag, 2);
  EXPECT_EQ(k->rubber_band.selecting, 0);
  pointer(160, 100);
  hold({SDLK_q});
  tick();
  EXPECT_EQ(g.tip_x, 160);
  // The pull is the arrow's length times its strength: (160 - 100) * 0.1 = 6.
  EXPECT_FLOAT_EQ(g.gx, 6);
  EXPECT_TRUE(k->drones.empty()) << "while it carries the tip, the keys wait";
  hold({});
  click();
  EXPECT_EQ(g.drag, 0);
  // The same key as before: while the tip was carried it planted nothing, now it plants one drone.
  hold({SDLK_q});
  tick();
  EXPECT_EQ(k->drones.size(), 1u) << "dropped, the keyboard has its keys back";
  g.visible = 0;
  hold({});
  // The pointer rests exactly on the tip that was dropped at 160, 100, so only the arrow being
  // hidden keeps it from being caught.
  rest_pointer_at(160, 100);
  click();
  EXPECT_EQ(g.drag, 0) << "hidden, it takes nothing";
  EXPECT_EQ(k->rubber_band.selecting, 1);
}

// The mesh mode: the rubber band previews the grid and its second click makes the mesh; ESC
// leaves the mode without one.
TEST_F(tir_keys, TheRubberBandPlacesADroneMesh) {
  k->info.mesh_rows = 3;
  k->info.mesh_columns = 4;
  k->toggle_create_drone_mesh();
  EXPECT_EQ(lines().back(), "Click and drag a box to preview drone mesh, ESC to cancel");
  rest_pointer_at(300, 150);
  click();
  pointer(420, 250);
  tick();
  // The drones stand on the lines of the grid, edges included, so 4 columns share 120 pixels in 3
  // cells of 40, and 3 rows share 100 pixels in 2 cells of 50.
  EXPECT_EQ(k->rubber_band.cell_width, 40);
  EXPECT_EQ(k->rubber_band.cell_height, 50);
  click();
  EXPECT_EQ(lines().back(), "Created a 3 X 4 drone mesh with 12 drones!");
  ASSERT_EQ(k->drones.meshes.size(), 1u);
  // Three rows and four columns of drones enclose 2 * 3 = 6 cells.
  EXPECT_EQ(k->drones.meshes[0].quads.size(), 6u);
  EXPECT_EQ(k->mesh_mode, 0);
  EXPECT_EQ(k->drones.selected_ids(), "") << "the box made a mesh, it selected nothing";
  // The cursor rests at the closing corner, 420, 250, so the first drone is at x 300 on the same
  // height: the upper left corner of the box.
  EXPECT_EQ(k->drones[0]->x, k->cursor_x - 120);
  EXPECT_EQ(k->drones[0]->y, k->cursor_y);
  k->toggle_create_drone_mesh();
  EXPECT_EQ(k->stop_modes(), 1);
  EXPECT_EQ(lines().back(), "Stopped making drone mesh.");
  EXPECT_EQ(console.lines.back().second, console_sink::red);
  EXPECT_EQ(k->mesh_mode, 0);
  EXPECT_EQ(k->rubber_band.grid, 0);
  EXPECT_EQ(k->stop_modes(), 0);
  // 100 * 100 is 10000 drones, over the limit of 4096, so nothing is made and the 12 of the first
  // mesh stay the only ones.
  k->info.mesh_rows = 100;
  k->info.mesh_columns = 100;
  k->toggle_create_drone_mesh();
  k->toggle_create_drone_mesh();
  EXPECT_EQ(lines().back(), "A 100 X 100 drone mesh is too large: at most 4096 drones");
  EXPECT_EQ(k->drones.size(), 12u);
}

// The left button: press at the tick it goes down, the rubber band between two clicks.
TEST_F(tir_keys, TwoClicksOpenAndCloseTheRubberBandWhoseCornerFollowsTheCursor) {
  rest_pointer_at(100, 200);
  left_button = 1;
  tick();
  EXPECT_TRUE(k->rubber_band.selecting);
  left_button = 0;
  pointer(150, 120);
  tick();
  // While the band is open, right and top are just the moving corner, so top can lie below bottom:
  // 120 against 200.
  EXPECT_EQ(k->rubber_band.box.right, 150);
  EXPECT_EQ(k->rubber_band.box.top, 120);
  left_button = 1;
  tick();
  EXPECT_FALSE(k->rubber_band.selecting);
  // Closing puts the edges in order: the y of 200 where the band began becomes the top, 120 the
  // bottom, and the width is 150 - 100 = 50.
  const box<int>& b = k->rubber_band.box;
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(b.bottom, 120);
  EXPECT_EQ(b.right, 150);
  EXPECT_EQ(b.top, 200);
  EXPECT_EQ(b.width, 50);
}

TEST_F(tir_keys, WithTheMenuOpenAClickOpensNoRubberBandAndTheCursorStays) {
  rest_pointer_at(100, 200);
  // The pointer moves and the button goes down in the same tick, and the open menu keeps both from
  // the board: the cursor stays at 100, 200.
  menu.open = 1;
  pointer(300, 250);
  left_button = 1;
  tick();
  EXPECT_FALSE(k->rubber_band.selecting);
  EXPECT_EQ(k->cursor_x, 100);
  EXPECT_EQ(k->cursor_y, 200);
}

TEST_F(tir_keys, AHeldButtonPressesAgainAfterAThirdOfASecondThenEveryTwentieth) {
  left_button = 1;
  std::vector<double> presses;
  int was = 0;
  for (double t = 10; t < 10.5; t += 0.01) {
    clock.at(t);
    tick();
    // Each press flips selecting, so a change of that flag marks the tick of a press, whether it
    // opened or closed the band.
    if (k->rubber_band.selecting != was) presses.push_back(t - 10);
    was = k->rubber_band.selecting;
  }
  // a press opens the band, the next closes it
  ASSERT_GE(presses.size(), 3u);
  EXPECT_NEAR(presses[0], 0, 1e-9);
  // Repeats show at whole ticks of 0.01, so a third of a second appears at 0.34, and a twentieth
  // after it may take 0.05 or 0.06.
  EXPECT_NEAR(presses[1], 0.34, 0.015);
  EXPECT_NEAR(presses[2] - presses[1], 0.06, 0.015);
}

// The phrase as the screen manager runs the keyboard: calc_win_mouse, bg, handle_input.
TEST_F(tir_keys, APhraseRecordedFromTheCursorPlaysInALoopWhileTheMouseRests) {
  rest_pointer_at(100, 200);
  hold({SDLK_f});
  tick();
  hold({});
  // The tick that pressed f recorded nothing, so the path starts empty. Six moves and the tick of
  // the closing f make the seven points.
  std::vector<std::pair<int, int>> path;
  for (int i = 0; i < 6; ++i) {
    pointer(100 + 10 * i, 200 - 5 * i);
    tick();
    path.emplace_back(k->cursor_x, k->cursor_y);
  }
  hold({SDLK_f});
  tick();  // records one more point: where the cursor rests
  path.emplace_back(k->cursor_x, k->cursor_y);
  hold({});
  ASSERT_EQ(k->phrase.state, phrasor::playing);
  ASSERT_EQ(k->phrase.count, 7);
  std::vector<std::pair<int, int>> played;
  // Fourteen ticks are two rounds of seven points, so this also checks that the loop starts again
  // without a gap or a doubled point.
  for (int i = 0; i < 14; ++i) {
    tick();
    played.emplace_back(k->voice_x, k->voice_y);
  }
  std::vector<std::pair<int, int>> twice(path);
  twice.insert(twice.end(), path.begin(), path.end());
  EXPECT_EQ(played, twice);
  // 100 + 10 * 5 is where the pointer last went; the playing phrase moves only the voice.
  EXPECT_EQ(k->cursor_x, 150) << "the board cursor stays under the resting pointer";
  // the voice is aimed from the phrase's point at the next buffer
  k->phrase.state = phrasor::idle;
  k->voice_x = path[3].first;
  k->voice_y = path[3].second;
  for (int i = 0; i < 3; ++i) k->update_voice();
  EXPECT_FLOAT_EQ(volume, (float)(path[3].second - board_bottom) / board_height);
}

TEST_F(tir_keys, APlayingPhraseSoundsWithThePointerOutsideTheWindow) {
  rest_pointer_at(300, 250);
  k->record_phrase();
  // The only point lies 100 above the bottom of the board, which gives the 100 / board_height
  // expected below before the factor of 0.15.
  k->phrase.add(400, board_bottom + 100);
  k->finish_phrase();
  pointer_inside = 0;  // the player went to another window, the phrase plays on
  tick();
  k->update_voice();
  EXPECT_FLOAT_EQ(k->voice.osc.volume, 100.0f / board_height * 0.15f);
  k->pause_or_play_phrase();
  k->update_voice();
  EXPECT_FLOAT_EQ(k->voice.osc.volume, 0) << "paused, the pointer has the voice, and it is away";
  // pointer_inside outlives the test, so it is put back for the next one.
  pointer_inside = 1;
}

TEST_F(tir_keys, PressingFTwiceWithoutMovingRecordsOnePointPerTickInBetween) {
  rest_pointer_at(300, 250);
  hold({SDLK_f});
  tick();
  hold({});
  // A resting pointer is recorded at each tick too: nine here and one at the closing f make 10,
  // while the opening f adds none.
  for (int i = 0; i < 9; ++i) tick();
  hold({SDLK_f});
  tick();
  EXPECT_EQ(k->phrase.count, 10);
  EXPECT_EQ(k->phrase.state, phrasor::playing);
}

TEST_F(tir_keys, AClickEndsTheRecordingAndLetsTheRubberBandGo) {
  rest_pointer_at(300, 250);
  k->record_phrase();
  tick();
  // The press opens a band as usual. It is the release one tick later that ends the recording, and
  // the band has to go then, or the next click would close it and change the selection.
  left_button = 1;
  tick();
  EXPECT_TRUE(k->rubber_band.selecting);  // the press opened a band
  left_button = 0;
  tick();
  EXPECT_EQ(k->phrase.state, phrasor::playing);
  EXPECT_FALSE(k->rubber_band.selecting);
}

TEST_F(tir_keys, ClearingAPlayingPhraseGivesTheVoiceBackToThePointerAtOnce) {
  rest_pointer_at(300, 250);
  k->record_phrase();
  k->phrase.add(50, 150);
  k->phrase.add(60, 160);
  k->finish_phrase();
  tick();
  // The first tick after the end of the recording plays the first point.
  EXPECT_EQ(k->voice_x, 50);
  pointer(400, 260);
  // Within this one tick the phrase would have moved on to 60, 160, but clearing it has to give
  // the voice to the pointer at 400, 260 without waiting for the next.
  hold({SDLK_g});
  tick();
  EXPECT_EQ(k->voice_x, 400);
  EXPECT_EQ(k->voice_y, 260);
  tick();
  EXPECT_EQ(k->voice_x, 400);
}

TEST_F(tir_keys, APausedPhraseLetsThePointerPlayAndResumesWhereItStood) {
  rest_pointer_at(300, 250);
  k->record_phrase();
  // The x values 0, 10, 20, 30 and 40 tell which point is playing.
  for (int i = 0; i < 5; ++i) k->phrase.add(10 * i, 150);
  k->finish_phrase();
  tick();
  tick();  // points 0 and 1 played
  k->pause_or_play_phrase();
  // The voice is back at the pointer right after the call, before any tick has run.
  EXPECT_EQ(k->voice_x, 300);
  tick();
  EXPECT_EQ(k->voice_x, 300);
  k->pause_or_play_phrase();
  tick();
  // Points 0 and 1 were played before the pause, so point 2 at x 20 comes next; the tick spent
  // paused did not move the phrase on.
  EXPECT_EQ(k->voice_x, 20);
}

TEST_F(tir_keys, EnteringTheScreenLeavesAPlayingPhrasesCursorAndAResizeClearsItQuietly) {
  rest_pointer_at(300, 250);
  k->record_phrase();
  k->phrase.add(50, 150);
  k->finish_phrase();
  // The pointer is at 300, so 77 would be overwritten if entering the screen put the cursor back
  // under it.
  k->cursor_x = 77;
  k->enter();
  EXPECT_EQ(k->cursor_x, 77);
  console.lines.clear();
  menu.calls.clear();
  k->relayout(800, 600);
  EXPECT_EQ(k->phrase.state, phrasor::idle);
  EXPECT_TRUE(lines().empty());
  // Quietly means without a console line; the menu still has to hear that the position is back at
  // 0.
  EXPECT_EQ(menu.calls, std::vector<std::string>{"phrase position 0"});
}

TEST_F(tir_keys, TheBoardKeepsItsShareThroughAWindowOfAFewPixels) {
  board_height_fraction = 0.5f;
  k->relayout(800, 600);
  ASSERT_EQ(board_height, 299);
  // At such heights the board is only a few whole pixels, so a share worked out again from them
  // would be far from 0.5. The fraction has to be kept as it is through all of them.
  for (int h : {3, 1, 2, 40}) k->relayout(800, h);
  EXPECT_FLOAT_EQ(board_height_fraction, 0.5f);
  k->relayout(800, 600);
  EXPECT_EQ(board_height, 299);
  // a height set by hand is kept in whole pixels, resize after resize
  k->dy = -21;
  hold({SDLK_LALT});
  k->handle_range_keys();
  ASSERT_EQ(board_height, 320);
  // Going from pixels to a share and back could lose a pixel each time; twenty resizes to the same
  // size would add that up.
  for (int i = 0; i < 20; ++i) k->relayout(800, 600);
  EXPECT_EQ(board_height, 320);
}

}  // namespace
