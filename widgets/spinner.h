// spinner<T>: a named value with a decrease and an increase arrow, a value field, and a folding
// "by" part (an arrow, the label "by" and a step field) that sets the arrows' step. Typed values
// are evaluated as int or double expressions and may be held to limits; a value that is not a
// finite number is refused like one outside the limits. The owner's listener is told after either
// field changed, with that field. Built for int and float.
#pragma once
#include <string>
#include "widgets/button.h"
#include "widgets/composite.h"
#include "widgets/field.h"
#include "widgets/label.h"

template <class T>
class spinner : public composite, public click_listener, public ::change_listener<field>, public typing_listener {
 public:
  ::label name_label;         // the spinner's name; carries the spinner when moved
  arrow_button decrease{10, 1};
  arrow_button increase{10, 2};
  field value_field;
  T value = 0;
  int delta_shown = 1;        // the "by" part exists; owners may take it away
  arrow_button delta_arrow{10, 2};  // right while the step part is folded, left while open
  ::label delta_label{"by"};
  field delta_field;
  T delta = 0;                // the arrows' step
  int limited = 0;            // typed values outside [min, max] are refused
  T min = 0, max = 0;
  ::change_listener<field>* listener = nullptr;

  explicit spinner(const std::string& name = "");

  void set_text(const std::string& name);
  // set_value, set_delta: the number and its field's text, then the row laid out again; no limit
  // check, no listener. A value that is not finite is refused (result false).
  bool set_value(T v);
  bool set_delta(T d);
  void set_limits(T lo, T hi);
  void set_listener(::change_listener<field>* l) { listener = l; }
  // set_delta_shown: 0 takes the "by" part away (neither drawn nor fed), 1 brings it back.
  void set_delta_shown(int on) { delta_shown = on; }
  int delta_open() const { return delta_arrow.direction == 1; }

  // set_pos: the seven parts left to right, 5 pixels apart with their nudges, the arrows raised
  // by the font's lift; hidden parts keep their place.
  void set_pos(int x, int y) override;
  void update() override;
  void draw() override;
  int handle_input() override;

  // clicked: the arrows step the value by delta, as if typed (limits apply); the delta arrow opens
  // and folds the step part.
  void clicked(button& b) override;
  // changed: a typed value (refused outside the limits or when not a finite number, the field
  // showing the value again) or a typed step; then the row is laid out and the listener told.
  void changed(field& f) override;
  // typing: the field grows as typed, and the parts to its right follow.
  void typing(field& f) override;

 private:
  void take_value(T v, int from_text);
  bool show_number(T& number, field& f, T v);
};
