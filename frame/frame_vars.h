// The set-var and get-var keys of the frame's own values: the console's fold, the MIDI input's
// port, the caption's location text and the keyboard-keyboard's values on the screen manager's
// panel. The frame adds these rows to the key table of
// control/set_var.cpp when it builds the script commands.
#pragma once

// add_frame_var_rows: fold_console (fc): non-zero folds the console to its newest line, 0
// unfolds it; midi_in: the port that start-up opens after the scripts (setting it opens nothing);
// location (loc): the caption's location text, set-var only; attack_time (at), decay_time (dt),
// note_volume (nv) and pitch_bend (pb): the keyboard-keyboard's values, through the screen
// manager's panel.
void add_frame_var_rows();
