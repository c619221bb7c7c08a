// The curve commands through a real interpreter, as scripts and the console call them: each
// case a script, its answer and what it did to the curves, the library or the user folder.
#include "base/safe_file.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <sstream>
#include "control/commands.h"
#include "control/curve_commands.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/editor_host.h"
#include "editor_test_host.h"
#include "script_fixture.h"
#include "sound_test_support.h"
#include "tir_fixture.h"

namespace {

// Stands in for the application window: on_screen decides which editor the commands find, and null
// means that none is showing.
struct screen_host : editor_test::quiet_host {
  curve_editor* on_screen = nullptr;
  curve_editor* editor_on_screen() override { return on_screen; }
};

// A triangle with its peak of 1 at x = 0.5. The expected coordinates in the tests below start from
// these three vertices.
multi_curve wave(const std::string& name) {
  multi_curve c = sound_test::polyline({{0, 0}, {0.5f, 1}, {1, 0}});
  c.name = name;
  return c;
}

// Each test gets two named curves, an editor on the first, a two-curve library and a user folder.
// The library is not attached to the editor and the editor is not on screen, so a test must
// arrange both where it needs them.
struct curve_command_answers : script_fixture {
  screen_host host;
  sound_test::captured_console console;
  // Named after the running test, so tests do not see each other's files.
  std::string dir = "cca_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<sound_test::own_user_dir> user;
  // The twin shares the name of a but stays out of named_curves until a test adds it.
  multi_curve a = wave("wave"), b = wave("other"), twin = wave("wave");
  std::unique_ptr<curve_editor> ed;
  std::unique_ptr<curve_library> lib;

  void SetUp() override {
    script_fixture::SetUp();
    // An earlier run that stopped halfway may have left files that would satisfy the export
    // checks.
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    set_editor_host(&host);
    // The list holds plain pointers to fixture members, so TearDown must empty it before they are
    // destroyed. Its order matters when names repeat.
    named_curves = {&b, &a};
    ed.reset(new curve_editor("none.ed", "curve_editor.hlp"));
    ed->add(&a, nullptr);
    std::ostringstream s;
    // The library text is a count followed by that many curves. It is written before the library
    // is constructed, which takes the file by name.
    s << "num_curves 2\n";
    wave("p0").write(s);
    wave("p1").write(s);
    sound_test::spit(dir + "/t.lib", s.str());
    lib.reset(new curve_library("t.lib", 0));
  }
  void TearDown() override {
    named_curves.clear();
    host.on_screen = nullptr;
    set_editor_host(nullptr);
    // The editor goes before the library, since a test may have given it a pointer to the library.
    // The user folder outlives both.
    ed.reset();
    lib.reset();
    user.reset();
    script_fixture::TearDown();
  }
  // Formats a vertex ("v"), left handle ("lt") or, for any other key, right handle as "x y", so
  // that a table row can state the expected point as text.
  std::string point(const multi_curve& c, const char* what, int i) {
    const std::string w = what;
    xy p = w == "v" ? c.vertices[i] : w == "lt" ? c.left_tangents[i] : c.right_tangents[i];
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
  }
};

}  // namespace

