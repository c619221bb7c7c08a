// The scope's ring. Only the newest num_samples pairs of a block can stay in the ring, so only
// those are copied, in at most two runs around its end; the extremes take the whole block.
#include "sound/scope_samples.h"
#include <algorithm>

void scope_samples::add_samples(const float* left, const float* right, int n) {
  if (n <= 0) return;
  float lmin = left_min, lmax = left_max, rmin = right_min, rmax = right_max;
  for (int i = 0; i < n; ++i) {
    lmin = std::min(lmin, left[i]);
    lmax = std::max(lmax, left[i]);
    rmin = std::min(rmin, right[i]);
    rmax = std::max(rmax, right[i]);
  }
  left_min = lmin, left_max = lmax, right_min = rmin, right_max = rmax;
  clip = lmin < -1 || rmin < -1 || lmax > 1 || rmax > 1;

  int ns = num_samples, m = std::min(n, ns), from = n - m, w = write_position;
  while (m > 0) {
    int run = std::min(m, ns - w);
    float* p = pairs + 2 * w;
    for (int k = 0; k < run; ++k) {
      p[2 * k] = left[from + k];
      p[2 * k + 1] = right[from + k];
    }
    from += run;
    m -= run;
    w += run;
    if (w >= ns) w = 0;
    filled = std::min(ns, filled + run);
  }
  write_position = w;
  if (filled == ns) start = w;  // full: the next pair to be overwritten is the oldest
}

void scope_samples::set_num_samples(int n) {
  num_samples = std::clamp(n, 1, max_samples);
  restart();
}

void scope_samples::restart() {
  start = 0;
  write_position = num_samples > 1 ? 1 : 0;
  filled = 1;
  std::fill(pairs, pairs + 2 * max_samples, 0.0f);
}
