// The run state and the requests that end a run, as everything below the frame sees them: a
// script's exit, the menu's exit item and the window's close all end up here, and the frame's main
// loop acts on them at its next input tick.
#pragma once

enum { RUNNING = 0, LEAVE_NOW = 2, QUITTING = 3 };
extern int quit_state;  // 0 running, 2 leave now, 3 quitting

extern int exit_status;     // the process's status at the end; Tcl's exit N sets it
extern int exit_requested;  // 1 from a request until the main loop acts on it

// request_exit: a script (or the menu, who says so) asked to end with the status. The main loop
// starts the quit at its next input tick; asked before the main loop runs, the program leaves at
// once instead, since the quit's saves would write a state that start-up has not finished loading.
// Side effects: the log line "*** WHO asked to exit with status N ***".
void request_exit(int status, const char* who = "a script");
