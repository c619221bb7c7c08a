// composite: a control made of parts and carried by one of them, its label: the label is the
// parent of the parts and of the control, so showing or hiding the label carries them all; a
// press on the label with the move key picks the whole control up; and a colour given to the
// control goes to its parts. label_field, options_list, spinner and label_field_slider are
// composites.
#pragma once
#include <initializer_list>
#include <vector>
#include "widgets/widget.h"

class composite : public widget {
 public:
  // set_color: colours every coloured part, not the composite itself (the byte form of the base
  // comes here too).
  void set_color(float r, float g, float b) override;
  using widget::set_color;
  // set_moveable: on the carrier, which then moves the composite (its set_pos lays the parts out).
  void set_moveable(int on, int* key) override;

 protected:
  // carried_by: the label that carries the control, and the parts that take its colour.
  void carried_by(widget& label, std::initializer_list<widget*> coloured_parts);
  // take_hover: the composite is hovered while its carrier is, so a press on the carrier picks
  // the composite up; called first in handle_input.
  void take_hover();

 private:
  widget* carrier = nullptr;     // the label
  std::vector<widget*> coloured; // the parts a colour goes to
};
