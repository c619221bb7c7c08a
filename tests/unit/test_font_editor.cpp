// The font editor: the glyphs between pixels and window units, runs without edits that leave the
// font file byte for byte as it was (whatever the editor's factors), and each key's edit as a
// user makes it, with the edits reaching the font when applied.
#include <gtest/gtest.h>
#include <memory>
#include "editor_fixture.h"
#include "editors/font_editor.h"
#include "widgets/font.h"

using namespace editor_test;

namespace {

// Ten window units per font unit, snapping to it; the view shows window units 0..800 by 0..600.
std::string font_ed(const char* chunks = "win_chunk 10 10\nobj_chunk 1 1\n") {
  return std::string("editor font-editor\nwindow 0 0 800 600\n") + chunks +
         "snap 3\nwin_resolution 5\ncarry_tangents 0\nmirror_tangents 0\nsine_enabled 0\nlabel_vertex 0\n"
         "num_labels 0\nfft_enabled 0\nsamples_enabled 0\nhz 440\nnperiods 3\nis_waveform_editor 0\n"
         "draw_curve_only 0\nsustain_editing 0\n";
}

// Three glyphs in font units, as the font writes them (cell size 2 on reading).
const char* const three_glyphs =
    "name t\nnum_chars 3\n"
    "A 1 2 0 0 3 2 \n"
    "B 1 3 0 0 0 5 2 5 \n"
    "C 2 2 0 0 1 1 2 1 1 2 2 \n"
    "num_kerns 0\n";

class font_editor_test : public editor_fixture {
 protected:
  std::unique_ptr<font> fnt;

  font_editor& open(const std::string& ed_text = font_ed()) {
    write("qor.fnt", three_glyphs);
    if (!ed_text.empty()) write("font.ed", ed_text);
    fnt.reset(new font("qor.fnt"));
    ed.reset(new font_editor(*fnt, "font.ed", "font.hlp"));
    return fe();
  }
  font_editor& fe() { return static_cast<font_editor&>(*ed); }
  // close: the editor, then the font, as the program's exit destroys them.
  void close() {
    ed.reset();
    fnt.reset();
  }
  // at_unit: the pointer over a point in font units.
  void at_unit(float x, float y) { mouse(x * 10, y * 10); }
  std::vector<point<int>> font_points(char c, int line) { return fnt->chars[c].lines[line].points; }
};

using pts = std::vector<point<int>>;

}  // namespace

TEST_F(font_editor_test, PointsShowInWindowUnitsAndGoBackToTheSamePixels) {
  font_editor& e = open();
  ASSERT_EQ(fnt->cell_width, 2);
  EXPECT_EQ(font_points('A', 0), (pts{{0, 0}, {6, 4}}));
  EXPECT_EQ(e.glyphs['A'].lines[0].points, (pts{{0, 0}, {30, 20}}));
  EXPECT_EQ(e.char_list, (std::vector<char>{'A', 'B', 'C'}));
  EXPECT_EQ(lines().back(), "char = A nlines = 1");
  // an edit of B sends B back; A goes back untouched
  press(SDLK_RIGHTBRACKET);
  at_unit(4, 4);
  press(SDLK_f);
  at_unit(6, 4);
  press(SDLK_f);
  press(SDLK_g);
  EXPECT_EQ(font_points('A', 0), (pts{{0, 0}, {6, 4}}));
  ASSERT_EQ(fnt->chars['B'].lines.size(), 2u);
  EXPECT_EQ(font_points('B', 1), (pts{{8, 8}, {12, 8}}));
  EXPECT_EQ(fnt->chars['B'].width, 12) << "sizes recomputed in pixels";
  EXPECT_EQ(fnt->modified, 1);
}

TEST_F(font_editor_test, RunsWithoutEditsLeaveTheFontFileByteForByte) {
  struct { const char* what; std::string ed; } cases[] = {
      {"whole factors", font_ed()},
      {"a factor that is not exact in float (1 / 0.1)", font_ed("win_chunk 1 1\nobj_chunk 0.1 0.1\n")},
      {"a factor below one", font_ed("win_chunk 1 1\nobj_chunk 3 3\n")},
      {"no settings file", ""},
  };
  for (auto& k : cases) {
    std::system(("rm -f " + dir + "/font.ed").c_str());
    font_editor& e = open(k.ed);
    press(SDLK_RIGHTBRACKET);  // step through the glyphs and apply: still no edit
    press(SDLK_RETURN);
    e.leave();
    EXPECT_EQ(fnt->modified, 0) << k.what;
    close();
    EXPECT_EQ(read("qor.fnt"), three_glyphs) << k.what;
  }
  EXPECT_EQ(log_text().find("saving font in:"), std::string::npos);
}

TEST_F(font_editor_test, AnEditWithAnInexactFactorRoundsToTheNearestUnit) {
  // 1 / 0.3 window units per font unit: 3 units are 9.9999..., 2 are 6.67
  font_editor& e = open(font_ed("win_chunk 1 1\nobj_chunk 0.3 0.3\n"));
  EXPECT_EQ(e.glyphs['A'].lines[0].points, (pts{{0, 0}, {10, 7}})) << "rounded, not truncated";
  e.edited[0].points.push_back({17, 10});  // 5.1 and 3 units
  e.apply();
  EXPECT_EQ(font_points('A', 0), (pts{{0, 0}, {6, 4}, {10, 6}})) << "each point back on its nearest unit";
  // C's points at 1 unit show at window 3, which is 0.9 units: truncated, they would drop to 0
  press(SDLK_RIGHTBRACKET);
  press(SDLK_RIGHTBRACKET);
  e.edited[0].points.push_back({17, 10});
  e.apply();
  close();
  EXPECT_EQ(read("qor.fnt"), "name t\nnum_chars 3\nA 1 3 0 0 3 2 5 3 \nB 1 3 0 0 0 5 2 5 \n"
                             "C 2 3 0 0 1 1 5 3 2 1 1 2 2 \nnum_kerns 0\n");
}

