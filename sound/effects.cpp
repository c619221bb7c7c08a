// The effects step over the global delays and compressors.
#include "sound/effects.h"
#include "sound/compressor.h"
#include "sound/delay.h"

int delay_on = 0;
int compress_on = 0;
switch_fade delay_switch;
fader& delay_fader = delay_switch.fade;

// While a fade runs this returns 0 with delay_on unchanged; a nonzero after_fade keeps the request
// for switch_fade::advance to carry out.
int set_delay_switch(int on, int after_fade) { return delay_switch.turn(delay_on, on, after_fade); }

void apply_effects(float* left, float* right, int n, float delay_mix, int compress) {
  if (left_delay) left_delay->process(left, n, delay_mix);
  if (right_delay) right_delay->process(right, n, delay_mix);
  if (!compress) return;
  // The curve maps dry and wet sound already summed in left.
  if (left_compressor) left_compressor->apply(left, n);
  if (right_compressor) right_compressor->apply(right, n);
}
