// The way into a plug-in's own editor and back.
#include "plugins/editor_trip.h"
#include "editors/editor_host.h"

// Switches the screen between two editors, with the button's caption as the only record of which
// way the next press goes.
void editor_trip::setup(click_listener* l) {
  edit_button.set_text("Edit");
  edit_button.listener = l;
}

void editor_trip::go() {
  if (!going_back()) {
    curve_editor* on_screen = editors_host ? editors_host->editor_on_screen() : nullptr;
    if (!on_screen) return;
    // Noted before the switch, while the host still reports the editor being left.
    back_screen = on_screen;
    edit_button.set_text("Go back");
    editors_host->show_editor_screen(*own);
  } else {
    if (back_screen && editors_host) editors_host->show_editor_screen(*back_screen);
    edit_button.set_text("Edit");
  }
}
