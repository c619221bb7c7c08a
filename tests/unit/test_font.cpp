// The vector font: its file, metrics, measuring, kerning, missing glyphs and broken files.
#include <gtest/gtest.h>
#include <cstdio>
#include "widget_test_util.h"
#include "widgets/font.h"

namespace {

// Runs each test with user/ as the data directory and a log of its own to search. The tests write
// to that one directory, so each uses font file names no other test uses and does not depend on
// what another left there.
struct Font : ::testing::Test {
  void SetUp() override {
    user_data_dir = "user/";
    open_log(test_file_name(".log").c_str());
  }
  void TearDown() override {
    // screen_font may still point at a font local to the test body, which is destroyed by now;
    // clearing it keeps the next test from measuring through a dangling pointer.
    screen_font = nullptr;
    close_log();
  }
  // Reads the log while it is still open, so a test can look for lines written so far, those of a
  // destructor included.
  std::string log_text() { return read_file(test_file_name(".log")); }
};

TEST_F(Font, ShippedFontLoadsAndSavesByteForByte) {
  std::string shipped = read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/qor.fnt");
  ASSERT_FALSE(shipped.empty());
  write_user_file("rt_shipped.fnt", shipped);
  {
    font f("rt_shipped.fnt");
    EXPECT_EQ(f.num_chars, 94);  // every printable character but the blank
    EXPECT_GT(f.line_height, 0);
    EXPECT_EQ(f.modified, 0);
    // the font editor hands back its copy at every exit, edited or not
    f.set_chars(std::map<char, glyph>(f.get_chars()));
  }
  // The inner block has ended, so the font's destructor has already saved; reading any earlier
  // would only see the file as the test wrote it.
  EXPECT_EQ(read_user_file("rt_shipped.fnt"), shipped);
  EXPECT_NE(log_text().find("saving font in: rt_shipped.fnt\n--- destroyed font ---\n"), std::string::npos);
}

TEST_F(Font, RoundTripKeepsKerningEmptyLinesNegativePointsAndSurvivesRescaling) {
  write_user_file("rt_small.fnt", small_font_text);
  font f("rt_small.fnt");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(read_user_file("rt_small.fnt"), small_font_text);
  f.set_size(3, 5, 0, 0);  // points and kerning are read again in the new cells
  // The glyph is 3 cells wide and 4 high: 6 by 8 pixels in the default cells of 2 by 2, 9 by 20 in
  // cells of 3 by 5. Kerning scales with the cell width, so 2 cells become 6 pixels. The zeros
  // passed for the spacings leave them at 4 and 8.
  EXPECT_EQ(f.chars['a'].width, 9);
  EXPECT_EQ(f.chars['a'].height, 20);
  EXPECT_EQ(f.kern('b', 'a'), 6);
  EXPECT_EQ(f.char_spacing, 4);
  EXPECT_EQ(f.word_spacing, 8);
  ASSERT_TRUE(f.save());
  // The file holds cells, not pixels, so the same text comes back whatever size the font was shown
  // in.
  EXPECT_EQ(read_user_file("rt_small.fnt"), small_font_text);
}

TEST_F(Font, LoadLogsAndComputesMetrics) {
  write_user_file("metrics.fnt", small_font_text);
  font f("metrics.fnt");
  EXPECT_NE(log_text().find("<<< loading font from: user/metrics.fnt, done. >>>\n"), std::string::npos);
  EXPECT_EQ(f.name, "small");
  EXPECT_EQ(f.num_chars, 4);
  EXPECT_EQ(f.chars['a'].width, 6);
  EXPECT_EQ(f.chars['a'].height, 8);
  EXPECT_EQ(f.chars['b'].lines.size(), 2u);
  EXPECT_TRUE(f.chars['b'].lines[1].points.empty());
  EXPECT_EQ(f.chars['g'].height, 8);  // measured from the baseline, not the lowest point
  EXPECT_EQ(f.chars['x'].height, -2);  // all below the baseline
  // The line height is that of the tallest glyph, here b with 14.
  EXPECT_EQ(f.line_height, 14);
  EXPECT_EQ(f.max_char_width, 6);
  EXPECT_EQ(f.avg_char_width, 5);  // (6 + 4 + 4 + 4) / 4 = 4.5, rounded up
  EXPECT_EQ(f.lift, 4);
  EXPECT_EQ(f.kern('a', 'b'), -2);
}

TEST_F(Font, TextWidthAndHeightWithKerningAndBlanks) {
  write_user_file("measure.fnt", small_font_text);
  font f("measure.fnt");
  screen_font = &f;
  // Pixel sizes in cells of 2 by 2. Every glyph adds its width and the character spacing, the last
  // one too, while a blank adds the word spacing alone. So "ab" is 6 + 4 - 2 + 4 + 4 = 16, where
  // -2 is the kerning of the pair.
  const int a = 6, b = 4, g = 4, sp = 4, word = 8, missing = 3;
  struct {
    const char* text;
    int width, height;
  } cases[] = {
      {"", 0, 0},
      {"a", a + sp, 8},
      {"ab", a + sp - 2 + b + sp, 14},
      {"ba", b + sp + 4 + a + sp, 14},
      {"a b", a + sp + word + b + sp, 14},  // no kerning across a blank
      {" b", word + b + sp, 14},
      {"gag", g + sp + a + sp + g + sp, 8},
      {"a?", a + sp + missing + sp, 8},  // a missing glyph measures 3 by 8
      {"x", 2 * 2 + sp, -2},
      {"x ", 2 * 2 + sp + word, 8},  // the blank has no glyph: it counts 8
  };
  for (auto& c : cases) {
    EXPECT_EQ(get_text_width(c.text), c.width) << c.text;
    EXPECT_EQ(get_text_height(c.text), c.height) << c.text;
  }
}

TEST_F(Font, MissingGlyphsAndBlanksAreNeverWritten) {
  write_user_file("missing.fnt", small_font_text);
  font f("missing.fnt");
  screen_font = &f;
  EXPECT_EQ(f.char_width('Q'), 3);
  EXPECT_EQ(f.char_height('Q'), 8);
  EXPECT_EQ(f.chars.count('Q'), 1u);  // the lookup left an empty glyph behind
  get_text_height("a b");               // and a blank one
  // a glyph drawn for a blank (the font editor can reach it) and kerning with a blank
  f.chars[' '].lines.push_back(glyph_line({{0, 0}, {2, 2}}));
  f.chars['\t'].lines.push_back(glyph_line({{0, 0}, {2, 2}}));
  f.set_kern(' ', 'a', 4);
  f.set_kern('a', ' ', 4);
  f.set_kern('b', 'a', 0);  // a pair set to 0 disappears
  ASSERT_TRUE(f.save());
  std::string saved = read_user_file("missing.fnt");
  EXPECT_EQ(saved.find("Q "), std::string::npos);
  // The count must match the records really written, because the reader uses it to tell where the
  // glyphs stop and the kerning starts. The entries for Q, the blank and the tab are in the map
  // but are left out of both.
  EXPECT_NE(saved.find("num_chars 4\n"), std::string::npos);
  EXPECT_NE(saved.find("num_kerns 1\na b -1\n"), std::string::npos);
  font again("missing.fnt");
  EXPECT_EQ(again.num_chars, 4);
  EXPECT_EQ(again.chars['x'].width, 4);  // the last record still reads correctly
}

TEST_F(Font, PointsAreStoredInCellsTruncatingTowardZero) {
  write_user_file("cells.fnt", "name c\nnum_chars 0\nnum_kerns 0\n");
  font f("cells.fnt");
  f.chars['p'].lines.push_back(glyph_line({{5, 7}, {-5, -7}}));
  f.set_kern('p', 'p', 3);
  ASSERT_TRUE(f.save());
  // Division by the cell size of 2 drops the fraction on either side of zero: 5 and 7 become 2 and
  // 3, -5 and -7 become -2 and -3, and a kerning of 3 becomes 1. Loading multiplies again, so odd
  // pixels come back as the even ones nearer zero.
  EXPECT_EQ(read_user_file("cells.fnt"), "name c\nnum_chars 1\np 1 2 2 3 -2 -3 \nnum_kerns 1\np p 1\n");
  font again("cells.fnt");
  EXPECT_EQ(again.chars['p'].lines[0].points[0], point<int>(4, 6));
  EXPECT_EQ(again.chars['p'].lines[0].points[1], point<int>(-4, -6));
  EXPECT_EQ(again.kern('p', 'p'), 2);
}

TEST_F(Font, MissingFileLeavesAnEmptyFontWithMetricsAndNeverWritesAFile) {
  // The end of this test writes this very file, so one left by an earlier run has to go first.
  std::remove("user/absent.fnt");
  {
    font f("absent.fnt");
    screen_font = &f;
    EXPECT_NE(log_text().find("!!! bad font file: user/absent.fnt !!!\n"), std::string::npos);
    EXPECT_EQ(f.num_chars, 0);
    EXPECT_EQ(f.line_height, 0);
    EXPECT_EQ(f.avg_char_width, 0);
    EXPECT_EQ(f.max_char_width, 0);
    EXPECT_EQ(f.lift, 4);
    EXPECT_EQ(get_text_width("ab c"), 3 + 4 + 3 + 4 + 8 + 3 + 4);
    EXPECT_EQ(get_text_height("ab"), 8);
    EXPECT_TRUE(f.chars['a'].lines.empty());
  }
  // Measuring added empty glyphs to the map, but that does not count as a modification, so the
  // destructor wrote nothing.
  EXPECT_TRUE(read_user_file("absent.fnt").empty());
  // an empty font that was modified writes a file its reader takes back
  {
    font f("absent.fnt");
    // Handing over a map, even an empty one, makes the destructor save.
    f.set_chars(std::map<char, glyph>());
  }
  font again("absent.fnt");
  EXPECT_EQ(again.name, "unnamed");
  // This line can only come from the last load, since the file did not exist for the two fonts
  // before it.
  EXPECT_NE(log_text().find("<<< loading font from: user/absent.fnt, done. >>>"), std::string::npos);
}

TEST_F(Font, BrokenFilesStopAtTheFaultAndKeepWhatCameBefore) {
  struct {
    const char* text;
    int chars;  // complete glyph records kept
  } cases[] = {
      {"", 0},
      {"garbage", 0},
      {"name x num_chars many", 0},
      {"name x\nnum_chars 2000000000\na 1 2 0 0 1 1 \n", 1},
      {"name x\nnum_chars -4\na 1 2 0 0 1 1 \n", 0},
      {"name x\nnum_chars 3\na 1 2 0 0 1 1 \nb 2000000000 2 0 0 1 1 \n", 1},
      {"name x\nnum_chars 3\na 1 2 0 0 1 1 \nb 1 2000000000 0 0 1 1 \n", 1},
      {"name x\nnum_chars 2\na 1 2 0 0 1 1 \nb 1 -1 \n", 1},
      {"name x\nnum_chars 2\na 1 2 0 0 1 1 \nb 1 2 0 zz 1 \n", 1},
      {"name x\nnum_chars 1\na 1 2 0 0 1 1 \nnum_kerns 100000000\na a 1\n", 1},
      {"name x\nnum_chars 1\na 1 2 0 0 1 1 \n", 1},
  };
  for (auto& c : cases) {
    write_user_file("broken.fnt", c.text);
    font f("broken.fnt");
    EXPECT_EQ(f.num_chars, c.chars) << c.text;
    // Checked before any lookup with [], which would add an entry itself. Equal numbers show that
    // the record with the fault left no partial glyph behind.
    EXPECT_EQ((int)f.chars.size(), c.chars) << c.text;
    if (c.chars) {
      // The points (0, 0) and (1, 1) span one cell, which is 2 pixels; the metrics are computed
      // even when loading stopped early.
      EXPECT_EQ(f.chars['a'].width, 2) << c.text;
      EXPECT_EQ(f.line_height, 2) << c.text;
    }
  }
  EXPECT_NE(log_text().find(", done. >>>\n!!! bad font file: user/broken.fnt !!!\n"), std::string::npos);
}

TEST_F(Font, EveryTruncationOfTheShippedFontLoadsSafely) {
  std::string shipped = read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/qor.fnt");
  int previous = 0;
  for (size_t n = 0; n < shipped.size(); n += 37) {
    write_user_file("truncated.fnt", shipped.substr(0, n));
    font f("truncated.fnt");
    // Each prefix contains the one before it, so the number of complete glyphs can never fall as
    // the file grows.
    EXPECT_GE(f.num_chars, previous) << n;
    EXPECT_LE(f.num_chars, 94) << n;
    previous = f.num_chars;
  }
}

TEST(GlyphLine, EditOperations) {
  glyph_line l({{0, 0}, {1, 1}});
  l.insert_point(1, 5, 5);
  l.insert_point(3, 9, 9);  // the count appends
  l.insert_point(7, 7, 7);  // out of range: nothing
  EXPECT_EQ(l.points, (std::vector<point<int>>{{0, 0}, {5, 5}, {1, 1}, {9, 9}}));
  l.set_point(2, 2, 3);
  l.set_point(-1, 8, 8);
  EXPECT_EQ(l.points[2], point<int>(2, 3));
  // Returns the number of points left: 3 of 4 after the first call, and still 3 when the index is
  // out of range.
  EXPECT_EQ(l.remove_point(0), 3);
  EXPECT_EQ(l.remove_point(10), 3);
  EXPECT_EQ(l.points[0], point<int>(5, 5));
}

TEST(Glyph, SizeFromPoints) {
  glyph g;
  g.calc_size();
  // A glyph without lines gets the same 3 by 8 that a missing one measures.
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 8);
  g.lines.push_back(glyph_line({{2, -4}, {6, 1}}));
  g.lines.push_back(glyph_line({{-1, 3}}));
  g.calc_size();
  // Width is the span of x over all lines, 6 - (-1) = 7. Height is the largest y alone, 3, as the
  // part below the baseline does not count.
  EXPECT_EQ(g.width, 7);
  EXPECT_EQ(g.height, 3);
  glyph e;  // a first line without points starts the extremes at 0
  e.lines.push_back(glyph_line());
  e.lines.push_back(glyph_line({{4, 5}}));
  e.calc_size();
  // With the extremes starting at 0 the width is 4 - 0; starting from the only point it would be
  // 0.
  EXPECT_EQ(e.width, 4);
  EXPECT_EQ(e.height, 5);
}

}  // namespace
