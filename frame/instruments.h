// The four instruments as the frame sees them: the stand-ins for instruments not built yet, the
// switch between them (which makes the instrument the current screen and lets the scripts assign
// its editor keys), and turning the widgets off and on. The table itself, with its names and the
// current instrument, is keyboard/instrument.h.
#pragma once
#include <string>
#include "keyboard/instrument.h"

// A screen that stands in for an instrument not built yet: named like the instrument's screen,
// draws nothing, takes no input. Replaced by the real instrument object as each one lands.
class placeholder_instrument : public instrument {
 public:
  explicit placeholder_instrument(const std::string& screen_name) { name = screen_name; }
};
extern placeholder_instrument* keyboard_keyboard_placeholder;
extern placeholder_instrument* microtonal_keyboard_placeholder;
extern placeholder_instrument* mondrian_placeholder;
extern placeholder_instrument* binaural_drones_placeholder;
// fill_instrument_table: instruments[] from the objects that exist now (null when absent).
void fill_instrument_table();

// activate_instrument: the current instrument becomes the current screen and entry 0 of the
// screen table; the console runs "setup-editors" so the scripts bind its editor keys.
void activate_instrument();

// turn_off_ui: hides every widget of every screen (refused in curve editors); turn_on_ui undoes it.
void turn_off_ui();
void turn_on_ui();
// close_menu: takes away an edited menu value and closes an open menu; 1 when it was open.
int close_menu();

// list_named_curves: the curves curve-value addresses, in their fixed order, as far as they exist.
void list_named_curves();
