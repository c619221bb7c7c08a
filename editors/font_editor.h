// The font editor: the glyphs of the screen font edited on an editor screen of their own. It
// shows one character's polylines over the editor's grid and lets the user add lines point by
// point, move, insert and delete points, delete lines and step through the characters. It works
// on its own copy of the glyphs in the editor's window units; the copy goes back into the font,
// in pixels, when the user applies it, when the screen is left and when the editor is destroyed.
// Only glyphs that were really changed go back, each point rounded to the nearest font unit, so
// a run without edits leaves the font, and its file, exactly as they were.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "widgets/font.h"

class font_editor : public curve_editor {
 public:
  // A point of one line of the glyph being edited; line -1 when none.
  struct point_pick {
    int line = -1, point = -1;
    bool is_set() const { return line >= 0; }
  };

  ::font* font;                      // the font edited
  std::map<char, glyph> glyphs;      // the copy, points in window units
  std::map<char, glyph> committed;   // the copy as it last went back to the font (or came from it)
  std::vector<char> char_list;       // the characters of glyphs that the font file can hold
  std::vector<glyph_line> lines;     // the current glyph as last loaded or stored
  int width = 3, height = 8;
  std::vector<glyph_line> edited;    // the current glyph while edited and drawn
  int index = 0;                     // of the current character in char_list
  std::vector<xy> new_line;          // the line being drawn, window units
  point_pick move_pick;
  int moving = 0;                    // the picked point follows the mouse
  point_pick insert_pick;
  point_pick delete_pick;

  /*
   * font_editor: the curve editor part (settings file and help text), the copy of f's glyphs in
   * window units, then the first character loaded.
   * Side effects: the settings file's log lines; "char = C nlines = N" on the console.
   */
  font_editor(::font& f, const std::string& settings_file, const std::string& help_file);
  // ~font_editor: commits, then the curve editor part saves the settings file.
  ~font_editor() override;

  void load_glyph(int i);
  void store_glyph(int i);
  /*
   * commit: every glyph changed since the last commit goes back to the font in pixels, with its
   * size recomputed. Side effects: font::set_chars (the font is saved at exit) when any changed;
   * nothing at all when none did.
   */
  void commit();
  void apply();
  // find_point: prints the snapped mouse ("%f %f") and returns the first point of the glyph that
  // lies on it (rounded to window units); unset when none does.
  point_pick find_point();

  // ui
  void leave() override;
  int handle_input() override;
  void draw() override;

 private:
  void clear_picks();
  void snapped_point(int& x, int& y);
  void draw_strip(const std::vector<float>& v);
  std::vector<float> scratch;  // window-unit vertices while drawing
};
