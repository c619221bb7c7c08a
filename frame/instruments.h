// The four instruments as the frame sees them: the order it drives them in, the stand-ins for
// instruments not built yet, the switch between them (which makes the instrument the current
// screen and lets the scripts assign its editor keys), and turning the widgets off and on. The
// table itself, with its names and the current instrument, is keyboard/instrument.h; the frame
// knows an instrument only through the `instrument` interface.
#pragma once
#include <string>
#include "keyboard/instrument.h"

// The order in which the instruments sound, set up, lay out, save and fade out at quit, and
// stand in the quitting status line: the microtonal keyboard, the keyboard-keyboard, Mondrian,
// the binaural drones (indices into instruments).
constexpr int playing_order[NUM_INSTRUMENTS] = {1, 0, 2, 3};

// for_each_instrument: f(instrument*) for every instrument that exists, in playing order.
template <class F>
void for_each_instrument(F f) {
  for (int i : playing_order)
    if (instruments[i]) f(instruments[i]);
}

// A screen that stands in for an instrument not built yet: named like the instrument's screen
// (and like its live sounds in the quitting status line), draws nothing, takes no input, sounds
// nothing. Replaced by the real instrument object as each one lands.
class placeholder_instrument : public instrument {
 public:
  explicit placeholder_instrument(const std::string& screen_name, const std::string& sounds_name = "") {
    name = screen_name;
    live_name = sounds_name;
  }
};
extern placeholder_instrument* keyboard_keyboard_placeholder;
extern placeholder_instrument* microtonal_keyboard_placeholder;
extern placeholder_instrument* mondrian_placeholder;
extern placeholder_instrument* binaural_drones_placeholder;

// activate_instrument: the current instrument becomes the current screen and entry 0 of the
// screen table; the console runs "setup-editors" so the scripts bind its editor keys.
void activate_instrument();

// turn_off_ui: hides every widget of every screen (refused in curve editors); turn_on_ui undoes it.
void turn_off_ui();
void turn_on_ui();
// close_menu: takes away an edited menu value and closes an open menu; 1 when it was open.
int close_menu();
