// The main loop and the audio step. The main thread handles input at IPS and draws at FPS when
// something on screen changed, holding the world lock for its work and for the copy of what the
// frame shows, and drawing and sleeping without it until the next input tick or frame. The audio step runs on the render thread (frame/audio_thread.h).
// The rates it runs at are in base/rates.h.
#pragma once
#include "base/rates.h"

extern double timenow;          // the audio clock's seconds after the last handled buffer (Tcl-linked)
extern unsigned long non_finite_samples;  // samples the output guard found not finite, for the log
extern unsigned long frames_drawn;        // frames the main loop drew, for the log
extern double main_loop_seconds;          // how long the main loop ran, for the log

// audio_step: renders one buffer into the free ring buffer at the write position, if there is
// one; 1 when it did. Runs under the world lock; no Tcl, no text.
int audio_step();

// next_input_time: when the input tick after the one due at `due`, handled by `now`, is due: one
// interval later, so late ticks are made up for, unless the loop is more than
// max_input_catch_up behind, when the next is one interval from now.
constexpr double max_input_catch_up = 0.1;
double next_input_time(double due, double now, double interval);

// next_frame_time: when the frame after the one due at `due`, drawn by `now`, is due: the next
// point of the grid of the interval, or, when now is half an interval or more past it, the first
// point after now (now itself while the interval is 0).
double next_frame_time(double due, double now, double interval);

// draw_first_frame: draws and shows one frame before audio starts: a software renderer sets itself
// up at its first frame, taking many times a frame's time, which must not happen under the lock.
void draw_first_frame();

// run_main_loop: returns when the run state ends the loop.
void run_main_loop();
