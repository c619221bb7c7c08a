// The program's one random generator, MT19937 from the standard library.
#pragma once
#include <cstdint>

// Seeds from the wall clock's nanoseconds, so every start draws a new sequence.
void seed_random();
void seed_random(uint32_t seed);
uint32_t genrand_int32();
