// The frame's own files in user/: "globals" (starting values and the name of the intervals file),
// the intervals file (interval names and ratios every scale is made of) and "window" (size,
// full-screen flag, display mode and the microtonal keyboard's view offset between runs).
// The values read land with their owners: the intervals in sound/intervals.h, the board's in
// keyboard/range.h with the view offset, the handle distance and the full-screen flag in
// widgets/viewport.h.
#pragma once

void load_globals();
// load_window: screen_width and screen_height are the screen's size, 0 when not known.
void load_window(int screen_width = 0, int screen_height = 0);
void save_window();
