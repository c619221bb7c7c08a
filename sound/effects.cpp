// The effects step over the global delays and compressors.
#include "sound/effects.h"
#include "sound/compressor.h"
#include "sound/delay.h"

void apply_effects(float* left, float* right, int n, float delay_mix, int compress) {
  if (left_delay) left_delay->process(left, n, delay_mix);
  if (right_delay) right_delay->process(right, n, delay_mix);
  if (!compress) return;
  if (left_compressor) left_compressor->apply(left, n);
  if (right_compressor) right_compressor->apply(right, n);
}
