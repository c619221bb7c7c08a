// The screens' set-var and get-var keys: the current instrument by name and the console's fold.
#include "script_fixture.h"
#include "frame/console.h"
#include "stage/stage.h"
#include "stage/instrument.h"

// Evaluates set-var and get-var scripts through the script fixture, then checks the answer text
// along with the globals and the console field those scripts change. The console is local to a
// test and reached through the global cons, so cons is cleared before the test returns.
class ScreenVars : public script_fixture {};

TEST_F(ScreenVars, InstrumentNameAndConsoleFold) {
  console c;
  cons = &c;
  current_instrument = 0;
  current_instrument_name = "keyboard_keyboard";
  // The rows run in order on shared state: the refused piano row still expects index 2, left by
  // the first row. Setting the fold to 7 stores 1, which the last row reads back.
  struct { const char* script; const char* answer; int index; int folded; } cases[] = {
      {"sv instrument mondrian", "", 2, 1},
      {"gv instrument", "mondrian", 2, 1},
      {"sv ins piano", "ins: unknown instrument piano, one of keyboard_keyboard microtonal_keyboard "
                       "mondrian sounding_board", 2, 1},  // an unknown name is refused
      {"gv ins", "mondrian", 2, 1},
      {"sv ins sounding_board fc 0", "", 3, 0},
      {"gv fold_console", "0", 3, 0},
      {"sv fold_console 7", "", 3, 1},
      {"gv fc", "1", 3, 1},
  };
  for (auto& cs : cases) {
    EXPECT_EQ(eval(cs.script), cs.answer) << cs.script;
    EXPECT_EQ(current_instrument, cs.index) << cs.script;
    EXPECT_EQ(c.folded, cs.folded) << cs.script;
  }
  cons = nullptr;
  current_instrument = 0;
  current_instrument_name = "keyboard_keyboard";
}

TEST_F(ScreenVars, ConsoleRunPrintsTheAnswerOrTheError) {
  console c;
  cons = &c;
  // The blank line in the middle is dropped, so three lines of answer add two lines to the
  // console.
  c.run("set x {one\n\ntwo}");
  ASSERT_EQ(c.line_count, 2);
  EXPECT_EQ(c.lines[0].text, "one");
  EXPECT_EQ(c.lines[1].text, "two");
  c.run("no-such-command");
  EXPECT_EQ(c.lines.back().text, "invalid command name \"no-such-command\"");
  cons = nullptr;
}
