// The hand-written table oscillators that the oscillators' and the drones' benchmarks measure
// against: a 32-bit phase over a table of 1024 intervals and a guard (1026 values) read by linear
// interpolation, the pitch step ramping in 48.16 fixed point and the volume in float across a
// buffer of 1024 frames, each sample added into the output; and one whose volume follows an
// array of weights. One header, so that the benchmarks time the very same loops.
#pragma once
#include <cmath>
#include <cstdint>
#include "sound/simd.h"

namespace reference {

constexpr int frames = 1024;

struct ref_osc {
  uint32_t phase = 0;
  float step = 0, volume = 0;  // the ends reached by the last buffer
  const float* table = nullptr;  // 1024 intervals and a guard: 1026 values
};

// read4: the table at four phases, both neighbours of each in one 8-byte load, interpolated in
// vectors.
inline v4f read4(const float* t, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3) {
  const v4i mask = v4i{} + 0x3fffff;
  v2d lo = {load2(t + (p0 >> 22)), load2(t + (p1 >> 22))};
  v2d hi = {load2(t + (p2 >> 22)), load2(t + (p3 >> 22))};
  v4f l = reinterpret_cast<v4f>(lo), h = reinterpret_cast<v4f>(hi);
  v4f a = __builtin_shuffle(l, h, v4i{0, 2, 4, 6});
  v4f b = __builtin_shuffle(l, h, v4i{1, 3, 5, 7});
  v4i pv = {static_cast<int32_t>(p0), static_cast<int32_t>(p1), static_cast<int32_t>(p2),
            static_cast<int32_t>(p3)};
  v4f f = __builtin_convertvector(pv & mask, v4f) * (1.0f / 4194304);
  return a + f * (b - a);
}

// Four samples at a time: the phases in scalar registers (the ramp's steps in 48.16 fixed
// point), the rest in vectors.
inline void ref_buffer(ref_osc& o, float* out, float step, float volume) {
  const double units = 4294967296.0;
  const float st = 1.0f / (frames - 1);
  int64_t s = std::llrint(o.step * units * 65536.0);
  const int64_t ds = std::llrint(static_cast<double>(step - o.step) * st * units * 65536.0);
  const float va = o.volume, dv = volume - o.volume;
  const float* t = o.table;
  v4f idx = {0, 1, 2, 3};
  uint32_t ph = o.phase;
  for (int i = 0; i < frames; i += 4) {
    uint32_t p0 = ph += static_cast<uint32_t>(s >> 16);
    s += ds;
    uint32_t p1 = ph += static_cast<uint32_t>(s >> 16);
    s += ds;
    uint32_t p2 = ph += static_cast<uint32_t>(s >> 16);
    s += ds;
    uint32_t p3 = ph += static_cast<uint32_t>(s >> 16);
    s += ds;
    v4f vol = va + dv * (st * idx);
    idx += 4;
    store4(out + i, load4(out + i) + vol * read4(t, p0, p1, p2, p3));
  }
  o.phase = ph;
  o.step = step;
  o.volume = volume;
}

// A held step, the volume a + d w[i] along an array of weights (a fade's values): the binaural
// drones' ramp.
inline void ref_buffer_weighted(ref_osc& o, float* out, float a, float d, const float* w) {
  const uint32_t s = static_cast<uint32_t>(std::llrint(o.step * 4294967296.0));
  const float* t = o.table;
  uint32_t ph = o.phase;
  for (int i = 0; i < frames; i += 4) {
    uint32_t p0 = ph += s, p1 = ph += s, p2 = ph += s, p3 = ph += s;
    store4(out + i, load4(out + i) + (a + d * load4(w + i)) * read4(t, p0, p1, p2, p3));
  }
  o.phase = ph;
}

// A sample at a time, as the textbook writes it.
inline void ref_buffer_scalar(ref_osc& o, float* out, float step, float volume) {
  const double units = 4294967296.0;
  const float st = 1.0f / (frames - 1);
  int64_t s = std::llrint(o.step * units * 65536.0);
  const int64_t ds = std::llrint(static_cast<double>(step - o.step) * st * units * 65536.0);
  float v = o.volume;
  const float dv = (volume - o.volume) * st;
  const float* t = o.table;
  uint32_t ph = o.phase;
  for (int i = 0; i < frames; ++i) {
    ph += static_cast<uint32_t>(s >> 16);
    s += ds;
    const float* p = t + (ph >> 22);
    float f = static_cast<float>(static_cast<int32_t>(ph & 0x3fffff)) * (1.0f / 4194304);
    out[i] += v * (p[0] + f * (p[1] - p[0]));
    v += dv;
  }
  o.phase = ph;
  o.step = step;
  o.volume = volume;
}

}  // namespace reference
