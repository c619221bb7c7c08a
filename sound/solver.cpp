// The solver's searches and the x-handlers. Searches start next to the current pair and stop at
// the first pair that brackets x, so a shape that doubles back in x is read along its course.
// A curve without a pair (fewer than two vertices, its file missing) reads as 0: every search
// fails, the handlers put x where they put it on any curve, and nothing indexes an empty list.
#include "sound/solver.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "sound/sample_ops.h"

atmin* xh_atmin = nullptr;
atmax* xh_atmax = nullptr;
tomin* xh_tomin = nullptr;
loopmin* xh_loopmin = nullptr;
loopmax* xh_loopmax = nullptr;
pongmin* xh_pongmin = nullptr;
pongmax* xh_pongmax = nullptr;

int solver::segments_in_reach() const {
  if (!curve) return 0;
  int n = static_cast<int>(curve->segments.size());
  return num_segments < n ? num_segments : n;
}

/*
 * solver::attach: reads the curve from now on, keeping the current pair when it still exists
 * (else the first pair) and caching the curve's first and last points.
 */
void solver::attach(multi_curve& c) {
  curve = &c;
  num_segments = static_cast<int>(c.segments.size());
  last_seg = num_segments - 1;
  if (seg > last_seg || seg < 0) seg = 0;
  int np = num_segments ? static_cast<int>(c.get_points(seg).size()) : 0;
  if (point >= np - 1 || point < 0) point = 0;
  build_lines();
  set_pair(seg, point);
  startx = starty = endx = endy = 0;
  if (num_segments) {
    const std::vector<curve_point>& f = c.get_points(0);
    const std::vector<curve_point>& l = c.get_points(last_seg);
    if (!f.empty()) {
      startx = f.front().x;
      starty = f.front().y;
    }
    if (!l.empty()) {
      endx = l.back().x;
      endy = l.back().y;
    }
  }
}

/*
 * solver::build_lines: copies every point's x and line into lines, segment after segment, and
 * notes where each segment starts. Allocates only when the curve has grown since the last build.
 */
void solver::build_lines() {
  lines.clear();
  seg_start.clear();
  for (int s = 0; s < num_segments; ++s) {
    seg_start.push_back(static_cast<int>(lines.size()));
    const std::vector<curve_point>& v = curve->get_points(s);
    int np = static_cast<int>(v.size());
    for (int p = 0; p < np; ++p) {
      const curve_point& a = v[p];
      float bb = a.inf == 1 && p + 1 < np ? v[p + 1].y : a.y - a.x * a.m;
      lines.push_back({a.x, a.m, bb});
    }
  }
}

int solver::line_index() const {
  if (seg < 0 || seg >= static_cast<int>(seg_start.size())) return -1;
  int f = seg_start[seg] + point;
  int end = seg + 1 < static_cast<int>(seg_start.size()) ? seg_start[seg + 1]
                                                         : static_cast<int>(lines.size());
  return point >= 0 && f + 1 < end ? f : -1;
}

void solver::set_line(int f) {
  int s = static_cast<int>(std::upper_bound(seg_start.begin(), seg_start.end(), f) -
                           seg_start.begin()) - 1;
  if (s < 0) return;
  set_pair(s, f - seg_start[s]);
}

void solver::update() {
  if (curve) attach(*curve);
}

void solver::set_pair(int s, int p) {
  seg = s;
  point = p;
  if (s >= 0 && s < segments_in_reach()) {
    const std::vector<curve_point>& v = curve->get_points(s);
    if (p >= 0 && p + 1 < static_cast<int>(v.size())) {
      const curve_point& a = v[p];
      const curve_point& e = v[p + 1];
      x0 = a.x;
      y0 = a.y;
      x1 = e.x;
      y1 = e.y;
      m = a.m;
      inf = a.inf;
      b = inf == 1 ? y1 : y0 - x0 * m;
      return;
    }
  }
  x0 = y0 = x1 = y1 = m = b = 0;
  inf = 0;
}

int solver::set_pair_if(int s, int p, float x) {
  if (s < 0 || s >= segments_in_reach()) return 0;
  const std::vector<curve_point>& v = curve->get_points(s);
  if (p < 0 || p + 1 >= static_cast<int>(v.size())) return 0;
  if (v[p].x <= x && x <= v[p + 1].x) {
    set_pair(s, p);
    return 1;
  }
  return 0;
}

