// The oscillator's ramps and generators, and the crossfade. Without a crossfade a generator
// reads, scales and adds in one pass over the curve's table, the step and the volume computed
// from their ramps' ends as it goes; while one runs it reads the waveform into the caller's wave
// array, reads the old shape into mix_old, blends, then scales and adds. A block longer than the
// oscillator's ramps grows them first: that is a change of buffer size, the one time allocation
// is allowed.
#include "sound/play.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include "base/console_sink.h"
#include "sound/audio_output.h"
#include "sound/sample_ops.h"
#include "sound/sample_rate.h"
#include "sound/block_puts.h"
#include "sound/simd.h"

float curve_mixing_time = 5;
curve_mixer* newest_mixer = nullptr;
int newest_mix_ended = 0;
int mixes_rendered = 0;
double mix_report_time = 0;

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
    fill_linear(alphas, n, a, da, 1);
    alpha = a + da * n;
    return;
  }
  float kf = std::trunc((1 - a) / da);
  int k = kf > 0 ? (kf < n ? static_cast<int>(kf) : n) : 0;
  fill_linear(alphas, k, a, da, 1);
  for (int i = k; i < n; ++i) alphas[i] = 1;
  alpha = 1;
  active = 0;
  if (newest_mixer == this) {
    newest_mixer = nullptr;
    newest_mix_ended = 1;
  }
}

void curve_mixer::gen_alphas_unclamped(float* alphas, int n) {
  fill_linear(alphas, n, alpha, dalpha, 1);
  alpha += dalpha * n;
}

/*
 * curve_mixer::mix: out = old + (out - old) * alpha, alpha rising per sample. Side effect:
 * mixes_rendered, so the UI side reports the newest crossfade's progress.
 */
void curve_mixer::mix(float* out, const float* old, float* alphas, int n) {
  if (n <= 0) return;
  gen_alphas(alphas, n);
  tween(out, old, n, alphas);
  mixes_rendered = 1;
}

using namespace block_puts;

namespace {

struct envelope {
  float* out;
  float a, d, st;
  const float* am;
  void operator()(int i, float y) const {
    out[i] = (a + d * (st * static_cast<float>(i)) + am[i]) * y;
  }
  void put4(int i, v4f fi, v4f y) const {
    store4(out + i, (a + d * (st * fi) + load4(am + i)) * y);
  }
};

add_ramp add_ramp_of(float* out, const buffer_ramp& r) { return {out, r.from, r.delta(), r.step}; }
envelope envelope_of(float* out, const buffer_ramp& r, const float* am) {
  return {out, r.from, r.delta(), r.step, am};
}

}  // namespace

/*
 * curve_mixer::read_old: n values of the old shape at the step the oscillator had when the fade
 * started, as generate reads them (a constant step summed in double), through the old curve's
 * table when it has one.
 */
void curve_mixer::read_old(float* out, int n) {
  if (const wave_table* t = old_curve.table.get()) {
    t->read<double>(x, dx, 0, 0, n, store{out});
  } else {
    gen_old(out, n);
  }
}

void curve_mixer::read_old(float* out, int n, const float* mod) {
  if (const wave_table* t = old_curve.table.get()) {
    t->read_exact<double>(x, 0, n, const_mod_steps{dx, mod}, store{out});
  } else {
    gen_old(out, n, mod);
  }
}

void buffer_ramp::resize(int n) {
  if (n < 1) n = 1;
  count = n;
  step = n > 1 ? 1.0f / (n - 1) : 1.0f;
  values.assign(n, 0);
  stale = true;
}

float buffer_ramp::operator[](int i) const {
  if (i == count - 1 && count > 1) return to;
  return from + (to - from) * (step * static_cast<float>(i));
}

const float* buffer_ramp::data() const {
  if (stale) {
    fill_linear(values.data(), count, from, to - from, step);
    if (count > 1) values[count - 1] = to;
    stale = false;
  }
  return values.data();
}

std::vector<float> buffer_ramp::elements() const {
  const float* v = data();
  return std::vector<float>(v, v + count);
}


