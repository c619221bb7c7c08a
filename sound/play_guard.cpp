// The oscillator's restart after a value that is not finite.
#include "sound/play_guard.h"
#include "sound/simd.h"

int restart_if_not_finite(play& p, const float* out, int n) {
  // x * 0 is 0 for every finite x and NaN for NaN and both infinities; four sums at a time, as
  // the compiler may not reorder a float sum itself
  v4f sum = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= n; i += 4) sum += load4(out + i) * 0.0f;
  float probe = p.x * 0.0f + p.pitch * 0.0f + p.volume * 0.0f + sum[0] + sum[1] + sum[2] + sum[3];
  for (; i < n; ++i) probe += out[i] * 0.0f;
  if (probe == 0.0f) return 0;
  p.x = 0;
  p.fill_pitch(0);
  p.fill_volume(0);
  p.mixer.active = 0;
  return 1;
}
