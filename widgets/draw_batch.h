// A batch of the toolkit's drawing. Every control draws itself with a handful of small calls
// (a colour, a few lines, a text), and under a software OpenGL the fixed cost of each call, not
// its pixels, is what a panel of dozens of controls pays. Between begin_draw_batch and
// end_draw_batch the toolkit's primitives (draw_points, the font's strokes) are queued with the
// colour current at the call instead of being drawn, and end_draw_batch draws them all in three
// calls: the filled shapes first (blended, as they were), then the lines, then the points. Within
// each kind the order of the calls is kept, so a control's background still lies under its
// outline and text; the controls of a batch must not overlap one another. A stippled line (the
// separator's) is queued as its dots. The queues only ever grow, so a batch allocates nothing once
// it has been as large before.
#pragma once

// begin_draw_batch: the primitives drawn from now on are queued. Batches do not nest.
void begin_draw_batch();
// end_draw_batch: draws what was queued and stops queueing.
void end_draw_batch();
// draw_batch_open: 1 between the two.
int draw_batch_open();

// batch_points, batch_strips: what draw_points and the font hand to an open batch: n points (x, y
// pairs) in the GL primitive mode; strips of glyph lines (x, y, z triples, z ignored), each given
// by its first vertex and its count.
void batch_points(unsigned int mode, const int* xy, int n);
void batch_points(unsigned int mode, const float* xy, int n);
void batch_strips(const int* xyz, const int* first, const int* count, int strips);
