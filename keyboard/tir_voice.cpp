// The voice and the per-buffer render. The pitch search takes one step per buffer from the last
// range, so a buffer costs the same wherever the cursor is; everything per sample runs in the
// block calls of the oscillator and the modulators, over the shared scratch arrays.
#include <algorithm>
#include <cstring>
#include <sstream>
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/audio_output.h"
#include "sound/sample_ops.h"
#include "sound/sample_rate.h"

void tir::set_fm_depth(float d) {
  fm_depth = d;
  fm_step = d / (float)SAMPLE_RATE;
}

void tir::resize_buffers(int n) {
  if (n > 0 && voice.num_samples != n) voice.realloc(n);
}

/*
 * modulate_voice: the AM (its curve times the voice's volume ramp times the AM depth), FM (its
 * curve times the FM step) and gater blocks. Result: the modulators still crossfading.
 */
int tir::modulate_voice(int n, const render_scratch& s) {
  const float* vol = voice.volume_ramp.data();
  for (int i = 0; i < n; ++i) s.work1[i] = vol[i] * am_depth;
  int count = am.gen_values_modulated(s.am, s.mix_old, s.mix_alpha, n, s.work1);
  count += fm.gen_values_scaled(s.fm, s.mix_old, s.mix_alpha, n, fm_step);
  count += gr.gen_values(s.gater, s.mix_old, s.mix_alpha, n);
  return count;
}

/*
 * update_voice: the voice's pitch and volume from its cursor. The volume is the height above the
 * board's bottom over the board's height, unclamped; below the board the voice is silent. One
 * step of the range search; the pitch is linear in Hz between the range's notes, extrapolated
 * outside it. Without ranges the voice is silent. Side effects: volume (which scripts read
 * through its linked Tcl variable), current_range, step, fraction, octave_position, parameter_text, am_volume. Result: 1.
 */
int tir::update_voice() {
  voice_height = voice_y - board_bottom;
  volume = voice_height * inv_board_height;
  if (num_ranges == 0) {
    voice.set_volume(0);
    am_volume = 0;
    return 1;
  }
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
  step = g.notes[0].step + fraction * g.step_delta;
  octave_position = g.notes[0].octave_position + fraction * g.position_delta;
  if (show_parameters) {
    std::ostringstream t;
    t << SAMPLE_RATE * step << " / " << volume;
    parameter_text = t.str();
  }
  voice.set_pitch(step);
  if (voice_height < 0) {
    voice.set_volume(0);
    am_volume = 0;
  } else {
    float v = voice_fader.amount * volume;
    voice.set_volume(v * voice_volume);
    am_volume = v * am_depth;
  }
  return 1;
}

int tir::render(float* left, float* right) {
  if (!audio_out || !audio_out->wave) return 0;
  render_scratch s{audio_out->wave,  audio_out->am,      audio_out->fm,    audio_out->gater,
                   audio_out->mix_old, audio_out->mix_alpha, audio_out->work1, audio_out->work2};
  return render(left, right, (int)audio_out->samples_per_channel, s);
}

/*
 * render: one buffer of the voice into left, gated, and copied to right. The gater crossfades
 * between the plain and the gated voice along its switch's fade, so switching never clicks.
 */
int tir::render(float* left, float* right, int n, const render_scratch& s) {
  if (n <= 0) return 0;
  resize_buffers(n);  // allocates only when the buffer size changed
  int count = modulate_voice(n, s);
  update_voice();
  voice.gen_wav_fm_am(left, n, s.wave, s.am, s.fm, s.mix_old, s.mix_alpha);
  count += voice.mixer.active;
  if (gater_fader.active) {
    std::memcpy(s.wave, left, sizeof(float) * n);
    multiply(left, s.gater, n);
    fill_ramp(s.work2, prev_gater_amount, gater_fader.amount, n);
    prev_gater_amount = gater_fader.amount;
    tween(left, s.wave, n, s.work2);
  } else if (info.gater) {
    multiply(left, s.gater, n);
  }
  std::memcpy(right, left, sizeof(float) * n);
  return count;
}
