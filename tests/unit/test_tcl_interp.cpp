// The interpreter wrapper: registration, the dispatcher, evaluation and the linked variables.
#include <tcl.h>
#include <unistd.h>
#include <cstdlib>
#include <stdexcept>
#include "script_fixture.h"
#include "frame/run_state.h"
#include "sound_test_support.h"

namespace {
// The two names one command is registered under. A row serves both as expected log text ("added
// command: set-var aka sv") and as the pair of names looked up in the interpreter.
struct names {
  const char* long_name;
  const char* short_name;
};
// Row order matters. The log is compared with it line by line, and a row's place is its command's
// number in the list: echo is row 18, which a later test uses to patch its entry. The key and
// paste-gater rows give one name twice. The size is repeated in loops and in an expected log line,
// so a new command changes all of them.
const names table[39] = {
    {"key", "key"},           {"set-var", "sv"},           {"get-var", "gv"},
    {"set-delay", "sd"},      {"get-delay", "gd"},         {"set-bpm", "sb"},
    {"get-bpm", "gb"},        {"set-beat", "sbt"},         {"get-beat", "gbt"},
    {"set-style", "ss"},      {"get-style", "gs"},         {"set-kern", "sk"},
    {"get-kern", "gk"},       {"set-font-size", "sfs"},    {"get-font-size", "gfs"},
    {"note-distance", "nd"},  {"chord", "ch"},             {"notation", "no"},
    {"echo", "eo"},           {"curve-value", "cv"},       {"curve-name", "cn"},
    {"curve-library", "cl"},  {"morse-code", "mc"},        {"set-curve-editor", "sced"},
    {"set-scope", "ssco"},    {"get-scope", "gsco"},       {"get-drone", "gdro"},
    {"set-drone", "sdro"},    {"set-text-color", "stc"},   {"paste-gater", "paste-gater"},
    {"get-intervals", "gint"}, {"num-octaves", "noct"},    {"set-kb-layout", "kbl"},
    {"set-audio", "sa"},      {"load-scale", "los"},       {"scale-curve", "scrv"},
    {"write-svg", "wsvg"},    {"write-hpgl", "hpgl"},      {"sounder", "snd"},
};

using TclInterp = script_fixture;

// Registration happens while the fixture sets up, so this test only reads the log it left behind.
TEST_F(TclInterp, CreationAndRegistrationLogTheTableInOrder) {
  std::vector<std::string> expected = {"*** creating Tcl interpreter ***", "+++ created Tcl interpreter +++"};
  for (const auto& n : table)
    expected.push_back(std::string("added command: ") + n.long_name + " aka " + n.short_name);
  expected.push_back("+++ added 39 tir commands to the Tcl interpreter +++");
  // the commands' own files (morse-code reads its curves and table) log between these lines
  std::vector<std::string> registration;
  // Keeps only the lines the expectation covers. The rfind calls with position 0 are prefix tests,
  // so a line that merely mentions these words further in is dropped.
  for (const std::string& line : log_lines())
    if (line.find("Tcl interpreter") != std::string::npos || line.rfind("added command: ", 0) == 0 ||
        line.rfind("+++ added ", 0) == 0)
      registration.push_back(line);
  EXPECT_EQ(registration, expected);
  EXPECT_EQ(cmdlist->ncmds, 39);

  // Runs the clean-up by hand to read its log lines. The command list has to go before the
  // interpreter, hence the order of the last two lines.
  l.run_all();
  auto lines = log_lines();
  // An assertion rather than an expectation, because size() - 2 is unsigned and would wrap to a
  // huge index on a shorter log.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "--- destroyed cmdlist ---");
  EXPECT_EQ(lines.back(), "--- destroyed tcl interpreter ---");
}

TEST_F(TclInterp, LongAndShortNamesReachTheSameCommand) {
  for (int i = 0; i < 39; ++i) {
    Tcl_CmdInfo a, b;
    ASSERT_TRUE(Tcl_GetCommandInfo(interp->handle, table[i].long_name, &a)) << table[i].long_name;
    ASSERT_TRUE(Tcl_GetCommandInfo(interp->handle, table[i].short_name, &b)) << table[i].short_name;
    // The procedure alone would not tell commands apart, so the client data is compared as well.
    // It holds the command's number in the list, not a pointer, and so is cast back to an integer
    // before the lookup.
    EXPECT_EQ(a.objProc, b.objProc);
    EXPECT_EQ(a.objClientData, b.objClientData) << table[i].long_name;
    EXPECT_EQ(cmdlist->at((int)(intptr_t)a.objClientData)->long_name, table[i].long_name);
  }
  EXPECT_EQ(eval("set-var fps 44; gv fps"), "44");
  EXPECT_EQ(eval("sv fps 33; get-var fps"), "33");
  // The two answers are strings, so "1" + "1" makes "11": each of the names given twice in its row
  // exists once in the interpreter.
  EXPECT_EQ(eval("llength [info commands key]") + eval("llength [info commands paste-gater]"), "11");
}

// Commands report a bad call in their answer text and still return TCL_OK, so a script is not
// aborted by a wrong argument. One interpreter serves all the combinations, so each call also runs
// on whatever state the earlier ones left.
TEST_F(TclInterp, NoCommandEverRaisesATclError) {
  for (const auto& n : table) {
    for (const char* name : {n.long_name, n.short_name}) {
      // No words at all, a mixture of braced, numeric, empty and substituted words, and two single
      // names, of which fps is a real variable.
      for (std::string args : {"", " a {b c} 1.5 -2 {} [list x y]", " fps", " zoom"}) {
        interp->eval(std::string(name) + args);
        EXPECT_EQ(interp->result_code, TCL_OK) << name << args << ": " << interp->result;
        // Tcl's catch answers with the return code of its body, so "0" is TCL_OK seen from inside
        // a script.
        EXPECT_EQ(eval(std::string("catch {") + name + args + "}"), "0") << name << args;
      }
    }
  }
}

TEST_F(TclInterp, EvalKeepsTheResultAndCodeOfAFailingScript) {
  interp->eval("set x 5; expr {$x * 2}");
  EXPECT_EQ(interp->result, "10");
  EXPECT_EQ(interp->result_code, TCL_OK);
  interp->eval("no-such-command 1");
  EXPECT_EQ(interp->result_code, TCL_ERROR);
  EXPECT_NE(interp->result.find("no-such-command"), std::string::npos);
  interp->eval("source no/such/file.tcl");
  EXPECT_EQ(interp->result_code, TCL_ERROR);
  // The brace is never closed, so this fails in the parser before any command runs.
  interp->eval("proc {");
  EXPECT_EQ(interp->result_code, TCL_ERROR);
}

// A probe in the echo slot: records its words and answers what the test asks.
std::vector<std::string> probe_words;
std::string probe_answer;
// A script the probe runs inside its own call; empty means none.
std::string probe_nested;
struct probe : command {
  using command::command;
  bool operator()(tokenizer& args) override {
    probe_words.clear();
    // The loop ends at the first empty word, which is how the end of the arguments shows. An empty
    // argument such as {} would end the recording too, so the cases here avoid one.
    for (std::string w; args >> w, !w.empty();) probe_words.push_back(w);
    if (!probe_nested.empty()) interp->eval(probe_nested);  // another command overwrites the answer
    command_result = probe_answer;
    return false;
  }
};

// Sets part of an answer before it throws. The dispatcher has to stop the exception itself, since
// it must not travel through Tcl's C frames, and it keeps the answer set so far.
struct thrower : command {
  using command::command;
  bool operator()(tokenizer& args) override {
    command_result = "half";
    throw std::runtime_error("boom");
  }
};

// The command object of a table row, by long name.
command*& command_slot(const char* long_name) { return script_commands[command_index(long_name)]; }

// Swaps commands before they are registered: the emptied slot lowers the registered count to 38.
// Sounder is the last row of the table, so leaving it out does not shift the number of any other
// command.
class TclDispatch : public script_fixture {
 protected:
  void replace_commands() override {
    delete command_slot("echo");
    command_slot("echo") = new probe("echo", "eo");
    delete command_slot("sounder");
    command_slot("sounder") = nullptr;  // registered commands skip an empty slot
    probe_words.clear();
    probe_answer.clear();
    probe_nested.clear();
  }
};

// The dispatcher must pass on Tcl's own word boundaries rather than join and split the words
// again. [list x {y z}] arrives as the one word "x {y z}", while {*}{p q} arrives as two.
TEST_F(TclDispatch, WordsArriveAsTheScriptGroupedThem) {
  struct {
    const char* script;
    std::vector<std::string> words;
  } cases[] = {
      {"echo", {}},
      {"eo one two", {"one", "two"}},
      {"echo {a b} c \"d  e\" [list x {y z}]", {"a b", "c", "d  e", "x {y z}"}},
      {"set v {1 2 3}; echo $v", {"1 2 3"}},
      {"echo {*}{p q}", {"p", "q"}},
  };
  for (const auto& c : cases) {
    // A leftover word shows that the probe really ran: for the bare echo the expected list is
    // empty, and only the probe's own clear() can make it so.
    probe_words = {"stale"};
    interp->eval(c.script);
    EXPECT_EQ(interp->result_code, TCL_OK) << c.script;
    EXPECT_EQ(probe_words, c.words) << c.script;
  }
}

TEST_F(TclDispatch, TheAnswerIsTheTclResult) {
  probe_answer = "an {unbalanced answer";
  // The open brace would be a syntax error if the answer were ever parsed as script or list; it
  // has to come back as a plain string.
  EXPECT_EQ(eval("set got [echo]; set got"), "an {unbalanced answer");
  probe_answer = "outer";
  probe_nested = "sv fps 12; gv fps";
  EXPECT_EQ(eval("echo"), "outer");
  // The nested script did run, although its own answer, 12, was replaced by the probe's.
  EXPECT_EQ(FPS, 12);
  probe_nested.clear();
  // a command that answers nothing leaves "" even after a script with a result
  EXPECT_EQ(eval("set z abc; key"), "");
  EXPECT_EQ(eval("sv fps 25; set s [gv fps]; expr {$s + 1}"), "26");
}

TEST_F(TclDispatch, AnEmptyOrFailingCommandStillAnswersOk) {
  EXPECT_EQ(cmdlist->ncmds, 38);  // the emptied sounder slot was not registered
  EXPECT_EQ(eval("info commands snd"), "");

  delete command_slot("get-var");  // a destroyed command empties its entry
  command_slot("get-var") = nullptr;
  // The name is still known to Tcl after its command is gone. The call must then answer "" and not
  // the 7 that the statement before it left as result.
  EXPECT_EQ(eval("set y 7; gv fps"), "");
  EXPECT_EQ(interp->result_code, TCL_OK);

  delete command_slot("echo");
  command_slot("echo") = new thrower("echo", "eo");
  // Registration is over by now and the list holds its own pointers, so the new object has to be
  // entered there too, at echo's row.
  cmdlist->cmds[18] = command_slot("echo");
  interp->eval("echo x");
  EXPECT_EQ(interp->result_code, TCL_OK);
  EXPECT_EQ(interp->result, "half");
}

// A script's write reaches the C++ variable at once, but a change made in C++ is announced with
// update_var. The fractions used are exact in binary, so their text form has no stray digits.
TEST_F(TclInterp, LinkedVariablesBothWays) {
  eval("set tapbpm 90; set midibpm 120.5; set volume 0.25");
  EXPECT_EQ(tapbpm, 90);
  EXPECT_EQ(midibpm, 120.5);
  EXPECT_FLOAT_EQ(volume, 0.25f);

  timenow = 12.25;
  interp->update_var("timenow");
  eval("proc loop {} { global timenow; return $timenow }");
  EXPECT_EQ(eval("loop"), "12.25");
  timenow = 12.5;
  interp->update_var("timenow");
  EXPECT_EQ(eval("loop"), "12.5");
  volume = 0.5f;
  interp->update_var("volume");
  EXPECT_EQ(eval("set volume"), "0.5");

  interp->eval("set tapbpm fast");  // Tcl refuses a value that is not a number
  EXPECT_EQ(interp->result_code, TCL_ERROR);
  // The refused write leaves the variable at its last good value.
  EXPECT_EQ(tapbpm, 90);
}

// A script's exit asks the frame for the quit and stops the script, through any catch, as Tcl's
// own exit would; the next evaluation runs as usual. A bad call of exit is an ordinary error.
TEST_F(TclInterp, ExitAsksForTheQuitAndStopsTheScript) {
  // One script with the request, status, answer and code it should leave, then a second script
  // whose answer shows how far the first one got.
  struct exit_case {
    const char* script;
    int requested, status;
    const char* result;  // the evaluation's answer
    int code;
    const char* after;   // a script whose answer shows what ran
    const char* ran;
  };
  // In the second case neither b nor c may exist: the exit passes the catch, the rest of the
  // procedure and the rest of the script. In the third the loop stops at 2 and never reaches 3. An
  // accepted exit ends with TCL_OK and an empty answer, while a malformed one requests nothing.
  const exit_case cases[] = {
      {"set a 1; exit; set a 2", 1, 0, "", TCL_OK, "set a", "1"},
      {"proc p {} { catch {exit 3}; set ::b 1 }; p; set ::c 1", 1, 3, "", TCL_OK,
       "list [info exists b] [info exists c]", "0 0"},
      {"foreach i {1 2 3} { set ::last $i; if {$i == 2} { exit -1 } }", 1, -1, "", TCL_OK, "set last", "2"},
      {"exit 7 8", 0, 0, "wrong # args: should be \"exit ?returnCode?\"", TCL_ERROR, "expr 1+1", "2"},
      {"exit soon", 0, 0, "expected integer but got \"soon\"", TCL_ERROR, "expr 1+1", "2"},
  };
  for (const exit_case& c : cases) {
    SCOPED_TRACE(c.script);
    exit_requested = 0;
    exit_status = 0;
    // Variables of an earlier case would make the info exists checks answer for the wrong script.
    interp->eval("unset -nocomplain a b c last");
    interp->eval(c.script);
    EXPECT_EQ(exit_requested, c.requested);
    EXPECT_EQ(exit_status, c.status);
    EXPECT_EQ(interp->result, c.result);
    EXPECT_EQ(interp->result_code, c.code);
    // This also proves that the stop was used up by the script that exited and does not cut off
    // the next evaluation.
    EXPECT_EQ(eval(c.after), c.ran);
    EXPECT_EQ(interp->result_code, TCL_OK);
  }
  // the per-buffer procedure may exit too
  exit_requested = 0;
  eval("proc loop {} { exit 5 }");
  EXPECT_EQ(interp->eval_kept(interp->loop_script), TCL_OK);
  EXPECT_EQ(exit_requested, 1);
  EXPECT_EQ(exit_status, 5);

  // before the main loop runs the program leaves without the quit's saves; once is enough
  quit_state = RUNNING;
  main_loop_running = 0;
  EXPECT_EQ(take_exit_request(), 1);
  EXPECT_EQ(quit_state, LEAVE_NOW);
  // The first call consumed the request, so the second finds nothing to do.
  EXPECT_EQ(take_exit_request(), 0);
  quit_state = RUNNING;
  exit_status = 0;
}

TEST(TclInterpSetup, TheSetUpScriptRunsWhenTheInterpreterIsMade) {
  char dir[] = "setup_script_XXXXXX";
  // mkdtemp writes the generated name over the X's, so dir has to be a writable array.
  ASSERT_NE(mkdtemp(dir), nullptr);
  char* old = getcwd(nullptr, 0);
  // The set-up script is found by a path relative to the working directory, so the move comes
  // before the interpreter is made.
  ASSERT_EQ(chdir(dir), 0);
  system("mkdir -p factory");
  {
    std::ofstream f("factory/setup-user-dir.tcl");
    f << "file mkdir user\nset prepared yes\n";
  }
  // The log is open from before the interpreter is made until after it is deleted, because both
  // events write a line to it.
  open_log("log.txt");
  tcl_interp* t = new tcl_interp;
  EXPECT_EQ(t->eval("set prepared").result, "yes");
  EXPECT_EQ(t->eval("file isdirectory user").result, "1");
  EXPECT_EQ(t->eval("info commands sv").result, "");  // commands exist only after setup
  delete t;
  close_log();
  ASSERT_EQ(chdir(old), 0);
  free(old);
}
}  // namespace

