// The main loop: renders audio when a ring buffer is free, draws at FPS and handles input at IPS.
// The rates it runs at are in base/rates.h.
#pragma once
#include "base/rates.h"

extern double timenow;          // the audio clock's seconds after the last rendered buffer (Tcl-linked)

// audio_step: renders one buffer into the free ring buffer at the write position, if there is
// one; 1 when it did. One pass of the loop calls it once.
int audio_step();

// run_main_loop: returns when the run state ends the loop.
void run_main_loop();
