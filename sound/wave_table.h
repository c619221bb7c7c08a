// A curve resampled at evenly spaced x for the oscillators' audio-rate read. The solver answers
// y(x) exactly but walks the curve's points and calls out at its ends; an oscillator reads the
// same function millions of times a second, so each curve also keeps this table, built from the
// solver's own answers whenever the curve's points change and read by linear interpolation. A
// table is immutable once built and shared by every copy of its curve, so any number of notes,
// drones and crossfades on one waveform read one table.
//
// Two loops read it. A curve that starts at x 0, read with steps between 0 and its width, wraps
// exactly like a 32-bit fixed-point phase: that loop has no branch at all. Anything else (a
// modulated step that may run backwards, a curve starting elsewhere, x outside the curve) takes
// a float x through the oscillator's own rules at the ends: past the end x goes back by the end
// x, below the start it stops at the start.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include "sound/simd.h"

class multi_curve;

class wave_table {
 public:
  static constexpr int min_bits = 10;  // 1024 intervals: smooth curves are read to 1e-4
  static constexpr int max_bits = 13;  // a sharp corner may need up to 8192

  int bits = 0;            // log2 of the number of intervals
  int size = 0;            // intervals, 1 << bits
  float startx = 0;        // first x of the curve, read at index 0
  float endx = 0;          // last x, read at index size
  float width = 0;         // endx - startx, above 0
  float per_x = 0;         // intervals per unit of x
  double units = 0;        // phase units per unit of x: 2^32 / width
  int shift = 0;           // 32 - bits: a phase's index is phase >> shift
  float frac_unit = 0;     // 2^-shift: the fraction of an interval of a phase's low bits
  float error = 0;         // largest distance from the curve at its points, jumps aside
  std::vector<float> y;    // size + 2 values: y at startx + k width / size, the last one twice

  /*
   * build: the table of the curve's points as they are, at the fewest intervals that keep
   * within half the curve's roughness of every point (up to 2^max_bits); null for a curve the
   * table cannot stand for: no pair of points, no width, or a shape that doubles back in x (its
   * read depends on where the solver stands; the oscillator reads such curves through the solver).
   */
  static std::shared_ptr<const wave_table> build(multi_curve& c);

  // at: y at x by interpolation, x held to the table's range; a NaN reads the start.
  float at(float x) const {
    return lookup(y.data(), (x - startx) * per_x, static_cast<float>(size));
  }
  static float lookup(const float* t, float u, float top) {
    u = u >= 0 ? u : 0;
    u = u <= top ? u : top;
    int k = static_cast<int>(u);
    float a = t[k];
    return a + (u - static_cast<float>(k)) * (t[k + 1] - a);
  }

  // wraps: whether steps from a to b (and everything between) take the fixed-point loop.
  bool wraps(float a, float b) const {
    return startx == 0 && a >= 0 && b >= 0 && a <= width && b <= width;
  }

  /*
   * read_wrapped: samples i0 to n - 1 at steps a + d (st i), the elements of a ramp from a to
   * a + d with st = 1 / (length - 1), x advanced before each read; put.put4(i, {i .. i + 3}, y)
   * takes them four at a time, put(i, y) the last few. Only when wraps(a, a + d) and
   * 0 <= x <= endx. x comes back inside [0, endx]. Ramped false: d is 0 (a held pitch needs no
   * running step).
   */
  template <bool Ramped, class Put>
  void read_wrapped(float& x, float a, float d, float st, int i0, int n, Put put) const;

  /*
   * read_exact: the same for any steps and any x: steps.at(i) is sample i's step, x summed in Acc
   * (double for a constant step, as the solver does). A non-finite x comes back as startx.
   */
  template <class Acc, class Steps, class Put>
  void read_exact(float& x, int i0, int n, const Steps& steps, Put put) const;

  // read: n samples at the ramp's steps a + d (st i), in the loop the steps allow; Acc as for
  // read_exact.
  template <class Acc = float, class Put>
  void read(float& x, float a, float d, float st, int n, Put put) const;
};

// The steps of one block: a ramp's elements a + d (st i) (d 0 holds it), and a ramp or a
// constant plus a modulation array.
struct ramp_steps {
  float a, d, st;
  float at(int i) const { return a + d * (st * static_cast<float>(i)); }
};
struct ramp_mod_steps {
  float a, d, st;
  const float* mod;
  float at(int i) const { return a + d * (st * static_cast<float>(i)) + mod[i]; }
};
struct const_mod_steps {
  float dx;
  const float* mod;
  float at(int i) const { return dx + mod[i]; }
};

// round_to_int: v to the nearest integer, halves away from 0 (no library call in a block's set-up).
inline int64_t round_to_int(double v) {
  return v >= 0 ? static_cast<int64_t>(v + 0.5) : -static_cast<int64_t>(0.5 - v);
}

