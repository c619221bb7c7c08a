// The binaural drones' set-var and get-var keys, each "sounding_board." and the value's name:
// master_volume, starting_pitch, separation, pairs, spacing, close_octave, resize_separation,
// keynote, justification and fadet. The instrument adds them when it is built.
#pragma once

void add_sounding_board_var_rows();
