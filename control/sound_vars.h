// The set-var and get-var rows of the FFT display, the curve mixing time and the recorder: showing
// the FFT display, the time edited curves crossfade over, the
// recording's file name, its automatic stop time, starting, stopping, saving and clearing it, and
// the time recorded. Without the object, setting does nothing and asking answers 0. Their rows
// are in the key table of control/set_var.cpp.
#pragma once
#include <string>
#include "control/set_var.h"

// fft: non-zero shows, 0 folds the FFT display; asking answers 1 while it is shown.
bool set_fft_var(var_args& a);
void get_fft_var(std::string& answer);
// mixing_time: the seconds of the crossfades started from now on; one not above 0 is shown
// in the console and skipped, the time kept.
bool set_mixing_time_var(var_args& a);
void get_mixing_time_var(std::string& answer);
bool set_recorder_fname_var(var_args& a);
bool set_recorder_stop_mins_var(var_args& a);
bool set_recorder_stop_secs_var(var_args& a);
bool set_recorder_start_var(var_args& a);
bool set_recorder_stop_var(var_args& a);
bool set_recorder_save_var(var_args& a);
bool set_recorder_clear_var(var_args& a);
void get_recorder_mins_var(std::string& answer);
void get_recorder_secs_var(std::string& answer);
