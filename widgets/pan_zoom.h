// The pan and zoom amounts and rates that every view window shares, with the key-repeat intervals
// derived from the rates. The script command set-var changes them with its keys pan and zoom.
#pragma once

extern float pan_amount;    // fraction of the width (height) one pan step moves; 0.1
extern float zoom_amount;   // fraction of the width one zoom step adds or removes; 0.1
extern int pan_rate;        // pan steps per second while a key is held; 100
extern int zoom_rate;       // zoom steps per second; 100
extern double pan_repeat;   // 1 / pan_rate: the key-repeat interval of panning
extern double zoom_repeat;  // 1 / zoom_rate

// update_pan_zoom_intervals: pan_repeat and zoom_repeat from the rates (each only when positive).
void update_pan_zoom_intervals();
