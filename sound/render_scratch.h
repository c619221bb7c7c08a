// The scratch arrays one render works in: the audio output's, handed by the frame to every sound
// source in turn, or a test's own. Each holds the render's frame count of floats; what a source
// leaves in them is garbage to the next.
#pragma once

struct render_scratch {
  float *wave, *am, *fm, *gater, *mix_old, *mix_alpha, *work1, *work2;
  float *envelope = nullptr, *work3 = nullptr, *work4 = nullptr;  // triggered notes' envelopes, binaural ramps
};
