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
//
// A batch drawn again and again unchanged (a panel over a screen that moves beneath it) can keep
// its picture: end_draw_batch with a draw_cache draws the queue into an image of its own when it
// differs from the one the image holds, and then only the image; where the driver offers no
// offscreen images it draws the queue as above.
#pragma once
#include <vector>

// The queued drawing: coloured vertices of the fills (quads), the lines (by index pairs) and the
// points, in window units.
struct batch_vertex {
  float x, y;
  float r, g, b, a;
};
struct batch_queue {
  std::vector<batch_vertex> fills, line_vertices, dots;
  std::vector<unsigned> line_ends;
  bool operator==(const batch_queue& o) const;
  void clear();
};

// An image of a batch: what it shows and where, and the offscreen image itself.
class draw_cache {
 public:
  batch_queue shown;              // the queue the image shows
  int left = 0, bottom = 0;       // its lower left corner in window pixels
  int width = 0, height = 0;      // its size; 0 before the first
  unsigned framebuffer = 0, texture = 0;  // 0 until made
  int image_width = 0, image_height = 0;  // the texture's size, at least the image's
  int valid = 0;                  // the image shows `shown`
  int unusable = 0;               // no offscreen images here: the queue is drawn directly

  draw_cache() = default;
  draw_cache(const draw_cache&) = delete;
  draw_cache& operator=(const draw_cache&) = delete;
  // ~draw_cache: the offscreen image is left to the GL context's end: the cache may outlive the
  // window (it goes with the program's globals).
  // redraws: images drawn afresh so far (for the benchmarks and tests).
  long redraws = 0;
};

// begin_draw_batch: the primitives drawn from now on are queued. Batches do not nest.
void begin_draw_batch();
// end_draw_batch: draws what was queued and stops queueing. With a cache, the queue's picture of
// the window pixels left, bottom, width by height (all the queue draws lies inside them) is kept
// and drawn from the cache while the queue stays the same.
void end_draw_batch();
void end_draw_batch(draw_cache& cache, int left, int bottom, int width, int height);
// draw_batch_open: 1 between the two.
int draw_batch_open();

// batch_points, batch_strips: what draw_points and the font hand to an open batch: n points (x, y
// pairs) in the GL primitive mode; strips of glyph lines (x, y, z triples, z ignored), each given
// by its first vertex and its count.
void batch_points(unsigned int mode, const int* xy, int n);
void batch_points(unsigned int mode, const float* xy, int n);
void batch_strips(const int* xyz, const int* first, const int* count, int strips);
