// The instrument stand-ins, the instrument switch, and turning the widgets off and on.
#include "frame/instruments.h"
#include "frame/console.h"
#include "frame/ui_list.h"

placeholder_instrument* keyboard_keyboard_placeholder = nullptr;
placeholder_instrument* microtonal_keyboard_placeholder = nullptr;
placeholder_instrument* mondrian_placeholder = nullptr;
placeholder_instrument* binaural_drones_placeholder = nullptr;

/*
 * activate_instrument: the instrument switch, and start-up's first screen.
 * Side effects: the current screen and screens[0] become the current instrument ("@ " + name in
 * the console); the console runs the Tcl procedure setup-editors and prints its answer; the
 * bottom row of buttons is laid out for the instrument. The oscilloscope's stored view, the
 * menu's instrument buttons and tabs and the plug-ins' Edit buttons follow the switch here as
 * those objects are built.
 */
void activate_instrument() {
  instrument* current = get_current_instrument();
  if (uis && current) uis->set_current(current, 0, 1);
  if (cons) cons->run("setup-editors");
  if (uis) uis->layout_buttons();
}

void turn_off_ui() {
  if (uis && uis->current_curve_editor) {
    if (cons) *cons << console_red << "Cant turn off UI in curve editors" << '\n';
    return;
  }
  ui_off = 1;
  // an open menu closes here once the menu exists
  if (uis) uis->screen_widgets.clear();
}

void turn_on_ui() {
  ui_off = 0;
  if (uis) {
    // the map is rebuilt from scratch, so a second F2 cannot double the lists
    uis->screen_widgets.clear();
    uis->build_widget_map();
  }
}

int close_menu() {
  // the menu's edited value is taken away and an open menu closed here once the menu exists
  return 0;
}
