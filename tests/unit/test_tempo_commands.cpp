// The tempo and delay commands through a real interpreter, as scripts call them, on the
// microtonal keyboard's modulators, the octave shift and the two delays.
#include <cmath>
#include "script_fixture.h"
#include "stage/menu_face.h"
#include "sound/beat2value.h"
#include "sound/delay.h"
#include "sound_test_support.h"
#include "tir_fixture.h"

namespace {

// Builds what the commands reach through global pointers: the octave shift and both delays. The
// keyboard's own modulators come from the base fixture.
struct TempoCommands : tir_fixture {
  lifetimes l;
  std::unique_ptr<beat2value> os;
  std::unique_ptr<delay> left, right;

  void SetUp() override {
    tir_fixture::SetUp();
    // Saved before the modulator that loads it by name. Its x runs from 0 to 1, the range in which
    // a beat position is held.
    sound_test::polyline({{0, 1}, {1, 2}}).save("octave-shift.crv");
    os.reset(new beat2value("os", "octave-shift.crv"));
    octave_shift = os.get();
    left.reset(new delay(1000, "feedback-l.crv", "volume-l.crv"));
    right.reset(new delay(1000, "feedback-r.crv", "volume-r.crv"));
    left->setup();
    right->setup();
    left_delay = left.get();
    right_delay = right.get();
    // The commands have to exist before setup() registers them with the interpreter.
    make_script_commands(l);
    interp->setup();
  }
  void TearDown() override {
    // The commands go first, then the globals are cleared. The objects themselves live until the
    // fixture is destroyed, so no global is left pointing at a freed one.
    l.run_all();
    left_delay = right_delay = nullptr;
    octave_shift = nullptr;
    tir_fixture::TearDown();
  }
  // Returns the text alone and drops the result code, since these commands report errors as text.
  std::string eval(const std::string& script) { return interp->eval(script).result; }
};

struct script_case {
  const char* script;
  const char* answer;
};

// Wherever a refused value matters, the script reads the setting back, so a case checks the
// message or the state that remains, and with [list ...] both at once.
TEST_F(TempoCommands, AnswerOnATableOfCases) {
  // Beats are checked as a whole list before any is set: {0.25 nan} leaves both at 0. Styles are
  // applied one by one: {pong swing} leaves os at pong and gr at loop. An unknown name still uses
  // up its value, so {zz gr} {0.1 0.2} gives gr 0.2. Out-of-range numbers differ as well: a tempo
  // of -10 becomes 0 but 1e30 is refused, while a delay of 1e12 is held at 60000 and 1e99 changes
  // nothing.
  const script_case cases[] = {
      // bpm: one target by name; lists answer in list order, each value followed by a blank
      {"get-bpm {os gr am fm}", "45 45 45 45 "},
      {"set-bpm gr 120; get-bpm gr", "120 "},
      {"sb am 90.5; gb {am zz os}", "90.5 45 "},
      // a single target that is none of the four is refused, like a missing value
      {"set-bpm xy 120", "set-bpm: xy is not a tempo target (os, gr, am or fm)"},
      {"set-bpm xy 120; get-bpm {os gr am fm}", "45 45 45 45 "},
      {"set-bpm", "set-bpm: needs a tempo target (os, gr, am or fm)"},
      {"set-bpm fm -10; get-bpm fm", "0 "},
      {"set-bpm os nan", "set-bpm: nan is not a number"},
      {"set-bpm os inf; get-bpm os", "45 "},
      {"set-bpm os 12x", "set-bpm: 12x is not a number"},
      {"list [set-bpm os] [get-bpm os]", "{set-bpm: needs a number} {45 }"},
      {"get-bpm", "get-bpm: needs a list of tempo targets (os gr am fm)"},
      {"get-bpm {}", ""},
      // beats: positions line up with the names as written, the last value fills up
      {"set-beat {os gr am} {0.5}; get-beat {os gr am fm}", "0.5 0.5 0.5 0 "},
      {"set-beat {os gr} {0.1 0.2 0.3}; get-beat {os gr}", "0.1 0.2 "},
      {"set-beat {zz gr} {0.1 0.2}; get-beat {gr}", "0.2 "},
      {"set-beat {gr} {}; get-beat gr", "0 "},
      {"list [set-beat {gr}] [get-beat gr]", "{set-beat: needs a list of positions} {0 }"},
      {"get-beat", "get-beat: needs a list of tempo targets (os gr am fm)"},
      {"set-beat {gr am} {0.25 x}", "set-beat: x is not a number"},
      {"set-beat {gr am} {0.25 nan}; get-beat {gr am}", "0 0 "},
      {"get-beat {am} all", "{0 0 1} "},
      {"get-beat {am gr} first", "0 0 "},
      {"get-beat {am} last", "1 "},
      {"get-beat {am} middle", "get-beat: middle is none of first, last and all"},
      // a position is held inside the curve's x range, a tempo up to the fastest
      {"set-beat {gr am} {1e30 -7}; get-beat {gr am}", "1 0 "},
      {"set-bpm gr 1e30", "set-bpm: 1e+30 is faster than the fastest tempo, 1e+06 bpm"},
      {"set-bpm gr 1e30; get-bpm gr", "45 "},
      {"set-bpm gr 1000000; get-bpm gr", "1e+06 "},
      // styles
      {"get-style {os gr am fm}", "loop loop loop loop "},
      {"set-style {os zz gr} {pong loop}; get-style {os gr}", "pong loop "},
      {"set-style {am fm} pong; get-style {am fm}", "pong pong "},
      {"set-style {os} {swing}", "bad style: swing"},
      {"set-style {os gr} {pong swing}; get-style {os gr}", "pong loop "},
      {"set-style {gr} {}", "bad style: "},
      {"list [set-style {gr}] [get-style gr]", "{set-style: needs a list of styles (loop or pong)} {loop }"},
      {"get-style", "get-style: needs a list of tempo targets (os gr am fm)"},
      // delays
      {"get-delay left", "1000.00"},
      {"get-delay l", "1000.00"},
      {"set-delay left 250; get-delay left", "250.00"},
      {"set-delay r 1.005; get-delay right", "1.00"},
      {"set-delay all 500; list [get-delay l] [get-delay r]", "500.00 500.00"},
      {"sd a 750; gd r", "750.00"},
      {"get-delay all", "bad delay name"},
      {"get-delay", "bad delay name"},
      {"set-delay middle 10", "bad delay name"},
      {"set-delay left nan", "set-delay: nan is not a number"},
      {"set-delay left 1e99; get-delay left", "1000.00"},
      {"list [set-delay left] [get-delay left]", "{set-delay: needs a number} 1000.00"},
      {"list [set-delay left {}] [get-delay left]", "{set-delay: needs a number} 1000.00"},
      {"set-delay left inf; get-delay left", "1000.00"},
      {"set-delay left 1e12; get-delay left", "60000.00"},
      {"set-delay left -3; get-delay left", "0.00"},
  };
  for (const auto& c : cases) {
    // every case from the start-up values
    for (beat2value* m : {os.get(), &k->voice.gr, &k->voice.am, &k->voice.fm}) {
      // Without this a case would read tempos, positions and styles set by the one before it, and
      // the order of the table would matter.
      m->reset();
    }
    left->set_delay(1000);
    right->set_delay(1000);
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
  }
}

// Stands in for the menu and records each tempo it is told to show, in order.
struct spinner_menu : menu_face {
  std::vector<std::pair<std::string, float>> shown;
  void show_tempo(const std::string& name, float value) override { shown.emplace_back(name, value); }
};

TEST_F(TempoCommands, TheMenusBpmSpinnerShowsANewTempo) {
  spinner_menu menu;
  install_menu(&menu);
  // The menu is told the tempo that was really set, so os shows 0 and not -5. The refused zz is
  // not shown at all.
  eval("set-bpm gr 120; set-bpm os -5; set-bpm zz 10");
  // The menu is a local object, so it is taken out before it goes out of scope.
  install_menu(nullptr);
  EXPECT_EQ(menu.shown, (std::vector<std::pair<std::string, float>>{{"gr", 120}, {"os", 0}}));
}

TEST_F(TempoCommands, StylesAndTemposReachTheModulators) {
  eval("set-style gr pong; set-bpm gr 60");
  EXPECT_EQ(k->voice.gr.xmax, xh_pongmax);
  EXPECT_EQ(k->voice.gr.xmin, xh_pongmin);
  // 60 bpm is one beat a second, so at 44100 samples a second each sample advances x by 1/44100.
  EXPECT_FLOAT_EQ(k->voice.gr.dx, 1.0f / 44100);
  eval("set-style gr loop");
  EXPECT_EQ(k->voice.gr.xmax, xh_loopmax);
  eval("set-delay right 10");
  // 10 ms at 44100 samples a second is 441 samples. The left delay keeps its 1000 ms, which is
  // 44100.
  EXPECT_EQ(right->length, 441);
  EXPECT_EQ(left->length, 44100);
}

}  // namespace
