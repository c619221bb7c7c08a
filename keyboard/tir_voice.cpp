// The voice record and the keyboard's per-buffer render. The keyboard aims the voice with one
// step of its range search from the last range, so a buffer costs the same wherever the cursor
// is; everything per sample runs in the block calls of the oscillator, the modulators and the
// sample operations, over the shared scratch arrays.
#include "keyboard/tir_voice.h"
#include <algorithm>
#include <cstring>
#include "base/input.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/audio_output.h"
#include "sound/play_guard.h"
#include "sound/sample_ops.h"
#include "sound/sample_rate.h"


tir_voice::tir_voice()
    : waveform("waveform1.crv"), osc(nullptr), fm("fm", "fm.crv"), am("am", "am.crv"), gr("gr", "gater.crv") {}

void tir_voice::setup() {
  wave_solver.attach(waveform);
  osc.sol = &wave_solver;
  gr.reset();
  am_depth = 0;
  set_fm_depth(0);
  fm.reset();
  am.reset();
}

void tir_voice::set_fm_depth(float d) {
  fm_depth = d;
  fm_step = d / (float)SAMPLE_RATE;
}

void tir_voice::sample_rate_changed() {
  fm.set_bpm(fm.bpm);
  am.set_bpm(am.bpm);
  gr.set_bpm(gr.bpm);
  set_fm_depth(fm_depth);
}

void tir_voice::resize(int n) {
  if (n > 0 && osc.num_samples != n) osc.realloc(n);
}

void tir_voice::apply(const voice_aim& aim) {
  if (aim.pitched) {
    step = aim.step;
    osc.set_pitch(aim.step);
  }
  osc.set_volume(aim.level * voice_volume);
  am_volume = aim.level * am_depth;
}

/*
 * modulate: the AM (its curve times the oscillator's volume ramp times the AM depth), FM (its
 * curve times the FM step) and gater blocks. Result: the modulators still crossfading.
 */
int tir_voice::modulate(int n, const render_scratch& s) {
  const float* vol = osc.volume_ramp.data();
  float* product = s.work1;
  const float depth = am_depth;  // a local: the stores into work1 could otherwise alias it
  for (int i = 0; i < n; ++i) product[i] = vol[i] * depth;
  int count = am.gen_values_modulated(s.am, s.mix_old, s.mix_alpha, n, product);
  count += fm.gen_values_scaled(s.fm, s.mix_old, s.mix_alpha, n, fm_step);
  count += gr.gen_values(s.gater, s.mix_old, s.mix_alpha, n);
  if (n > 0) gater_level = s.gater[n - 1];
  return count;
}

/*
 * render: the block of the voice. While the gater's switch fades, the voice crossfades between
 * its plain and its gated sound along a ramp from the last block's fade amount to this one's, so
 * switching never clicks at a block's edge.
 */
int tir_voice::render(float* left, int n, const render_scratch& s, const voice_aim& aim, gating g,
                      float gater_amount) {
  if (n <= 0) return 0;
  resize(n);  // allocates only when the buffer size changed
  int count = modulate(n, s);
  apply(aim);
  osc.gen_wav_fm_am(left, n, s.wave, s.am, s.fm, s.mix_old, s.mix_alpha);
  restart_if_not_finite(osc, left, n);
  count += osc.mixer.active;
  switch (g) {
    case gating::off:
      break;
    case gating::on:
      multiply(left, s.gater, n);
      break;
    case gating::fading: {
      float from = prev_gater_amount;
      std::memcpy(s.wave, left, sizeof(float) * n);
      multiply(left, s.gater, n);
      fill_ramp(s.work2, from, gater_amount, n);
      tween(left, s.wave, n, s.work2);
      prev_gater_amount = gater_amount;
      break;
    }
  }
  return count;
}

/*
 * aim_voice: the voice's aim from its cursor. The volume is the height above the board's bottom
 * over the board's height, unclamped for the scripts; the voice sounds it held to
 * max_voice_level, as a drone does (a cursor above the board plays as on its top); below the
 * board, and while the pointer is outside the
 * window or has not entered it yet (unless a phrase plays), the voice is silent. One step of the range
 * search; the pitch is linear in Hz between the range's notes, extrapolated outside it. Without
 * ranges the voice is silent and keeps its pitch. Side effects: volume (which scripts read
 * through its linked Tcl variable), voice_height, current_range, fraction, octave_position.
 */
voice_aim tir::aim_voice() {
  voice_aim aim;
  voice_height = voice_y - board_bottom;
  volume = voice_height * inv_board_height;
  if (num_ranges == 0) return aim;
  int r = std::min(std::max(current_range, 0), last_range);
  int e = voice_x - ranges[r].extents.left;
  if (e >= ranges[r].extents.width) {
    if (r < last_range) ++r;
    e = voice_x - ranges[r].extents.left;
  } else if (e < 0) {
    if (r > 0) --r;
    e = voice_x - ranges[r].extents.left;
  }
  current_range = r;
  const range& g = ranges[r];
  fraction = e * (float)g.extents.width_1;
  aim.step = g.notes[0].step + fraction * g.step_delta;
  aim.pitched = 1;
  octave_position = g.notes[0].octave_position + fraction * g.position_delta;
  // silent below the board, and while the pointer is away: its last place means nothing then,
  // unless a phrase plays the voice
  if (voice_height >= 0 && (pointer_inside || phrase.state == phrasor::playing))
    aim.level = voice_fader.amount * std::min(volume, max_voice_level);
  return aim;
}

int tir::update_voice() {
  voice.apply(aim_voice());
  return 1;
}

/*
 * render: the voice into the left half, the drones' steps and voices added into it, then the
 * whole copied to the right, once.
 */
int tir::render(float* left, float* right, int n, const render_scratch& s) {
  if (n <= 0) return 0;
  gating g = gater_fader.active ? gating::fading : (info.gater ? gating::on : gating::off);
  int count = voice.render(left, n, s, aim_voice(), g, gater_fader.amount);
  if (!drones.empty()) count += drones.render(left, n, bank_scratch{s.wave, s.work1, s.mix_old, s.mix_alpha});
  std::memcpy(right, left, sizeof(float) * n);
  return count;
}
