// The global sample rate and its reciprocal.
#include "sound/sample_rate.h"

int SAMPLE_RATE = 44100;
float SAMPLE_DURATION = 1.0f / 44100;

void set_sample_rate(int hz) {
  if (hz <= 0) return;
  SAMPLE_RATE = hz;
  SAMPLE_DURATION = 1.0f / hz;
}
