// The harmonic content of a waveform curve: one period sampled at 128 points, a forward complex
// FFT of 128 points (KISS FFT), and the magnitudes of bins 1 to 127 scaled so the smallest is 0
// and the largest 1. The input is real, so bins 65 to 127 mirror 63 to 1: the display shows
// harmonics 1 to 64. Work for an edit or an editor switch, never for an audio buffer.
#pragma once
#include <vector>
#include <kiss_fft.h>
#include "sound/multi_curve.h"

class fft_analysis {
 public:
  static constexpr int points = 128;     // samples of one period
  static constexpr int bins = points - 1;  // magnitudes kept: bins 1 .. 127
  static constexpr int shown = points / 2;  // the harmonics a real input has: 1 .. 64

  kiss_fft_cfg cfg;                  // forward, 128 points
  float samples[points] = {};        // the curve at x = 1/128, 2/128, ... 1
  kiss_fft_cpx in[points] = {}, out[points] = {};
  std::vector<float> magnitudes;     // bins 1 .. 127 of the last analysis
  std::vector<float> bars;           // the same scaled to 0 .. 1; kept when all were equal
  float x = 0, dx = 1.0f / points;   // sampling position and step

  fft_analysis();
  ~fft_analysis();
  fft_analysis(const fft_analysis&) = delete;
  fft_analysis& operator=(const fft_analysis&) = delete;

  /*
   * go: analyses one period of the curve (read with atmin below and tomin past it). Returns 1
   * when the bars took the new magnitudes, 0 when the magnitudes were all equal within rounding
   * (a constant curve) and the bars kept what they showed.
   */
  int go(multi_curve& curve);
};
