// The text and font commands through a real interpreter, on the shipped font: sizes, kerning in
// cell units with the "." wildcard and its file records, the console's text colour, and echo.
#include <memory>
#include <string>
#include <vector>
#include "frame/console.h"
#include "script_fixture.h"
#include "widget_test_util.h"
#include "widgets/font.h"

namespace {

// Scripts run through eval, and the tests check three places where a command can leave its effect:
// the string eval returns, the lines added to the console, and the state of the global screen_font
// or its saved file. SetUp copies the shipped font under a name of the test's own, so saving never
// touches the factory file, and builds the font before the console. TearDown goes the other way,
// clearing cons before its console is destroyed and deleting the font last. In the size and
// kerning tests one command's result carries over into the next, so their order matters.
struct FontCommands : script_fixture {
  std::unique_ptr<console> the_console;
  std::string font_name;
  void SetUp() override {
    script_fixture::SetUp();
    user_data_dir = "user/";
    font_name = test_file_name(".fnt");
    write_user_file(font_name, read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/qor.fnt"));
    screen_font = new font(font_name);
    the_console.reset(new console);
    cons = the_console.get();
  }
  void TearDown() override {
    cons = nullptr;
    the_console.reset();
    delete screen_font;
    screen_font = nullptr;
    script_fixture::TearDown();
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (auto& l : the_console->lines) out.push_back(l.text);
    return out;
  }
  // Comparing find with 0 counts only log lines that begin with the message, and the font name in
  // it leaves out loads of other fonts.
  int font_loads() {
    int n = 0;
    for (auto& l : log_lines()) n += l.find("<<< loading font from: user/" + font_name) == 0;
    return n;
  }
};

TEST_F(FontCommands, SizesOfTheFont) {
  struct {
    const char* script;
    const char* answer;
    int word_spacing;
  } cases[] = {
      {"get-font-size", "2 2 4 4", 8},
      {"gfs", "2 2 4 4", 8},
      {"set-font-size 3 0 0 0; gfs", "3 2 4 4", 8},
      {"sfs 0 0 3 0; gfs", "3 2 3 4", 6},
      {"sfs 2 2 4 5; gfs", "2 2 4 5", 8},
      {"sfs -1 -1 -1 -1; gfs", "2 2 4 5", 8},
      // beyond what keeps an 800 by 600 window readable: held there, and said
      {"sfs 1000 2 99999 0", "set-font-size: held at 1 2 13 5, readable in a window of 800 by 600", 26},
      {"gfs", "1 2 13 5", 26},
      {"sfs 64 64 0 0; gfs", "1 3 13 5", 26},  // the wide spacing leaves room for cells of 1
      {"sfs 3 3 4 4; gfs", "3 3 4 4", 8},       // the largest cells that fit
      {"sfs 4 0 0 0", "set-font-size: held at 3 3 4 4, readable in a window of 800 by 600", 8},
      {"sfs 0 4 0 0; gfs", "3 3 4 4", 8},
      {"sfs 2 2 4 5; gfs", "2 2 4 5", 8},
      {"sfs; gfs", "2 2 4 5", 8},
      {"sfs 3 x 0 0", "set-font-size: x is not a number", 8},
      {"sfs 3 2.5", "set-font-size: 2.5 is not a number", 8},
      {"gfs", "2 2 4 5", 8},  // a refused command changes nothing
      {"sfs 2 2 4 4", "", 8},
  };
  // The rows share one font, so each starts from the sizes the row before left. "sfs 0 0 3 0"
  // answers 3 2 3 4 because the 3 comes from the previous row and a 0 or a negative number keeps
  // the current size.
  for (auto& c : cases) {
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    // The word spacing follows the character spacing at twice its size: 4 gives 8, 3 gives 6 and
    // the held 13 gives 26.
    EXPECT_EQ(screen_font->word_spacing, c.word_spacing) << c.script;
  }
}

TEST_F(FontCommands, SetFontSizeRereadsTheFileAtTheNewScale) {
  int width_at_2 = screen_font->char_width('W');
  int loads = font_loads();
  // Four zeros change no size, yet the file must still be read once more.
  eval("sfs 0 0 0 0");
  EXPECT_EQ(font_loads(), loads + 1);
  eval("sfs 1 1 0 0");
  // Exact doubling holds because the glyph scales with the cell while char_width leaves out the
  // character spacing, which stays 4 at both scales.
  EXPECT_EQ(screen_font->char_width('W') * 2, width_at_2);
  EXPECT_EQ(screen_font->lift, 2);
}

TEST_F(FontCommands, KerningInCellUnitsAndItsFileRecord) {
  EXPECT_EQ(eval("set-kern A V -1"), "");
  // Scripts give kerning in cells and the table holds pixels: -1 at a cell width of 2 is stored as
  // -2.
  EXPECT_EQ(screen_font->kerns['A']['V'], -2);
  EXPECT_EQ(screen_font->modified, 1);
  EXPECT_EQ(eval("get-kern A V"), "");
  // The answer goes to the console, not into eval's result, and is turned back into cell units.
  EXPECT_EQ(lines().back(), "A V -1");
  eval("sk T o 2");
  eval("gk T o ignored");
  EXPECT_EQ(lines().back(), "T o 2");
  ASSERT_TRUE(screen_font->save());
  std::string file = read_user_file(font_name);
  // The file holds cell units too, so a record keeps its meaning when the font is read at another
  // scale. The leading newline ties the match to the start of a line.
  EXPECT_NE(file.find("\nA V -1\n"), std::string::npos);
  EXPECT_NE(file.find("\nT o 2\n"), std::string::npos);
  EXPECT_NE(file.find("num_kerns 2\n"), std::string::npos);
  eval("sk A V 0");  // a pair of 0 leaves the file
  screen_font->save();
  file = read_user_file(font_name);
  EXPECT_EQ(file.find("A V"), std::string::npos);
  // The count must drop along with the record, leaving only the T o pair.
  EXPECT_NE(file.find("num_kerns 1\n"), std::string::npos);
  eval("sfs 3 0 0 0; sk A V 1");  // cell units follow the cell width
  EXPECT_EQ(screen_font->kerns['A']['V'], 3);
}

TEST_F(FontCommands, TheDotStandsForEveryCharacterOfTheFont) {
  // Counted before the blank is measured, because the glyph that measuring adds would make this
  // one too many.
  int glyphs = (int)screen_font->get_chars().size();
  get_text_height("a b");  // measuring a blank puts an empty glyph for it in the map
  eval("set-kern . a 1");
  int set = 0;
  // One cell unit is 2 pixels here. The loop also visits the blank's empty glyph, but its kerning
  // stays 0, so the sum still equals the earlier count.
  for (auto& g : screen_font->get_chars()) set += screen_font->kerns[g.first]['a'] == 2;
  EXPECT_EQ(set, glyphs);
  EXPECT_EQ(screen_font->kerns[' ']['a'], 0);  // a blank never kerns
  size_t before = lines().size();
  eval("get-kern a .");
  EXPECT_EQ(lines().size() - before, (size_t)glyphs);
  // The index before is the first line that get-kern added, and the blank gets no line of its own.
  EXPECT_EQ(lines()[before], "a ! 0");  // in the font's character order
  // The pair b a was set through the wildcard, so the joined text is wider than its two letters by
  // those 2 pixels.
  EXPECT_EQ(get_text_width("ba"), get_text_width("b") + get_text_width("a") + 2);
}

TEST_F(FontCommands, KerningWithoutTwoCharactersChangesNothing) {
  // Cleared first, so that a 1 at the end could only come from one of the refused commands.
  screen_font->modified = 0;
  // An empty word counts as a missing character, and kerning takes no exponent form such as 1e9.
  const std::pair<const char*, const char*> refusals[] = {
      {"sk", "set-kern: needs two characters"},          {"sk A", "set-kern: needs two characters"},
      {"set-kern {} V 3", "set-kern: needs two characters"}, {"gk", "get-kern: needs two characters"},
      {"gk A", "get-kern: needs two characters"},        {"sk A V", "set-kern: needs a number"},
      {"sk A V 1e9", "set-kern: 1e9 is not a number"},   {"stc 1 x 0", "set-text-color: x is not a number"},
      {"stc", "set-text-color: needs a number"},         {"stc 1 1", "set-text-color: needs a number"},
  };
  for (auto& r : refusals) EXPECT_EQ(eval(r.first), r.second) << r.first;
  EXPECT_EQ(screen_font->modified, 0);
  // Refusals come back as eval's result and print nothing on the console.
  EXPECT_TRUE(lines().empty());
}

TEST_F(FontCommands, EchoAndTheTextColour) {
  EXPECT_EQ(eval("echo hello world"), "");
  // Each word is followed by a blank, the last one included.
  EXPECT_EQ(lines().back(), "hello world ");
  EXPECT_EQ(eval("set-text-color 0.5 0.25 1"), "");
  // Newlines inside an argument split the output into lines. The empty piece between the two
  // newlines in a row adds none, so "one" is third from the end.
  eval("eo \"one\ntwo\n\n\" three");
  // A reference, not a copy, so l.back() below also sees the lines that later commands add.
  auto& l = the_console->lines;
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 3].text, "one");
  EXPECT_EQ(l[l.size() - 2].text, "two");
  EXPECT_EQ(l[l.size() - 1].text, " three ");
  EXPECT_FLOAT_EQ(l.back().colour.r, 0.5f);
  EXPECT_FLOAT_EQ(l.back().colour.g, 0.25f);
  EXPECT_FLOAT_EQ(l.back().colour.b, 1);
  eval("stc 0 1 0; gk A V");
  EXPECT_EQ(l.back().text, "A V 0");
  EXPECT_FLOAT_EQ(l.back().colour.g, 1);
  EXPECT_FLOAT_EQ(l.back().colour.r, 0);
  eval("stc; stc 1 1; gk A V");  // missing numbers: refused, the colour stays (not black)
  EXPECT_FLOAT_EQ(l.back().colour.g, 1);
  EXPECT_FLOAT_EQ(l.back().colour.r, 0);
  size_t n = l.size();
  eval("echo");
  EXPECT_EQ(l.size(), n);
}

}  // namespace

