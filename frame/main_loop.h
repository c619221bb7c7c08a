// The main loop: renders audio when a ring buffer is free, draws at FPS and handles input at IPS.
#pragma once

extern int FPS;                 // frames per second; 0 until a script or the settings set it
extern int IPS;                 // input ticks per second; 0 likewise
extern double frame_interval;   // 1 / FPS, 0 while FPS is 0 (draw on every pass)
extern double input_interval;   // 1 / IPS, 0 while IPS is 0
extern double timenow;          // the audio clock's seconds after the last rendered buffer (Tcl-linked)

// set_fps, set_ips: a value below 1 becomes 120 frames or 100 ticks per second.
void set_fps(int fps);
void set_ips(int ips);

// audio_step: renders one buffer into the free ring buffer at the write position, if there is
// one; 1 when it did. One pass of the loop calls it once.
int audio_step();

// run_main_loop: returns when the run state ends the loop.
void run_main_loop();
