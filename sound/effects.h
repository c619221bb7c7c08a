// The effects on the rendered output, in their order: each channel's delay at the Delay switch's
// wet level (the delays run even while it is 0, so their lines keep the dry signal), then, when
// the compress flag is set, each channel's compressor. The two switches belong to no instrument:
// every instrument's bottom row shows them; the microtonal keyboard's settings file keeps them.
#pragma once
#include "sound/fader.h"

extern int delay_on;             // the Delay switch: the delays' wet level fades in
extern int compress_on;          // the Compressor switch: the compressors are applied
extern switch_fade delay_switch; // the Delay switch's fade
extern fader& delay_fader;       // its fade: amount is the wet level of both delays

// set_delay_switch: the Delay switch turns (see switch_fade::turn). Result: 1 when it turned.
int set_delay_switch(int on, int after_fade = 0);

// apply_effects: n samples of each half of a buffer. Objects not built are skipped.
void apply_effects(float* left, float* right, int n, float delay_mix, int compress);
