// MT19937 through std::mt19937: the same sequence as the published generator for the same seed.
#include "base/random.h"
#include <chrono>
#include <random>

static std::mt19937 generator;

void seed_random(uint32_t seed) { generator.seed(seed); }

void seed_random() {
  auto ns = std::chrono::system_clock::now().time_since_epoch().count();
  seed_random((uint32_t)(ns ^ (ns >> 32)));
}

uint32_t genrand_int32() { return (uint32_t)generator(); }
