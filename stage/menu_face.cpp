// The menu's stand-in, the installed menu, and the ways of attaching a listener to an item.
#include "stage/menu_face.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"
#include "widgets/spinner.h"
#include "widgets/tap_display.h"

namespace {

struct closed_menu : menu_face {
} stand_in;
menu_face* installed = nullptr;

}  // namespace

menu_face& the_menu() { return installed ? *installed : stand_in; }
void install_menu(menu_face* m) { installed = m; }

void menu_face::on_click(int id, click_listener* l) {
  if (auto* b = find<button>(id)) b->listener = l;
}

void menu_face::on_state(int id, state_listener* l) {
  if (auto* c = find<checkbutton>(id)) c->state_listener = l;
}

void menu_face::on_field(int id, change_listener<field>* l) {
  widget* w = item(id);
  // Each cast of a null item gives null, so an unknown id falls through the whole chain. Spinners
  // and label fields pass the listener to a field inside them; a plain field takes it directly.
  if (auto* s = dynamic_cast<spinner<int>*>(w)) s->set_listener(l);
  else if (auto* s = dynamic_cast<spinner<float>*>(w)) s->set_listener(l);
  else if (auto* lf = dynamic_cast<label_field*>(w)) lf->field.change_listener = l;
  else if (auto* f = dynamic_cast<field*>(w)) f->change_listener = l;
}

void menu_face::on_option(int id, option_listener* l) {
  if (auto* o = find<options_list>(id)) o->option_listener = l;
}

void menu_face::on_slider(int id, change_listener<slider<float>>* l) {
  if (auto* s = find<slider<float>>(id)) s->listener = l;
}

void menu_face::on_tap(int id, change_listener<tap_display>* l) {
  if (auto* t = find<tap_display>(id)) t->set_listener(l);
}

// Compares addresses. A listener on a spinner receives the inner field, not the spinner, so
// value_field has to count as the item as well.
bool menu_face::is(int id, const widget& w) {
  widget* i = item(id);
  if (!i) return false;
  if (i == &w) return true;
  if (auto* s = dynamic_cast<spinner<int>*>(i)) return &s->value_field == &w;
  if (auto* s = dynamic_cast<spinner<float>*>(i)) return &s->value_field == &w;
  if (auto* lf = dynamic_cast<label_field*>(i)) return &lf->field == &w;
  return false;
}

// Separate from is, which answers false for delta_field, so a listener can tell a changed step
// from a changed value.
bool menu_face::is_step_field(int id, const widget& w) {
  widget* i = item(id);
  if (auto* s = dynamic_cast<spinner<int>*>(i)) return &s->delta_field == &w;
  if (auto* s = dynamic_cast<spinner<float>*>(i)) return &s->delta_field == &w;
  return false;
}
