// Four floats at a time, with the compiler's vector extensions: the default optimisation leaves
// the plain array loops (ramps, blends, the table read's interpolation) scalar when their length
// is not known. Loads and stores go through memcpy, so no array needs any alignment.
#pragma once
#include <cstdint>
#include <cstring>

typedef float v4f __attribute__((vector_size(16)));
typedef int32_t v4i __attribute__((vector_size(16)));
typedef double v2d __attribute__((vector_size(16)));

inline v4f load4(const float* p) {
  v4f v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store4(float* p, v4f v) { std::memcpy(p, &v, sizeof v); }
// load2: two neighbouring floats in one 8-byte load.
inline double load2(const float* p) {
  double d;
  std::memcpy(&d, p, sizeof d);
  return d;
}
// index4: {i, i + 1, i + 2, i + 3}
inline v4f index4(int i) { return static_cast<float>(i) + v4f{0, 1, 2, 3}; }
