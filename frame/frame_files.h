// The frame's own files in user/: "globals" (starting values and the name of the intervals file),
// the intervals file (interval names and ratios every scale is made of) and "window" (size,
// full-screen flag, display mode and the microtonal keyboard's view offset between runs).
// The values read land with their owners: the intervals in sound/intervals.h, the board's in
// keyboard/range.h with the view offset, the handle distance and the full-screen flag in
// widgets/viewport.h.
#pragma once

void load_globals();
void load_window();
void save_window();
