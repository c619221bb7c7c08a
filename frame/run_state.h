// The run state and the two ways a run ends: quitting (saves, fades everything out, and keeps
// the loop running until nothing sounds) and leaving at once (window closed, Alt+F4).
#pragma once

enum { RUNNING = 0, LEAVE_NOW = 2, QUITTING = 3 };
extern int quit_state;  // 0 running, 2 leave now, 3 quitting

// try_quit: the quit sequence; ends in the quitting state.
void try_quit();
// quitting_step: the quitting phase at one input tick: the status line, then the end test.
// Returns 1 when everything has stopped and the loop must end.
int quitting_step();
// poll_events: drains the window events and samples keyboard and mouse. Returns 1.
int poll_events();
