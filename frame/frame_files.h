// The frame's own files in user/: "globals" (starting values and the name of the intervals file),
// the intervals file (interval names and ratios every scale is made of) and "window" (size,
// full-screen flag, display mode and the microtonal keyboard's view offset between runs).
// The values read land with their owners: the intervals in sound/intervals.h, the board's in
// keyboard/range.h, the view offset in keyboard/tir.h, the handle distance in widgets/viewport.h.
#pragma once

// From "window".
extern int full_screen;              // 1 full screen, 0 windowed

void load_globals();
void load_window();
void save_window();
