// The bank's block. Ramps follow the oscillator's rule: element i of a block of n is
// from + (to - from) i / (n - 1), so a block starts exactly where the last one ended and ends on
// its target. The crossfade's weights are the same for every voice (they all started fading at
// the same edit), so they are computed once per block and each voice reads the old shape at its
// own phase.
#include "sound/osc_bank.h"
#include <cmath>

void osc_voice::aim(float s, float v) {
  if (std::isfinite(s)) step_to = s;
  if (std::isfinite(v)) level = v;
}

void osc_voice::set_fade(float f) {
  if (std::isfinite(f)) fade = f < 0 ? 0 : (f > 1 ? 1 : f);
}

void osc_bank::attach(multi_curve& c) {
  waveform = &c;
  wave_solver.attach(c);
}

void osc_bank::set_mix(multi_curve& previous) {
  if (previous.num_vertices()) mixer.setup(previous, 0, 0);
}

int osc_bank::add() {
  voices.emplace_back();
  return static_cast<int>(voices.size()) - 1;
}

namespace {

// fill_steps: the block's pitch steps of a voice, the last one exactly its target.
void fill_steps(float* steps, int n, float a, float b, float st) {
  const float d = b - a;
  for (int i = 0; i < n; ++i) steps[i] = a + d * (st * static_cast<float>(i));
  steps[n - 1] = b;
}

}  // namespace

/*
 * render_solver: the voices through the waveform's solver (and the old shape's, while mixing),
 * one voice after another. The solver keeps no state a voice needs: each block starts from the
 * voice's own x.
 */
template <bool mixing>
void osc_bank::render_solver(float* out, int n, float master, const bank_scratch& s) {
  const float st = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
  for (osc_voice& v : voices) {
    fill_steps(s.steps, n, v.step, v.step_to, st);
    const float g0 = v.gain, g1 = master * v.fade * v.level, dg = g1 - g0;
    if (!mixing) {
      wave_solver.gen_dx_with(
          v.x, s.steps, n,
          [=](int i, float y) { out[i] += (g0 + dg * (st * static_cast<float>(i))) * y; }, xh_atmin,
          xh_tomin);
    } else {
      float old_x = v.x;
      float* wave = s.wave;
      float* old = s.mix_old;
      const float* alpha = s.mix_alpha;
      wave_solver.gen_dx_with(v.x, s.steps, n, [=](int i, float y) { wave[i] = y; }, xh_atmin, xh_tomin);
      mixer.old_solver.gen_dx_with(old_x, s.steps, n, [=](int i, float y) { old[i] = y; }, xh_atmin,
                                   xh_tomin);
      for (int i = 0; i < n; ++i) {
        float y = old[i] + (wave[i] - old[i]) * alpha[i];
        out[i] += (g0 + dg * (st * static_cast<float>(i))) * y;
      }
    }
    v.step = v.step_to;
    v.gain = g1;
  }
}

int osc_bank::render(float* out, int n, float master, const bank_scratch& s) {
  if (n <= 0 || voices.empty()) return mixer.active;
  if (!waveform || !wave_solver.has_pairs()) {
    // nothing to read: silence, but the voices still arrive where they were sent
    for (osc_voice& v : voices) {
      v.step = v.step_to;
      v.gain = master * v.fade * v.level;
    }
    return mixer.active;
  }
  if (mixer.active && s.mix_old && s.mix_alpha) {
    mixer.gen_alphas(s.mix_alpha, n);
    mixes_rendered = 1;
    render_solver<true>(out, n, master, s);
  } else {
    render_solver<false>(out, n, master, s);
  }
  return mixer.active;
}
