// The microtonal keyboard's board settings that the frame's files keep and the scripts set: the
// "globals" file's board spare, height share, default range width and octaves, and the "window"
// file's view offset. The keyboard (keyboard/range.h) builds its board from them; they live here
// so the files' readers need nothing of the keyboard.
#pragma once

extern float board_spare;            // kept for the microtonal keyboard's state file
extern float board_height_fraction;  // the board's height / the window's height
// usable_board_fraction: a board height fraction as read from a file: a board dragged taller
// than the window comes back as tall as the window (1); one that is not a positive number gives
// the fallback.
float usable_board_fraction(float fraction, float fallback);
extern int default_range_width;      // pixels of a new range; at least 1
// Bounds of what a file may set: a range of 65536 pixels is already many screens wide, and a
// board ending within 2^30 leaves room to scroll and add without overflowing an int.
constexpr int max_range_width = 1 << 16;
constexpr long long max_board_right = 1 << 30;
extern int NUM_OCTAVES;              // octaves of the board; at least 1
// The most octaves the board lays out: each octave is a row of ranges in memory, the count comes
// from scripts and files, and the top octave of a 20 kHz key must stay a finite float.
constexpr int max_octaves = 16;
extern int win_left, win_bottom;     // the board view's offset in the window; the "window" file keeps it

// set_num_octaves: NUM_OCTAVES = n, or 1 when n <= 0, at most max_octaves; every instrument is
// told (the microtonal keyboard rebuilds its ranges for it).
void set_num_octaves(int n);
