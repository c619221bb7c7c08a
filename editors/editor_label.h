// Editor labels: words pinned to points of an editor's object space, each with an optional grey
// guide line across the whole view (horizontal through its y, or vertical through its x). The
// curve editors keep their guides in their settings file and add temporary per-vertex numbers
// that are never saved.
#pragma once
#include <istream>
#include <list>
#include <ostream>
#include <string>

class basic_editor;

struct editor_label {
  enum { horizontal = 0, vertical = 1, no_guide = 2 };
  std::string text;       // one word when it is to be saved
  float x = 0, y = 0;     // object units
  int px = 0, py = 0;     // window pixels where it is drawn; set by place_editor_labels
  float r = 1, g = 1, b = 1;
  int tmp = 0;            // 1: never saved (the per-vertex numbers)
  int type = no_guide;
};

using editor_labels = std::list<editor_label>;

// The most labels an editor keeps from its settings file: the count there is never trusted.
constexpr int max_editor_labels = 1024;

// place_editor_labels: each label's pixel position through the editor's view; a horizontal
// guide's text sits at the left edge (x 3), a vertical guide's at the bottom (y 3).
void place_editor_labels(editor_labels& labels, const basic_editor& ed);
// draw_labels: guides in grey across the window, then the texts in their colours; with
// hide_vertical the texts of vertical guides are left out. Draws in window pixels.
void draw_labels(const editor_labels& labels, int hide_vertical);
void remove_temporary_labels(editor_labels& labels);
// save_editor_labels: "num_labels n", then one line per guide (types 0 and 1 only).
void save_editor_labels(const editor_labels& labels, std::ostream& out);
// load_editor_labels: the count and that many label lines, appended as not temporary. Returns
// false when a line is missing or malformed, a type is unknown, or the count is negative
// or above max_editor_labels; the labels are then left as they were.
bool load_editor_labels(editor_labels& labels, std::istream& in);
