// The font editor: the conversion of the glyphs between pixels and window units, its keys and
// its drawing.
#include "editors/font_editor.h"
#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include "base/console_sink.h"
#include "base/input.h"
#include "widgets/widget.h"

static void say(const std::string& text) { console_print(text, console_sink::current); }

// round_int: to the nearest int, halves away from zero; a value past the int range saturates.
static int round_int(double v) {
  if (!(v > -2e9)) return v != v ? 0 : -2000000000;
  if (v > 2e9) return 2000000000;
  return static_cast<int>(std::lround(v));
}

// storable: a character the font file can hold (the reader skips whitespace).
static bool storable(char c) { return c != 0 && !std::isspace(static_cast<unsigned char>(c)); }

/*
 * font_editor: each pixel point p becomes p / cell size font units (integer division, exact for
 * what the font read), then window units, rounded to the nearest int: a factor such as
 * 10 / 0.1 that is not exact in float would truncate 10 units to 99 and move every point.
 */
font_editor::font_editor(::font& f, const std::string& settings, const std::string& help_file)
    : curve_editor(settings, help_file), font(&f) {
  const int cw = font->cell_width > 0 ? font->cell_width : 1;
  const int ch = font->cell_height > 0 ? font->cell_height : 1;
  for (const auto& e : font->chars) {
    glyph g = e.second;
    for (glyph_line& l : g.lines)
      for (point<int>& p : l.points) {
        float wx, wy;
        obj2win(static_cast<float>(p.x / cw), static_cast<float>(p.y / ch), wx, wy);
        p = point<int>(round_int(wx), round_int(wy));
      }
    glyphs[e.first] = g;
    if (storable(e.first)) char_list.push_back(e.first);
  }
  committed = glyphs;
  load_glyph(0);
}

font_editor::~font_editor() { commit(); }

void font_editor::clear_picks() {
  move_pick = insert_pick = delete_pick = point_pick();
  moving = 0;
}

void font_editor::load_glyph(int i) {
  if (i < 0 || i >= static_cast<int>(char_list.size())) return;
  const glyph& g = glyphs[char_list[i]];
  lines = g.lines;
  edited = g.lines;
  width = g.width;
  height = g.height;
  clear_picks();
  say("char = " + std::string(1, char_list[i]) + " nlines = " + std::to_string(lines.size()));
}

void font_editor::store_glyph(int i) {
  if (i < 0 || i >= static_cast<int>(char_list.size())) return;
  lines = edited;
  glyph& g = glyphs[char_list[i]];
  g.lines = lines;
  g.width = width;
  g.height = height;
}

static bool same_lines(const glyph& a, const glyph& b) {
  if (a.lines.size() != b.lines.size()) return false;
  for (size_t i = 0; i < a.lines.size(); ++i)
    if (a.lines[i].points != b.lines[i].points) return false;
  return true;
}

/*
 * commit: a glyph whose lines differ from the last committed copy goes back: each point through
 * win2obj to font units, rounded to the nearest unit (the file holds whole units, so what the
 * screen shows after a commit is what the file keeps), times the cell size. The other glyphs
 * stay as the font has them, bit for bit.
 */
void font_editor::commit() {
  if (!font) return;
  const int cw = font->cell_width > 0 ? font->cell_width : 1;
  const int ch = font->cell_height > 0 ? font->cell_height : 1;
  std::map<char, glyph> out = font->chars;
  bool changed = false;
  for (const auto& e : glyphs) {
    auto was = committed.find(e.first);
    if (was != committed.end() && same_lines(was->second, e.second)) continue;
    glyph g = e.second;
    for (glyph_line& l : g.lines)
      for (point<int>& p : l.points) {
        float ox, oy;
        win2obj(static_cast<float>(p.x), static_cast<float>(p.y), ox, oy);
        p = point<int>(cw * round_int(ox), ch * round_int(oy));
      }
    g.calc_size();
    out[e.first] = g;
    changed = true;
  }
  if (!changed) return;
  committed = glyphs;
  font->set_chars(out);
}

void font_editor::apply() {
  store_glyph(index);
  commit();
}

void font_editor::leave() {
  store_glyph(index);
  commit();
}

void font_editor::snapped_point(int& x, int& y) {
  float sx, sy;
  snapped_mouse(sx, sy);
  x = round_int(sx);
  y = round_int(sy);
}

font_editor::point_pick font_editor::find_point() {
  float sx, sy;
  snapped_mouse(sx, sy);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%f %f", sx, sy);
  say(buf);
  point<int> at(round_int(sx), round_int(sy));
  for (size_t l = 0; l < edited.size(); ++l)
    for (size_t p = 0; p < edited[l].points.size(); ++p)
      if (edited[l].points[p] == at) return {static_cast<int>(l), static_cast<int>(p)};
  return point_pick();
}

