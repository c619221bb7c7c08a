// A trail: the last positions of a moving thing (a drone, a ball), oldest first, drawn as one
// line strip. Points live in a ring allocated when the maximum length is set, so growing a
// trail once per audio buffer allocates nothing; all trails draw through one shared vertex
// buffer that only ever grows.
#pragma once
#include <vector>
#include "widgets/point.h"

class trail {
 public:
  int active = 0;      // grows and draws only while set
  int num_points = 0;  // points held, at most max_len
  int max_len = 1;     // at least 1

  explicit trail(int length = 1) { set_max_len(length); }
  // set_max_len: at least 1; keeps the newest points that fit.
  void set_max_len(int length);
  // add: drops the oldest points until one less than max_len are held, then appends (x, y).
  // Every moving ball adds a point at every input tick: the ring's indices wrap by a compare,
  // not a division.
  void add(float x, float y) {
    if (num_points >= max_len) {
      int drop = num_points - (max_len - 1);  // at most num_points <= max_len: one wrap at most
      head += drop;
      if (head >= max_len) head -= max_len;
      num_points -= drop;
    }
    int slot = head + num_points;
    if (slot >= max_len) slot -= max_len;
    ring[slot] = point<float>(x, y);
    ++num_points;
  }
  void clear() { num_points = 0; }
  // at: the i-th point, 0 the oldest.
  const point<float>& at(int i) const { return ring[(head + i) % max_len]; }
  // draw: the points as one line strip of 2D float vertices in the current colour.
  void draw() const;

 private:
  std::vector<point<float>> ring;  // max_len slots
  int head = 0;                    // slot of the oldest point
};

// free_trail_buffer: frees the shared vertex buffer at the end of the run.
void free_trail_buffer();
