// The morse-code generator: its table, its building blocks and the joining of pieces.
#include "control/morse_code.h"
#include <cctype>
#include <cmath>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/user_file.h"
#include "stage/screens.h"

curve_editor* morse_code_editor = nullptr;

static const char* const block_files[5] = {"dot.crv", "dash.crv", "inner.crv", "letter.crv", "word.crv"};

bool read_morse_table(std::istream& in, std::map<char, std::string>& table) {
  std::string key;
  int n = 0;
  if (!(in >> key) || !read_int(in, 0, max_morse_entries, n)) return false;
  std::map<char, std::string> got;
  for (int i = 0; i < n; ++i) {
    char c = 0;
    std::string code;
    if (!(in >> c >> code)) return false;
    if (static_cast<int>(code.size()) > max_morse_code_length) return false;
    for (char s : code)
      if (s != '.' && s != '-') return false;
    got[c] = code;
  }
  table.swap(got);
  return true;
}

namespace cmd {

morse_code::morse_code(const std::string& long_name, const std::string& short_name)
    : command(long_name, short_name) {
  multi_curve* blocks[5] = {&dot, &dash, &inner_space, &letter_space, &word_space};
  for (int i = 0; i < 5; ++i) loaded[i] = blocks[i]->load(block_files[i]);
  load_table("i8n_morse_code");
  for (multi_curve* c : blocks) editor.add(c, &listener);
  morse_code_editor = &editor;
  place_screen(SCREEN_MORSE_CODE_EDITOR, &editor);
}

/*
 * ~morse_code: each building block back to the file it was read from, so edits of the spaces
 * survive a restart as those of the dot and dash do. A block that did not read and holds nothing
 * is not written: its file is kept aside or missing, and an empty curve in its place would spell
 * nothing next time.
 */
morse_code::~morse_code() {
  if (morse_code_editor == &editor) morse_code_editor = nullptr;
  if (table_screen(SCREEN_MORSE_CODE_EDITOR) == &editor) place_screen(SCREEN_MORSE_CODE_EDITOR, nullptr);
  multi_curve* blocks[5] = {&dot, &dash, &inner_space, &letter_space, &word_space};
  for (int i = 0; i < 5; ++i)
    if (loaded[i] || blocks[i]->num_vertices()) blocks[i]->save(block_files[i]);
}

/*
 * load_table: the table file of the user folder, read whole or not at all (a damaged one is kept
 * aside as ".bad"). Side effects: logs "+++ loaded morse code table: N codes +++".
 */
bool morse_code::load_table(const std::string& file_name) {
  load_result r = load_user_file(file_name, "morse code table",
                                 [this](std::istringstream& in) { return read_morse_table(in, table); });
  num_entries = static_cast<int>(table.size());
  if (r != load_result::loaded) {
    log_file << "!!! no morse code table: " << file_name << " !!!" << std::endl;
    return false;
  }
  log_file << "+++ loaded morse code table: " << num_entries << " codes +++" << std::endl;
  return true;
}

bool morse_code::operator()(tokenizer& args) {
  std::string text, lw;
  if (!read_word(args, *this, "a text and a length", text)) return false;
  args >> lw;
  float length = 0;
  if (lw.empty()) return refuse(*this, "needs a length");
  if (!parse_float(lw, -max_curve_coordinate, max_curve_coordinate, length)) {
    set_result("bad length: " + lw);
    return false;
  }
  if (length <= 0) length = 1;
  if (static_cast<int>(text.size()) > max_morse_text) {
    set_result("text too long for morse code: more than " + std::to_string(max_morse_text) + " characters");
    return false;
  }
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!make_curve(text, length)) {
    set_result("no morse code for: " + text);
    return false;
  }
  return true;
}

/*
 * make_curve: the clipboard cleared (its name and colour reset), then for each character: a
 * blank appends a word space; any other character a letter space after a character before it,
 * then its code, symbols separated by inner spaces (an unknown character has no code). The
 * curve is stretched to the length and evaluated. Nothing to stretch (no symbol was spelled, or
 * the pieces end at x 0) leaves the clipboard empty: a paste of it is refused.
 * Side effects: the clipboard; the answer.
 */
bool morse_code::make_curve(const std::string& text, float length) {
  if (!curve_clipboard) return false;
  multi_curve& out = *curve_clipboard;
  out.clear(1);
  first_piece = 1;
  bool previous = false;
  for (char ch : text) {
    if (ch == ' ') {
      append_piece(word_space);
      previous = false;
      continue;
    }
    if (previous) append_piece(letter_space);
    auto code = table.find(ch);
    if (code != table.end()) {
      const std::string& symbols = code->second;
      for (size_t j = 0; j < symbols.size(); ++j) {
        if (j) append_piece(inner_space);
        append_piece(symbols[j] == '.' ? dot : dash);
      }
    }
    previous = true;
  }
  first_piece = 1;
  int n = out.num_vertices();
  if (n < 2 || !(out.vertices[n - 1].x > 0)) {
    out.clear(1);
    return false;
  }
  scale_to_length(out, length);
  out.evaluate();
  set_result("morse code on copy curve. go paste!");
  return true;
}

/*
 * append_piece: the piece joins the clipboard's end: the first piece moved to start at (0, 0),
 * every later one moved so that its first vertex lies on the end point, which it replaces; the
 * end point's right handle becomes the piece's first right handle, moved likewise. The pieces lie
 * apart in their editor, so where one lies there says nothing of where the spelled curve starts:
 * a curve that began at the first piece's own place would stand off the gate's 0 and 1, and its
 * stretch to the length would be off by where that piece starts.
 */
void morse_code::append_piece(const multi_curve& p) {
  int n = p.num_vertices();
  if (!n || static_cast<int>(p.left_tangents.size()) < n || static_cast<int>(p.right_tangents.size()) < n) return;
  multi_curve& out = *curve_clipboard;
  const xy f = p.vertices[0];
  int start = 0;
  if (first_piece || !out.num_vertices()) {
    origin_x = 0;
    origin_y = 0;
    first_piece = 0;
  } else {
    origin_x = end_x;
    origin_y = end_y;
    out.right_tangents.back() = {p.right_tangents[0].x + origin_x - f.x, p.right_tangents[0].y + origin_y - f.y};
    start = 1;
  }
  const float ox = origin_x - f.x, oy = origin_y - f.y;
  for (int i = start; i < n; ++i) {
    out.add_vertex(p.vertices[i].x + ox, p.vertices[i].y + oy);
    out.add_left_tangent(p.left_tangents[i].x + ox, p.left_tangents[i].y + oy);
    out.add_right_tangent(p.right_tangents[i].x + ox, p.right_tangents[i].y + oy);
    end_x = p.vertices[i].x + ox;
    end_y = p.vertices[i].y + oy;
  }
}

void morse_code::scale_to_length(multi_curve& c, float length) {
  int n = c.num_vertices();
  if (!n) return;
  float last = c.vertices[n - 1].x;
  if (last == 0 || !std::isfinite(last)) return;
  float k = length / last;
  for (auto* v : {&c.vertices, &c.left_tangents, &c.right_tangents})
    for (xy& p : *v) p.x *= k;
  c.set_dirty();
}

}  // namespace cmd
