// The delay line. A block is processed in runs that end where the line wraps, so the inner loop
// is straight arithmetic over three arrays; four lanes at a time, with a lane sum of d x 0 that
// stays 0 unless some value written was not finite.
#include "sound/delay.h"
#include <algorithm>
#include <cmath>
#include "base/world_lock.h"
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

/*
 * curve_edited: the edited curve's solver reads it again and its values are sampled into the
 * spare array with the world lock let go (a line of a minute holds millions), which then takes
 * the place of the old values under the lock; the old ones are the next spare.
 */
void delay::curve_edited(int which) {
  solver& s = which ? volume_solver : feedback_solver;
  std::vector<float>& values = which ? volume : feedback;
  outside_world_lock([&] {
    s.update();
    spare.resize(values.size());
    sample(s, spare, length);
  });
  values.swap(spare);
}

/*
 * set_delay: the new arrays are made and the curves sampled over them with the world lock let
 * go; under it they take the place of the old ones, which are freed with the lock let go again.
 * The line keeps its samples while it is long enough, and grows cleared.
 */
bool delay::set_delay(float m) {
  if (!std::isfinite(m)) return false;
  const float kept = std::min(std::max(m, 0.0f), max_ms);
  int n = static_cast<int>(SAMPLE_RATE * static_cast<double>(kept) * 0.001 + 0.5);
  if (n <= 0) n = 1;
  std::vector<float> grown, fb, vol;
  outside_world_lock([&] {
    if (static_cast<int>(line.size()) < n) grown.assign(n, 0.0f);
    fb.resize(n);
    vol.resize(n);
    sample(feedback_solver, fb, n);
    sample(volume_solver, vol, n);
  });
  ms = kept;
  if (!grown.empty()) line.swap(grown);
  feedback.swap(fb);
  volume.swap(vol);
  length = n;
  if (position <= 0 || position >= n) position = 0;
  std::vector<float> old_spare;  // sized for the old length
  old_spare.swap(spare);
  outside_world_lock([&] {
    std::vector<float>().swap(old_spare);
    std::vector<float>().swap(grown);
    std::vector<float>().swap(fb);
    std::vector<float>().swap(vol);
  });
  return true;
}

/*
 * delay::sample: value k of the first n is the curve's y at x = k / (n - 1), read from x = -step
 * with atmin below and tomin past the curve; one sample takes y at 0.
 */
void delay::sample(solver& s, std::vector<float>& values, int n) {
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
