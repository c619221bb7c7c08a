// Recording and replaying mouse captures.
#include "editors/mocap.h"
#include "editors/basic_editor.h"

// Gathers mouse samples through add, lets finish convert them in place to object units, and then
// hands them out in a cycle through next.
mocap::mocap() {
  x.reserve(1);
  y.reserve(1);
}

void mocap::clear() {
  x.clear();
  y.clear();
  cur = 0;
  state = empty;
}

void mocap::add(float wx, float wy) {
  x.push_back(wx);
  y.push_back(wy);
  state = recording;
}

void mocap::finish(const basic_editor& ed) {
  for (size_t i = 0; i < x.size(); ++i) ed.win2obj(x[i], y[i], x[i], y[i]);
  cur = 0;
  state = finished;
}

int mocap::next(float& ox, float& oy) {
  int n = size();
  if (n == 0) return 0;
  // Wrapping waits until the following call, so cur may equal n between calls.
  if (cur >= n || cur < 0) cur = 0;
  ox = x[cur];
  oy = y[cur];
  ++cur;
  return 1;
}
