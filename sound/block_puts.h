// What a block read does with its samples: the hand-over functors of the table and solver reads
// (wave_table.h, solver.h). A read hands sample i's value y to put(i, y), and the table's fast
// loop four at a time to put.put4(i, fi, y4), fi holding the four indexes as floats for the ramps.
// Chosen once per block, so the per-sample loop has no branch on what to do with a sample.
#pragma once
#include "sound/simd.h"

namespace block_puts {

struct store {
  float* out;
  void operator()(int i, float y) const { out[i] = y; }
  void put4(int i, v4f, v4f y) const { store4(out + i, y); }
};
struct add_each {
  float* out;
  const float* volumes;
  void operator()(int i, float y) const { out[i] += volumes[i] * y; }
  void put4(int i, v4f, v4f y) const {
    store4(out + i, load4(out + i) + load4(volumes + i) * y);
  }
};
struct add_const {
  float* out;
  float v;
  void operator()(int i, float y) const { out[i] += v * y; }
  void put4(int i, v4f, v4f y) const { store4(out + i, load4(out + i) + v * y); }
};
// volume from the ramp's ends: no array to stream
struct add_ramp {
  float* out;
  float a, d, st;
  void operator()(int i, float y) const { out[i] += (a + d * (st * static_cast<float>(i))) * y; }
  void put4(int i, v4f fi, v4f y) const {
    store4(out + i, load4(out + i) + (a + d * (st * fi)) * y);
  }
};
// volume a + d w[i] along an array of weights w (a fade's values): a ramp of any shape
struct add_weighted {
  float* out;
  float a, d;
  const float* w;
  void operator()(int i, float y) const { out[i] += (a + d * w[i]) * y; }
  void put4(int i, v4f, v4f y) const { store4(out + i, load4(out + i) + (a + d * load4(w + i)) * y); }
};

// put_all: hands n samples already in an array to put.
template <class Put>
void put_all(const float* y, int n, Put put) {
  int i = 0;
  for (v4f fi = index4(0); i + 4 <= n; i += 4, fi += 4) put.put4(i, fi, load4(y + i));
  for (; i < n; ++i) put(i, y[i]);
}

}  // namespace block_puts
