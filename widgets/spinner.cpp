// Spinners, built for int and float.
#include "widgets/spinner.h"
#include <cmath>
#include <type_traits>
#include "base/input.h"
#include "widgets/font.h"
#include "widgets/slider.h"

template <class T>
spinner<T>::spinner(const std::string& name) : name_label(name) {
  decrease.repeat = increase.repeat = 1;
  decrease.listener = increase.listener = delta_arrow.listener = this;
  const char* prefix = std::is_same<T, int>::value ? "{int(" : "{double(";
  for (field* f : {&value_field, &delta_field}) {
    f->change_listener = this;
    f->typing_listener = this;
    f->prefix = prefix;
    f->suffix = ")}";
  }
  for (widget* w : {(widget*)this, (widget*)&decrease, (widget*)&increase, (widget*)&value_field,
                    (widget*)&delta_arrow, (widget*)&delta_label})
    name_label.add_child(w);
  delta_label.hide();
  delta_field.hide();
  carried_by(name_label, {&name_label, &decrease, &increase, &value_field, &delta_arrow, &delta_label, &delta_field});
  set_value(0);
  set_delta(0);
}

template <class T>
void spinner<T>::set_text(const std::string& name) {
  name_label.set_text(name);
  set_pos(posx, posy);
}

// show_number: a finite v into the number and its field, the row laid out for the field's width.
template <class T>
bool spinner<T>::show_number(T& number, field& f, T v) {
  if (!std::isfinite((double)v)) return false;
  number = v;
  f.set_text(v);
  set_pos(posx, posy);
  return true;
}

template <class T>
bool spinner<T>::set_value(T v) {
  return show_number(value, value_field, v);
}

template <class T>
bool spinner<T>::set_delta(T d) {
  return show_number(delta, delta_field, d);
}

template <class T>
void spinner<T>::set_limits(T lo, T hi) {
  min = lo;
  max = hi;
  limited = 1;
}

template <class T>
void spinner<T>::set_pos(int x, int y) {
  posx = x;
  posy = y;
  int lift = screen_font ? screen_font->lift : 0;
  struct part {
    widget* w;
    int nudge, raise;
  } parts[] = {{&name_label, 0, 0},   {&decrease, 0, lift}, {&increase, -1, lift}, {&value_field, 0, 0},
               {&delta_arrow, -1, lift}, {&delta_label, 5, 0}, {&delta_field, 1, 0}};
  for (const part& p : parts) {
    p.w->set_pos(x + p.nudge, y + p.raise);
    x += p.nudge + p.w->extents.width + 5;
  }
  if (delta_shown && delta_open())
    span_extents(*this, {&name_label, &decrease, &increase, &value_field, &delta_arrow, &delta_label, &delta_field});
  else if (delta_shown)
    span_extents(*this, {&name_label, &decrease, &increase, &value_field, &delta_arrow});
  else
    span_extents(*this, {&name_label, &decrease, &increase, &value_field});
}

template <class T>
void spinner<T>::update() {
  name_label.update();
  delta_label.update();
  value_field.update();
  delta_field.update();
  set_pos(posx, posy);
  decrease.update();
  increase.update();
  delta_arrow.update();
}

template <class T>
void spinner<T>::draw() {
  name_label.draw();
  decrease.draw();
  increase.draw();
  value_field.draw();
  if (!delta_shown) return;
  delta_arrow.draw();
  if (delta_open()) {
    delta_label.draw();
    delta_field.draw();
  }
}

template <class T>
int spinner<T>::handle_input() {
  take_hover();
  int r = name_label.handle_input() | decrease.handle_input() | increase.handle_input();
  if (delta_shown) r |= delta_arrow.handle_input();
  r |= value_field.handle_input();
  if (delta_shown && delta_open()) r |= delta_field.handle_input();
  return r;
}

/*
 * take_value: a new value from an arrow (from_text 0) or the value field (1). Refused when not
 * finite or, for a limited spinner, outside [min, max]: the value stays and the field shows it
 * again. An arrow's value is shown as the number it is, so steps finer than the field's three
 * decimals still add up. Then the row is laid out and the listener told with the value field.
 */
template <class T>
void spinner<T>::take_value(T v, int from_text) {
  bool ok = std::isfinite((double)v) && !(limited && (v < min || v > max));
  if (ok) value = v;
  if (!ok || !from_text) value_field.set_text(value);
  set_pos(posx, posy);
  if (listener) listener->changed(value_field);
}

template <class T>
void spinner<T>::clicked(button& b) {
  if (&b == &decrease) {
    take_value(value - delta, 0);
  } else if (&b == &increase) {
    take_value(value + delta, 0);
  } else if (&b == &delta_arrow) {
    if (delta_open()) {
      delta_label.hide();
      delta_field.hide();
      delta_arrow.set_direction(2);
    } else {
      delta_label.show();
      delta_field.show();
      delta_arrow.set_direction(1);
    }
    set_pos(posx, posy);
  }
}

template <class T>
void spinner<T>::changed(field& f) {
  T v = 0;
  if (&f == &value_field) {
    if (read_number(f, v))
      take_value(v, 1);
    else
      take_value(value, 0);  // not a number: shown back as the value, and refused
    return;
  }
  if (&f == &delta_field) {
    if (read_number(f, v))
      delta = v;
    else
      delta_field.set_text(delta);
  }
  set_pos(posx, posy);
  if (listener) listener->changed(f);
}

template <class T>
void spinner<T>::typing(field& f) {
  f.update();
  set_pos(posx, posy);
}

template class spinner<int>;
template class spinner<float>;
