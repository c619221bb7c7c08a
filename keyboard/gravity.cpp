// The gravity widget's input, drawing, line and arithmetic.
#include "keyboard/gravity.h"
#include <GL/gl.h>
#include <cmath>
#include "base/checked_number.h"
#include "base/input.h"
#include "keyboard/drone_drawing.h"
#include "widgets/font.h"

// Hidden, and pointing nowhere, until its line is read.
gravity_t::gravity_t() {
  set_name("gravity");
  visible = 0;
}

void gravity_t::recompute(int with_length) {
  dx = tip_x - base_x;
  dy = tip_y - base_y;
  px = dy;
  py = -dx;
  base_square = ::box<int>(base_x - radius, base_y - radius, base_x + radius, base_y + radius);
  label_x = base_x + radius + 7;
  label_y = base_y - radius;
  gx = strength * dx;
  gy = strength * dy;
  const ::box<int>& s = base_square;
  const int corners[8] = {s.left, s.bottom, s.right, s.bottom, s.right, s.top, s.left, s.top};
  for (int i = 0; i < 8; ++i) square[i] = corners[i];
  make_arrow(arrow, base_x, base_y, dx, dy, px, py, 0.6f, 0.2f);
  if (with_length) length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

void gravity_t::set_tip(int x, int y, int with_length) {
  tip_x = x;
  tip_y = y;
  recompute(with_length);
}

void gravity_t::follow(int x, int y) {
  double ux = static_cast<double>(x) - base_x, uy = static_cast<double>(y) - base_y;
  double d = std::sqrt(ux * ux + uy * uy);
  if (d > 0) {
    ux /= d;
    uy /= d;
  } else {
    ux = uy = 0;
  }
  set_tip(base_x + static_cast<int>(length * ux), base_y + static_cast<int>(length * uy), 0);
}

static bool near(int x, int y, int at_x, int at_y, int r) {
  long long ex = static_cast<long long>(x) - at_x, ey = static_cast<long long>(y) - at_y;
  return ex * ex + ey * ey <= static_cast<long long>(r) * r;
}

/*
 * handle_input: a press is only remembered; at the release a handle near the mouse is picked
 * up (the tip before the base), or the one carried is dropped. In between the carried handle
 * follows the mouse: the tip alone (the length follows), or the whole arrow with its base.
 */
int gravity_t::handle_input() {
  if (left_button) {
    latch = 1;
    return drag;
  }
  if (latch) {
    latch = 0;
    if (drag)
      drag = 0;
    else if (near(mouse_x, mouse_y, tip_x, tip_y, radius))
      drag = 2;
    else if (near(mouse_x, mouse_y, base_x, base_y, radius))
      drag = 1;
    return drag;
  }
  if (drag == 2) {
    set_tip(mouse_x, mouse_y, 1);
  } else if (drag == 1) {
    tip_x += mouse_x - base_x;
    tip_y += mouse_y - base_y;
    base_x = mouse_x;
    base_y = mouse_y;
    recompute(0);
  }
  return drag;
}

void gravity_t::draw() {
  glColor3f(1, 0.6f, 0.5f);
  draw_string("Gravity", label_x, label_y);
  draw_points(GL_LINE_LOOP, square, 4);
  draw_points(GL_LINES, arrow, 6);
}

bool gravity_t::read(std::istream& in) {
  const long long px_max = max_pixels;
  std::string key;
  int b[4] = {};
  float s = 0;
  int shown = 0;
  if (!(in >> key)) return false;
  for (int& v : b)
    if (!read_int(in, -px_max, px_max, v)) return false;
  if (!read_float(in, -max_gravity_strength, max_gravity_strength, s) || !read_int(in, 0, 1, shown))
    return false;
  base_x = b[0];
  base_y = b[1];
  tip_x = b[2];
  tip_y = b[3];
  recompute(0);  // still the strength held before: the screen's set-up recomputes with the new one
  strength = s;
  visible = shown;
  return true;
}

void gravity_t::load(std::istream& in) { read(in); }

void gravity_t::write(std::ostream& out) const {
  out << "gravity " << base_x << ' ' << base_y << ' ' << tip_x << ' ' << tip_y << ' ' << strength << ' '
      << visible << '\n';
}
