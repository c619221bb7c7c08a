// The sampled-waveform display of a curve editor: the samples an oscillator at some frequency
// reads from the curve, laid out as a trace to the right of the curve, one x unit per period, and
// drawn a little further each frame so the eye follows the oscillator along. For a curve in
// shapeform the point the oscillator stands on is marked on the shape itself.
#pragma once
#include <vector>
#include "sound/multi_curve.h"

// The most samples the display holds: enough for a few periods of any audible frequency.
constexpr int max_sampled_points = 1 << 16;

class sampled_waveform {
 public:
  int count = 0;          // samples drawn so far
  int step = 2;           // samples added per frame
  int n = 0;              // samples of the trace
  int hold = 0;           // the whole trace stands still for one frame
  std::vector<float> trace_x, sample_y, shape_x;  // object units
  float hz = 440;         // of the oscillator read
  float dx = 0;           // x step per sample
  int periods = 3;

  /*
   * setup: periods below 1 are 1, a frequency not above 0 (or not a number) is 440; dx = hz /
   * the sample rate; n covers the periods, bounded by max_sampled_points. Zeroes the arrays and
   * starts the trace again.
   */
  void setup(float hz, int periods);
  /*
   * compute: the samples of the curve as an oscillator at hz reads them from x 0 (wrapping at the
   * curve's last x), the trace beginning right of the curve; for a shape also the x of the point
   * reached after each step of arc length.
   */
  void compute(multi_curve& c);
  // advance: the frame's growth of the trace: at the end it holds one frame, then starts over.
  void advance();
};
