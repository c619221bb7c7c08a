// The set-var and get-var keys of the screens: the current instrument's name and the console's
// fold. Their rows are in the key table of control/set_var.cpp.
#pragma once
#include "control/set_var.h"

// instrument (ins): a long name; the index follows it (unchanged for an unknown name); the
// screen does not change. get-var answers the name.
bool set_instrument_var(var_args& a);
void get_instrument_var(std::string& answer);
// fold_console (fc): non-zero folds the console to its newest line, 0 unfolds it.
bool set_fold_console_var(var_args& a);
void get_fold_console_var(std::string& answer);
