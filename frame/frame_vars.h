// The set-var and get-var keys of the frame's own values: the console's fold, the MIDI input's
// port, the caption's location text and the underruns. The frame adds these rows to the keys of
// set-var and get-var when it builds the script commands.
#pragma once

// add_frame_var_rows: fold_console (fc): non-zero folds the console to its newest line, 0
// unfolds it; midi_in: the port that start-up opens after the scripts (setting it opens nothing);
// location (loc): the caption's location text, set-var only; underruns: the gaps the device
// heard, get-var only.
void add_frame_var_rows();
