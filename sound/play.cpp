// The oscillator's ramps and generators, and the crossfade. Without a crossfade a generator
// reads, scales and adds in one solver pass; while one runs it reads the waveform into the
// caller's wave array, reads the old shape into mix_old, blends, then scales and adds. A block
// longer than the oscillator's arrays grows them first: that is a change of buffer size, the one
// time allocation is allowed.
#include "sound/play.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include "base/console_sink.h"
#include "sound/audio_output.h"
#include "sound/sample_rate.h"

float curve_mixing_time = 5;
curve_mixer* newest_mixer = nullptr;
int newest_mix_ended = 0;
int mixes_rendered = 0;
double mix_report_time = 0;

// Four floats at a time for the plain array loops (ramps, weights, blends): the compiler's
// default optimisation leaves such loops scalar when their length is not known.
typedef float v4f __attribute__((vector_size(16)));
static inline v4f load4(const float* p) {
  v4f v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
static inline void store4(float* p, v4f v) { std::memcpy(p, &v, sizeof v); }

// linear: out[i] = a + d * (st * i) for i < n, each from its own index.
static void linear(float* out, int n, float a, float d, float st) {
  int i = 0;
  v4f idx = {0, 1, 2, 3};
  for (; i + 4 <= n; i += 4) {
    store4(out + i, a + d * (st * idx));
    idx += 4;
  }
  for (; i < n; ++i) out[i] = a + d * (st * static_cast<float>(i));
}

void report_mixes_complete() {
  newest_mixer = nullptr;
  console_print("All curve mixes are complete.", console_sink::green);
}

void report_curve_mixing(double now) {
  if (newest_mix_ended) {
    newest_mix_ended = 0;
    report_mixes_complete();
  }
  if (!mixes_rendered || now < mix_report_time) return;
  mixes_rendered = 0;
  if (newest_mixer) {
    char line[64];
    std::snprintf(line, sizeof line, "Curve mixing is %d%% complete",
                  static_cast<int>(100 * newest_mixer->alpha));
    console_print(line, console_sink::yellow);
  }
  mix_report_time = now + std::min(0.1 * curve_mixing_time, 1.0);
}

curve_mixer::~curve_mixer() {
  if (newest_mixer == this) report_mixes_complete();
}

/*
 * curve_mixer::setup: starts a crossfade from a copy of the previous shape, read on from x by dx.
 * Side effects: this becomes newest_mixer; the next mix reports at once. A mixing time that is
 * not above 0 fades at once instead of never ending.
 */
void curve_mixer::setup(multi_curve& previous, float ax, float adx) {
  alpha = 0;
  float t = curve_mixing_time * static_cast<float>(SAMPLE_RATE);
  dalpha = t > 0 ? 1 / t : std::numeric_limits<float>::infinity();
  x = ax;
  dx = adx;
  old_curve = previous;
  old_solver.attach(old_curve);
  active = 1;
  newest_mixer = this;
  mix_report_time = 0;
}

void curve_mixer::gen_old(float* out, int n) {
  old_solver.generate(x, dx, n, out, xh_atmin, xh_tomin);
}

void curve_mixer::gen_old(float* out, int n, xhandler* xmin, xhandler* xmax) {
  old_solver.generate(x, dx, n, out, xmin, xmax);
}

void curve_mixer::gen_old(float* out, int n, const float* mod) {
  old_solver.gen_mod(x, dx, n, mod, out, xh_atmin, xh_tomin);
}

/*
 * curve_mixer::gen_alphas: n successive weights. When alpha reaches 1 inside the block the rest
 * are 1 and the crossfade ends; ending the newest one leaves its report to the UI side. Weights are
 * taken from the block's start value (not summed sample by sample), so a fade lasts its length
 * to the sample instead of drifting with float rounding.
 */
void curve_mixer::gen_alphas(float* alphas, int n) {
  float a = alpha, da = dalpha;
  if (a + da * n < 1) {
    linear(alphas, n, a, da, 1);
    alpha = a + da * n;
    return;
  }
  float kf = std::trunc((1 - a) / da);
  int k = kf > 0 ? (kf < n ? static_cast<int>(kf) : n) : 0;
  linear(alphas, k, a, da, 1);
  for (int i = k; i < n; ++i) alphas[i] = 1;
  alpha = 1;
  active = 0;
  if (newest_mixer == this) {
    newest_mixer = nullptr;
    newest_mix_ended = 1;
  }
}

void curve_mixer::gen_alphas_unclamped(float* alphas, int n) {
  linear(alphas, n, alpha, dalpha, 1);
  alpha += dalpha * n;
}

/*
 * curve_mixer::mix: out = old + (out - old) * alpha, alpha rising per sample. Side effect:
 * mixes_rendered, so the UI side reports the newest crossfade's progress.
 */
void curve_mixer::mix(float* out, const float* old, float* alphas, int n) {
  if (n <= 0) return;
  gen_alphas(alphas, n);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    v4f o = load4(old + i);
    store4(out + i, o + (load4(out + i) - o) * load4(alphas + i));
  }
  for (; i < n; ++i) out[i] = old[i] + (out[i] - old[i]) * alphas[i];
  mixes_rendered = 1;
}

