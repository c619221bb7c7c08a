// Block arithmetic on sample arrays.
#include "sound/sample_ops.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include "sound/sample_rate.h"
#include "sound/simd.h"

void hz2step(float hz, float& step) { step = hz / SAMPLE_RATE; }

void tween(float* a, const float* b, int n, const float* t) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    v4f o = load4(b + i);
    store4(a + i, o + (load4(a + i) - o) * load4(t + i));
  }
  for (; i < n; ++i) a[i] = b[i] + (a[i] - b[i]) * t[i];
}

void fill_linear(float* out, int n, float a, float d, float st) {
  int i = 0;
  v4f idx = {0, 1, 2, 3};
  for (; i + 4 <= n; i += 4) {
    store4(out + i, a + d * (st * idx));
    idx += 4;
  }
  for (; i < n; ++i) out[i] = a + d * (st * static_cast<float>(i));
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
  // four at a time: the compiler's default optimisation leaves this loop scalar otherwise
  const v4f hi = {1, 1, 1, 1}, lo = {-1, -1, -1, -1};
  v4i bad4 = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    v4i bits;
    std::memcpy(&bits, samples + i, sizeof bits);
    // below the exponent of all ones once the sign is gone: finite; the mask is -1 there
    v4i finite = (bits & 0x7fffffff) < 0x7f800000;
    bad4 += finite + 1;  // 1 for each sample that was not finite
    v4f x = (v4f)(bits & finite);
    x = x > hi ? hi : x;
    x = x < lo ? lo : x;
    std::memcpy(samples + i, &x, sizeof x);
  }
  int bad = bad4[0] + bad4[1] + bad4[2] + bad4[3];
  for (; i < n; ++i) {
    float x = samples[i];
    bool finite = std::fabs(x) <= FLT_MAX;  // false for NaN and both infinities
    bad += !finite;
    x = finite ? x : 0.0f;
    samples[i] = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
  }
  return bad;
}
