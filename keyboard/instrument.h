// The base of the four instruments: a screen that owns a tuning. It carries the instrument's
// scale state, the octave shift in progress, and the three operations through which the rest of
// the program asks an instrument to re-read its envelopes or rebuild itself from its scale.
// Instruments that follow their scale derive from scale_listener too and point the scale
// state's listener at themselves.
#pragma once
#include "sound/scale_state.h"
#include "widgets/ui.h"

// An octave shift of the instrument's tonic along the octave-shift curve; the main loop advances
// it once per rendered buffer.
struct octave_shift_state {
  float start_tonic = 0;  // the tonic when the shift started
  int direction = 1;      // 1 up, 0 down
  int active = 0;         // 1 while the shift runs
  int percent = 0;        // progress in percent, 0 to 100
  float x = 0;            // position on the octave-shift curve
};

// An instrument is a screen (ui) with a tuning.
class instrument : public ui {
 public:
  scale_state scale;               // the instrument's scale, tonic and interval map
  octave_shift_state shifting;     // the octave shift in progress, when active

  virtual ~instrument();
  // update_attack, update_decay: re-read the attack or decay envelope after its curve was
  // edited. Base: nothing.
  virtual void update_attack();
  virtual void update_decay();
  // setup: rebuild the instrument from its scale; reload 1 also re-reads its saved state.
  // Base: nothing.
  virtual void setup(int reload);
};

enum { NUM_INSTRUMENTS = 4 };
extern instrument* instruments[NUM_INSTRUMENTS];  // keyboard-keyboard, microtonal keyboard, Mondrian, binaural drones
extern const char* instrument_names[NUM_INSTRUMENTS];        // long names
extern const char* instrument_short_names[NUM_INSTRUMENTS];  // short names
extern int current_instrument;                               // index into instruments; 0 at start
extern std::string current_instrument_name;                  // long name of that entry

instrument* get_current_instrument();
// find_instrument: the first instrument whose long or short name is the text; else the current one.
instrument* find_instrument(const std::string& name);
// next_instrument: the next entry becomes current (wrapping), with its long name.
void next_instrument();
// update_instrument_index: current_instrument from current_instrument_name; unchanged when unknown.
void update_instrument_index();
int is_instrument(ui* screen);

// set_instrument_tonic: the instrument's scale takes the tonic; the current instrument shows it.
void set_instrument_tonic(instrument* ins, float hz);
float get_instrument_tonic(instrument* ins);