play::play(solver* s, int n) : sol(s) {
  if (n <= 0) n = audio_out ? static_cast<int>(audio_out->samples_per_channel) : default_samples;
  realloc_arrays(n);
  pitch_ramp[0] = volume_ramp[0] = 0;
  // Unequal ends make the first set_pitch and set_volume always write their array.
  float mark = num_samples > 1 ? 1.0f : std::numeric_limits<float>::quiet_NaN();
  pitch_ramp[last_sample] = volume_ramp[last_sample] = mark;
}

void play::set_mix(multi_curve& previous) { mixer.setup(previous, x, pitch); }

// fill_ramp: element i = a + (b - a) i / (n - 1). Each element from its own index (no running
// sum): no drift, no chain of dependent adds, and the last element is b exactly, which is what
// set_pitch and set_volume compare with.
void play::fill_ramp(float* out, float a, float b) const {
  linear(out, num_samples, a, b - a, ramp_step);
  if (num_samples > 1) out[last_sample] = b;
}

void play::set_pitch(float p) {
  if (pitch_ramp[0] == p && pitch_ramp[last_sample] == p) return;
  if (p == pitch) {
    std::fill(pitch_ramp.begin(), pitch_ramp.end(), p);
  } else {
    fill_ramp(pitch_ramp.data(), pitch, p);
    pitch = p;
  }
}

void play::set_volume(float v) {
  if (volume_ramp[0] == v && volume_ramp[last_sample] == v) return;
  if (v == volume) {
    std::fill(volume_ramp.begin(), volume_ramp.end(), v);
  } else {
    fill_ramp(volume_ramp.data(), volume, v);
    volume = v;
  }
}

void play::ramp_pitch(float p) {
  fill_ramp(pitch_ramp.data(), pitch, p);
  pitch = p;
}

void play::ramp_volume(float v) {
  fill_ramp(volume_ramp.data(), volume, v);
  volume = v;
}

void play::fill_pitch(float p) {
  std::fill(pitch_ramp.begin(), pitch_ramp.end(), p);
  pitch = p;
}

void play::fill_volume(float v) {
  std::fill(volume_ramp.begin(), volume_ramp.end(), v);
  volume = v;
}

void play::realloc_arrays(int n) {
  if (n < 1) n = 1;
  pitch_ramp.assign(n, 0);
  volume_ramp.assign(n, 0);
  num_samples = n;
  last_sample = n - 1;
  ramp_step = n > 1 ? 1.0f / (n - 1) : 1.0f;
}

void play::realloc(int n) {
  realloc_arrays(n);
  fill_pitch(pitch);
  fill_volume(volume);
}

// fit: the block length to render, the arrays grown first when the block is longer than they are.
int play::fit(int n) {
  if (n <= 0) return 0;
  if (n > num_samples) realloc(n);
  return n;
}

void play::read_wave(float* wave, int n, float* mix_old, float* mix_alpha) {
  if (!sol) {
    std::fill(wave, wave + n, 0.0f);
    return;
  }
  sol->gen_dx(x, pitch_ramp.data(), n, wave, xh_atmin, xh_tomin);
  if (crossfading(mix_old, mix_alpha)) {
    mixer.gen_old(mix_old, n);
    mixer.mix(wave, mix_old, mix_alpha, n);
  }
}

