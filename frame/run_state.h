// The run state and the two ways a run ends: quitting (saves, fades everything out, and keeps
// the loop running until nothing sounds) and leaving at once (window closed, Alt+F4).
#pragma once
#include "stage/run_requests.h"

extern int main_loop_running;  // 1 while the main loop runs; start-up and shut-down are 0
// take_exit_request: at an input tick, starts what request_exit asked for. Result: 1 when it did.
int take_exit_request();

// try_quit: the quit sequence; ends in the quitting state.
void try_quit();
// quitting_step: the quitting phase at one input tick: the status line, then the end test.
// Returns 1 when everything has stopped and the loop must end.
int quitting_step();
// poll_events: drains the window events and samples keyboard and mouse. Returns 1.
int poll_events();