// A call the user asked for (a menu's button) shows its error's first line in red, and nothing
// when it succeeds; a procedure that exits ends the call quietly and the next script runs as usual.
TEST_F(TclInterp, ACallShowsItsErrorInRedAndAnExitEndsItQuietly) {
  sound_test::captured_console console;
  eval("proc fails {a} { error \"$a is not a number\\nsecond line\" }; proc works {a} { set ::got $a }");
  // Each element becomes one literal word of the call. Were the words joined and evaluated as
  // text, [exit] would run and $y would be looked up.
  interp->call_showing_error({"works", "[exit] {x} $y"});
  EXPECT_EQ(eval("set got"), "[exit] {x} $y") << "the word as it was, nothing in it run";
  EXPECT_TRUE(console.lines.empty());
  interp->call_showing_error({"fails", "x"});
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].first, "x is not a number");
  EXPECT_EQ(console.lines[0].second, console_sink::red);

  exit_requested = 0;
  eval("proc leaves {} { exit 4; set ::after 1 }");
  interp->call_showing_error({"leaves"});
  EXPECT_EQ(console.lines.size(), 1u) << "an exit is no error to show";
  EXPECT_EQ(exit_requested, 1);
  EXPECT_EQ(eval("expr {1 + 1}"), "2");
  EXPECT_EQ(eval("info exists after"), "0");
  // The plain call ends just as quietly on an exit, with an empty answer.
  EXPECT_EQ(interp->call({"leaves"}), "");
  EXPECT_EQ(eval("expr {2 + 2}"), "4");
  // These are globals, so they are put back for the tests that follow.
  exit_requested = 0;
  exit_status = 0;
}
