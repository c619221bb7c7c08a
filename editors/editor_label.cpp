// Placing, drawing and storing editor labels.
#include "editor_label.h"
#include <GL/gl.h>
#include <cmath>
#include "editors/basic_editor.h"
#include "widgets/viewport.h"
#include "widgets/font.h"

void place_editor_labels(editor_labels& labels, const basic_editor& ed) {
  box<int> whole(0, 0, view ? view->xmax : 0, view ? view->ymax : 0);
  for (editor_label& l : labels) {
    float wx, wy;
    ed.obj2win(l.x, l.y, wx, wy);
    win2view(wx, wy, l.px, l.py, ed.win, whole);
    // Only the coordinate along the guide is overridden. The other still comes from the label's
    // object position, and draw_labels puts the line there.
    if (l.type == editor_label::horizontal) l.px = 3;
    else if (l.type == editor_label::vertical) l.py = 3;
  }
}

// Uses the stored px and py, so place_editor_labels must run first and again whenever the view
// changes.
void draw_labels(const editor_labels& labels, int hide_vertical) {
  int w = view ? view->xmax : 0, h = view ? view->ymax : 0;
  // Both matrices are pushed here and popped at the end, so the caller's projection returns; the
  // matrix mode is left at modelview.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (const editor_label& l : labels) {
    if (l.type == editor_label::horizontal) {
      glColor3f(0.3f, 0.3f, 0.3f);
      glBegin(GL_LINES);
      glVertex2i(0, l.py);
      glVertex2i(w, l.py);
      glEnd();
    } else if (l.type == editor_label::vertical) {
      glColor3f(0.3f, 0.3f, 0.3f);
      glBegin(GL_LINES);
      glVertex2i(l.px, 0);
      glVertex2i(l.px, h);
      glEnd();
      // The guide line is already drawn by now, so only the text is skipped.
      if (hide_vertical) continue;
    }
    glColor3f(l.r, l.g, l.b);
    draw_string(l.text, l.px, l.py);
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void remove_temporary_labels(editor_labels& labels) {
  labels.remove_if([](const editor_label& l) { return l.tmp != 0; });
}

void save_editor_labels(const editor_labels& labels, std::ostream& out) {
  int n = 0;
  // The count precedes the lines and the loader reads exactly that many, so this test must match
  // the filter in the loop below.
  for (const editor_label& l : labels)
    if (l.type == editor_label::horizontal || l.type == editor_label::vertical) ++n;
  out << "num_labels " << n << '\n';
  for (const editor_label& l : labels) {
    if (l.type != editor_label::horizontal && l.type != editor_label::vertical) continue;
    // Fields are separated by spaces and read back with >>, so the text must be one non-empty
    // word: "low cut" would put "cut" where x is expected and fail the load.
    out << l.text << ' ' << l.x << ' ' << l.y << ' ' << l.r << ' ' << l.g << ' ' << l.b << ' '
        << l.type << '\n';
  }
}

bool load_editor_labels(editor_labels& labels, std::istream& in) {
  std::string key;
  int n = 0;
  if (!(in >> key >> n) || n < 0 || n > max_editor_labels) return false;
  // Labels collect in a local list, so a failure at any line leaves the caller's list untouched.
  editor_labels read;
  for (int i = 0; i < n; ++i) {
    editor_label l;
    if (!(in >> l.text >> l.x >> l.y >> l.r >> l.g >> l.b >> l.type)) return false;
    if (l.type < editor_label::horizontal || l.type > editor_label::no_guide) return false;
    for (float v : {l.x, l.y, l.r, l.g, l.b})
      if (!std::isfinite(v)) return false;
    l.tmp = 0;
    read.push_back(l);
  }
  // Moves the nodes behind the existing labels without copying them.
  labels.splice(labels.end(), read);
  return true;
}
