// The toolkit's drawing batch: the queues of coloured vertices and their drawing.
#include "widgets/draw_batch.h"
#include <GL/gl.h>
#include <cmath>
#include <vector>

namespace {

struct batch_vertex {
  float x, y;
  float r, g, b, a;
};

// The queued drawing, in window units: the fills (quads; a triangle is a quad with its last
// corner twice), the lines (index pairs into their corners) and the points.
struct batch_queue {
  std::vector<batch_vertex> fills, line_vertices, dots;
  std::vector<GLuint> line_ends;
  void clear() {
    fills.clear();
    line_vertices.clear();
    dots.clear();
    line_ends.clear();
  }
} queued;
int batching = 0;

// The stipple the toolkit uses (its separator's, pattern 0x1111): one pixel in every four.
const int stipple_step = 4;

struct colour_now {
  float c[4];
  colour_now() {
    glGetFloatv(GL_CURRENT_COLOR, c);
    if (!glIsEnabled(GL_BLEND)) c[3] = 1;
  }
  batch_vertex at(float x, float y) const { return {x, y, c[0], c[1], c[2], c[3]}; }
};

// add_vertex: a corner of the lines; its index.
GLuint add_vertex(const batch_vertex& v) {
  queued.line_vertices.push_back(v);
  return (GLuint)(queued.line_vertices.size() - 1);
}

void segment(const batch_vertex& a, const batch_vertex& b, bool stippled) {
  if (!stippled) {
    GLuint i = add_vertex(a);
    queued.line_ends.push_back(i);
    queued.line_ends.push_back(add_vertex(b));
    return;
  }
  float dx = b.x - a.x, dy = b.y - a.y;
  float length = std::fabs(dx) > std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
  for (float t = 0; t <= length; t += stipple_step) {
    float f = length > 0 ? t / length : 0;
    batch_vertex d = a;
    d.x = a.x + f * dx;
    d.y = a.y + f * dy;
    queued.dots.push_back(d);
  }
}

template <class T>
void queue(unsigned int mode, const T* xy, int n, GLenum type) {
  colour_now c;
  bool stippled = glIsEnabled(GL_LINE_STIPPLE);
  auto v = [&](int i) { return c.at((float)xy[2 * i], (float)xy[2 * i + 1]); };
  std::vector<batch_vertex>& fills = queued.fills;
  switch (mode) {
    case GL_POINTS:
      for (int i = 0; i < n; ++i) queued.dots.push_back(v(i));
      break;
    case GL_LINES:
      for (int i = 0; i + 1 < n; i += 2) segment(v(i), v(i + 1), stippled);
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      if (stippled || n < 2) {
        for (int i = 0; i + 1 < n; ++i) segment(v(i), v(i + 1), stippled);
        if (mode == GL_LINE_LOOP && n > 2) segment(v(n - 1), v(0), stippled);
        break;
      }
      {
        GLuint first = add_vertex(v(0));
        for (int i = 1; i < n; ++i) {
          queued.line_ends.push_back(first + i - 1);
          queued.line_ends.push_back(add_vertex(v(i)));
        }
        if (mode == GL_LINE_LOOP && n > 2) queued.line_ends.insert(queued.line_ends.end(), {first + n - 1, first});
      }
      break;
    case GL_TRIANGLES:
      for (int i = 0; i + 2 < n; i += 3) fills.insert(fills.end(), {v(i), v(i + 1), v(i + 2), v(i + 2)});
      break;
    case GL_QUADS:
      for (int i = 0; i + 3 < n; i += 4) fills.insert(fills.end(), {v(i), v(i + 1), v(i + 2), v(i + 3)});
      break;
    default:  // no control draws otherwise; drawn as it comes
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(2, type, 0, xy);
      glDrawArrays(mode, 0, n);
      break;
  }
}

void arrays(const std::vector<batch_vertex>& v) {
  glVertexPointer(2, GL_FLOAT, sizeof(batch_vertex), &v[0].x);
  glColorPointer(4, GL_FLOAT, sizeof(batch_vertex), &v[0].r);
}

/*
 * draw_queue: the fills blended, then the lines, then the points, each in one call with a colour
 * per vertex. Side effects: the current colour, the client arrays and blending are as they were.
 */
void draw_queue(const batch_queue& q) {
  float saved[4];
  glGetFloatv(GL_CURRENT_COLOR, saved);
  GLboolean blending = glIsEnabled(GL_BLEND);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (!q.fills.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    arrays(q.fills);
    glDrawArrays(GL_QUADS, 0, (GLsizei)q.fills.size());
  }
  if (!blending) glDisable(GL_BLEND);
  if (!q.line_ends.empty()) {
    arrays(q.line_vertices);
    glDrawElements(GL_LINES, (GLsizei)q.line_ends.size(), GL_UNSIGNED_INT, q.line_ends.data());
  }
  if (!q.dots.empty()) {
    arrays(q.dots);
    glDrawArrays(GL_POINTS, 0, (GLsizei)q.dots.size());
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glColor4fv(saved);
}

}  // namespace

void begin_draw_batch() { batching = 1; }

int draw_batch_open() { return batching; }

void end_draw_batch() {
  batching = 0;
  draw_queue(queued);
  queued.clear();
}

void batch_points(unsigned int mode, const int* xy, int n) { queue(mode, xy, n, GL_INT); }
void batch_points(unsigned int mode, const float* xy, int n) { queue(mode, xy, n, GL_FLOAT); }

void batch_strips(const int* xyz, const int* first, const int* count, int strips) {
  colour_now c;
  for (int s = 0; s < strips; ++s) {
    const int* p = xyz + 3 * first[s];
    if (count[s] < 2) continue;
    GLuint start = add_vertex(c.at((float)p[0], (float)p[1]));
    for (int i = 1; i < count[s]; ++i) {
      p += 3;
      queued.line_ends.push_back(start + i - 1);
      queued.line_ends.push_back(add_vertex(c.at((float)p[0], (float)p[1])));
    }
  }
}