void solver::last_pair() {
  int s = segments_in_reach() - 1;
  if (s < 0) {
    set_pair(0, 0);
    return;
  }
  set_pair(s, static_cast<int>(curve->get_points(s).size()) - 2);
}

int solver::has_pairs() const {
  int ns = segments_in_reach();
  for (int s = 0; s < ns; ++s)
    if (curve->get_points(s).size() >= 2) return 1;
  return 0;
}

int solver::first_pair_holds(float x) const {
  if (segments_in_reach() < 1) return 0;
  const std::vector<curve_point>& v = curve->get_points(0);
  return v.size() >= 2 && v[0].x <= x && x <= v[1].x;
}

/*
 * solver::search_forward: makes the first pair after the current one that brackets x current.
 * Returns 1 when one does, else 0 with the current pair unchanged.
 */
int solver::search_forward(float x) {
  int ns = segments_in_reach();
  int p = point + 1;
  for (int s = seg; s < ns; ++s, p = 0) {
    const std::vector<curve_point>& v = curve->get_points(s);
    int np = static_cast<int>(v.size());
    for (; p + 1 < np; ++p) {
      if (v[p].x <= x && x <= v[p + 1].x) {
        set_pair(s, p);
        return 1;
      }
    }
  }
  return 0;
}

// solver::search_back: as search_forward over the pairs before the current one, towards the start.
int solver::search_back(float x) {
  int ns = segments_in_reach();
  int s = seg, p = point - 1;
  if (s >= ns) {
    s = ns - 1;
    p = INT_MAX;
  }
  for (; s >= 0; --s, p = INT_MAX) {
    const std::vector<curve_point>& v = curve->get_points(s);
    int np = static_cast<int>(v.size());
    if (p > np - 2) p = np - 2;
    for (; p >= 0; --p) {
      if (v[p].x <= x && x <= v[p + 1].x) {
        set_pair(s, p);
        return 1;
      }
    }
  }
  return 0;
}

// solver::search_all: the first pair of the whole curve that brackets x (1), else the last pair (0).
int solver::search_all(float x) {
  int ns = segments_in_reach();
  for (int s = 0; s < ns; ++s) {
    const std::vector<curve_point>& v = curve->get_points(s);
    int np = static_cast<int>(v.size());
    for (int p = 0; p + 1 < np; ++p) {
      if (v[p].x <= x && x <= v[p + 1].x) {
        set_pair(s, p);
        return 1;
      }
    }
  }
  last_pair();
  return 0;
}

float solver::value(float x) {
  if (x < x0) {
    if (!search_back(x)) return last_y = starty;
  } else if (x > x1) {
    if (!search_forward(x)) return last_y = endy;
  }
  return last_y = m * x + b;
}

void solver::leave(float& x, float& dx, xhandler* xmin, xhandler* xmax) {
  if (x < x0) {
    if (!search_back(x) && xmin) xmin->handle(*this, x, dx);
  } else if (x > x1) {
    if (!search_forward(x) && xmax) xmax->handle(*this, x, dx);
  }
}

float solver::step(float& x, float& dx, xhandler* xmin, xhandler* xmax) {
  if (x < x0 || x > x1) leave(x, dx, xmin, xmax);
  float y = m * x + b;
  x += dx;
  return y;
}

void solver::map(float* values, int n, xhandler* xmin, xhandler* xmax) {
  for (int i = 0; i < n; ++i) {
    float x = values[i], dx = 0;
    if (x < x0 || x > x1) leave(x, dx, xmin, xmax);
    values[i] = m * x + b;
  }
}

