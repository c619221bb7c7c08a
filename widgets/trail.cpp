// Trails and their shared vertex buffer.
#include "widgets/trail.h"
#include <GL/gl.h>
#include <algorithm>

namespace {
float* trail_vertices = nullptr;  // x, y per vertex; shared by every trail
int trail_capacity = 0;           // vertices it holds
}  // namespace

void trail::set_max_len(int length) {
  length = std::max(1, length);
  std::vector<point<float>> kept;
  int keep = std::min(num_points, length);
  // Copied out through at() before ring, max_len and head change, since at() depends on all three.
  // Cutting 5 points to 3 takes i from 2 to 4, the newest.
  for (int i = num_points - keep; i < num_points; ++i) kept.push_back(at(i));
  ring.assign(length, point<float>());
  std::copy(kept.begin(), kept.end(), ring.begin());
  max_len = length;
  head = 0;
  num_points = keep;
}

void trail::draw() const {
  if (num_points == 0) return;
  if (num_points > trail_capacity) {
    // The old vertices need no copying: the loop below refills the buffer from this trail on each
    // draw.
    delete[] trail_vertices;
    trail_capacity = num_points;
    trail_vertices = new float[2 * trail_capacity];
  }
  for (int i = 0; i < num_points; ++i) {
    const point<float>& p = at(i);
    trail_vertices[2 * i] = p.x;
    trail_vertices[2 * i + 1] = p.y;
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, trail_vertices);
  glDrawArrays(GL_LINE_STRIP, 0, num_points);
}

void free_trail_buffer() {
  delete[] trail_vertices;
  // Null and 0 together make a later draw allocate afresh instead of writing to freed memory.
  trail_vertices = nullptr;
  trail_capacity = 0;
}
