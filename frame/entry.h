// The entry steps between the construction of the globals and their destruction.
#pragma once
// run_entry: starts the window library, sets up the screens and scripts, runs the main loop.
// Returns 0 after a normal end (a script's exit N: N); fatal failures leave through exit_program(1).
int run_entry();
/*
 * set_up_world: the start-up between the window library's start and the first video mode: the
 * window file (a stored window must fit the desktop's size given), the screens and effects wired
 * together, the named curves, the commands registered, the start-up scripts sourced, the MIDI
 * port opened, the first instrument activated and the controls showing the scripts' values.
 * Needs no window, so a harness can build the program's whole world with it after
 * construct_globals.
 */
void set_up_world(int desktop_width, int desktop_height);
