// Help texts: every line of the file, empty ones too, in the console's cyan; a missing file shows
// its own name; long lines wrap to the window and the page starts at the first line; and each
// factory help names every key its screen takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include "base/paths.h"
#include "frame/console.h"
#include "instruments/mondrian.h"
#include "keyboard/tir.h"
#include "widgets/font.h"
#include "widgets/help.h"

// The text written has three lines, the middle one empty, so a count of 3 shows both that blank
// lines are kept and that the final newline adds no fourth.
TEST(Help, ShowsEveryLineOrTheMissingFilesName) {
  mkdir("user", 0755);
  user_data_dir = "user/";
  { std::ofstream("user/test.hlp") << "keys:\n\n  a  does a\n"; }
  console c;
  cons = &c;
  // The stream's own block has ended by here, so the file is flushed and closed before help reads
  // it.
  help("test.hlp").show();
  ASSERT_EQ(c.line_count, 3);
  EXPECT_EQ(c.lines[1].text, "");
  EXPECT_EQ(c.lines[2].text, "  a  does a");
  EXPECT_EQ(c.lines[2].colour.g, console_cyan.g);
  EXPECT_EQ(c.folded, 0);
  help("no-such.hlp").show();
  EXPECT_EQ(c.lines.back().text, "no-such.hlp");
  // cons points at a local console, so it is cleared before that console goes out of scope.
  cons = nullptr;
}

namespace {

// The factory font as the screen font and a console laid out over a window of w by h pixels.
struct factory_screen {
  // The member initialisers run before the constructor's body, so both globals are saved before
  // the body replaces them.
  std::string saved_dir = user_data_dir;
  font* saved_font = screen_font;
  std::unique_ptr<font> f;
  console c;
  factory_screen(int w, int h) {
    // The folder has to be set before the font is made, because the font is named without a path.
    // Names are appended directly, hence the closing slash.
    user_data_dir = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    f.reset(new font("qor.fnt"));
    screen_font = f.get();
    c.update_layout();
    // The box takes its last pixel, not its size: 800 by 600 becomes corners 0, 0 and 799, 599.
    c.set_window(box<int>(0, 0, w - 1, h - 1));
  }
  // This body runs before the members are destroyed, so screen_font has let go of the font by the
  // time f deletes it.
  ~factory_screen() {
    screen_font = saved_font;
    user_data_dir = saved_dir;
  }
};

// mentions: the key's name stands in the text as a word of its own (no letter or digit beside it).
bool mentions(const std::string& text, const std::string& key) {
  // A rejected match does not end the search. For F1 in "F10 / F1" the match at 0 has a digit
  // after it and fails, then the one at 6 has free sides and is accepted.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    // The start of the text counts as a free side. The cast matters because isalnum is undefined
    // for negative char values.
    bool before = at == 0 || !std::isalnum((unsigned char)text[at - 1]);
    size_t end = at + key.size();
    bool after = end >= text.size() || !std::isalnum((unsigned char)text[end]);
    if (before && after) return true;
  }
  return false;
}

// Returns the raw text, before any wrapping could split a key's name over two lines. A file that
// cannot be opened gives an empty string, which the caller has to check.
std::string file_text(const std::string& name) {
  std::ifstream in(std::string(TIRREL_SOURCE_DIR) + "/factory/" + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Help, LongLinesWrapAtBlanksWithinTheWidth) {
  factory_screen s(800, 600);
  const std::string line = "F5 / F6: gater bpm down / up; F7 / F8: FM bpm; F9 / F10: AM bpm; F11 / F12: octave shift bpm";
  std::vector<std::string> pieces = wrap_line(line, 300);
  ASSERT_GT(pieces.size(), 1u);
  // Undoes the wrapping: each break took one blank out and put a two-space indent in, so later
  // pieces lose two characters and get one blank back.
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(get_text_width(pieces[i]), 300) << pieces[i];
    if (i) {
      EXPECT_EQ(pieces[i].substr(0, 2), "  ") << "a continuation is indented";
      joined += " ";
    }
    joined += i ? pieces[i].substr(2) : pieces[i];
  }
  EXPECT_EQ(joined, line) << "every word, in order";
  // A width of 0 turns wrapping off.
  EXPECT_EQ(wrap_line(line, 0), std::vector<std::string>{line});
  EXPECT_EQ(wrap_line("short", 300), std::vector<std::string>{"short"});
  // With no blank to break at, a word stays whole even when it is wider than the limit.
  EXPECT_EQ(wrap_line("unbreakablewordlongerthanthewidth", 30).size(), 1u);
}