template <bool Ramped, class Put>
inline void wave_table::read_wrapped(float& xr, float a, float d, float st, int i0, int n,
                                     Put put) const {
  const float* t = y.data();
  const int sh = shift;
  const uint64_t entries = static_cast<uint64_t>(size);  // index = phase * size / 2^32
  const v4i mask = v4i{} + static_cast<int32_t>((1u << sh) - 1);
  const float fu = frac_unit;
  // Steps in 48.16 fixed point: a ramp's increments are far below one phase unit.
  const double u = units;
  const int64_t dstep = round_to_int(static_cast<double>(d) * st * u * 65536.0);
  int64_t step = round_to_int(a * u * 65536.0) + dstep * i0;
  uint32_t ph = static_cast<uint32_t>(round_to_int(xr * u));
  int i = i0;
  v4f idx = index4(i);
  // Four phases in scalar registers, then both neighbours of each in one load, the
  // interpolation and the hand-over four at a time.
  const int n4 = i0 + ((n - i0) & ~3);
  const uint32_t held = static_cast<uint32_t>(step >> 16);
  for (; i < n4; i += 4, idx += 4) {
    uint64_t p0, p1, p2, p3;
    if (Ramped) {
      p0 = ph += static_cast<uint32_t>(step >> 16);
      step += dstep;
      p1 = ph += static_cast<uint32_t>(step >> 16);
      step += dstep;
      p2 = ph += static_cast<uint32_t>(step >> 16);
      step += dstep;
      p3 = ph += static_cast<uint32_t>(step >> 16);
      step += dstep;
    } else {
      p0 = ph += held;
      p1 = ph += held;
      p2 = ph += held;
      p3 = ph += held;
    }
    v2d lo = {load2(t + ((p0 * entries) >> 32)), load2(t + ((p1 * entries) >> 32))};
    v2d hi = {load2(t + ((p2 * entries) >> 32)), load2(t + ((p3 * entries) >> 32))};
    v4f l = reinterpret_cast<v4f>(lo), h = reinterpret_cast<v4f>(hi);
#ifdef __clang__
    v4f y0 = __builtin_shufflevector(l, h, 0, 2, 4, 6);
    v4f y1 = __builtin_shufflevector(l, h, 1, 3, 5, 7);
#else
    v4f y0 = __builtin_shuffle(l, h, v4i{0, 2, 4, 6});
    v4f y1 = __builtin_shuffle(l, h, v4i{1, 3, 5, 7});
#endif
    v4i pv = {static_cast<int32_t>(p0), static_cast<int32_t>(p1), static_cast<int32_t>(p2),
              static_cast<int32_t>(p3)};
    v4f f = __builtin_convertvector(pv & mask, v4f) * fu;
    put.put4(i, idx, y0 + f * (y1 - y0));
  }
  for (; i < n; ++i) {
    ph += static_cast<uint32_t>(step >> 16);
    step += dstep;
    const float* p = t + (ph >> sh);
    float f = static_cast<float>(static_cast<int32_t>(ph & static_cast<uint32_t>(mask[0]))) * fu;
    put(i, p[0] + f * (p[1] - p[0]));
  }
  xr = static_cast<float>(ph * (width * (1.0 / 4294967296.0)));
}

template <class Acc, class Steps, class Put>
inline void wave_table::read_exact(float& xr, int i0, int n, const Steps& steps, Put put) const {
  const float sx = startx, ex = endx, px = per_x, top = static_cast<float>(size);
  const float* t = y.data();
  Acc x = xr;
  for (int i = i0; i < n; ++i) {
    x += steps.at(i);
    float xf = static_cast<float>(x);
    if (xf > ex) {
      xf -= ex;
      if (!(xf >= sx && xf <= ex)) xf = sx;
      x = xf;
    } else if (xf < sx) {
      xf = sx;
      x = xf;
    }
    put(i, lookup(t, (xf - sx) * px, top));
  }
  xr = static_cast<float>(x);
  if (!std::isfinite(xr)) xr = sx;  // a NaN step must not leave the oscillator stuck
}

template <class Acc, class Put>
inline void wave_table::read(float& x, float a, float d, float st, int n, Put put) const {
  if (n <= 0) return;
  ramp_steps steps{a, d, st};
  if (!wraps(a, a + d)) {
    read_exact<Acc>(x, 0, n, steps, put);
    return;
  }
  int i0 = 0;
  if (!(x >= 0 && x <= endx)) {  // one sample by the rules brings x inside
    read_exact<Acc>(x, 0, 1, steps, put);
    i0 = 1;
  }
  if (d != 0)
    read_wrapped<true>(x, a, d, st, i0, n, put);
  else
    read_wrapped<false>(x, a, d, st, i0, n, put);
}
