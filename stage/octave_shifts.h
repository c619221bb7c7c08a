// Octave shifts: an instrument's tonic glides up or down an octave along the shared octave-shift
// curve, one step per rendered buffer, and the console reports the new key at the end.
#pragma once
#include "stage/instrument.h"
#include "widgets/button.h"
#include "widgets/spinner.h"

// octave_shift_up, octave_shift_down: start a shift of the current instrument, unless one runs.
void octave_shift_up();
void octave_shift_down();
// start_octave_shift: the same for one instrument; direction 1 up, 0 down.
void start_octave_shift(instrument* ins, int direction);
// advance_octave_shifts: one step of every instrument's running shift over n samples.
// Side effects: the tonics (shown for the current instrument); at a shift's end the console runs
// the key command and prints its answer.
void advance_octave_shifts(int n);

// octave_shift_listener: an octave-shift row of arrows and a BPM spinner (the menu's, and the
// keyboard-keyboard panel's): its up arrow shifts the current instrument up, any other arrow down;
// the spinner's value (not the text of the field that changed, which may be the step) becomes the
// octave-shift modulator's tempo, which the menu's spinner then shows.
class octave_shift_listener : public click_listener, public change_listener<field> {
 public:
  button* up = nullptr;              // the row's up arrow
  spinner<float>* bpm = nullptr;     // the row's BPM spinner
  void clicked(button& b) override;
  void changed(field& f) override;
};