play::play(solver* s, int n) : sol(s) {
  if (n <= 0) n = audio_out ? static_cast<int>(audio_out->samples_per_channel) : default_samples;
  realloc_arrays(n);
}

void play::set_mix(multi_curve& previous) { mixer.setup(previous, x, pitch); }

// fill_ramp: element i = a + (b - a) i / (n - 1). Each element from its own index (no running
// sum): no drift, no chain of dependent adds, and the last element is b exactly.
void play::fill_ramp(float* out, float a, float b) const {
  fill_linear(out, num_samples, a, b - a, ramp_step);
  if (num_samples > 1) out[last_sample] = b;
}

// A new oscillator's ramps hold 0 but are not yet set: the first set_pitch and set_volume write.
void play::set_pitch(float p) {
  if (!std::isfinite(p)) return;
  if (!fresh_pitch && pitch_ramp.from == p && pitch_ramp.to == p) return;
  fresh_pitch = false;
  if (p == pitch) {
    pitch_ramp.set(p, p);
  } else {
    pitch_ramp.set(pitch, p);
    pitch = p;
  }
}

void play::set_volume(float v) {
  if (!std::isfinite(v)) return;
  if (!fresh_volume && volume_ramp.from == v && volume_ramp.to == v) return;
  fresh_volume = false;
  if (v == volume) {
    volume_ramp.set(v, v);
  } else {
    volume_ramp.set(volume, v);
    volume = v;
  }
}

void play::ramp_pitch(float p) {
  if (!std::isfinite(p)) return;
  fresh_pitch = false;
  pitch_ramp.set(pitch, p);
  pitch = p;
}

void play::ramp_volume(float v) {
  if (!std::isfinite(v)) return;
  fresh_volume = false;
  volume_ramp.set(volume, v);
  volume = v;
}

void play::fill_pitch(float p) {
  if (!std::isfinite(p)) return;
  fresh_pitch = false;
  pitch_ramp.set(p, p);
  pitch = p;
}

void play::fill_volume(float v) {
  if (!std::isfinite(v)) return;
  fresh_volume = false;
  volume_ramp.set(v, v);
  volume = v;
}

void play::realloc_arrays(int n) {
  if (n < 1) n = 1;
  pitch_ramp.resize(n);
  volume_ramp.resize(n);
  num_samples = n;
  last_sample = n - 1;
  ramp_step = pitch_ramp.step;
}

void play::realloc(int n) {
  realloc_arrays(n);
  pitch_ramp.set(pitch, pitch);
  volume_ramp.set(volume, volume);
}

// fit: the block length to render, the ramps grown first when the block is longer than they are.
int play::fit(int n) {
  if (n <= 0) return 0;
  if (n > num_samples) realloc(n);
  return n;
}

// crossfading: whether this block reads the old shape too (else the fused single pass serves)
bool play::crossfading(float* mix_old, float* mix_alpha) const {
  return mixer.active && mix_old && mix_alpha;
}

// Out of line so that the check stays a branch: a select would make the loads wait for the chain.
__attribute__((noinline)) static const wave_table* changed(const wave_table*& last,
                                                          const wave_table* now) {
  return last = now;
}

/*
 * table: the waveform's table, null when it has none. The last block's table is read first
 * and the current one checked against it: the branch is predicted, so the table's loads need
 * not wait for the chain of pointers to it (a bank of oscillators finds few of them in cache).
 */
const wave_table* play::table() {
  const wave_table* t = last_table;
  const wave_table* now = sol && sol->curve ? sol->curve->table.get() : nullptr;
  if (t != now) t = changed(last_table, now);
  return t;
}

/*
 * read: n samples of the waveform at the pitch ramp's steps, each handed to put; through the
 * curve's table, else the solver, else silence.
 */
template <class Put>
void play::read(int n, Put put) {
  if (const wave_table* t = table()) {
    t->read(x, pitch_ramp.from, pitch_ramp.delta(), pitch_ramp.step, n, put);
  } else if (sol) {
    sol->gen_dx_with(x, pitch_ramp.data(), n, put, xh_atmin, xh_tomin);
  } else {
    for (int i = 0; i < n; ++i) put(i, 0.0f);
  }
}