// holds: the pick names a point of the glyph as it is now.
static bool holds(const std::vector<glyph_line>& e, const font_editor::point_pick& k) {
  return k.line >= 0 && k.line < static_cast<int>(e.size()) && k.point >= 0 &&
         k.point < static_cast<int>(e[k.line].points.size());
}

/*
 * handle_input: the editor base's keys, then f (add a point to the new line), g (finish the
 * line, then apply), r (pick or drop a point that follows the mouse), i (pick a point, then
 * insert one before it), v (delete the point, or with left Shift its line), [ and ] (the
 * previous and next character, repeating while held), Enter (apply), F1 (help).
 * Side effects: the copy of the glyphs; console lines of find_point and load_glyph.
 */
int font_editor::handle_input() {
  basic_editor::handle_input();
  if (key_pressed(SDLK_F1)) helptext.show();
  if (key_pressed(SDLK_f)) {
    float x, y;
    snapped_mouse(x, y);
    new_line.push_back({x, y});
  }
  const bool g_pressed = key_pressed(SDLK_g);
  if (g_pressed) {
    if (new_line.size() >= 2) {
      glyph_line l;
      for (const xy& p : new_line) l.points.emplace_back(round_int(p.x), round_int(p.y));
      edited.push_back(std::move(l));
    }
    new_line.clear();
  }
  if (key_pressed(SDLK_r)) {
    if (moving) {
      moving = 0;
    } else {
      move_pick = find_point();
      if (move_pick.is_set()) moving = 1;
      else say("no hit");
    }
  } else if (moving) {
    if (holds(edited, move_pick)) {
      int x, y;
      snapped_point(x, y);
      edited[move_pick.line].set_point(move_pick.point, x, y);
    } else {
      moving = 0;
    }
  }
  if (key_pressed(SDLK_i)) {
    if (!insert_pick.is_set()) {
      insert_pick = find_point();
    } else {
      if (holds(edited, insert_pick)) {
        int x, y;
        snapped_point(x, y);
        edited[insert_pick.line].insert_point(insert_pick.point, x, y);
      }
      insert_pick = point_pick();
    }
  }
  if (key_pressed(SDLK_v)) {
    delete_pick = find_point();
    if (holds(edited, delete_pick)) {
      auto line = edited.begin() + delete_pick.line;
      if (key_down(SDLK_LSHIFT) || line->remove_point(delete_pick.point) <= 1) edited.erase(line);
      // the other picks name points by their place, which may have gone
      clear_picks();
    }
  }
  if (g_pressed) apply();
  if (key_typed(SDLK_LEFTBRACKET) && index > 0) {
    store_glyph(index);
    load_glyph(--index);
  }
  if (key_typed(SDLK_RIGHTBRACKET) && index < static_cast<int>(char_list.size()) - 1) {
    store_glyph(index);
    load_glyph(++index);
  }
  if (key_pressed(SDLK_RETURN)) apply();
  return 1;
}

void font_editor::draw_strip(const std::vector<float>& v) {
  if (!v.empty()) draw_points(GL_LINE_STRIP, v.data(), static_cast<int>(v.size() / 2));
}

/*
 * draw: the grid, the guides (the character cell and a line at height 2), the glyph's lines and
 * the line being drawn, on to the mouse.
 */
void font_editor::draw() {
  push_window_projection();
  basic_editor::draw();
  const int cw = font && font->cell_width > 0 ? font->cell_width : 1;
  const int ch = font && font->cell_height > 0 ? font->cell_height : 1;
  float rx = 0, ry = 0, bx = 0, by = 0;
  const int cell_x = font ? font->max_char_width / cw : 0, cell_y = font ? font->line_height / ch : 0;
  obj2win(static_cast<float>(cell_x), static_cast<float>(cell_y), rx, ry);
  obj2win(0, 2, bx, by);
  glColor3f(0.5f, 0.25f, 0.25f);
  scratch.assign({0, 0, rx, 0, rx, ry, 0, ry, 0, 0});
  draw_strip(scratch);
  scratch.assign({bx, by, rx, by});
  draw_strip(scratch);
  glColor3f(1, 0.8f, 0);
  for (const glyph_line& l : edited) {
    scratch.clear();
    for (const point<int>& p : l.points)
      scratch.insert(scratch.end(), {static_cast<float>(p.x), static_cast<float>(p.y)});
    draw_strip(scratch);
  }
  if (!new_line.empty()) {
    glColor3f(0.7f, 0.4f, 0);
    draw_to_mouse(new_line, scratch);
  }
  pop_window_projection();
}
