// The delay line. A block is processed in runs that end where the line wraps, so the inner loop
// is straight arithmetic over three arrays; four lanes at a time, with a lane sum of d x 0 that
// stays 0 unless some value written was not finite.
#include "sound/delay.h"
#include <algorithm>
#include <cmath>
#include "sound/sample_rate.h"
#include "sound/simd.h"

delay* left_delay = nullptr;
delay* right_delay = nullptr;

delay::delay(float m, const std::string& ffile, const std::string& vfile)
    : ms(m), feedback_file(ffile), volume_file(vfile) {
  feedback_loaded = feedback_curve.load(feedback_file);
  volume_loaded = volume_curve.load(volume_file);
}

delay::~delay() {
  if (feedback_loaded) feedback_curve.save(feedback_file);
  if (volume_loaded) volume_curve.save(volume_file);
}

void delay::setup() {
  feedback_solver.attach(feedback_curve);
  volume_solver.attach(volume_curve);
  set_delay(ms);
}

void delay::curve_edited(int which) {
  solver& s = which ? volume_solver : feedback_solver;
  s.update();
  sample(s, which ? volume : feedback);
}

bool delay::set_delay(float m) {
  if (!std::isfinite(m)) return false;
  ms = std::min(std::max(m, 0.0f), max_ms);
  size_line();
  sample(feedback_solver, feedback);
  sample(volume_solver, volume);
  return true;
}

// size_line: the length for ms at the sample rate; the arrays grow (cleared) only when too short.
void delay::size_line() {
  int n = static_cast<int>(SAMPLE_RATE * static_cast<double>(ms) * 0.001 + 0.5);
  if (n <= 0) n = 1;
  if (static_cast<int>(line.size()) < n) {
    line.assign(n, 0.0f);
    feedback.assign(n, 0.0f);
    volume.assign(n, 0.0f);
  }
  length = n;
  if (position <= 0 || position >= n) position = 0;
}

/*
 * delay::sample: value k is the curve's y at x = k / (length - 1), read from x = -step with
 * atmin below and tomin past the curve; one sample takes y at 0.
 */
void delay::sample(solver& s, std::vector<float>& values) {
  int n = length;
  if (n <= 0 || static_cast<int>(values.size()) < n) return;
  if (n == 1) {
    values[0] = s.value(0);
    return;
  }
  float dx = 1.0f / (n - 1);
  float x = -dx;
  s.generate(x, dx, n, values.data(), xh_atmin, xh_tomin);
}

void delay::process(float* buffer, int n, float mix) {
  int len = length;
  if (len <= 0 || n <= 0) return;
  float* __restrict ln = line.data();
  const float* __restrict fb = feedback.data();
  const float* __restrict vol = volume.data();
  int i = position;
  v4f probe = {0, 0, 0, 0};
  float tail_probe = 0;
  for (int done = 0; done < n;) {
    int run = std::min(n - done, len - i);
    float* __restrict s = buffer + done;
    float* l = ln + i;
    const float* f = fb + i;
    const float* v = vol + i;
    int k = 0;
    for (; k + 4 <= run; k += 4) {
      v4f in = load4(s + k);
      v4f d = in + load4(f + k) * load4(l + k);
      store4(s + k, in + d * load4(v + k) * mix);
      store4(l + k, d);
      probe += d * 0.0f;
    }
    for (; k < run; ++k) {
      float d = s[k] + f[k] * l[k];
      s[k] += d * v[k] * mix;
      l[k] = d;
      tail_probe += d * 0.0f;
    }
    done += run;
    i += run;
    if (i >= len) i = 0;
  }
  position = i;
  // inf x 0 and NaN x 0 are NaN: the probe is 0 exactly when every value written was finite
  if (probe[0] + probe[1] + probe[2] + probe[3] + tail_probe != 0)
    std::fill(line.begin(), line.begin() + len, 0.0f);
}
