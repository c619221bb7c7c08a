// The FFT display's analysis. "All equal" allows for rounding: a curve that is flat but for the
// last digit of a few samples leaves residues in the harmonics, which an exact test would blow up
// to full bars of noise.
#include "sound/fft_analysis.h"
#include <algorithm>
#include <cmath>
#include "sound/solver.h"

fft_analysis::fft_analysis()
    : cfg(kiss_fft_alloc(points, 0, nullptr, nullptr)), magnitudes(bins, 0.0f), bars(bins, 0.0f) {}

fft_analysis::~fft_analysis() { kiss_fft_free(cfg); }

int fft_analysis::go(multi_curve& curve) {
  solver s(curve);
  x = 0;
  float step = dx;
  s.generate(x, step, points, samples, xh_atmin, xh_tomin);
  double scale = 0;
  for (int k = 0; k < points; ++k) {
    in[k].r = samples[k];
    in[k].i = 0;
    scale += std::fabs(samples[k]);
  }
  if (!cfg) return 0;
  kiss_fft(cfg, in, out);
  for (int k = 1; k < points; ++k) magnitudes[k - 1] = std::hypot(out[k].r, out[k].i);
  auto [lo, hi] = std::minmax_element(magnitudes.begin(), magnitudes.end());
  float smallest = *lo, largest = *hi;
  // every bin is bounded by the sum of the samples' sizes: rounding is small beside it
  if (!(largest - smallest > 1e-5 * (scale + 1))) return 0;
  float r = 1 / (largest - smallest);
  for (int k = 0; k < bins; ++k) bars[k] = (magnitudes[k] - smallest) * r;
  return 1;
}
