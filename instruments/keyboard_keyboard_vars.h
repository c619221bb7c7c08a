// The keyboard-keyboard's set-var and get-var keys: attack_time (at), decay_time (dt),
// note_volume (nv), pitch_bend (pb) and show_nearby_notes (snn), through its parameter panel. The
// keyboard-keyboard adds them when it is built.
#pragma once

void add_keyboard_keyboard_var_rows();
