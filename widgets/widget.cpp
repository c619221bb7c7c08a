// The widget base, its move-by-key state machine and the layout files.
#include "widgets/widget.h"
#include <GL/gl.h>
#include <cstdio>
#include <sstream>
#include "base/checked_number.h"
#include "base/input.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/tokenizer.h"
#include "base/user_file.h"
#include "widgets/draw_batch.h"

int hovered_widgets = 0;

widget::widget(int left, int bottom, int right, int top) : move_target(this), move_key(&left_button) {
  set_extents(left, bottom, right, top);
  set_name("");
}

void widget::set_pos(int x, int y) {
  posx = x;
  posy = y;
  set_extents(x, y, x + extents.width, y + extents.height);
}

void widget::set_moveable(int on, int* key) {
  moveable = on;
  move_key = key;
}

void widget::set_color(unsigned char cr, unsigned char cg, unsigned char cb) {
  set_color(cr / 255.0f, cg / 255.0f, cb / 255.0f);
}

void widget::set_color(float cr, float cg, float cb) {
  r = cr;
  g = cg;
  b = cb;
  dr = 0.5f * cr;
  dg = 0.5f * cg;
  db = 0.5f * cb;
}

/*
 * widget::handle_input: the hover test (edges inclusive), then for a moveable widget the
 * pick-up state machine: a press edge of the move key over the hovered target starts moving
 * (the target becomes capture_widget), the next press edge drops it; while the key is up and
 * moving, the target follows the mouse (Shift: vertical only, else Ctrl: horizontal only).
 * Result: 1 when hovered or when the move took the input. Side effects: hover,
 * hovered_widgets, capture_widget, the target's position.
 */
int widget::handle_input() {
  hover = extents.inside(mouse_x, mouse_y);
  int result = hover;
  if (moveable) {
    if (move_key && *move_key) {
      if (!key_was_down) {
        if (moving) {
          moving = 0;
          capture_widget = nullptr;
          result = 1;
        } else if (move_target->hover) {
          moving = 1;
          capture_widget = move_target;
          last_mousex = mouse_x;
          last_mousey = mouse_y;
          result = 1;
        }
        key_was_down = 1;
      }
    } else {
      if (moving) {
        int dx = mouse_x - last_mousex, dy = mouse_y - last_mousey;
        if (shift_down())
          dx = 0;
        else if (ctrl_down())
          dy = 0;
        move_target->move(dx, dy);
        last_mousex = mouse_x;
        last_mousey = mouse_y;
        result = 1;
      }
      key_was_down = 0;
    }
  }
  hovered_widgets += result;
  return result;
}

void widget::draw() { glColor3f(r, g, b); }

void widget::load(std::istream& in) {
  std::string word;
  int x = 0, y = 0;
  if (in >> word >> x >> y) {
    posx = x;
    posy = y;
  }
  set_pos(posx, posy);
}

void widget::save(std::ostream& out) {
  out << name << ' ' << posx << ' ' << posy << '\n';
  out.flush();
}

void widget::set_name(const std::string& text) {
  std::string n, word;
  tokenizer words(text, " ");
  for (words >> word; !word.empty(); words >> word) n += "_" + word;
  if (n.empty()) {
    char address[32];
    std::snprintf(address, sizeof address, "%p", (void*)this);
    n = address;
  }
  name = n;
}

void widget::set_extents(int left, int bottom, int right, int top) {
  extents.left = left;
  extents.bottom = bottom;
  extents.right = right;
  extents.top = top;
  extents.calc();
}

void widget::move(int dx, int dy) {
  for (widget* c : children) c->move(dx, dy);
  set_pos(posx + dx, posy + dy);
}

void span_extents(widget& composite, std::initializer_list<const widget*> parts) {
  bool first = true;
  int l = 0, b = 0, r = 0, t = 0;
  for (const widget* w : parts) {
    const box<int>& e = w->extents;
    if (first || e.left < l) l = e.left;
    if (first || e.bottom < b) b = e.bottom;
    if (first || e.right > r) r = e.right;
    if (first || e.top > t) t = e.top;
    first = false;
  }
  composite.set_extents(l, b, r, t);
}

void widget::show() {
  visible = 1;
  for (widget* c : children) c->show();
}

void widget::hide(int keep_self) {
  for (widget* c : children) c->hide(0);
  if (!keep_self) visible = 0;
}

void draw_points(unsigned int mode, const int* xy, int n) {
  if (draw_batch_open()) return batch_points(mode, xy, n);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_INT, 0, xy);
  glDrawArrays(mode, 0, n);
}

void draw_points(unsigned int mode, const float* xy, int n) {
  if (draw_batch_open()) return batch_points(mode, xy, n);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, xy);
  glDrawArrays(mode, 0, n);
}

void widget::draw_bbox() {
  glColor3f(r, g, b);
  const box<int>& e = extents;
  int corners[] = {e.left, e.bottom, e.right, e.bottom, e.right, e.top, e.left, e.top};
  draw_points(GL_LINE_LOOP, corners, 4);
}

void widget::draw_shaded_bbox() {
  const box<int>& e = extents;
  int corners[] = {e.left, e.bottom, e.right, e.bottom, e.right, e.top, e.left, e.top};
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, 0.25f);
  draw_points(GL_QUADS, corners, 4);
  glDisable(GL_BLEND);
  draw_bbox();
}

/*
 * load_widgets / save_widgets: the layout file user_data_dir + file_name.
 * Side effects: every widget's position goes through set_pos (load); the file is replaced
 * atomically (save). A missing or short file is not reported. A position that is not a number
 * or lies past any screen keeps that widget and the ones after it where they were, and the file
 * is kept aside as ".bad", since the owner writes it at exit.
 */
void load_widgets(const std::string& file_name, widget* const* widgets, int count) {
  int placed = 0;
  load_user_file(file_name, "layout", [&](std::istringstream& in) {
    std::string name;
    int x = 0, y = 0;
    placed = 0;
    for (; placed < count && in >> name; ++placed) {
      if (!read_int(in, -max_pixels, max_pixels, x) || !read_int(in, -max_pixels, max_pixels, y)) return false;
      std::istringstream line(name + ' ' + std::to_string(x) + ' ' + std::to_string(y));
      widgets[placed]->load(line);
    }
    return true;
  });
  std::istringstream none;
  for (int i = placed; i < count; ++i) widgets[i]->load(none);
}

void save_widgets(const std::string& file_name, widget* const* widgets, int count) {
  save_atomically(user_data_dir + file_name, [&](std::ostream& out) {
    for (int i = 0; i < count; ++i) widgets[i]->save(out);
  });
}

void load_widgets(const std::string& file_name, const std::vector<widget*>& widgets) {
  load_widgets(file_name, widgets.data(), (int)widgets.size());
}

void save_widgets(const std::string& file_name, const std::vector<widget*>& widgets) {
  save_widgets(file_name, widgets.data(), (int)widgets.size());
}
