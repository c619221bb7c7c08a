// The vector font: every character is a few polylines in integer pixels, drawn as OpenGL line
// strips. The one font of the screen, screen_font, is read from "qor.fnt" in the user folder at
// start-up, can be rescaled (cell size) and kerned at run time, is edited glyph by glyph by the
// font editor, and is written back when it was modified. The file stores points in cell units, so
// a load and save with nothing edited gives back the same bytes.
//
// Layouts read the metrics: line_height (tallest glyph), line_spacing (between text lines),
// char_spacing (after each character), avg_char_width and lift (twice the cell height, the
// baseline's height above y = 0, by which small buttons beside text are raised).
#pragma once
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>
#include "widgets/point.h"

// glyph_line: one polyline of a glyph, in pixels relative to the character's lower left corner.
class glyph_line {
 public:
  std::vector<point<int>> points;  // in drawing order

  glyph_line() = default;
  explicit glyph_line(std::vector<point<int>> p) : points(std::move(p)) {}

  // draw: one line strip through the points (2D integer vertices); lines of 128 points or more
  // are not drawn.
  void draw() const;
  // set_point, insert_point, remove_point: the font editor's edits. An index outside the line
  // changes nothing (insert_point accepts the count, which appends). remove_point returns the
  // new count.
  void set_point(int i, int x, int y);
  void insert_point(int i, int x, int y);
  int remove_point(int i);
};

// glyph: the drawing of one character. A glyph made for a character the font lacks has no lines
// and measures 3 by 8.
class glyph {
 public:
  std::vector<glyph_line> lines;
  int width = 3;   // max x - min x of all points
  int height = 8;  // the highest y: heights count from the baseline y = 0, not the lowest point

  // calc_size: width and height from the points; a glyph without lines keeps its size.
  void calc_size();
};

// The longest glyph line that is drawn: longer lines are kept but skipped by draw_char.
const int max_glyph_line_points = 127;
// Bounds that keep every pixel value of a glyph far inside an int: file coordinates and kerning
// offsets in cell units, and the cell size and spacings that set_size takes.
const int max_font_units = 4096;
const int max_cell_size = 64;
const int max_spacing = 256;

// What must stay readable in the smallest window the program lays out (800 by 600): a page of
// the console of at least readable_console_lines lines, and a row of readable_row_chars characters
// of the font's average width (the instruments' bottom row of captions) across the width.
const int smallest_window_width = 800, smallest_window_height = 600;
const int readable_console_lines = 8;
const int readable_row_chars = 45;

class font {
 public:
  std::string filename;     // the file's name inside user_data_dir
  std::string name;         // the font's one-word name from the file
  int num_chars = 0;        // glyph records read by the last load
  int max_char_width = 0;   // the widest glyph read
  int line_height = 0;      // the tallest glyph read; the height of a text line
  int avg_char_width = 0;   // mean width of the glyphs read, rounded to nearest
  int cell_width = 2;       // pixels of one file unit in x
  int cell_height = 2;      // pixels of one file unit in y
  int lift = 4;             // 2 x cell_height
  int char_spacing = 4;     // pixels after every character
  int word_spacing = 8;     // the advance of a blank: 2 x char_spacing
  int line_spacing = 4;     // pixels between text lines
  std::map<char, glyph> chars;                // looking up a missing char inserts an empty glyph
  std::map<char, std::map<char, int>> kerns;  // pixels added before b when it follows a
  int modified = 0;         // glyphs or kerning changed since the last load or save

  // font: the defaults above, then load_file. A missing file leaves an empty font, which
  // measures every character 3 by 8 and draws nothing.
  explicit font(const std::string& filename);
  // ~font: saves when modified; logs "--- destroyed font ---".
  ~font();
  font(const font&) = delete;
  font& operator=(const font&) = delete;

  // load_file: reads user_data_dir + filename at the current cell size.
  // Side effects: logs "<<< loading font from: PATH, done. >>>", or "!!! bad font file: PATH !!!"
  // when it cannot be opened (the font stays as it was) or when its content is broken (the
  // records read before the fault stay). Returns false in both failure cases.
  bool load_file();
  // load: replaces glyphs, kerning and metrics from the stream. Stops at the first failed read
  // and returns false; what was read before the fault stays.
  bool load(std::istream& in);
  // write: the file's text. Only glyphs with lines and non-zero kerning pairs are written, and
  // never a whitespace character (the reader could not read it back).
  void write(std::ostream& out) const;
  // save: writes user_data_dir + filename through a temporary file and clears modified.
  // Side effects: logs "saving font in: FILENAME", or "cannot save font in: FILENAME" on failure
  // (the old file stays).
  bool save();

  std::map<char, glyph>& get_chars() { return chars; }
  // set_chars: replaces the glyphs by a copy of the map and sets modified.
  void set_chars(const std::map<char, glyph>& m);
  // set_kern: the kerning of the pair in pixels; sets modified.
  void set_kern(char a, char b, int k);
  // set_size: the script command's rescale: a value of 0 or less keeps the old one, a larger one
  // than the bounds above is taken at the bound, and the size is then held to one that keeps the
  // smallest window readable (the spacings first brought within it at cells of 1, then the cells
  // at those spacings); the file is read again at the new cell size (edits since the last save
  // are lost), then word_spacing. Result: false when the size asked for was held.
  bool set_size(int cell_w, int cell_h, int char_sp, int line_sp);
  // readable: whether text at these cells and spacings keeps the smallest window readable.
  bool readable(int cell_w, int cell_h, int char_sp, int line_sp) const;

  glyph& get_glyph(char c) { return chars[c]; }
  int char_width(char c) { return chars[c].width; }
  int char_height(char c) { return chars[c].height; }
  // kern: the offset of b after a (inserts a 0 pair when missing).
  int kern(char a, char b) { return kerns[a][b]; }

  // draw_char: each line of c's glyph as a line strip through (x + px, y + py, z).
  void draw_char(char c, int x, int y, int z = 0);
};

extern font* screen_font;  // built at start-up from "qor.fnt"

// Measuring and drawing on screen_font (0 and nothing while it does not exist).
// get_text_width: the advance of the text: kerning before each character after the first of a
// word, the glyph width and char_spacing after each character, word_spacing for a blank.
int get_text_width(const std::string& text);
// get_text_height: the tallest glyph among the text's characters, blanks included; 0 for "".
int get_text_height(const std::string& text);
// draw_string: draws the text with its lower left at (x, y), depth z; returns the x after it.
int draw_string(const std::string& text, int x, int y, int z = 0);
// draw_string_upto: as draw_string, but the characters from the first that would start past x
// right on are left out (a line of any length costs what its shown part costs). Returns the x
// where the drawing stopped.
int draw_string_upto(const std::string& text, int x, int y, int right);
