// The keyboard-keyboard's set-var and get-var keys: attack_time (at), decay_time (dt),
// note_volume (nv) and pitch_bend (pb), through its parameter panel. The keyboard-keyboard adds
// them when it is built.
#pragma once

void add_keyboard_keyboard_var_rows();
