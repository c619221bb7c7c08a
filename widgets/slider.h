// slider<T>: a horizontal bar that the user drags; its fill shows where the value lies between a
// minimum and a maximum. label_field_slider<T>: a small square button that opens the screen
// manager's min/max dialog, a label, a slider and a field that shows and takes the slider's value,
// reporting every value change to a val_handler. Both exist for int and float.
//
// Values that reach sound pass through here, so a value that is not finite is refused wherever it
// comes from: the setters, a drag, or a field's text.
#pragma once
#include <string>
#include "widgets/button.h"
#include "widgets/composite.h"
#include "widgets/field.h"
#include "widgets/label.h"

template <class T>
class slider : public widget {
 public:
  T min = 0, max = 0, range = 0;  // the limits and max - min
  T value = 0;
  float amount = 0;   // the value's place between the limits, 0..1
  int fill = 0;       // the filled width in pixels
  int dragging = 0;   // from a press on the bar until the left button is released
  ::change_listener<slider<T>>* listener = nullptr;

  slider(int width = 0, int height = 0) : widget(0, 0, width, height) {}

  // set_min, set_max, set_value: the limit or value; the value is held between the limits (the
  // minimum wins when they cross), then amount and fill follow. No listener is told. A value that
  // is not finite is refused: result false, nothing changes.
  bool set_min(T m);
  bool set_max(T m);
  bool set_value(T v);
  // set_limits: both limits at once; the value is held between them, the minimum winning when
  // they cross.
  bool set_limits(T lo, T hi);

  // handle_input: a press on the bar starts a drag (and captures the input); while dragging the
  // mouse's x sets the fill, amount and value, telling the listener when the amount changed.
  int handle_input() override;
  void draw() override;
  // update: fill = width x amount, truncated.
  void update() override;

 private:
  void calc_amount();
};

template <class T>
class label_field_slider : public composite, public ::change_listener<::slider<T>>, public ::change_listener<::field> {
 public:
  filled_button min_max_button{8};  // opens the min/max dialog; its listener is the owner's
  ::label label;
  ::field field;
  ::slider<T> slider;
  ::val_handler<T>* val_handler;    // told of every value change

  // label_field_slider: the label is the parent of the composite, the button, the field and the
  // slider, which is width by height pixels with limits 0.
  label_field_slider(const std::string& text, int width, int height, ::val_handler<T>* handler = nullptr);

  // set_pos: the button raised by the font's lift, then the label, the slider and the field, 10
  // pixels apart.
  void set_pos(int x, int y) override;
  void update() override;
  void draw() override;
  int handle_input() override;

  // changed(field): the typed number, held to the slider's limits, becomes the slider's value and
  // goes to the handler; the field keeps the text as typed. A text that is not a finite number is
  // refused and the field shows the slider's value again.
  void changed(::field& f) override;
  // changed(slider): the field shows the dragged value and the handler gets it.
  void changed(::slider<T>& s) override;
};

// read_number: the field's text as a T; false for a text that is not a finite number or (for
// int) lies outside the int range.
template <class T>
bool read_number(const field& f, T& out);
