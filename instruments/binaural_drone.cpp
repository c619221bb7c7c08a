// The binaural drone's volumes and the render of all of them. Each tone chooses how it sounds once
// per buffer (held at its target, ramping along the fade, or silent); the waveform's read path is
// chosen once for all of them.
#include "instruments/binaural_drone.h"
#include <cmath>
#include "sound/block_puts.h"
#include "sound/sample_ops.h"
#include "sound/wave_table.h"

binaural_drone::binaural_drone(const std::string& n, float f, float l, float r, int s)
    : name(n), hz(f), left(l), right(r), side(s) {
  hz2step(hz, step);
}

void binaural_drone::set_volume(float l, float r, int s, float fade) {
  prev_left = heard(0, fade);
  prev_right = heard(1, fade);
  left = l;
  right = r;
  side = s;
  ramping = 1;
}

void binaural_drone::set_hz(float f) {
  hz = f;
  hz2step(hz, step);
}

float binaural_drone::heard(int c, float fade) const {
  const float target = c ? right : left;
  if (!ramping) return target;
  const float prev = c ? prev_right : prev_left;
  return prev + (target - prev) * fade;
}

void binaural_waveform::attach(multi_curve& c) {
  curve = &c;
  wave_solver.attach(c);
}

void binaural_waveform::set_mix(multi_curve& previous) {
  if (!previous.num_vertices()) return;
  mixer.setup(previous, 0, 0);
  // a shape with nothing to read (a lone vertex) has nothing to fade from
  if (!mixer.old_curve.table && !mixer.old_solver.has_pairs()) mixer.active = 0;
}

using namespace block_puts;

namespace {

// skip: a silent tone's phase moves on as if it had sounded, so the two tones of a drone stay in
// step whichever of them is heard.
void skip(float& x, float step, int n, float endx) {
  double v = x + static_cast<double>(step) * n;
  if (endx > 0) v -= std::floor(v / endx) * endx;
  x = std::isfinite(v) ? static_cast<float>(v) : 0;
}

// add_tone: ear c of the drone into out, through read(x, step, put), which reads n samples of the
// waveform at the drone's pitch and hands them to put.
template <class Read>
void add_tone(binaural_drone& d, int c, float* out, int n, float st, const binaural_fade& f, float endx,
              Read& read) {
  float& x = d.x[c];
  const float target = c ? d.right : d.left;
  if (d.ramping) {
    const float a = c ? d.prev_right : d.prev_left, dv = target - a;
    if (a == 0 && dv == 0) {
      skip(x, d.step, n, endx);
    } else if (f.values) {
      read(x, d.step, add_weighted{out, a, dv, f.values});
    } else {
      read(x, d.step, add_ramp{out, a + dv * f.first, dv * (f.last - f.first), st});
    }
  } else if (target != 0) {
    read(x, d.step, add_const{out, target});
  } else {
    skip(x, d.step, n, endx);
  }
}

// read_into: n samples at a held step into out, through the table when there is one, else the
// solver.
void read_into(const wave_table* t, solver& sol, float& x, float step, int n, float st, float* out) {
  if (t) {
    t->read(x, step, 0.0f, st, n, store{out});
  } else {
    float dx = step;
    sol.generate(x, dx, n, out, xh_atmin, xh_tomin);
  }
}

}  // namespace

int binaural_waveform::render(std::vector<binaural_drone>& drones, float* left, float* right, int n,
                              const binaural_fade& fade, const render_scratch& s) {
  if (n <= 0 || drones.empty()) return mixer.active;
  const float st = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
  const wave_table* t = curve ? curve->table.get() : nullptr;
  float* out[2] = {left, right};
  const bool mixing = mixer.active && s.wave && s.mix_old && s.mix_alpha;
  const bool readable = t || (curve && wave_solver.has_pairs() && s.wave);
  if (!readable) {
    // nothing to read: silence, the phases going on
    for (binaural_drone& d : drones)
      for (float& x : d.x) skip(x, d.step, n, 0);
    return mixer.active;
  }
  const float endx = t ? t->endx : wave_solver.endx;
  auto each_tone = [&](auto read) {
    for (binaural_drone& d : drones) {
      add_tone(d, 0, out[0], n, st, fade, endx, read);
      add_tone(d, 1, out[1], n, st, fade, endx, read);
    }
  };
  if (mixing) {
    mixer.gen_alphas(s.mix_alpha, n);
    mixes_rendered = 1;
    const wave_table* old = mixer.old_curve.table.get();
    each_tone([&](float& x, float step, auto put) {
      float x_old = x;
      read_into(t, wave_solver, x, step, n, st, s.wave);
      read_into(old, mixer.old_solver, x_old, step, n, st, s.mix_old);
      tween(s.wave, s.mix_old, n, s.mix_alpha);
      put_all(s.wave, n, put);
    });
  } else if (t) {
    each_tone([&](float& x, float step, auto put) { t->read(x, step, 0.0f, st, n, put); });
  } else {
    each_tone([&](float& x, float step, auto put) {
      read_into(nullptr, wave_solver, x, step, n, st, s.wave);
      put_all(s.wave, n, put);
    });
  }
  return mixer.active;
}
