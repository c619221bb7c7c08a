// The microtonal keyboard's rows of set-var and get-var: the voice's FM and AM depths and volume,
// the step of the drones' master volume, the show-pitch-and-volume flag, the scroll group, the
// number of octaves and the drones' keys. Without the keyboard, setting does nothing and asking
// answers 0. The keyboard adds the rows when it is built.
#pragma once
#include <string>
#include "stage/var_rows.h"

// add_tir_var_rows: the rows join set-var's and get-var's keys.
void add_tir_var_rows();

bool set_fm_depth_var(var_args& a);
void get_fm_depth_var(std::string& answer);
bool set_am_depth_var(var_args& a);
void get_am_depth_var(std::string& answer);
bool set_voice_volume_var(var_args& a);
bool set_delta_drone_master_volume_var(var_args& a);
bool set_show_pitch_volume_var(var_args& a);
void get_show_pitch_volume_var(std::string& answer);
// scroll: sub-keys rate (r), x and y; asking answers "rate R x X y Y ".
bool set_scroll_var(var_args& a);
void get_scroll_var(std::string& answer);
void get_num_octaves_var(std::string& answer);
// The drones' keys. drone_master_volume (dmv): the master volume (0 to 1) becomes the value when
// there are drones; drone_handle_size (dhs): 0 to 1000, of new drones, and every drone is placed
// again with it; trail_length (tl): of new drones, at most max_trail_length, below 1 taken as 1;
// vel_effect (veff): 0 to 3.
bool set_drone_master_volume_var(var_args& a);
void get_drone_master_volume_var(std::string& answer);
bool set_drone_handle_size_var(var_args& a);
bool set_trail_length_var(var_args& a);
bool set_vel_effect_var(var_args& a);