namespace {

TEST_F(FontCommands, TheLargestFontLeftKeepsTheSmallestWindowReadable) {
  eval("sfs 64 64 4 4");
  // Bound once and read after both commands, so set-font-size has to reload this same object
  // rather than put a new one in its place.
  const font& f = *screen_font;
  EXPECT_GT(f.cell_width, 2) << "larger than the factory's, still";
  // Six captions have five gaps, 5 * 35 = 175 pixels, before their own widths are added.
  int row = 5 * 35;  // the microtonal keyboard's bottom row: six captions 35 pixels apart
  for (const char* caption : {"Voice", "Gater", "Delay", "Compressor", "Settings", "Record"})
    row += get_text_width(caption);
  EXPECT_LE(row, smallest_window_width);
  // The height limit uses the full line pitch, glyph height plus line spacing, since both use up
  // the page.
  EXPECT_GE(console::calc_lines_per_page(smallest_window_height, f.line_height + f.line_spacing),
            readable_console_lines);
  eval("sfs 1 1 256 256");  // spacings alone can crowd it out as well
  // The held sizes must pass the same test that set the limit.
  EXPECT_TRUE(f.readable(f.cell_width, f.cell_height, f.char_spacing, f.line_spacing));
  // Both spacings must really have come down. Without these two checks, a readable that accepted
  // 256 would pass as well.
  EXPECT_LT(f.char_spacing, 256);
  EXPECT_LT(f.line_spacing, 256);
}

}  // namespace