// read_mod: n samples at the pitch ramp's steps plus mod into out (the caller has a solver).
void play::read_mod(float* out, int n, const float* mod) {
  if (const wave_table* t = table()) {
    const buffer_ramp& r = pitch_ramp;
    t->read_exact<float>(x, 0, n, ramp_mod_steps{r.from, r.delta(), r.step, mod}, store{out});
  } else {
    sol->gen_dx_mod(x, pitch_ramp.data(), n, mod, out, xh_atmin, xh_tomin);
  }
}

/*
 * render: the waveform's n samples handed to put: in one pass, or while a crossfade runs, read
 * into wave, blended with the old shape read into mix_old, and then handed on.
 */
template <class Put>
void play::render(int n, float* wave, float* mix_old, float* mix_alpha, Put put) {
  if (!sol || !crossfading(mix_old, mix_alpha)) {
    read(n, put);
    return;
  }
  read(n, store{wave});
  mixer.read_old(mix_old, n);
  mixer.mix(wave, mix_old, mix_alpha, n);
  put_all(wave, n, put);
}

void play::gen_wav(float* out, int n, float* mix_old, float* mix_alpha) {
  n = fit(n);
  render(n, out, mix_old, mix_alpha, store{out});
}

// The gen_wav_and_mix forms: the gen_wav_add of the same volume into left, copied into right.
void play::gen_wav_and_mix(float* left, float* right, float* wave, int n, const float* volumes,
                           float* mix_old, float* mix_alpha) {
  n = fit(n);
  gen_wav_add(left, volumes, n, wave, mix_old, mix_alpha);
  std::memcpy(right, left, sizeof(float) * n);
}

void play::gen_wav_and_mix(float* left, float* right, float* wave, int n, float* mix_old,
                           float* mix_alpha) {
  n = fit(n);
  gen_wav_add(left, n, wave, mix_old, mix_alpha);
  std::memcpy(right, left, sizeof(float) * n);
}

void play::gen_wav_and_mix_const(float* left, float* right, float* wave, int n, float v,
                                 float* mix_old, float* mix_alpha) {
  n = fit(n);
  gen_wav_add_const(left, v, n, wave, mix_old, mix_alpha);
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
  read_mod(wave, n, fm);
  put_all(wave, n, envelope_of(out, volume_ramp, am));
  if (crossfading(mix_old, mix_alpha)) {
    mixer.read_old(mix_old, n, fm);
    put_all(mix_old, n, envelope_of(mix_old, volume_ramp, am));
    mixer.mix(out, mix_old, mix_alpha, n);
  }
}

void play::gen_wav_add(float* out, const float* volumes, int n, float* wave, float* mix_old,
                       float* mix_alpha) {
  n = fit(n);
  render(n, wave, mix_old, mix_alpha, add_each{out, volumes});
}

void play::gen_wav_add(float* out, int n, float* wave, float* mix_old, float* mix_alpha) {
  n = fit(n);
  if (volume_ramp.from == volume_ramp.to)  // a held volume: one factor for the block
    render(n, wave, mix_old, mix_alpha, add_const{out, volume_ramp.to});
  else
    render(n, wave, mix_old, mix_alpha, add_ramp_of(out, volume_ramp));
}

void play::gen_wav_add_const(float* out, float v, int n, float* wave, float* mix_old,
                             float* mix_alpha) {
  n = fit(n);
  render(n, wave, mix_old, mix_alpha, add_const{out, v});
}

void play::gen_wav_add_line(float* out, float a, float d, int n, float* wave, float* mix_old,
                            float* mix_alpha) {
  n = fit(n);
  if (d == 0)
    render(n, wave, mix_old, mix_alpha, add_const{out, a});
  else
    render(n, wave, mix_old, mix_alpha, add_ramp{out, a, d, 1});
}

void play::gen_wav_mod(float* out, int n, const float* mod) {
  n = fit(n);
  if (!sol) {
    std::fill(out, out + n, 0.0f);
    return;
  }
  read_mod(out, n, mod);
}

void play::gen_vol_am(float* out, const float* wave, const float* am, int n) {
  n = fit(n);
  put_all(wave, n, envelope_of(out, volume_ramp, am));
}