TEST_F(curve_command_answers, CurveValueSetsAPointOfANamedCurveOrSaysWhyNot) {
  // Rows run in order on the same curve, so each starts from what the last one left: after "0.4
  // 0.8", a dot for x and 0.7 for y give "0.4 0.7". Refused rows name a point that must come out
  // unchanged.
  struct { const char* script; const char* answer; const char* what; int index; const char* after; } cases[] = {
      {"curve-value nosuch v 0 0 0", "curve nosuch not found", "v", 1, "0.5 1"},
      {"cv wave w 0 0 0", "bad target: must be v lt OR rt", "v", 0, "0 0"},
      {"cv wave {} 0 0 0", "bad target: must be v lt OR rt", "v", 0, "0 0"},
      {"cv wave v 1 0.4 0.8", "", "v", 1, "0.4 0.8"},
      {"cv wave v 1 . 0.7", "", "v", 1, "0.4 0.7"},
      {"cv wave v 1 0.45 .", "", "v", 1, "0.45 0.7"},
      {"cv wave v 1 . .", "", "v", 1, "0.45 0.7"},
      {"cv wave lt 1 0.3 0.6", "", "lt", 1, "0.3 0.6"},
      {"cv wave rt 2 2 2", "", "rt", 2, "2 2"},
      {"cv wave v 3 0 0", "bad index: 3 (wave has vertices 0 to 2)", "v", 2, "1 0"},
      {"cv wave v -1 0 0", "bad index: -1 (wave has vertices 0 to 2)", "v", 0, "0 0"},
      {"cv wave v one 0 0", "bad index: one (wave has vertices 0 to 2)", "v", 0, "0 0"},
      {"cv wave v 99999999999 0 0", "bad index: 99999999999 (wave has vertices 0 to 2)", "v", 0, "0 0"},
      {"cv wave v 0 nan 0", "bad x: nan (a number, or . to keep it)", "v", 0, "0 0"},
      {"cv wave v 0 0 -inf", "bad y: -inf (a number, or . to keep it)", "v", 0, "0 0"},
      {"cv wave v 0 1e30 0", "bad x: 1e30 (a number, or . to keep it)", "v", 0, "0 0"},
      {"cv wave v 0 0", "bad y:  (a number, or . to keep it)", "v", 0, "0 0"},
  };
  for (auto& k : cases) {
    EXPECT_EQ(eval(k.script), k.answer) << k.script;
    EXPECT_EQ(point(a, k.what, k.index), k.after) << k.script;
  }
  EXPECT_EQ(point(a, "lt", 2), "1 0") << "a vertex took its handles along; the right one of 2 alone moved";
  // The other curve is in the same list and must not have been touched by any row.
  EXPECT_EQ(b.vertices[1].y, 1);
  // Puts the peak at 0.25 and evaluates, so the evaluated end of segment 0 is known to differ from
  // the 0.9 set next.
  a.vertices[1].y = 0.25f;
  a.evaluate();
  float y_before = a.get_points(0).back().y;
  eval("cv wave v 1 0.5 0.9");
  EXPECT_NE(a.get_points(0).back().y, y_before) << "the curve is evaluated again";

  // of two curves with one name, the later in the list wins
  named_curves.push_back(&twin);
  // The list is now b, a, twin, so the name "wave" matches twice and the edit must land on the
  // twin alone.
  eval("cv wave v 0 0 0.5");
  EXPECT_EQ(twin.vertices[0].y, 0.5f);
  EXPECT_EQ(a.vertices[0].y, 0);
}

