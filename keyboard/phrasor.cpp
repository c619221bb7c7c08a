// The phrasor's record and playback.
#include "keyboard/phrasor.h"
#include <GL/gl.h>
#include <cmath>

void phrasor::clear() {
  points.clear();
  count = 0;
  last = -1;
  step = 0;
  position = 0;
  state = idle;
  index = 0;
}

void phrasor::start_recording() {
  clear();
  state = recording;
}

void phrasor::add(int x, int y) {
  points.emplace_back(x, y);
  ++count;
}

int phrasor::close() {
  count = (int)points.size();
  if (count == 0) return 0;
  last = count - 1;
  // one point has no span: step 0 keeps the position a number (0) instead of 0 times infinity
  step = last > 0 ? 1.0f / last : 0.0f;
  return 1;
}

void phrasor::play() {
  if (index < count) state = playing;
}

int phrasor::advance() {
  if (++index >= count) index = 0;
  position = step * index;
  return 1;
}

int phrasor::set_position(float fraction) {
  if (last < 0 || !std::isfinite(fraction)) return -1;
  // past the ends the index would leave the points
  if (fraction < 0) fraction = 0;
  else if (fraction > 1) fraction = 1;
  position = fraction;
  index = (int)(fraction * last);
  return 0;
}

void phrasor::draw() const {
  if (count == 0 || points.empty()) return;
  const point<int>* p;
  if (state == recording) {
    glColor3f(1, 0, 0);
    p = &points[0];
  } else {
    glColor3f(0, 1, 0);
    p = &points[index < (int)points.size() ? index : 0];
  }
  int v[8] = {p->x - 20, p->y, p->x + 20, p->y, p->x, p->y - 20, p->x, p->y + 20};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(GL_LINES, 0, 4);
}
