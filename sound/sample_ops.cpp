// Block arithmetic on sample arrays.
#include "sound/sample_ops.h"
#include <cfloat>
#include <cmath>
#include "sound/sample_rate.h"

void hz2step(float hz, float& step) { step = hz / SAMPLE_RATE; }

void tween(float* a, const float* b, int n, const float* t) {
  for (int i = 0; i < n; ++i) a[i] = b[i] + (a[i] - b[i]) * t[i];
}

void fill_ramp(float* out, float from, float to, int n) {
  if (n <= 0) return;
  if (n == 1) {  // 1 / (n - 1) would be a division by zero
    out[0] = from;
    return;
  }
  const float delta = to - from;
  const float ds = 1.0f / (n - 1);
  float s = 0;
  for (int i = 0; i < n; ++i) {
    out[i] = from + delta * s;
    s += ds;
  }
}

void multiply(float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i) a[i] *= b[i];
}

void multiply(float* a, int n, float x) {
  for (int i = 0; i < n; ++i) a[i] *= x;
}

int guard_output(float* samples, int n) {
  int bad = 0;
  for (int i = 0; i < n; ++i) {
    float x = samples[i];
    // false for NaN and both infinities; a compare, not a branch, so the loop stays vector code
    bool finite = std::fabs(x) <= FLT_MAX;
    bad += !finite;
    x = finite ? x : 0.0f;
    samples[i] = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
  }
  return bad;
}