TEST(Help, EveryFactoryHelpShowsFromItsFirstLineWrappedToTheSmallestWindow) {
  for (const char* name : {"tir.hlp", "curve_editor.hlp", "font.hlp", "mondrian.hlp"}) {
    factory_screen s(800, 600);
    for (int i = 0; i < 30; ++i) s.c << "older line " << i << '\n';
    help h(name);
    // Also guards the use of lines[0] below.
    ASSERT_GT(h.lines.size(), 5u) << name;
    h.show();
    EXPECT_EQ(s.c.folded, 0) << name;
    const console_line& top = s.c.lines[s.c.first_visible];
    // The first line may itself be wrapped, so the top row is compared with its first piece only.
    EXPECT_EQ(top.text, wrap_line(h.lines[0], s.c.line_width())[0]) << name << ": the page begins at its first line";
    EXPECT_EQ(top.colour.g, console_cyan.g);
    for (int i = s.c.first_visible; i < s.c.line_count; ++i)
      EXPECT_LE(get_text_width(s.c.lines[i].text), s.c.line_width()) << name << ": " << s.c.lines[i].text;
    // More than a page follows the top row, so the view cannot simply be resting at the end of the
    // text.
    EXPECT_GT(s.c.line_count - s.c.first_visible, s.c.lines_per_page) << name << ": longer than a page, paged";
  }
}

TEST(Help, EachScreensHelpNamesEveryKeyTheScreenTakes) {
  // every screen's keys: Tab and the console's, the instrument and editor switches, F2, quitting
  const std::vector<std::string> every_screen = {"Tab", "Home", "End", "PageUp", "PageDown", "Up", "Down", "`",
                                                 "Backspace", "1", "2 to 8", "F2", "Ctrl + Enter", "Alt + F4", "F1"};
  std::vector<std::string> tir_keys = tir_key_names();
  // A list that came back short would let the checks below pass with little tested.
  ASSERT_GT(tir_keys.size(), 30u);
  for (const char* k : {"Pause", "ESC twice", "Shift + left", "Ctrl + left", "Alt + move the mouse", "Shift + F5",
                        "Ctrl + F5", "Shift + c", "Shift + click", "Ctrl + click"})
    tir_keys.push_back(k);
  // The editor's and the font screen's keys are listed by hand, so a key added to either screen
  // must be added here too.
  const std::vector<std::string> editor_keys = {
      "a", "d", "w", "s", "q", "e", "x", "y", "b", "n", "F5", "F6", "v", "Ctrl + v", "Ctrl + c", "c", "m", "z",
      "Shift + z", "9", "0", "=", "-", "r", "/", ".", "o", "F7", "F8", "F9", "ESC", "Alt"};
  const std::vector<std::string> font_keys = {"f", "g", "r", "i", "v", "left Shift + v", "[", "]", "Enter", "a",
                                              "d", "w", "s", "q", "e", "x", "y", "b", "n", "F5", "F6", "F7", "ESC"};
  std::vector<std::string> mondrian_keys = mondrian_key_names();
  ASSERT_GT(mondrian_keys.size(), 40u);
  for (const char* k : {"Shift + r", "Ctrl + r", "Shift + f", "Ctrl + f", "Shift + t", "Ctrl + t", "Shift + v",
                        "Shift + b", "Ctrl + b", "Shift + Space", "Ctrl + Space", "Shift + o", "Ctrl + o",
                        "Shift + p", "Ctrl + p", "Shift + ;", "Shift + '", "Shift + ,", "Shift + .", "Shift + 9",
                        "Shift + 0", "Shift + click", "Ctrl + click", "ESC", "ESC twice", "Pause"})
    mondrian_keys.push_back(k);
  struct { const char* file; const std::vector<std::string>* keys; } helps[] = {
      {"tir.hlp", &tir_keys}, {"curve_editor.hlp", &editor_keys}, {"font.hlp", &font_keys},
      {"mondrian.hlp", &mondrian_keys}};
  for (auto& h : helps) {
    std::string text = file_text(h.file);
    // Stops at an unreadable file, while the EXPECTs below carry on so that one run reports each
    // missing key.
    ASSERT_FALSE(text.empty()) << h.file;
    for (const std::string& k : *h.keys) EXPECT_TRUE(mentions(text, k)) << h.file << " does not name " << k;
    for (const std::string& k : every_screen) EXPECT_TRUE(mentions(text, k)) << h.file << " does not name " << k;
  }
}
