// Sliders and label_field_sliders, built for int and float.
#include "widgets/slider.h"
#include <GL/gl.h>
#include <climits>
#include <cmath>
#include "base/input.h"
#include "widgets/font.h"

// A slider keeps a value between two limits, the fraction amount it stands for and the filled
// width in pixels. Setters go from value to amount to fill through calc_amount and update, while a
// drag runs the other way, from mouse to fill to amount to value. Only the drag tells the
// listener. The labelled control joins a slider to a text field: an edit in either is carried to
// the other, then the handler gets the slider's value.
template <class T>
static bool finite_value(T v) {
  return std::isfinite((double)v);
}

template <>
bool read_number<float>(const field& f, float& out) {
  double d = 0;
  // The bound lies just below the largest float, so the narrowing stays in range. A NaN would pass
  // this comparison and is stopped by set_value's finite check.
  if (!f.to_number(d) || std::fabs(d) > 3.4e38) return false;
  out = (float)d;
  return true;
}

template <>
bool read_number<int>(const field& f, int& out) {
  double d = 0;
  // The range is tested while the number is still a double, since converting an outside value to
  // int is undefined. The cast then cuts toward zero: 2.9 gives 2.
  if (!f.to_number(d) || d < INT_MIN || d > INT_MAX) return false;
  out = (int)d;
  return true;
}

template <class T>
void slider<T>::calc_amount() {
  // Limits 10 and 30 with value 15 give 5 / 20 = 0.25, which fills 50 pixels of a slider 200 wide.
  // Equal limits would divide by zero, so they give 0.
  amount = range != 0 ? (float)(value - min) / (float)range : 0;
  if (!(amount > 0)) amount = 0;  // also catches a crossed pair of limits
  if (amount > 1) amount = 1;
  update();
}

template <class T>
bool slider<T>::set_min(T m) {
  if (!finite_value(m)) return false;
  min = m;
  range = max - m;
  // The value is pulled along when the new minimum passes it; the listener is not told, so a
  // caller that shows the value must refresh it itself.
  if (m >= value)
    value = m;
  else if (value >= max)
    value = max;
  calc_amount();
  return true;
}

template <class T>
bool slider<T>::set_max(T m) {
  if (!finite_value(m)) return false;
  max = m;
  range = m - min;
  if (value <= min)
    value = min;
  else if (m <= value)
    value = m;
  calc_amount();
  return true;
}

template <class T>
bool slider<T>::set_value(T v) {
  if (!finite_value(v)) return false;
  if (v <= min)
    v = min;
  else if (v >= max)
    v = max;
  value = v;
  calc_amount();
  return true;
}

template <class T>
bool slider<T>::set_limits(T lo, T hi) {
  if (!finite_value(lo) || !finite_value(hi)) return false;
  min = lo;
  max = hi;
  range = hi - lo;
  if (value > hi) value = hi;
  // The lower limit is applied last and wins if the pair is crossed: limits 10 and 5 turn a value
  // of 7 into 5, then 10.
  if (value < lo) value = lo;
  calc_amount();
  return true;
}

template <class T>
void slider<T>::update() {
  fill = (int)(extents.width * amount);
}

/*
 * slider::handle_input: the drag. Result: 1 while dragging or on the press that starts it.
 * Side effects: capture_widget (held while dragging), fill, amount, value, the listener.
 */
template <class T>
int slider<T>::handle_input() {
  widget::handle_input();
  if (left_button) {
    if (dragging) {
      int dx = mouse_x - extents.left;
      // Held to the slider's width, so a drag may leave the widget sideways and rest at either
      // limit.
      fill = dx < 1 ? 0 : (dx >= extents.width ? extents.width : dx);
      float a = (float)(fill * extents.width_1);
      // A mouse that stays on the same pixel column gives the same fraction, so the listener is
      // not called again.
      if (a != amount) {
        amount = a < 0 ? 0 : (a > 1 ? 1 : a);
        // For an int slider the cast drops the fraction: min 0, range 10 and amount 0.57 give 5.
        value = (T)(min + amount * range);
        if (listener) listener->changed(*this);
      }
      return 1;
    }
    if (hover) {
      // This tick only claims the mouse; the value first follows it in the next call with the
      // button still down.
      dragging = 1;
      capture_widget = this;
      return 1;
    }
    return 0;
  }
  dragging = 0;
  // Released only if this slider holds it, or another widget's drag would lose its capture.
  if (capture_widget == this) capture_widget = nullptr;
  return 0;
}

template <class T>
void slider<T>::draw() {
  const box<int>& e = extents;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(r, g, b, 0.15f);
  int all[] = {e.left, e.bottom, e.right, e.bottom, e.right, e.top, e.left, e.top};
  draw_points(GL_QUADS, all, 4);
  glColor4f(r, g, b, 1);
  int f = e.left + fill;
  int filled[] = {e.left, e.bottom, f, e.bottom, f, e.top, e.left, e.top};
  draw_points(GL_QUADS, filled, 4);
  glDisable(GL_BLEND);
}

template <class T>
label_field_slider<T>::label_field_slider(const std::string& text, int width, int height, ::val_handler<T>* handler)
    : label(text), slider(width, height), val_handler(handler) {
  min_max_button.update();
  field.change_listener = this;
  slider.listener = this;
  label.add_child(this);
  label.add_child(&min_max_button);
  label.add_child(&field);
  label.add_child(&slider);
  carried_by(label, {&min_max_button, &label, &field, &slider});
}

template <class T>
void label_field_slider<T>::set_pos(int x, int y) {
  // Each part starts 10 pixels after the one before, so widths must be current: from x = 100, a
  // button 12 wide and a label 60 wide put the label at 122 and the slider at 192.
  posx = x;
  posy = y;
  min_max_button.set_pos(x, y + (screen_font ? screen_font->lift : 0));
  x += min_max_button.extents.width + 10;
  label.set_pos(x, y);
  x += label.extents.width + 10;
  slider.set_pos(x, y);
  x += slider.extents.width + 10;
  field.set_pos(x, y);
  span_extents(*this, {&min_max_button, &label, &slider, &field});
}

template <class T>
void label_field_slider<T>::update() {
  label.update();
  field.update();
  // Comes last because the label's width may just have changed, which moves the slider and the
  // field.
  set_pos(posx, posy);
}

template <class T>
void label_field_slider<T>::draw() {
  min_max_button.draw();
  label.draw();
  field.draw();
  slider.draw();
}

template <class T>
int label_field_slider<T>::handle_input() {
  take_hover();
  // With || an earlier part returning 1 would keep the slider from seeing the button's release and
  // ending its drag.
  return min_max_button.handle_input() | label.handle_input() | field.handle_input() | slider.handle_input();
}

template <class T>
void label_field_slider<T>::changed(::field& f) {
  T v = 0;
  if (!read_number(f, v)) {
    // Unreadable text is replaced by the slider's current value and the handler is not called.
    f.set_text(slider.value);
    return;
  }
  // set_value does not call the slider's listener, so this edit does not come back through the
  // other changed; the handler gets the value after clamping.
  slider.set_value(v);
  if (val_handler) (*val_handler)(slider.value);
}

template <class T>
void label_field_slider<T>::changed(::slider<T>& s) {
  field.set_text(s.value);
  if (val_handler) (*val_handler)(s.value);
}

// The template bodies live in this source file, so another number type needs its own
// instantiations here, and a read_number for the labelled control.
template class slider<int>;
template class slider<float>;
template class label_field_slider<int>;
template class label_field_slider<float>;