int solver::fill(float& x, float& dx, int n, float* out, float scale, xhandler* xmin, xhandler* xmax,
                 float* line_a, float* line_d) {
  if (n <= 0) return 0;
  if (!(dx > 0)) {
    generate(x, dx, n, out, xmin, xmax);
    for (int i = 0; i < n; ++i) out[i] *= scale;
    return 0;
  }
  const bool lines_wanted = line_a && line_d;
  double xd = x;  // summed in double, as generate sums a constant step
  int i = 0;
  while (i < n) {
    if (xd >= x0 && xd <= x1) {
      double room = (x1 - xd) / dx;  // the steps that stay inside the pair
      int k = room >= n - i ? n - i : static_cast<int>(room);
      if (k > 0) {
        float first = static_cast<float>(xd + dx);
        if (k == n && lines_wanted) {
          *line_a = scale * (m * first + b);
          *line_d = scale * m * dx;
          x = static_cast<float>(xd + n * static_cast<double>(dx));
          return 1;
        }
        fill_linear(out + i, k, scale * (m * first + b), scale * m * dx, 1);
        xd += k * static_cast<double>(dx);
        i += k;
        continue;
      }
    }
    // one step across the pair's end
    float before = static_cast<float>(xd);
    xd += dx;
    float xf = static_cast<float>(xd);
    if (xf < x0 || xf > x1) {
      float h = xf, d = dx;
      leave(h, d, xmin, xmax);
      dx = d;
      if (h != xf) {
        xd = h;
        if (h == before) {
          // held: every later step comes back here
          float y = scale * (m * h + b);
          if (i == 0 && lines_wanted) {
            *line_a = y;
            *line_d = 0;
            x = h;
            return 1;
          }
          for (; i < n; ++i) out[i] = y;
          break;
        }
      }
      xf = h;
    }
    out[i++] = scale * (m * xf + b);
  }
  x = static_cast<float>(xd);
  return 0;
}

void atmin::handle(solver& s, float& x, float&) {
  x = s.startx;
  s.first_pair();
}

void atmax::handle(solver& s, float& x, float&) {
  x = s.endx;
  s.last_pair();
}

void tomin::handle(solver& s, float& x, float&) {
  x -= s.endx;
  if (s.first_pair_holds(x)) {
    s.first_pair();
  } else if (!s.search_forward(x) && !s.search_back(x)) {
    x = s.startx;
    s.first_pair();
  }
}

void loopmin::handle(solver& s, float& x, float& dx) {
  atmin::handle(s, x, dx);
  dx = std::fabs(dx);
}

void loopmax::handle(solver& s, float& x, float& dx) {
  tomin::handle(s, x, dx);
  dx = std::fabs(dx);
}

/*
 * pong_fold: x, reached running in direction dir (+1 or -1) beyond an end of lo .. hi, reflected
 * between the ends as often as it takes, in one step however far outside it lies (a tempo or a
 * position of 1e30 alike). Result: the direction x runs in then. A range of no width, or an x
 * that is not a number, puts x on lo, running forward.
 */
static float pong_fold(float& x, float lo, float hi, float dir) {
  const double w = static_cast<double>(hi) - lo;
  if (!(w > 0) || !std::isfinite(x)) {
    x = lo;
    return 1;
  }
  double t = std::fmod(static_cast<double>(x) - lo, 2 * w);
  if (t < 0) t += 2 * w;
  if (t <= w) {
    x = static_cast<float>(lo + t);
    return dir;
  }
  x = static_cast<float>(lo + (2 * w - t));
  return -dir;
}

void pongmin::handle(solver& s, float& x, float& dx) {
  float dir = pong_fold(x, s.startx, s.endx, dx < 0 ? -1.0f : 1.0f);
  if (!s.search_forward(x) && !s.search_back(x)) s.first_pair();
  dx = dir * std::fabs(dx);
}

void pongmax::handle(solver& s, float& x, float& dx) {
  float dir = pong_fold(x, s.startx, s.endx, dx < 0 ? -1.0f : 1.0f);
  if (!s.search_back(x) && !s.search_forward(x)) s.last_pair();
  dx = dir * std::fabs(dx);
}

gotog::gotog(float ag, sustain_marker* ed) : g(ag), editor(ed) {
  if (editor) editor->set_sustain(g);
}

void gotog::set(float ag) {
  g = ag;
  if (editor) editor->set_sustain(g);
}

/*
 * gotog::handle: x jumps back to g. When no pair of the curve holds g, g itself moves to the
 * curve's end and the editor's marker follows. A curve without pairs leaves g alone: a missing
 * file must not cost the user their sustain point.
 */
void gotog::handle(solver& s, float& x, float&) {
  x = g;
  if (s.search_all(g) || !s.has_pairs()) return;
  x = g = s.endx;
  if (editor) editor->set_sustain(g);
}
