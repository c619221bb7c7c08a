// The compressor's curve and its mapping.
#include "sound/compressor.h"

compressor* left_compressor = nullptr;
compressor* right_compressor = nullptr;

compressor::compressor(const std::string& f) : file(f) { loaded = curve.load(file); }

compressor::~compressor() {
  if (loaded) curve.save(file);
}

void compressor::setup() { attach(); }

void compressor::attach() {
  sol.attach(curve);
  // Recomputed on each attach, since an edited curve may gain or lose its pairs; before the first
  // attach it is 0 and apply does nothing.
  usable = sol.has_pairs();
}

void compressor::apply(float* samples, int n) {
  if (usable) sol.map(samples, n, xh_atmin, xh_atmax);
}
