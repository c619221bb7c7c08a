// Buttons, checkbuttons, the drawn buttons and the separator.
#include "widgets/button.h"
#include <GL/gl.h>
#include "base/clocks.h"
#include "base/input.h"
#include "widgets/font.h"

// Turns the left button's state, polled on each tick, into clicks, and builds the on/off and drawn
// buttons on that. A checkbutton is its own click listener, so a press runs through clicked and
// toggle to turn_on or turn_off, which recolour it and tell state_listener. The drawn buttons take
// their figures from the extents; arrow_button stores its corners, so they must be computed again
// whenever its square moves.
void button::set_text(const std::string& t) {
  text = t;
  set_name(t);
  int l = extents.left, b = extents.bottom;
  set_extents(l, b, l + get_text_width(t), b + get_text_height(t));
  set_pos(l, b);
}

/*
 * button::handle_input: with the left button down over the button: the press delivers a click
 * at once; while held, a repeating button clicks again once first_delay and then each
 * repeat_interval has passed since the previous click (measured from the tick that delivered
 * it). Left button up: back to idle. A held button dragged off it stays pressed without
 * repeating. Result: pressed. Side effects: capture_widget (held while pressed), the listener.
 */
int button::handle_input() {
  widget::handle_input();
  if (left_button) {
    // last_click_time is left alone here, so sliding back on after the wait has run out repeats at
    // once.
    if (!hover) return pressed;
    capture_widget = this;
    double now = ui_clk ? ui_clk->now() : 0;
    if (pressed) {
      // With the default times, a press at 0 repeats at 0.25 at the earliest, and the next repeat
      // comes 0.0625 or more after that one.
      if (repeat && now - last_click_time >= wait) {
        if (listener) listener->clicked(*this);
        wait = repeat_interval;
        last_click_time = now;
      }
    } else {
      if (repeat) {
        last_click_time = now;
        wait = first_delay;
      }
      // Set before the call, so the listener already finds the button pressed.
      pressed = 1;
      if (listener) listener->clicked(*this);
    }
    return pressed;
  }
  wait = first_delay;
  pressed = 0;
  // This runs on idle ticks too, so the test keeps a button from releasing a capture that another
  // widget holds.
  if (capture_widget == this) capture_widget = nullptr;
  return 0;
}

void button::draw() {
  widget::draw();
  draw_string(text, posx, posy);
}

checkbutton::checkbutton() {
  set_color(off_color[0], off_color[1], off_color[2]);
  // state is still -1, so this call passes the test for no change and makes it 0.
  turn_off(0);
  listener = this;
}

void checkbutton::turn_on(int call_listener) {
  // Comes before the early return, so a mix left by blend_color is replaced even when the state
  // stays the same.
  if (colorize) set_color(on_color[0], on_color[1], on_color[2]);
  if (state == 1) return;
  state = 1;
  if (call_listener && state_listener) state_listener->changed(*this);
}

void checkbutton::turn_off(int call_listener) {
  if (colorize) set_color(off_color[0], off_color[1], off_color[2]);
  if (state == 0) return;
  // Stored before the call, so the listener reads the new state.
  state = 0;
  if (call_listener && state_listener) state_listener->changed(*this);
}

void checkbutton::set_state(int on) {
  if (on)
    turn_on(1);
  else
    turn_off(1);
}

void checkbutton::toggle() {
  if (state == 1)
    turn_off(1);
  else
    turn_on(1);
}

// When on, with the default colours, an amount of 0.25 gives red 0.75 and green 0.25. The state
// itself is not touched.
void checkbutton::blend_color(float amount) {
  const float* to = state == 1 ? on_color : off_color;
  const float* from = state == 1 ? off_color : on_color;
  set_color(from[0] + amount * (to[0] - from[0]), from[1] + amount * (to[1] - from[1]),
            from[2] + amount * (to[2] - from[2]));
}

void set_checkbutton(checkbutton& cb, int on) {
  if (on)
    cb.turn_on(0);
  else
    cb.turn_off(0);
}

arrow_button::arrow_button() : arrow_button(10, 2) {}

arrow_button::arrow_button(int sz, int dir) {
  size = sz;
  set_extents(posx, posy, posx + size, posy + size);
  set_direction(dir);
}

void arrow_button::set_direction(int dir) {
  direction = dir;
  const box<int>& e = extents;
  const char* names[] = {"left", "right", "top", "bottom"};
  // One row for each direction, from 1 on; the middle pair is the tip.
  int c[4][6] = {
      {e.right, e.top, e.left, e.midy, e.right, e.bottom},
      {e.left, e.top, e.right, e.midy, e.left, e.bottom},
      {e.left, e.bottom, e.midx, e.top, e.right, e.bottom},
      {e.left, e.top, e.midx, e.bottom, e.right, e.top},
  };
  // Must come before the lookup, as dir - 1 indexes both tables.
  if (dir < 1 || dir > 4) return;
  for (int i = 0; i < 6; ++i) corners[i] = c[dir - 1][i];
  set_name(names[dir - 1]);
}

void arrow_button::set_pos(int x, int y) {
  widget::set_pos(x, y);
  // Restores the square from size, then the corners, which are absolute coordinates and would
  // otherwise stay at the old place.
  set_extents(posx, posy, posx + size, posy + size);
  set_direction(direction);
}

void arrow_button::draw() {
  widget::draw();
  draw_points(GL_LINE_LOOP, corners, 3);
}

// Replaces button::update, which would fit the extents to the caption.
void square_button::update() { set_extents(posx, posy, posx + size, posy + size); }

void plus_button::draw() {
  widget::draw();
  const box<int>& e = extents;
  int lines[] = {e.left, e.midy, e.right, e.midy, e.midx, e.bottom, e.midx, e.top};
  // OpenGL can leave out the last pixel of a line, so the right and top ends are drawn again as
  // points.
  int ends[] = {e.right, e.midy, e.midx, e.top};
  draw_points(GL_LINES, lines, 4);
  draw_points(GL_POINTS, ends, 2);
}

void minus_button::draw() {
  widget::draw();
  const box<int>& e = extents;
  int line[] = {e.left, e.midy, e.right, e.midy};
  draw_points(GL_LINES, line, 2);
  draw_points(GL_POINTS, line + 2, 1);
}

void cross_button::draw() {
  widget::draw();
  const box<int>& e = extents;
  int lines[] = {e.left, e.bottom, e.right, e.top, e.left, e.top, e.right, e.bottom};
  draw_points(GL_LINES, lines, 4);
}

void filled_button::draw() { draw_bbox(); }

void separator::draw() {
  widget::draw();
  const box<int>& e = extents;
  int line[4] = {e.left, e.bottom, e.right, e.bottom};
  // Moves the second end from the bottom right to the top left, turning the line upright.
  if (type != 1) {
    line[2] = e.left;
    line[3] = e.top;
  }
  glEnable(GL_LINE_STIPPLE);
  // The pattern lights one pixel in four. Stippling is global GL state, so it is switched off
  // again below.
  glLineStipple(1, 0x1111);
  draw_points(GL_LINES, line, 2);
  glDisable(GL_LINE_STIPPLE);
}
