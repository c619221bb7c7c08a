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
  std::string live_name;           // what the quitting status line calls its live sounds; empty: none

  virtual ~instrument();
  // update_attack, update_decay: re-read the attack or decay envelope after its curve was
  // edited. Base: nothing.
  virtual void update_attack();
  virtual void update_decay();
  // setup: rebuild the instrument from its scale; reload 1 also re-reads its saved state.
  // Base: nothing.
  virtual void setup(int reload);

  // setup_screen: the screen's wiring, once at start-up, after the window file was read and
  // before the scripts run. Base: nothing.
  virtual void setup_screen();
  // resized: the window is now width by height pixels; current is 1 when this is the screen
  // shown. Base: nothing.
  virtual void resized(int width, int height, int current);
  // render: adds one buffer of the instrument's sound into left and right, samples_per_channel
  // floats each. A render computes numbers only: no text, no console, no Tcl, no UI clock; what
  // the user sees of it is read from those numbers on the UI side. Result: the curve crossfades
  // still running. Base: adds nothing.
  virtual int render(float* left, float* right);
  // buffer_step: the main thread's share of one rendered buffer of samples per channel, once for
  // each buffer in order, under the world lock: what a render may not do (allocate, unlink,
  // start a fade). quitting: the quit sequence has begun. Base: nothing.
  virtual void buffer_step(int samples, int quitting);
  // save_state: what the quit sequence saves of the instrument. Base: nothing.
  virtual void save_state();
  // fade_out: the quit sequence starts every fade that silences the instrument. Base: nothing.
  virtual void fade_out();
  // live_count: the sounds the instrument still plays (drones, notes). Base: 0.
  virtual int live_count() const;
  // quit_status: appends the instrument's part of the quitting status line; the base writes
  // " | " + live_name + ": " + live_count() when live_name is set.
  virtual void quit_status(std::string& line) const;
  // stop_modes: ESC ends the edit modes the instrument has running. Result: 1 when one was
  // running, which ends the ESC there. Base: 0.
  virtual int stop_modes();
  // sounding: 1 while the program must wait for the instrument before it ends: a live sound or
  // a fade still running. Base: live_count() > 0.
  virtual int sounding() const;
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
