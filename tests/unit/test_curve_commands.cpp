// The curve editor commands through a real interpreter: set-curve-editor's answers, its call of
// update-editor with words that are never evaluated, and curve-name on the editor on screen.
#include "base/safe_file.h"
#include <gtest/gtest.h>
#include <memory>
#include "editors/curve_editor.h"
#include "editors/editor_host.h"
#include "editor_test_host.h"
#include "script_fixture.h"

namespace {

// The screen manager as the commands see it: one editor screen, "voice-waveform".
struct one_editor_host : editor_test::quiet_host {
  // Null stands for no editor on screen; the curve-name test starts that way and gets "not a curve
  // editor".
  curve_editor* on_screen = nullptr;
  // Accepted bindings in the order they came. A refused name is not recorded, so the size counts
  // the successes.
  std::vector<std::pair<std::string, int>> bound;
  curve_editor* editor_on_screen() override { return on_screen; }
  int set_editor_key(const std::string& name, int key) override {
    // A refusal leaves its text in command_result and returns 0; that text is what the script gets
    // as its answer.
    if (name != "voice-waveform") {
      command_result = "bad editor name";
      return 0;
    }
    bound.emplace_back(name, key);
    return 1;
  }
};

struct curve_commands : script_fixture {
  one_editor_host host;
  void SetUp() override {
    script_fixture::SetUp();
    set_editor_host(&host);
    // The stub procedure appends each call to the global list calls as a {name key} pair, emptied
    // for every test.
    eval("set calls {}; proc update-editor {name key} { lappend ::calls [list $name $key] }");
  }
  void TearDown() override {
    // The host is a member of this fixture, so the global pointer is cleared before the fixture
    // goes away.
    set_editor_host(nullptr);
    script_fixture::TearDown();
  }
};

}  // namespace

TEST_F(curve_commands, SetCurveEditorAnswersRefusalsAndCallsUpdateEditor) {
  // The bound column is a running total over the rows: it stays 0 through the refusals, then
  // reaches 1 and 2, so the order of the rows matters.
  struct { const char* script; const char* answer; size_t bound; } cases[] = {
      {"set-curve-editor x 9", "bad screen number (valid: 2 to 8)", 0},
      {"sced x 1", "bad screen number (valid: 2 to 8)", 0},
      {"sced x 0", "bad screen number (valid: 2 to 8)", 0},
      {"sced voice-waveform", "bad screen number (valid: 2 to 8)", 0},
      {"set-curve-editor no-such-editor 3", "bad editor name", 0},
      {"set-curve-editor voice-waveform 3", "", 1},
      {"sced voice-waveform 8", "", 2},
  };
  for (auto& k : cases) {
    EXPECT_EQ(eval(k.script), k.answer) << k.script;
    EXPECT_EQ(host.bound.size(), k.bound) << k.script;
  }
  EXPECT_EQ(eval("set calls"), "{voice-waveform 3} {voice-waveform 8}");

  // the procedure's own commands leave no answer behind
  eval("proc update-editor {name key} { set-curve-editor $name 9 }");
  // The inner call is refused for key 9, yet its text must not become the answer of the outer
  // call, which succeeded.
  EXPECT_EQ(eval("sced voice-waveform 2"), "");

  set_editor_host(nullptr);  // no screen manager: nothing can be bound
  EXPECT_EQ(eval("set-curve-editor voice-waveform 4"), "bad editor name");
}

TEST_F(curve_commands, TheEditorsNameReachesUpdateEditorAsOneWordUnevaluated) {
  eval("proc update-editor {name key} { set ::got $name }");
  struct nasty_host : one_editor_host {
    // Accepts whatever name it is given, so that one with brackets and a dollar sign gets as far
    // as update-editor.
    int set_editor_key(const std::string& name, int key) override {
      bound.emplace_back(name, key);
      return 1;
    }
  } any;
  set_editor_host(&any);
  // The braces keep the interpreter from substituting here. Were the call to update-editor pasted
  // together as script text, the brackets would run there and set ::evaluated.
  EXPECT_EQ(eval("sced {[set ::evaluated 1] $x} 5"), "");
  EXPECT_EQ(eval("set ::got"), "[set ::evaluated 1] $x");
  EXPECT_EQ(eval("info exists ::evaluated"), "0");
}

TEST_F(curve_commands, CurveNameRenamesThePickedCurveOfTheEditorOnScreen) {
  curve_editor ed("no-such.ed", "curve_editor.hlp");
  multi_curve c;
  c.name = "old";
  c.add_vertex(0, 0);
  c.add_vertex(1, 1);
  ed.add(&c, nullptr);
  EXPECT_EQ(eval("curve-name nobody"), "not a curve editor");  // no editor on screen
  EXPECT_EQ(c.name, "old");
  host.on_screen = &ed;
  EXPECT_EQ(eval("curve-name first"), "curve-name: no curve is picked");
  EXPECT_EQ(c.name, "old");
  ed.pick_first();
  EXPECT_EQ(eval("cn {my wave}"), "");
  // The space in the name has become an underscore.
  EXPECT_EQ(c.name, "my_wave");
  EXPECT_EQ(eval("curve-name"), "curve-name: needs a name");  // no name: kept
  EXPECT_EQ(c.name, "my_wave");
  // The editor is local to this test and the host outlives it, so the pointer is taken back.
  host.on_screen = nullptr;
}
