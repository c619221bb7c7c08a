// The entry steps between the construction of the globals and their destruction.
#pragma once
// run_entry: starts the window library, sets up the screens and scripts, runs the main loop.
// Returns 0 after a normal end (a script's exit N: N); fatal failures leave through exit_program(1).
int run_entry();
