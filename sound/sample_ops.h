// Block arithmetic on sample arrays that the renders share: ramps, crossfades between two
// buffers, products, and the Hz-to-step conversion of the oscillators. Each works on a whole
// buffer in one call, so the per-sample loops stay in one place, free of allocation and branches.
#pragma once

// hz2step: step = hz / SAMPLE_RATE, the fraction of a cycle per sample.
void hz2step(float hz, float& step);

// tween: a[i] = b[i] + (a[i] - b[i]) * t[i] for i below n; t 1 keeps a, t 0 gives b.
void tween(float* a, const float* b, int n, const float* t);

// fill_linear: out[i] = a + d * (st * i) for i below n, each element from its own index (no
// running sum: no drift, and four at a time).
void fill_linear(float* out, int n, float a, float d, float st);

// fill_ramp: out[i] = from + (to - from) * s, s starting at 0 and growing after each element by
// the float 1 / (n - 1), summed in float. n 1 writes from; n <= 0 writes nothing.
void fill_ramp(float* out, float from, float to, int n);

// multiply: a[i] *= b[i], or a[i] *= x, for i below n.
void multiply(float* a, const float* b, int n);
void multiply(float* a, int n, float x);

// guard_output: the last word before the device: a sample that is not finite becomes 0 and every
// sample is clamped to [-1, 1], so nothing upstream can blast the listener. Result: the samples
// that were not finite.
int guard_output(float* samples, int n);
