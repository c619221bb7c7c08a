// The bpm modulator's tempo, styles and blocks. A tempo change only rescales the step and keeps
// its sign, so a pong modulator running backwards keeps running backwards at the new tempo.
#include "sound/beat2value.h"
#include <algorithm>
#include <cmath>
#include "sound/sample_rate.h"

const char* style_names[2] = {"loop", "pong"};
beat2value* octave_shift = nullptr;
beat2value* drone_am = nullptr;
beat2value* drone_fm = nullptr;

/*
 * beat2value::beat2value: loads the curve from crv_file (logging as multi_curve::load does) and
 * starts at x 0, 45 bpm, style "loop".
 */
beat2value::beat2value(const std::string& aname, const std::string& afile)
    : name(aname), crv_file(afile), curve(afile) {
  reset();
}

// beat2value::~beat2value: saves the curve to crv_file, edited or not (logs the save).
beat2value::~beat2value() { curve.save(crv_file); }

void beat2value::reset() {
  x = 0;
  min_bpm = 0;
  bpm = 45;
  dx = bpm / 60.0f / static_cast<float>(SAMPLE_RATE);
  set_style("loop");
  sol.attach(curve);
}

float beat2value::set_bpm(float v) {
  // a value that is not a finite number gives the minimum: an infinite step would make every
  // read position, and what the modulator drives, not a number
  bpm = v > min_bpm && std::isfinite(v) ? (v < max_bpm ? v : max_bpm) : min_bpm;
  float d = bpm / 60.0f / static_cast<float>(SAMPLE_RATE);
  dx = dx < 0 ? -d : d;
  return bpm;
}

void beat2value::set_position(float v) {
  float lo = sol.startx, hi = sol.endx;
  if (hi < lo) std::swap(lo, hi);
  x = v >= lo ? (v <= hi ? v : hi) : lo;  // a NaN at the first x
}

bool beat2value::set_style(const std::string& s) {
  if (s == "loop") {
    xmin = xh_loopmin;
    xmax = xh_loopmax;
  } else if (s == "pong") {
    xmin = xh_pongmin;
    xmax = xh_pongmax;
  } else {
    return false;
  }
  style = s;
  return true;
}

void beat2value::set_mix(multi_curve& previous) { mixer.setup(previous, x, dx); }

int beat2value::gen_values(float* out, float* old, float* alphas, int n) {
  if (n <= 0) return mixer.active;
  sol.generate(x, dx, n, out, xmin, xmax);
  if (mixer.active && old && alphas) {
    mixer.gen_old(old, n, xmin, xmax);
    mixer.mix(out, old, alphas, n);
  }
  return mixer.active;
}

int beat2value::gen_values_scaled(float* out, float* old, float* alphas, int n, float depth) {
  if (n <= 0) return mixer.active;
  sol.generate(x, dx, n, out, xmin, xmax);
  for (int i = 0; i < n; ++i) out[i] *= depth;
  if (mixer.active && old && alphas) {
    mixer.gen_old(old, n, xmin, xmax);
    for (int i = 0; i < n; ++i) old[i] *= depth;
    mixer.mix(out, old, alphas, n);
  }
  return mixer.active;
}

int beat2value::gen_values_modulated(float* out, float* old, float* alphas, int n,
                                     const float* mod) {
  if (n <= 0) return mixer.active;
  sol.generate(x, dx, n, out, xmin, xmax);
  for (int i = 0; i < n; ++i) out[i] *= mod[i];
  if (mixer.active && old && alphas) {
    mixer.gen_old(old, n, xmin, xmax);
    for (int i = 0; i < n; ++i) old[i] *= mod[i];
    mixer.mix(out, old, alphas, n);
  }
  return mixer.active;
}