TEST_F(font_editor_test, KeysAddMoveInsertAndDeletePoints) {
  font_editor& e = open();
  // g with one point adds nothing and forgets the point
  at_unit(1, 1);
  press(SDLK_f);
  press(SDLK_g);
  EXPECT_EQ(e.edited.size(), 1u);
  EXPECT_TRUE(e.new_line.empty());
  // f, f, f, g: a line of three points (snapped to whole units), applied at once
  for (float x : {1.2f, 2.0f, 2.9f}) {
    at_unit(x, 1);
    press(SDLK_f);
  }
  press(SDLK_g);
  ASSERT_EQ(e.edited.size(), 2u);
  EXPECT_EQ(e.edited[1].points, (pts{{10, 10}, {20, 10}, {30, 10}}));
  EXPECT_EQ(font_points('A', 1), (pts{{2, 2}, {4, 2}, {6, 2}}));

  // r on an empty spot: the position and "no hit"
  at_unit(7, 7);
  press(SDLK_r);
  EXPECT_EQ(lines()[lines().size() - 2], "70.000000 70.000000");
  EXPECT_EQ(lines().back(), "no hit");
  // r on a point: it follows the mouse until the next r
  at_unit(2, 1);
  press(SDLK_r);
  at_unit(2, 3);
  tick();
  EXPECT_EQ(e.edited[1].points[1], (point<int>(20, 30)));
  press(SDLK_r);
  at_unit(5, 5);
  tick();
  EXPECT_EQ(e.edited[1].points[1], (point<int>(20, 30))) << "dropped";
  // i picks, a second i inserts the mouse before the picked point
  at_unit(3, 1);
  press(SDLK_i);
  at_unit(3, 0);
  press(SDLK_i);
  EXPECT_EQ(e.edited[1].points, (pts{{10, 10}, {20, 30}, {30, 0}, {30, 10}}));
  // v deletes a point; a line left with one point goes
  at_unit(3, 2);  // A's own line: (0, 0) to (3, 2)
  press(SDLK_v);
  EXPECT_EQ(e.edited.size(), 1u);
  EXPECT_EQ(e.edited[0].points.size(), 4u) << "the new line is the only one";
  // left Shift + v deletes the whole line
  at_unit(1, 1);
  press_with(SDLK_LSHIFT, SDLK_v);
  EXPECT_TRUE(e.edited.empty());
}

TEST_F(font_editor_test, APickOfAPointThatWasDeletedIsDropped) {
  font_editor& e = open();
  at_unit(3, 2);
  press(SDLK_r);  // A's second point follows the mouse
  ASSERT_EQ(e.moving, 1);
  press(SDLK_v);  // and is deleted, with its line
  at_unit(5, 5);
  tick();
  EXPECT_EQ(e.moving, 0);
  EXPECT_TRUE(e.edited.empty());
  at_unit(0, 0);
  press(SDLK_i);
  press(SDLK_LEFTBRACKET);  // stepping (nowhere, from the first) keeps no pick either
  press(SDLK_i);
  EXPECT_TRUE(e.edited.empty());
}

TEST_F(font_editor_test, BracketsStepThroughTheCharactersKeepingEachGlyphsEdits) {
  font_editor& e = open();
  press(SDLK_LEFTBRACKET);
  EXPECT_EQ(e.index, 0) << "nothing before the first";
  e.edited.clear();  // A's line removed
  press(SDLK_RIGHTBRACKET);
  EXPECT_EQ(lines().back(), "char = B nlines = 1");
  press(SDLK_RIGHTBRACKET);
  EXPECT_EQ(lines().back(), "char = C nlines = 2");
  size_t before = lines().size();
  press(SDLK_RIGHTBRACKET);
  EXPECT_EQ(e.index, 2) << "nothing after the last";
  EXPECT_EQ(lines().size(), before);
  EXPECT_EQ(fnt->chars['A'].lines.size(), 1u) << "not applied yet";
  press(SDLK_RETURN);
  EXPECT_TRUE(fnt->chars['A'].lines.empty()) << "A's edit reached the font with the apply on C";
  close();
  EXPECT_EQ(read("qor.fnt"), "name t\nnum_chars 2\nB 1 3 0 0 0 5 2 5 \nC 2 2 0 0 1 1 2 1 1 2 2 \nnum_kerns 0\n");
}

TEST_F(font_editor_test, HoldingABracketRepeatsAfterAThirdOfASecond) {
  write("qor.fnt", "name t\nnum_chars 6\nA 1 2 0 0 1 1 \nB 1 2 0 0 1 1 \nC 1 2 0 0 1 1 \n"
                   "D 1 2 0 0 1 1 \nE 1 2 0 0 1 1 \nF 1 2 0 0 1 1 \nnum_kerns 0\n");
  write("font.ed", font_ed());
  fnt.reset(new font("qor.fnt"));
  ed.reset(new font_editor(*fnt, "font.ed", "font.hlp"));
  now_keys[SDLK_RIGHTBRACKET] = 1;
  struct { double t; int index; } steps[] = {{10, 1}, {10.2, 1}, {10.34, 2}, {10.36, 2}, {10.40, 3}, {10.42, 3}, {10.46, 4}};
  for (auto& s : steps) {
    clock.set_manual(s.t);
    tick();
    EXPECT_EQ(fe().index, s.index) << s.t;
  }
}
