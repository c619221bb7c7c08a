// The sampled-waveform display's set-up, samples and frame step.
#include "editors/sampled_waveform.h"
#include <algorithm>
#include <cmath>
#include "sound/sample_rate.h"
#include "sound/solver.h"
#include "widgets/widget.h"

// Sizes a trace for a frequency and a number of periods, fills it from a curve through a solver,
// and reveals it frame by frame. setup has to come first: it sets dx, n and the array lengths, and
// compute returns at once while n is 0.
void sampled_waveform::setup(float h, int p) {
  periods = p < 1 ? 1 : p;
  hz = (h > 0 && std::isfinite(h)) ? h : 440;
  int rate = SAMPLE_RATE > 0 ? SAMPLE_RATE : 44100;
  dx = hz / rate;
  // For 440 Hz, a rate of 44100 and 3 periods this is 3 * (100.23 + 1) + 0.5, about 304.2, so n
  // becomes 304.
  double want = periods * (1.0 / dx + 1) + 0.5;
  // a tiny frequency or a huge count of periods would ask for more samples than any screen shows
  n = want < max_sampled_points ? static_cast<int>(want) : max_sampled_points;
  if (n < 1) n = 1;
  trace_x.assign(n, 0);
  sample_y.assign(n, 0);
  shape_x.assign(n, 0);
  count = 0;
  hold = 0;
}

void sampled_waveform::compute(multi_curve& c) {
  if (n < 1 || !c.num_vertices()) return;
  static atmin below;
  static tomin beyond;
  solver s(c);
  float x = -dx, step_x = dx;
  s.generate(x, step_x, n, sample_y.data(), &below, &beyond);
  box<float> b;
  c.calc_bbox(b);
  for (int k = 0; k < n; ++k) trace_x[k] = b.right + (k + 1) * dx;
  if (c.shapeform) {
    for (int k = 0; k < n; ++k) {
      double a = static_cast<double>(k) * dx;
      float px = 0, py = 0;
      c.point_at(a - std::floor(a), px, py);
      shape_x[k] = px;
    }
  }
}

void sampled_waveform::advance() {
  count += step;
  // The first overrun parks count on n - 1 and sets hold; the next step overruns again and
  // restarts at 0.
  if (count >= n) {
    if (hold) {
      count = 0;
      hold = 0;
    } else {
      count = n - 1;
      hold = 1;
    }
  }
}
