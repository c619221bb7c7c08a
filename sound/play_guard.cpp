// The oscillator's restart after a value that is not finite.
#include "sound/play_guard.h"
#include <cmath>

int restart_if_not_finite(play& p, const float* out, int n) {
  // x * 0 is 0 for every finite x and NaN for NaN and both infinities
  float probe = p.x * 0.0f + p.pitch * 0.0f + p.volume * 0.0f;
  for (int i = 0; i < n; ++i) probe += out[i] * 0.0f;
  if (probe == 0.0f) return 0;
  p.x = 0;
  p.fill_pitch(0);
  p.fill_volume(0);
  p.mixer.active = 0;
  return 1;
}
