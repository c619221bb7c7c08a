// Composite controls.
#include "widgets/composite.h"
#include "base/input.h"

// Links a control to its label and parts; until carried_by has run, colours reach no part,
// set_moveable does nothing and take_hover leaves hover off.
void composite::carried_by(widget& label, std::initializer_list<widget*> coloured_parts) {
  carrier = &label;
  coloured = coloured_parts;
}

void composite::set_color(float r, float g, float b) {
  for (widget* w : coloured) w->set_color(r, g, b);
}

void composite::set_moveable(int on, int* key) {
  if (!carrier) return;
  carrier->set_moveable(on, key);
  carrier->move_target = this;
}

void composite::take_hover() { hover = carrier && carrier->extents.inside(mouse_x, mouse_y); }
