// What the oscilloscope shows of the output: a ring of the newest left and right sample pairs,
// the running extremes of each channel and whether the output went beyond full scale. The render
// pushes every buffer while the scope is shown; the screen side draws from the ring and resets
// the extremes about once a second, so the figures it writes always include 0.
#pragma once

class scope_samples {
 public:
  static constexpr int max_samples = 1024;

  float pairs[2 * max_samples] = {};  // (left, right) per ring slot
  int num_samples = max_samples;      // slots in use, 1 .. max_samples
  int start = 0;                      // the oldest pair shown
  int write_position = 1;             // where the next pair goes
  int filled = 1;                     // slots written since the restart (the first holds 0, 0)
  int clip = 0;                       // the extremes went below -1 or above 1
  float left_min = 0, left_max = 0, right_min = 0, right_max = 0;  // since the last reset

  // add_samples: n pairs from the two halves of a buffer; the ring keeps the newest
  // num_samples, start at the oldest. No allocation, no branch per sample.
  void add_samples(const float* left, const float* right, int n);
  // set_num_samples: held to 1 .. max_samples; the ring starts over.
  void set_num_samples(int n);
  void restart();
  // reset_extremes: the four running values back to 0.
  void reset_extremes() { left_min = left_max = right_min = right_max = 0; }
  // at: the i-th pair from start, i below num_samples.
  const float* at(int i) const {
    int k = start + i;
    if (k >= num_samples) k -= num_samples;
    return pairs + 2 * k;
  }
};
