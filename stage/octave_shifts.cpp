// The octave shifts of the four instruments.
#include "stage/octave_shifts.h"
#include "base/console_sink.h"
#include "sound/beat2value.h"
#include "stage/menu_face.h"

// Glides an instrument's tonic along the shared curve: a start records the tonic and the curve's
// first x, then each call of advance_octave_shifts moves x on and sets the tonic from the recorded
// one. A start during a running shift is ignored, so a glide keeps the tonic it began with.
void start_octave_shift(instrument* ins, int direction) {
  if (!ins || !octave_shift || ins->shifting.active) return;
  ins->shifting.start_tonic = ins->scale.tonic;
  ins->shifting.direction = direction;
  ins->shifting.x = octave_shift->sol.startx;
  ins->shifting.percent = 0;
  ins->shifting.active = 1;
}

void octave_shift_up() { start_octave_shift(get_current_instrument(), 1); }
void octave_shift_down() { start_octave_shift(get_current_instrument(), 0); }

void advance_octave_shifts(int n) {
  if (!octave_shift) return;
  solver& s = octave_shift->sol;
  for (instrument* ins : instruments) {
    if (!ins || !ins->shifting.active) continue;
    octave_shift_state& o = ins->shifting;
    float x0 = s.startx, x1 = s.endx;
    o.x += n * (octave_shift->dx < 0 ? -octave_shift->dx : octave_shift->dx);
    o.percent = x1 > x0 ? (int)((o.x - x0) / (x1 - x0) * 100) : 100;
    if (o.x > x1) {
      o.x = x1;
      o.active = 0;
    }
    float y = s.value(o.x);
    if (y != 0) {
      // Working from the start tonic keeps rounding from building up: where the curve reads 1.5,
      // 300 becomes 450 going up and 200 going down.
      ins->scale.set_tonic(o.direction ? o.start_tonic * y : o.start_tonic / y);
      if (ins == get_current_instrument()) ins->scale.show_tonic();
    }
    // Comes after the last set_tonic, so the key command sees the final tonic.
    if (!o.active) console_run("key");
  }
}

void octave_shift_listener::clicked(button& b) {
  if (&b == up) octave_shift_up();
  else octave_shift_down();
}

void octave_shift_listener::changed(field& f) {
  if (!octave_shift || !bpm) return;
  the_menu().show_tempo("os", octave_shift->set_bpm(bpm->value));
}