TEST_F(curve_command_answers, CurveLibraryWorksOnTheLibraryOfTheEditorOnScreen) {
  EXPECT_EQ(eval("curve-library add"), "not a curve editor");
  // The two refusals come in this order: first there must be an editor on screen, then that editor
  // must have a library.
  host.on_screen = ed.get();
  EXPECT_EQ(eval("cl add"), "no curve library");
  ed->set_library(lib.get());
  // Gives the library's order and its current index as one string, such as "p0 p1 @0". The index
  // counts from 0, while the console message counts from 1.
  auto names = [&] {
    std::string s;
    for (auto& c : lib->curves) s += c.name + " ";
    return s + "@" + std::to_string(lib->cur);
  };
  // Each row builds on the one before. Stepping wraps at both ends and loads the preset into the
  // edited curve. "+ 2" swaps the current preset with the one two places on: "p0 p1 wave" becomes
  // "wave p1 p0", with p0 still current. Deleting keeps the index, so the next preset becomes
  // current, and insert puts the edited curve in front of the current one.
  struct { const char* script; const char* answer; const char* library; const char* curve; } cases[] = {
      {"cl bogus", "bad sub-command. see help curve-library", "p0 p1 @0", "wave"},
      {"cl", "bad sub-command. see help curve-library", "p0 p1 @0", "wave"},
      {"cl a", "", "p0 p1 wave @2", "wave"},  // the preset added is the current one
      {"cl next", "", "p0 p1 wave @0", "p0"},
      {"cl n", "", "p0 p1 wave @1", "p1"},
      {"cl p", "", "p0 p1 wave @0", "p0"},
      {"cl prev", "", "p0 p1 wave @2", "wave"},
      {"cl next", "", "p0 p1 wave @0", "p0"},
      {"cl + 2", "", "wave p1 p0 @2", "p0"},
      {"cl - 1", "", "wave p0 p1 @1", "p0"},
      {"cl +", "", "wave p0 p1 @1", "p0"},
      {"cl - many", "curve-library: many is not a number", "wave p0 p1 @1", "p0"},
      {"cl + 99999999999999", "curve-library: 99999999999999 is not a number", "wave p0 p1 @1", "p0"},
      {"cl d", "", "wave p1 @1", "p0"},
      {"cl insert", "", "wave p0 p1 @1", "p0"},
      {"cl u", "", "wave p0 p1 @1", "p0"},
      {"cl delete", "", "wave p1 @1", "p0"},
      {"cl i", "", "wave p0 p1 @1", "p0"},
      {"cl update", "", "wave p0 p1 @1", "p0"},
      {"cl add", "", "wave p0 p1 p0 @3", "p0"},
  };
  for (auto& k : cases) {
    EXPECT_EQ(eval(k.script), k.answer) << k.script;
    EXPECT_EQ(names(), k.library) << k.script;
    // The edited curve's name shows which preset was loaded. Only the stepping commands change it
    // here.
    EXPECT_EQ(a.name, k.curve) << k.script;
  }
  EXPECT_EQ(console.lines.back().first, "added curve 3 (current: p0 [4/4])");
  // an empty library has nothing to delete, replace, move or load, and says so
  while (lib->num_curves()) eval("cl d");
  for (const char* s : {"cl d", "cl u", "cl + 1", "cl next", "cl p"})
    EXPECT_EQ(eval(s), "curve-library: the library is empty") << s;
  // Adding is the one way out of an empty library, and the new curve becomes current at index 0.
  EXPECT_EQ(eval("cl a"), "");
  EXPECT_EQ(names(), "p0 @0");
}

TEST_F(curve_command_answers, ScaleAndExportActOnTheEditorOnScreen) {
  // without an editor on screen nothing happens, and the answer says so
  for (const char* s : {"scale-curve 2 2", "write-svg", "wsvg", "write-hpgl 100 10", "hpgl 0 0"})
    EXPECT_EQ(eval(s), "not a curve editor") << s;
  // The refusal travels only through the command's answer and prints nothing on the console.
  EXPECT_TRUE(console.lines.empty());
  EXPECT_FLOAT_EQ(a.vertices[2].x, 1);

  host.on_screen = ed.get();
  // A null red means the row's console output is not checked. Otherwise exactly one red line with
  // that text must appear. The first row succeeds, so the later scale rows meet a curve already 4
  // wide, which a factor of 999999 would carry past the limit.
  struct { const char* script; const char* answer; const char* red; } cases[] = {
      {"scale-curve 4 1", "", nullptr},
      {"scrv nan 1", "bad scale: nan 1", nullptr},
      {"scrv 1", "bad scale: 1 ", nullptr},
      {"scrv 1e12 1", "bad scale: 1e12 1", nullptr},
      {"scrv 999999 1", "bad scale: the curve would reach past 1000000", nullptr},
      // the usage line the console shows is the answer too
      {"hpgl 0 5", "write-hpgl <scale> <pen-switch-mag>", "write-hpgl <scale> <pen-switch-mag>"},
      {"hpgl 100 -1", "write-hpgl <scale> <pen-switch-mag>", "write-hpgl <scale> <pen-switch-mag>"},
      {"write-hpgl 100", "write-hpgl <scale> <pen-switch-mag>", "write-hpgl <scale> <pen-switch-mag>"},
      {"write-hpgl nan 10", "write-hpgl <scale> <pen-switch-mag>", "write-hpgl <scale> <pen-switch-mag>"},
      {"write-hpgl inf 10", "write-hpgl <scale> <pen-switch-mag>", "write-hpgl <scale> <pen-switch-mag>"},
      {"write-hpgl 100 10", "", nullptr},
      {"write-svg", "", nullptr},
  };
  for (auto& k : cases) {
    // Lines from earlier rows would upset the count of one below.
    console.lines.clear();
    EXPECT_EQ(eval(k.script), k.answer) << k.script;
    if (k.red) {
      ASSERT_EQ(console.lines.size(), 1u) << k.script;
      EXPECT_EQ(console.lines[0].first, k.red);
      EXPECT_EQ(console.lines[0].second, console_sink::red);
    }
  }
  // The centre is x = 0.5, so the end at 1 moves to 0.5 + 0.5 * 4 = 2.5. The refused scales must
  // not add to that.
  EXPECT_FLOAT_EQ(a.vertices[2].x, 2.5f) << "scaled once, about the centre";
  // One undo step for the one scaling that took effect: neither the refusals nor the exports may
  // leave a step behind.
  EXPECT_EQ(ed->undos.size(), 1u);
  // The exports take their file names from the curve's name and land in the user folder.
  EXPECT_NE(read_file(dir + "/wave.hpgl").find("IN;\nPD;\n"), std::string::npos);
  EXPECT_NE(read_file(dir + "/wave.svg").find("<polyline"), std::string::npos);
}

