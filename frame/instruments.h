// The four instruments as the frame sees them: a table with long and short names, one of them
// current, the switch between them (which makes the instrument the current screen and lets the
// scripts assign its editor keys), turning the widgets off and on, and the notation and octave
// settings that every instrument follows.
#pragma once
#include <string>
#include "frame/western_notes.h"
#include "keyboard/instrument.h"

enum { NUM_INSTRUMENTS = 4 };
extern instrument* instruments[NUM_INSTRUMENTS];  // keyboard-keyboard, microtonal keyboard, Mondrian, binaural drones
extern const char* instrument_names[NUM_INSTRUMENTS];        // long names
extern const char* instrument_short_names[NUM_INSTRUMENTS];  // short names
extern int current_instrument;                               // index into instruments; 0 at start
extern std::string current_instrument_name;                  // long name of that entry
extern int ui_off;                                           // 1 while the widgets are turned off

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

instrument* get_current_instrument();
// find_instrument: the first instrument whose long or short name is the text; else the current one.
instrument* find_instrument(const std::string& name);
// next_instrument: the next entry becomes current (wrapping), with its long name.
void next_instrument();
// update_instrument_index: current_instrument from current_instrument_name; unchanged when unknown.
void update_instrument_index();
int is_instrument(ui* screen);

// activate_instrument: the current instrument becomes the current screen and entry 0 of the
// screen table; the console runs "setup-editors" so the scripts bind its editor keys.
void activate_instrument();

// turn_off_ui: hides every widget of every screen (refused in curve editors); turn_on_ui undoes it.
void turn_off_ui();
void turn_on_ui();
// close_menu: takes away an edited menu value and closes an open menu; 1 when it was open.
int close_menu();

// set_num_octaves: NUM_OCTAVES = n, or 1 when n <= 0, at most max_octaves (keyboard/tir.h); the
// microtonal keyboard rebuilds its ranges for it.
void set_num_octaves(int n);
// list_named_curves: the curves curve-value addresses, in their fixed order, as far as they exist.
void list_named_curves();

// set_instrument_tonic: the instrument's scale takes the tonic; the current instrument shows it.
void set_instrument_tonic(instrument* ins, float hz);
float get_instrument_tonic(instrument* ins);
