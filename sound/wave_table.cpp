// Building a curve's table. Every entry is the solver's answer at its x, so between entries the
// table differs from the exact read only by interpolating across the curve's own points; that
// difference is largest at a point (a corner) and is measured there, doubling the table until it
// is below half the curve's roughness. A pair narrower than the finest table (a jump, the drop of
// a sawtooth) is out of any table's reach and is not measured.
#include "sound/wave_table.h"
#include <algorithm>
#include "sound/multi_curve.h"
#include "sound/solver.h"

namespace {

// fill: the table at 2^bits intervals from a fresh sweep of the solver in rising x.
void fill(wave_table& t, multi_curve& c, int bits) {
  t.bits = bits;
  t.size = 1 << bits;
  t.shift = 32 - bits;
  t.frac_unit = std::ldexp(1.0f, -t.shift);
  t.per_x = static_cast<float>(t.size / static_cast<double>(t.width));
  t.y.resize(t.size + 2);
  solver s(c);
  for (int k = 0; k <= t.size; ++k) {
    double x = t.startx + static_cast<double>(t.width) * k / t.size;
    t.y[k] = s.value(k == t.size ? t.endx : static_cast<float>(x));
  }
  t.y[t.size + 1] = t.y[t.size];
}

}  // namespace

std::shared_ptr<const wave_table> wave_table::build(multi_curve& c) {
  // The points in reading order, a segment's end and the next one's start taken once.
  std::vector<curve_point> pts;
  int ns = static_cast<int>(c.segments.size());
  for (int s = 0; s < ns; ++s) {
    for (const curve_point& p : c.get_points(s)) {
      if (!pts.empty() && pts.back().x == p.x && pts.back().y == p.y) continue;
      pts.push_back(p);
    }
  }
  solver probe(c);
  if (!probe.has_pairs()) return nullptr;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!std::isfinite(pts[i].y)) return nullptr;
    if (i && !(pts[i].x >= pts[i - 1].x)) return nullptr;  // doubles back, or not a number
  }
  auto t = std::make_shared<wave_table>();
  t->startx = probe.startx;
  t->endx = probe.endx;
  t->width = t->endx - t->startx;
  if (!(t->width > 0) || !std::isfinite(t->width)) return nullptr;
  t->units = 4294967296.0 / t->width;

  // The points a table can follow: the pairs on both sides at least one finest interval wide.
  float narrow = t->width / static_cast<float>(1 << max_bits);
  std::vector<char> measured(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    bool left = i == 0 || pts[i].x - pts[i - 1].x >= narrow;
    bool right = i + 1 == pts.size() || pts[i + 1].x - pts[i].x >= narrow;
    measured[i] = left && right;
  }
  float target = 0.5f * clamp_roughness(c.curve_roughness);
  for (int bits = min_bits;; ++bits) {
    fill(*t, c, bits);
    float worst = 0;
    for (size_t i = 0; i < pts.size(); ++i)
      if (measured[i]) worst = std::max(worst, std::fabs(t->at(pts[i].x) - pts[i].y));
    t->error = worst;
    if (worst <= target || bits == max_bits) break;
  }
  return t;
}