void play::gen_wav(float* out, int n, float* mix_old, float* mix_alpha) {
  n = fit(n);
  read_wave(out, n, mix_old, mix_alpha);
}

// crossfading: whether this block reads the old shape too (else the fused single pass serves)
bool play::crossfading(float* mix_old, float* mix_alpha) const {
  return mixer.active && mix_old && mix_alpha;
}

void play::gen_wav_and_mix(float* left, float* right, float* wave, int n, const float* volumes,
                           float* mix_old, float* mix_alpha) {
  n = fit(n);
  if (sol && !crossfading(mix_old, mix_alpha)) {
    sol->gen_dx_with(x, pitch_ramp.data(), n, [=](int i, float y) { left[i] += volumes[i] * y; },
                     xh_atmin, xh_tomin);
  } else {
    read_wave(wave, n, mix_old, mix_alpha);
    for (int i = 0; i < n; ++i) left[i] += volumes[i] * wave[i];
  }
  std::memcpy(right, left, sizeof(float) * n);
}

void play::gen_wav_and_mix_const(float* left, float* right, float* wave, int n, float v,
                                 float* mix_old, float* mix_alpha) {
  n = fit(n);
  read_wave(wave, n, mix_old, mix_alpha);
  for (int i = 0; i < n; ++i) left[i] += v * wave[i];
  std::memcpy(right, left, sizeof(float) * n);
}

/*
 * play::gen_wav_fm_am: out = (volume + am) * waveform read at pitch + fm, overwriting out. While
 * a crossfade runs the old shape is read with the same fm and enveloped the same way first.
 */
void play::gen_wav_fm_am(float* out, int n, float* wave, const float* am, const float* fm,
                         float* mix_old, float* mix_alpha) {
  n = fit(n);
  if (!sol) {
    std::fill(out, out + n, 0.0f);
    return;
  }
  sol->gen_dx_mod(x, pitch_ramp.data(), n, fm, wave, xh_atmin, xh_tomin);
  const float* vol = volume_ramp.data();
  for (int i = 0; i < n; ++i) out[i] = (vol[i] + am[i]) * wave[i];
  if (mixer.active && mix_old && mix_alpha) {
    mixer.gen_old(mix_old, n, fm);
    for (int i = 0; i < n; ++i) mix_old[i] *= vol[i] + am[i];
    mixer.mix(out, mix_old, mix_alpha, n);
  }
}

void play::gen_wav_add(float* out, const float* volumes, int n, float* wave, float* mix_old,
                       float* mix_alpha) {
  n = fit(n);
  if (sol && !crossfading(mix_old, mix_alpha)) {
    sol->gen_dx_with(x, pitch_ramp.data(), n, [=](int i, float y) { out[i] += volumes[i] * y; },
                     xh_atmin, xh_tomin);
    return;
  }
  read_wave(wave, n, mix_old, mix_alpha);
  for (int i = 0; i < n; ++i) out[i] += volumes[i] * wave[i];
}

void play::gen_wav_add_const(float* out, float v, int n, float* wave, float* mix_old,
                             float* mix_alpha) {
  n = fit(n);
  if (sol && !crossfading(mix_old, mix_alpha)) {
    sol->gen_dx_with(x, pitch_ramp.data(), n, [=](int i, float y) { out[i] += v * y; }, xh_atmin,
                     xh_tomin);
    return;
  }
  read_wave(wave, n, mix_old, mix_alpha);
  for (int i = 0; i < n; ++i) out[i] += v * wave[i];
}

void play::gen_wav_mod(float* out, int n, const float* mod) {
  n = fit(n);
  if (!sol) {
    std::fill(out, out + n, 0.0f);
    return;
  }
  sol->gen_dx_mod(x, pitch_ramp.data(), n, mod, out, xh_atmin, xh_tomin);
}

void play::gen_vol_am(float* out, const float* wave, const float* am, int n) {
  n = fit(n);
  const float* vol = volume_ramp.data();
  for (int i = 0; i < n; ++i) out[i] = (vol[i] + am[i]) * wave[i];
}
