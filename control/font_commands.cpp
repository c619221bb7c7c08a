// Text and font commands.
#include "control/font_commands.h"
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "base/console_sink.h"
#include "widgets/font.h"
#include "widgets/ui.h"

namespace {

// pair_chars: the first characters of the next two words, the pair a kerning command names.
// False, with the refusal, when either word is missing.
bool pair_chars(tokenizer& args, const command& c, char& a, char& b) {
  std::string first, second;
  if (!read_word(args, c, "two characters", first) || !read_word(args, c, "two characters", second)) return false;
  a = first[0];
  b = second[0];
  return true;
}

// pairs: the kerning pairs (a, b) names, "." on either side standing for every character of the
// glyph map, in its order. Blanks are left out: a blank never kerns, and its pair could not be
// written to the font file.
std::vector<std::pair<char, char>> pairs(font& f, char a, char b) {
  std::vector<std::pair<char, char>> out;
  auto blank = [](char c) { return std::isspace((unsigned char)c) != 0; };
  if (a == '.' || b == '.') {
    for (auto& g : f.get_chars()) {
      if (blank(g.first)) continue;
      out.emplace_back(a == '.' ? g.first : a, a == '.' ? b : g.first);
    }
  } else {
    out.emplace_back(a, b);
  }
  return out;
}

}  // namespace

namespace cmd {

/*
 * set-font-size w h c l: the cell size and the spacings (0 or missing: kept; beyond the bounds or
 * past what keeps the smallest window readable: held there, which the answer says); the font
 * file is read again at the new size. Side effects: the screens lay out for the new size.
 */
bool set_font_size::operator()(tokenizer& args) {
  int v[4] = {};
  // a missing size reads 0, which keeps the current one
  for (int& x : v)
    if (!read_optional_number(args, *this, INT32_MIN, INT32_MAX, x, 0)) return false;
  int w = v[0], h = v[1], c = v[2], l = v[3];
  if (!screen_font) return true;
  font& f = *screen_font;
  if (!f.set_size(w, h, c, l)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "set-font-size: held at %d %d %d %d, readable in a window of %d by %d",
                  f.cell_width, f.cell_height, f.char_spacing, f.line_spacing, smallest_window_width,
                  smallest_window_height);
    set_result(buf);
  }
  if (screen_host) screen_host->font_changed();
  return true;
}

bool get_font_size::operator()(tokenizer& args) {
  if (!screen_font) return true;
  char buf[64];
  const font& f = *screen_font;
  std::snprintf(buf, sizeof buf, "%d %d %d %d", f.cell_width, f.cell_height, f.char_spacing, f.line_spacing);
  set_result(buf);
  return true;
}

/*
 * set-kern a b k: the kerning of the pairs becomes k cell widths; a missing character or number
 * is refused. Side effects: the font is marked modified (saved at exit).
 */
bool set_kern::operator()(tokenizer& args) {
  char a = 0, b = 0;
  int k = 0;
  if (!pair_chars(args, *this, a, b) || !read_number(args, *this, -max_font_units, max_font_units, k)) return false;
  if (!screen_font) return true;
  font& f = *screen_font;
  for (auto& p : pairs(f, a, b)) f.set_kern(p.first, p.second, k * f.cell_width);
  return true;
}

/*
 * get-kern a b: prints "a b k" for each pair, k in cell units, in the console's current colour;
 * no answer.
 */
bool get_kern::operator()(tokenizer& args) {
  char a = 0, b = 0;
  if (!pair_chars(args, *this, a, b)) return false;
  std::string ignored;
  args >> ignored;
  if (!screen_font) return true;
  font& f = *screen_font;
  int cw = f.cell_width > 0 ? f.cell_width : 1;
  std::string text;
  for (auto& p : pairs(f, a, b)) {
    char line[32];
    std::snprintf(line, sizeof line, "%c %c %d\n", p.first, p.second, f.kern(p.first, p.second) / cw);
    text += line;
  }
  console_print_lines(text);
  return true;
}

bool set_text_color::operator()(tokenizer& args) {
  float c[3] = {};
  for (float& x : c)
    if (!read_number(args, *this, -1e30, 1e30, x)) return false;
  console_set_text_colour(c[0], c[1], c[2]);
  return true;
}

// echo words...: the words, each followed by a blank, printed line by line; no answer.
bool echo::operator()(tokenizer& args) {
  console_print_lines(args.rest());
  return true;
}

}  // namespace cmd