TEST_F(curve_command_answers, MorseCodeWithoutATableSpellsNothing) {
  // The answer shows the text in capitals, so it is converted before the lookup.
  EXPECT_EQ(eval("morse-code sos 4"), "no morse code for: SOS");
  // The length is checked before the letters, or this would give the same kind of answer as the
  // line above.
  EXPECT_EQ(eval("mc sos nan"), "bad length: nan");
}

// paste-gater, on a microtonal keyboard of its own
using paste_gater_test = tir_fixture;

TEST_F(paste_gater_test, TheGaterTakesTheClipboardAtOnceKeepingItsColourAndName) {
  multi_curve clip = wave("clip");
  clip.set_color(0.1f, 0.2f, 0.3f);
  multi_curve empty;
  // The clipboard is a global pointer that will point at locals of this test, so the old value has
  // to be put back before they go out of scope.
  multi_curve* saved = curve_clipboard;
  // The command object is called directly, not through the interpreter, so the test clears
  // command_result itself before each call.
  cmd::paste_gater paste("paste-gater", "paste-gater");
  multi_curve& gr = k->voice.gr.curve;
  // Colour and name are noted before any paste, because the paste writes into this same curve.
  float r = gr.r;
  const std::string name = gr.name;
  int before = gr.num_vertices();

  curve_clipboard = &empty;
  tokenizer none;
  command_result.clear();
  EXPECT_FALSE(paste(none));
  EXPECT_EQ(gr.num_vertices(), before) << "an empty clipboard changes nothing";
  EXPECT_EQ(command_result, "paste-gater: the clipboard holds no curve") << "and says so";

  curve_clipboard = &clip;
  command_result.clear();
  EXPECT_TRUE(paste(none));
  EXPECT_EQ(command_result, "");
  EXPECT_EQ(gr.num_vertices(), 3);
  // Vertex 1 is the triangle's peak, so the shape came across while colour and name below did not.
  EXPECT_FLOAT_EQ(gr.vertices[1].y, 1);
  EXPECT_FLOAT_EQ(gr.r, r);
  EXPECT_EQ(gr.name, name) << "curve-value still finds it by its name";
  // The curve passes through (0.5, 1), so a solver still on the old pattern would be unlikely to
  // give 1 here.
  EXPECT_FLOAT_EQ(k->voice.gr.sol.value(0.5f), 1) << "the gater's solver reads the new pattern";
  EXPECT_EQ(k->voice.gr.mixer.active, 0) << "no crossfade";
  curve_clipboard = saved;
}
