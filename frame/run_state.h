// The run state and the two ways a run ends: quitting (saves, fades everything out, and keeps
// the loop running until nothing sounds) and leaving at once (window closed, Alt+F4).
#pragma once

enum { RUNNING = 0, LEAVE_NOW = 2, QUITTING = 3 };
extern int quit_state;  // 0 running, 2 leave now, 3 quitting

extern int exit_status;     // the process's status at the end; Tcl's exit N sets it
extern int exit_requested;  // 1 from a script's exit until the main loop acts on it
extern int main_loop_running;  // 1 while the main loop runs; start-up and shut-down are 0

// request_exit: a script asked to end with the status. The main loop starts the quit at its next
// input tick; asked before the main loop runs, the program leaves at once instead, since the
// quit's saves would write a state that start-up has not finished loading.
void request_exit(int status);
// take_exit_request: at an input tick, starts what request_exit asked for. Result: 1 when it did.
int take_exit_request();

// try_quit: the quit sequence; ends in the quitting state.
void try_quit();
// quitting_step: the quitting phase at one input tick: the status line, then the end test.
// Returns 1 when everything has stopped and the loop must end.
int quitting_step();
// poll_events: drains the window events and samples keyboard and mouse. Returns 1.
int poll_events();
