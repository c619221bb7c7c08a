// The set-var and get-var rows of the plug-ins and their browser: the current plug-in, folding
// the browser, the thinning switch and distance, the sine mixer's samples per harmonic, and
// whether the sine mixer is on screen. Without the object, setting does nothing and asking
// answers 0. Their rows are in the key table of control/set_var.cpp.
#pragma once
#include <string>
#include "control/set_var.h"

// current_plugin: the browser's current plug-in (below 0 the last, past the end the first).
bool set_current_plugin_var(var_args& a);
void get_current_plugin_var(std::string& answer);
// fold_plugins: non-zero folds the browser; asking answers 1 while it is folded.
bool set_fold_plugins_var(var_args& a);
void get_fold_plugins_var(std::string& answer);
// plugin.resample, plugin.resample.limit: the plug-ins' thinning (set-var only).
bool set_plugin_resample_var(var_args& a);
bool set_plugin_resample_limit_var(var_args& a);
// num_sine_samples: at least 4 (a smaller number sets 4), at most max_sine_samples.
bool set_num_sine_samples_var(var_args& a);
void get_num_sine_samples_var(std::string& answer);
// sine_mixer: 1 while the sine mixer's controls are shown (get-var only).
void get_sine_mixer_var(std::string& answer);
