// Option lists and item lists.
#include "widgets/options_list.h"
#include <GL/gl.h>
#include <algorithm>
#include "base/input.h"
#include "widgets/font.h"

// Two controls built on the screen font. The options row passes an arrow click to its owner as a
// step and keeps no index itself; new text comes back through set_text, which lays the row out
// again because the parts' places depend on the text's width. The item column uses row_height for
// its extents, drawing and hit test alike, so the three must keep sharing it.
static int font_lift() { return screen_font ? screen_font->lift : 0; }

options_list::options_list() {
  left.listener = this;
  right.listener = this;
  apply.set_text("Apply");
  option.add_child(&left);
  option.add_child(&right);
  option.add_child(&apply);
  option.add_child(this);
  apply.hide();
  carried_by(option, {&option, &left, &right, &apply});
}

void options_list::set_text(const std::string& t) {
  option.set_text(t);
  set_name(t);
  set_pos(posx, posy);
}

// With arrows 10 wide and x = 100, the right arrow lands at 114 and the text at 129.
void options_list::set_pos(int x, int y) {
  posx = x;
  posy = y;
  int lift = font_lift();
  left.set_pos(x, y + lift);
  right.set_pos(x + left.extents.width + 4, y + lift);
  option.set_pos(x + left.extents.width + right.extents.width + 9, y);
  apply.set_pos(option.posx + option.extents.width + 16, y);
  // Visibility is read only here, so after Apply is shown or hidden the extents are stale until
  // the next set_pos.
  if (apply.visible)
    span_extents(*this, {&left, &right, &option, &apply});
  else
    span_extents(*this, {&left, &right, &option});
}

void options_list::clicked(button& b) {
  if (option_listener) option_listener->picked(option, &b == &left ? -1 : +1);
}

int options_list::handle_input() {
  take_hover();
  // The non-short-circuit | lets every part handle its input in each tick, even after another
  // returned 1.
  int r = option.handle_input() | left.handle_input() | right.handle_input();
  if (apply.visible) r |= apply.handle_input();
  return r;
}

void options_list::draw() {
  option.draw();
  left.draw();
  right.draw();
  if (apply.visible) apply.draw();
}

void options_list::update() {
  option.update();
  apply.set_text(apply.text);
}

void options_list::set_moveable(int on, int* key) { composite::set_moveable(on, &left_button); }

int item_list::row_height() { return screen_font ? screen_font->line_height + screen_font->line_spacing : 0; }

void item_list::set_pos(int x, int y) {
  posx = x;
  posy = y;
  int r = x, t = y, step = row_height();
  for (const std::string& item : items) {
    r = std::max(r, x + get_text_width(item));
    t += step;
  }
  set_extents(x, y, r, t);
}

void item_list::draw() {
  int step = row_height();
  for (int i = 0; i < (int)items.size(); ++i) {
    if (i == hovered)
      glColor3f(0, 1, 0);
    else
      widget::draw();
    draw_string(items[i], extents.left, extents.bottom + i * step);
  }
}

int item_list::handle_input() {
  // A press is reported inside this call, before hovered is recomputed, so the click listener
  // reads the row found by the previous call.
  int r = button::handle_input();
  hovered = -1;
  if (hover && !items.empty() && mouse_x >= extents.left) {
    int step = row_height();
    for (int i = 0; i < (int)items.size(); ++i) {
      int b = extents.bottom + i * step;
      // Both ends count: with bottom 50 and step 20, mouse_y 70 fits rows 0 and 1, and the break
      // keeps row 0.
      if (b <= mouse_y && mouse_y <= b + step) {
        hovered = i;
        break;
      }
    }
  }
  return r;
}
