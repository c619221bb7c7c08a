// The vector font: reading and writing qor.fnt, measuring and drawing text. Drawing batches the
// line strips of a whole text into one static vertex buffer and hands them to OpenGL in one
// multi-draw call, so a label costs a few GL calls however many strokes it has, and nothing is
// allocated per frame.
#define GL_GLEXT_PROTOTYPES 1
#include "widgets/font.h"
#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdint>
#include <sstream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "widgets/draw_batch.h"

font* screen_font = nullptr;

namespace {

// The static vertex buffer of glyph strips: x, y, z ints per vertex, with the first vertex and
// the count of each strip. Filled by add_strip, emptied by flush_strips.
const int strip_buffer_vertices = 4096;
GLint strip_vertices[strip_buffer_vertices * 3];
GLint strip_first[strip_buffer_vertices];
GLsizei strip_count[strip_buffer_vertices];
int num_strip_vertices = 0;  // vertices queued
int num_strips = 0;          // strips queued

void flush_strips() {
  if (num_strips == 0) return;
  if (draw_batch_open()) {
    batch_strips(strip_vertices, strip_first, strip_count, num_strips);
    num_strips = num_strip_vertices = 0;
    return;
  }
  glVertexPointer(3, GL_INT, 0, strip_vertices);
  glMultiDrawArrays(GL_LINE_STRIP, strip_first, strip_count, num_strips);
  num_strips = num_strip_vertices = 0;
}

// add_strip: queues one glyph line moved by (x, y) at depth z; an empty line or one longer than
// max_glyph_line_points is skipped.
void add_strip(const glyph_line& line, int x, int y, int z) {
  int n = (int)line.points.size();
  if (n == 0 || n > max_glyph_line_points) return;
  if (num_strip_vertices + n > strip_buffer_vertices) flush_strips();
  GLint* v = strip_vertices + 3 * num_strip_vertices;
  for (const point<int>& p : line.points) {
    v[0] = x + p.x;
    v[1] = y + p.y;
    v[2] = z;
    v += 3;
  }
  strip_first[num_strips] = num_strip_vertices;
  strip_count[num_strips] = n;
  ++num_strips;
  num_strip_vertices += n;
}

void queue_glyph(const glyph& g, int x, int y, int z) {
  for (const glyph_line& line : g.lines) add_strip(line, x, y, z);
}

bool is_blank(char c) { return std::isspace((unsigned char)c) != 0; }

/*
 * read_glyph: one glyph record after its character: L, then L lines of P and P pairs, scaled by
 * the cell size. Result: false at the first failed read or negative count. Nothing is reserved
 * from a count: vectors grow only by what was actually read.
 */
bool read_glyph(std::istream& in, glyph& g, int cw, int ch) {
  int num_lines = 0;
  if (!read_int(in, 0, INT32_MAX, num_lines)) return false;
  for (int i = 0; i < num_lines; ++i) {
    int num_points = 0;
    if (!read_int(in, 0, INT32_MAX, num_points)) return false;
    glyph_line line;
    for (int j = 0; j < num_points; ++j) {
      int x = 0, y = 0;
      if (!read_int(in, -max_font_units, max_font_units, x) || !read_int(in, -max_font_units, max_font_units, y))
        return false;
      line.points.emplace_back(x * cw, y * ch);
    }
    g.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace

void glyph_line::draw() const {
  glEnableClientState(GL_VERTEX_ARRAY);
  add_strip(*this, 0, 0, 0);
  flush_strips();
}

void glyph_line::set_point(int i, int x, int y) {
  if (i < 0 || i >= (int)points.size()) return;
  points[i] = point<int>(x, y);
}

void glyph_line::insert_point(int i, int x, int y) {
  if (i < 0 || i > (int)points.size()) return;
  points.insert(points.begin() + i, point<int>(x, y));
}

int glyph_line::remove_point(int i) {
  if (i >= 0 && i < (int)points.size()) points.erase(points.begin() + i);
  return (int)points.size();
}

/*
 * glyph::calc_size: width = max x - min x over all points; height = the highest y, measured
 * from the baseline. A glyph without lines keeps its size; a first line without points starts
 * the extremes at 0.
 */
void glyph::calc_size() {
  if (lines.empty()) return;
  int minx = 0, maxx = 0, maxy = 0;
  if (!lines[0].points.empty()) {
    minx = maxx = lines[0].points[0].x;
    maxy = lines[0].points[0].y;
  }
  for (const glyph_line& l : lines)
    for (const point<int>& p : l.points) {
      minx = std::min(minx, p.x);
      maxx = std::max(maxx, p.x);
      maxy = std::max(maxy, p.y);
    }
  width = maxx - minx;
  height = maxy;
}

font::font(const std::string& fname) : filename(fname) { load_file(); }

font::~font() {
  if (modified) save();
  log_file << "--- destroyed font ---" << std::endl;
}

/*
 * load_file: the font file of the user folder. A damaged one is kept aside as ".bad" and the
 * factory's font read in its place (so an edited font saved later never overwrites it).
 * Logs "<<< loading font from: PATH, done. >>>" per read, "!!! bad font file: PATH !!!" when the
 * file is missing or does not read.
 */
bool font::load_file() {
  std::string path = user_data_dir + filename;
  load_result r = load_user_file(filename, "font", [&](std::istringstream& in) {
    log_file << "<<< loading font from: " << path;
    bool ok = load(in);
    log_file << ", done. >>>" << std::endl;
    return ok;
  });
  if (r == load_result::missing) log_file << "!!! bad font file: " << path << " !!!" << std::endl;
  return r == load_result::loaded;
}

/*
 * font::load: the name, N glyph records and K kerning records (key words skipped).
 * Result: false when the stream failed before the end of the kerning records; the complete
 * glyph records and kerning pairs read before that stay, with metrics over those glyphs.
 * Side effects: replaces chars, kerns, name, num_chars and every metric; clears nothing else.
 */
bool font::load(std::istream& in) {
  chars.clear();
  kerns.clear();
  num_chars = max_char_width = line_height = avg_char_width = 0;
  lift = 2 * cell_height;
  word_spacing = 2 * char_spacing;

  std::string key, font_name;
  int n = 0;
  if (!(in >> key >> font_name)) return false;
  name = font_name;
  if (!(in >> key) || !read_int(in, 0, INT32_MAX, n)) return false;

  bool ok = true;
  long long width_sum = 0;
  for (int i = 0; i < n; ++i) {
    char c = 0;
    glyph g;
    if (!(in >> c) || !read_glyph(in, g, cell_width, cell_height)) {
      ok = false;
      break;
    }
    g.calc_size();
    max_char_width = std::max(max_char_width, g.width);
    line_height = std::max(line_height, g.height);
    width_sum += g.width;
    ++num_chars;
    chars[c] = std::move(g);
  }
  if (num_chars > 0) avg_char_width = (int)((double)width_sum / num_chars + 0.5);
  if (!ok) return false;

  int k = 0;
  if (!(in >> key) || !read_int(in, 0, INT32_MAX, k)) return false;
  for (int i = 0; i < k; ++i) {
    char a = 0, b = 0;
    int v = 0;
    if (!(in >> a >> b) || !read_int(in, -max_font_units, max_font_units, v)) return false;
    kerns[a][b] = v * cell_width;
  }
  return true;
}

/*
 * font::write: the file's text in character order, points divided by the cell size (truncating
 * toward zero). Whitespace characters are never written: the reader skips whitespace, so one
 * such record would shift every later record of the file.
 */
void font::write(std::ostream& out) const {
  int cw = std::max(1, cell_width), ch = std::max(1, cell_height);
  int n = 0;
  for (auto& e : chars)
    if (!is_blank(e.first) && !e.second.lines.empty()) ++n;
  // an empty name would make the reader take the next key word for it
  out << "name " << (name.empty() ? std::string("unnamed") : name) << "\n";
  out << "num_chars " << n << "\n";
  for (auto& e : chars) {
    if (is_blank(e.first) || e.second.lines.empty()) continue;
    out << e.first << ' ' << e.second.lines.size() << ' ';
    for (const glyph_line& l : e.second.lines) {
      out << l.points.size() << ' ';
      for (const point<int>& p : l.points) out << p.x / cw << ' ' << p.y / ch << ' ';
    }
    out << "\n";
  }
  int k = 0;
  for (auto& a : kerns)
    for (auto& b : a.second)
      if (!is_blank(a.first) && !is_blank(b.first) && b.second / cw != 0) ++k;
  out << "num_kerns " << k << "\n";
  for (auto& a : kerns)
    for (auto& b : a.second)
      if (!is_blank(a.first) && !is_blank(b.first) && b.second / cw != 0)
        out << a.first << ' ' << b.first << ' ' << b.second / cw << "\n";
}

bool font::save() {
  std::string path = user_data_dir + filename;
  if (!save_atomically(path, [this](std::ostream& out) { write(out); })) {
    log_file << "cannot save font in: " << filename << std::endl;
    return false;
  }
  log_file << "saving font in: " << filename << std::endl;
  modified = 0;
  return true;
}

void font::set_chars(const std::map<char, glyph>& m) {
  if (&m != &chars) chars = m;
  modified = 1;
}

void font::set_kern(char a, char b, int k) {
  kerns[a][b] = k;
  modified = 1;
}

// The font's sizes in file units: its tallest glyph and its mean glyph width (0 without glyphs).
static void units(const font& f, double& line, double& average) {
  line = f.cell_height > 0 ? (double)f.line_height / f.cell_height : 0;
  average = f.cell_width > 0 ? (double)f.avg_char_width / f.cell_width : 0;
}

bool font::readable(int cw, int ch, int cs, int ls) const {
  double line, average;
  units(*this, line, average);
  double page = smallest_window_height / (line * ch + ls) - 7;
  double row = readable_row_chars * (average * cw + cs);
  return page >= readable_console_lines && row <= smallest_window_width;
}

/*
 * set_size: the rescale, held to the readable: each spacing at most what leaves room for text of
 * cells of 1, then each cell at most what its spacing leaves. Cells of 64 made every text of the
 * screen run off it, and the console shows no line at all.
 */
bool font::set_size(int cell_w, int cell_h, int char_sp, int line_sp) {
  int cw = cell_w > 0 ? std::min(cell_w, max_cell_size) : cell_width;
  int ch = cell_h > 0 ? std::min(cell_h, max_cell_size) : cell_height;
  int cs = char_sp > 0 ? std::min(char_sp, max_spacing) : char_spacing;
  int ls = line_sp > 0 ? std::min(line_sp, max_spacing) : line_spacing;
  bool asked = true;
  auto hold = [&](int& v, auto fits) {
    while (v > 1 && !fits()) {
      --v;
      asked = false;
    }
  };
  hold(cs, [&] { return readable(1, 1, cs, 1); });
  hold(ls, [&] { return readable(1, 1, 1, ls); });
  hold(cw, [&] { return readable(cw, 1, cs, 1); });
  hold(ch, [&] { return readable(1, ch, 1, ls); });
  cell_width = cw;
  cell_height = ch;
  char_spacing = cs;
  line_spacing = ls;
  load_file();
  word_spacing = 2 * char_spacing;
  return asked;
}

void font::draw_char(char c, int x, int y, int z) {
  glEnableClientState(GL_VERTEX_ARRAY);
  queue_glyph(chars[c], x, y, z);
  flush_strips();
}

/*
 * walk_text: the advance of the text from x: a blank moves by word_spacing; every other character
 * moves by its kerning after the previous character of its word (a word's first character kerns
 * after a blank), calls at(glyph, x) where it stands, then moves by its width and char_spacing.
 * Result: the x after the text.
 */
template <class F>
static int walk_text(font& f, const std::string& text, int x, F at, int right = INT_MAX) {
  char prev = ' ';
  for (char ch : text) {
    if (x > right) break;  // past the edge: nothing more of the text shows
    if (ch == ' ') {
      x += f.word_spacing;
      prev = ' ';
      continue;
    }
    x += f.kerns[prev][ch];
    const glyph& g = f.chars[ch];
    at(g, x);
    x += g.width + f.char_spacing;
    prev = ch;
  }
  return x;
}

int get_text_width(const std::string& text) {
  if (!screen_font) return 0;
  return walk_text(*screen_font, text, 0, [](const glyph&, int) {});
}

int get_text_height(const std::string& text) {
  if (!screen_font || text.empty()) return 0;
  font& f = *screen_font;
  int h = f.chars[text[0]].height;
  for (char ch : text) h = std::max(h, f.chars[ch].height);
  return h;
}

int draw_string(const std::string& text, int x, int y, int z) {
  if (!screen_font) return x;
  glEnableClientState(GL_VERTEX_ARRAY);
  x = walk_text(*screen_font, text, x, [=](const glyph& g, int gx) { queue_glyph(g, gx, y, z); });
  flush_strips();
  return x;
}

int draw_string_upto(const std::string& text, int x, int y, int right) {
  if (!screen_font) return x;
  glEnableClientState(GL_VERTEX_ARRAY);
  x = walk_text(*screen_font, text, x, [=](const glyph& g, int gx) { queue_glyph(g, gx, y, 0); }, right);
  flush_strips();
  return x;
}
