// Octave shifts: an instrument's tonic glides up or down an octave along the shared octave-shift
// curve, one step per rendered buffer, and the console reports the new key at the end.
#pragma once
#include "stage/instrument.h"

// octave_shift_up, octave_shift_down: start a shift of the current instrument, unless one runs.
void octave_shift_up();
void octave_shift_down();
// start_octave_shift: the same for one instrument; direction 1 up, 0 down.
void start_octave_shift(instrument* ins, int direction);
// advance_octave_shifts: one step of every instrument's running shift over n samples.
// Side effects: the tonics (shown for the current instrument); at a shift's end the console runs
// the key command and prints its answer.
void advance_octave_shifts(int n);
