// The phrasor: a phrase of the microtonal keyboard's cursor, one board point per input tick,
// recorded and then played back in a loop as the voice's cursor, so a gesture repeats while the
// user does something else. Recording and playback both run on the input tick (the keyboard's
// input and background steps), never in the render: the render only reads the voice cursor the
// playback left. The keyboard owns one; its keys f, v and g and the menu drive it.
#pragma once
#include <vector>
#include "widgets/point.h"

class phrasor {
 public:
  enum { idle, recording, playing, paused };

  std::vector<point<int>> points;  // board positions in recording order
  int count = 0;       // points; counted up while recording, recounted by close
  int last = -1;       // count - 1 once closed; -1 while empty
  float step = 0;      // 1 / (count - 1): the position's increment per point; 0 for one point
  float position = 0;  // play position as a fraction 0..1 of the phrase
  int state = idle;
  int index = 0;       // the point played next

  // clear: empty and idle, position 0.
  void clear();
  // start_recording: empty, then recording.
  void start_recording();
  // add: one recorded point.
  void add(int x, int y);
  // close: count from the points; with none 0, else last and step follow and 1.
  int close();
  // play: playing, when a point is left to play at index.
  void play();
  // advance: the next point, back to the first after the last; position = step * index.
  int advance();
  // set_position: a fraction of the phrase (clamped to 0..1) sets position and index.
  // Result -1 and nothing changes while the phrase is not closed or the fraction is not a
  // number; else 0.
  int set_position(float fraction);
  // now: the point at index (the caller checks that there is one).
  const point<int>& now() const { return points[index]; }
  // draw: while recording a red cross at the first point, else a green one at index; nothing
  // without points.
  void draw() const;
};
