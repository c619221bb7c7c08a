// The effects on the rendered output, in their order: each channel's delay at the Delay switch's
// wet level (the delays run even while it is 0, so their lines keep the dry signal), then, when
// the compress flag is set, each channel's compressor.
#pragma once

// apply_effects: n samples of each half of a buffer. Objects not built are skipped.
void apply_effects(float* left, float* right, int n, float delay_mix, int compress);
