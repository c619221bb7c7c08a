// The bank's block. Ramps follow the oscillator's rule: element i of a block of n is
// from + (to - from) i / (n - 1), so a block starts exactly where the last one ended and ends on
// its target. The crossfade's weights are the same for every voice (they all started fading at
// the same edit), so they are computed once per block and each voice reads the old shape at its
// own phase.
#include "sound/osc_bank.h"
#include <cmath>
#include "sound/block_puts.h"
#include "sound/sample_ops.h"

void osc_voice::aim(float s, float v) {
  if (std::isfinite(s)) step_to = s;
  if (std::isfinite(v)) level = v > max_voice_level ? max_voice_level : (v < -max_voice_level ? -max_voice_level : v);
}

// fade_step_for: the step per sample that covers the distance in the seconds.
static float fade_step_for(float distance, float seconds, int rate) {
  double samples = static_cast<double>(seconds) * rate;
  if (!(samples >= 1)) return distance > 0 ? 1.0f : -1.0f;  // 0 s, or not a number: at once
  return static_cast<float>(distance / samples);
}

void osc_voice::fade_in(float seconds, int rate) { fade_step = fade_step_for(1 - fade, seconds, rate); }

void osc_voice::fade_out(float seconds, int rate) {
  // from where it is, never at a standstill: a voice already silent is done at the next block
  fade_step = fade > 0 ? fade_step_for(-fade, seconds, rate) : -1.0f;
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

using namespace block_puts;

namespace {

// fill_steps: the block's pitch steps of a voice, the last one exactly its target.
void fill_steps(float* steps, int n, float a, float b, float st) {
  fill_linear(steps, n, a, b - a, st);
  steps[n - 1] = b;
}

}  // namespace

/*
 * render_table: the hot path. Each voice's block is one pass through the table that reads,
 * scales by its gain (held or ramping, chosen per voice) and adds into out.
 */
void osc_bank::render_table(const wave_table& t, float* out, int n, float master) {
  const float st = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
  for (osc_voice& v : voices) {
    const float a = v.step, d = v.step_to - v.step;
    const float g0 = v.gain, g1 = master * v.advance_fade(n) * v.level;
    if (g0 == g1) t.read(v.x, a, d, st, n, add_const{out, g1});
    else t.read(v.x, a, d, st, n, add_ramp{out, g0, g1 - g0, st});
    v.step = v.step_to;
    v.gain = g1;
  }
}

/*
 * render_any: every other block: the waveform (and, while mixing, the shape before the edit at
 * the same phase) read through a table when it has one, else its solver, into the scratch
 * arrays; blended by the crossfade's weights; scaled and added.
 */
template <bool mixing>
void osc_bank::render_any(float* out, int n, float master, const bank_scratch& s) {
  const float st = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
  const wave_table* t = waveform->table.get();
  const wave_table* old = mixing ? mixer.old_curve.table.get() : nullptr;
  const bool steps_wanted = !t || (mixing && !old);
  for (osc_voice& v : voices) {
    const float a = v.step, d = v.step_to - v.step;
    const float g0 = v.gain, g1 = master * v.advance_fade(n) * v.level;
    const add_ramp add{out, g0, g1 - g0, st};
    if (steps_wanted) fill_steps(s.steps, n, v.step, v.step_to, st);
    if (!mixing) {
      wave_solver.gen_dx_with(v.x, s.steps, n, add, xh_atmin, xh_tomin);
    } else {
      float x_old = v.x;
      if (t) t->read(v.x, a, d, st, n, store{s.wave});
      else wave_solver.gen_dx_with(v.x, s.steps, n, store{s.wave}, xh_atmin, xh_tomin);
      if (old) old->read(x_old, a, d, st, n, store{s.mix_old});
      else mixer.old_solver.gen_dx_with(x_old, s.steps, n, store{s.mix_old}, xh_atmin, xh_tomin);
      tween(s.wave, s.mix_old, n, s.mix_alpha);
      put_all(s.wave, n, add);
    }
    v.step = v.step_to;
    v.gain = g1;
  }
}

int osc_bank::render(float* out, int n, float master, const bank_scratch& s) {
  if (n <= 0 || voices.empty()) return mixer.active;
  ++blocks;
  const wave_table* t = waveform ? waveform->table.get() : nullptr;
  if (!t && !(waveform && wave_solver.has_pairs())) {
    // nothing to read: silence, but the voices still arrive where they were sent
    for (osc_voice& v : voices) {
      v.step = v.step_to;
      v.gain = master * v.advance_fade(n) * v.level;
    }
    return mixer.active;
  }
  if (mixer.active && s.mix_old && s.mix_alpha) {
    mixer.gen_alphas(s.mix_alpha, n);
    mixes_rendered = 1;
    render_any<true>(out, n, master, s);
  } else if (t) {
    render_table(*t, out, n, master);
  } else {
    render_any<false>(out, n, master, s);
  }
  return mixer.active;
}
