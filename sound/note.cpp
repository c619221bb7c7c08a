// The note record and the triggered note's envelope. The attack is the attack curve read from its
// start, the owner's sustain handler sending x back to the sustain point each time it passes the
// curve's end; the decay is the decay curve scaled by the level the attack reached.
#include "sound/note.h"
#include <cmath>
#include <cstring>
#include <sstream>
#include "base/clocks.h"
#include "sound/sample_rate.h"

bool note::set_freq(float f) {
  if (!std::isfinite(f)) return false;
  hz = f;
  step = f / static_cast<float>(SAMPLE_RATE);
  std::ostringstream s;
  s << f;
  hz_text = s.str();
  return true;
}

void note::set_name(const std::string& text) {
  name = text;
  name_length = static_cast<int>(text.size());
}

triggered_note::triggered_note(const note& n, int k, float v, float ax, float ay, float ar,
                               float ag, float ab, int mx) {
  tone = n;
  start_hz = n.hz;
  volume = v;
  x = static_cast<int>(ax);
  y = static_cast<int>(ay);
  r = ar;
  g = ag;
  b = ab;
  mouse_x = mx;
  key = k;
}

triggered_note::triggered_note(const triggered_note& o) : triggered_note_fields(o) {
  if (o.player.sol == &o.wave_solver) player.sol = &wave_solver;
}

triggered_note& triggered_note::operator=(const triggered_note& o) {
  triggered_note_fields::operator=(o);
  if (o.player.sol == &o.wave_solver) player.sol = &wave_solver;
  return *this;
}

void triggered_note::setup(multi_curve& waveform, multi_curve& attack_curve,
                           multi_curve& decay_curve) {
  wave_solver.attach(waveform);
  player.fill_pitch(tone.step);
  player.sol = &wave_solver;
  attack_solver.attach(attack_curve);
  decay_solver.attach(decay_curve);
  set_decay_end();
  start_time = static_cast<float>(ui_clk ? ui_clk->now() : 0);
  age = 0;
}

void triggered_note::set_decay_end() {
  multi_curve* c = decay_solver.curve;
  if (!c || c->num_vertices() == 0) {
    decay_end_x = 0;
    return;
  }
  float vy;
  c->get_vertex(c->num_vertices() - 1, decay_end_x, vy);
}

/*
 * add_envelope: the oscillator's block added into out under the envelope just read: the straight
 * line line_a + line_d i when the solver found one (line 1), else the envelope in env. Side
 * effect: level, the envelope's last value.
 */
void triggered_note::add_envelope(int line, float* out, float* wave, const float* env, float* mix_old,
                                  float* mix_alpha, int n) {
  if (line) {
    level = line_a + line_d * static_cast<float>(n - 1);
    player.gen_wav_add_line(out, line_a, line_d, n, wave, mix_old, mix_alpha);
  } else {
    level = env[n - 1];
    player.gen_wav_add(out, env, n, wave, mix_old, mix_alpha);
  }
}

int triggered_note::render(float* out, float* wave, float* env, float* mix_old, float* mix_alpha,
                           int n, float attack_time, float decay_time, xhandler* sustain) {
  if (n <= 0 || state == done) return 0;
  age += n * static_cast<double>(SAMPLE_DURATION);
  if (state == attack) {
    // a time that is not above 0 (or not a number) plays the whole curve at once
    attack_dx = attack_time > 0 ? SAMPLE_DURATION / attack_time : 1.0f;
    add_envelope(attack_solver.fill(attack_x, attack_dx, n, env, volume, xh_atmin, sustain, &line_a, &line_d),
                 out, wave, env, mix_old, mix_alpha, n);
    player.set_pitch(player.pitch);  // a glide of set_freq lasts one block, then holds
    decay_level = level;
    return 1;
  }
  float d = std::fabs(decay_level) / volume * decay_time;
  // d 0 ends the note; so does a duration no clock could finish (a volume of 0, not a number)
  if (!(d > 0) || !std::isfinite(d)) {
    state = done;
    return 0;
  }
  decay_dx = SAMPLE_DURATION / d;
  add_envelope(decay_solver.fill(decay_x, decay_dx, n, env, decay_level, xh_atmin, xh_atmax, &line_a, &line_d),
               out, wave, env, mix_old, mix_alpha, n);
  player.set_pitch(player.pitch);
  if (decay_x >= decay_end_x) state = done;
  return 1;
}

void triggered_note::eval(float* left, float* right, float* wave, float* env, float* mix_old,
                          float* mix_alpha, int n, float attack_time, float decay_time,
                          xhandler* sustain) {
  if (render(left, wave, env, mix_old, mix_alpha, n, attack_time, decay_time, sustain))
    std::memcpy(right, left, sizeof(float) * n);
}

void triggered_note::start_decay() {
  if (state != attack) return;
  state = decay;
  decay_x = 0;
  if (volume == 0) state = done;
}

void triggered_note::start_decay_after(float seconds) {
  if (state == attack && age >= seconds) start_decay();
}

void triggered_note::set_freq(float f) {
  if (!tone.set_freq(f)) return;
  player.ramp_pitch(tone.step);
}

int triggered_note::update_waveform(multi_curve& previous) {
  wave_solver.update();
  if (previous.num_vertices() > 0) player.set_mix(previous);
  return player.mixer.active;
}

void realloc_notes(std::list<triggered_note>& notes, int n) {
  for (triggered_note& t : notes) t.player.realloc(n);
}
