// Mouse capture: a recording of the mouse's path in an editor, kept in the editor's window units
// while it grows and turned into object units when it ends, then read back sample after sample,
// over and over, to drive a vertex or tangent along the recorded path. The record is a plain
// value: a curve item that is given a capture gets its own copy with its own replay position.
#pragma once
#include <vector>

class basic_editor;

class mocap {
 public:
  enum { empty = 0, recording = 1, finished = 2 };
  std::vector<float> x;  // samples: window units while recording, object units once finished
  std::vector<float> y;  // always as long as x
  int cur = 0;           // the next sample next() gives out
  int state = empty;

  mocap();
  // clear: no samples, replay from the start, state empty.
  void clear();
  // add: appends one sample in window units; the state becomes recording.
  void add(float wx, float wy);
  // finish: every sample converted to object units through the editor; replay from the start.
  void finish(const basic_editor& ed);
  int is_finished() const { return state == finished; }
  int size() const { return static_cast<int>(x.size()); }
  // next: the sample at the replay position, which then advances, wrapping to the first sample
  // after the last. Returns 0 and leaves the outputs alone when there is no sample.
  int next(float& ox, float& oy);
};
