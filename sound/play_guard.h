// The oscillator's way back from a value that is not a number. Whatever reaches an oscillator
// (a modulation depth, a volume, a pitch far past anything audible), once its phase, its pitch,
// its volume or one of its samples is not finite it would stay so for good: the phase sums every
// step. After each block its owner asks restart_if_not_finite, which starts it over from silence.
#pragma once
#include "sound/play.h"

/*
 * restart_if_not_finite: when the block out[0..n) just made holds a sample that is not finite, or
 * the oscillator's phase, pitch or volume is not, the oscillator starts over: phase 0, pitch and
 * volume 0 with both ramps filled so, and no crossfade. Result: 1 when it restarted. One pass over
 * the block without a branch per sample.
 */
int restart_if_not_finite(play& p, const float* out, int n);
