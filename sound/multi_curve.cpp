// Sampling and editing of Bezier curves. A segment is subdivided depth first, left to right, until
// each chord's midpoint lies within the tolerance of the curve at the middle parameter; the
// working list is linked so that insertions are cheap and is copied once into a vector for
// indexed reading. Edits only mark segments; evaluate samples exactly the marked ones.
#include "sound/multi_curve.h"
#include <algorithm>
#include <cmath>
#include "base/log.h"
#include "sound/wave_table.h"

multi_curve* curve_clipboard = nullptr;

void set_slope(curve_point& p, const curve_point& next) {
  float dx = next.x - p.x;
  float dy = next.y - p.y;
  if (dx == 0) {
    p.m = 0;
    p.inf = 1;
  } else if (dy == 0) {
    p.m = 0;
    p.inf = 0;
  } else {
    p.m = dy / dx;
    p.inf = -1;
  }
}

float clamp_roughness(float r) { return r >= min_curve_roughness ? r : min_curve_roughness; }

bezier_segment::bezier_segment(float ax0, float ay0, float ax1, float ay1, float acx0, float acy0,
                               float acx1, float acy1, float roughness)
    : x0(ax0), x1(ax1), y0(ay0), y1(ay1), cx0(acx0), cx1(acx1), cy0(acy0), cy1(acy1) {
  set_roughness(roughness);
}

void bezier_segment::set_roughness(float r) {
  r = clamp_roughness(r);
  limit2 = r * r;
  evaluated = 0;
}

/*
 * bezier_segment::evaluate: samples the segment by adaptive subdivision into pts and vpts.
 * A pair is split while the curve at the middle parameter lies at least the tolerance away from
 * the chord's midpoint. Splitting also stops when the parameter can no longer be halved or the
 * segment holds max_points, so huge or degenerate coordinates cannot loop for ever.
 */
void bezier_segment::evaluate(int max_points) {
  pts.clear();
  curve_point first, last;
  first.x = x0;
  first.y = y0;
  first.t = 0;
  last.x = x1;
  last.y = y1;
  last.t = 1;
  pts.push_back(first);
  pts.push_back(last);
  float lim = limit2 >= min_curve_roughness * min_curve_roughness
                  ? limit2
                  : min_curve_roughness * min_curve_roughness;
  int count = 2;
  auto r = pts.begin();
  auto s = std::next(r);
  while (s != pts.end()) {
    float tm = (r->t + s->t) * 0.5f;
    float u = 1 - tm;
    float a = u * u * u, bb = 3 * tm * u * u, c = 3 * tm * tm * u, d = tm * tm * tm;
    float px = a * x0 + bb * cx0 + c * cx1 + d * x1;
    float py = a * y0 + bb * cy0 + c * cy1 + d * y1;
    float qx = (r->x + s->x) * 0.5f, qy = (r->y + s->y) * 0.5f;
    float ex = px - qx, ey = py - qy;
    bool room = count < max_points && tm > r->t && tm < s->t;
    if (room && ex * ex + ey * ey >= lim) {
      curve_point p;
      p.x = px;
      p.y = py;
      p.t = tm;
      s = pts.insert(s, p);
      ++count;
    } else {
      set_slope(*r, *s);
      r = s;
      ++s;
    }
  }
  vpts.assign(pts.begin(), pts.end());
  evaluated = 1;
}

/*
 * bezier_segment::length: the summed chord lengths of vpts. Side effect: each point's t becomes
 * the chord length to the next point, the last point's t 0.
 */
float bezier_segment::length() {
  float sum = 0;
  int n = static_cast<int>(vpts.size());
  for (int i = 0; i + 1 < n; ++i) {
    float dx = vpts[i + 1].x - vpts[i].x, dy = vpts[i + 1].y - vpts[i].y;
    float l = std::sqrt(dx * dx + dy * dy);
    vpts[i].t = l;
    sum += l;
  }
  if (n) vpts[n - 1].t = 0;
  return sum;
}

/*
 * bezier_segment::calc_shape_points: fills dpts with the points laid out by arc length, x from
 * running / total. running is shared by the segments of one curve and grows by each chord.
 */
void bezier_segment::calc_shape_points(float& running, float total) {
  dpts.clear();
  if (total != 0) {
    dpts.reserve(vpts.size());
    for (const curve_point& v : vpts) {
      curve_point p;
      p.x = running / total;
      p.y = v.y;
      dpts.push_back(p);
      running += v.t;
    }
    for (size_t i = 0; i + 1 < dpts.size(); ++i) set_slope(dpts[i], dpts[i + 1]);
  } else {
    curve_point a, b;
    a.x = 0;
    b.x = 1;
    a.y = b.y = vpts.empty() ? 0 : vpts[0].y;
    set_slope(a, b);
    dpts.push_back(a);
    dpts.push_back(b);
  }
}

multi_curve::multi_curve(const std::string& fname) {
  name.clear();
  load(fname);
}

void multi_curve::copy(const multi_curve& c) {
  name = c.name;
  r = c.r;
  g = c.g;
  b = c.b;
  vertices = c.vertices;
  left_tangents = c.left_tangents;
  right_tangents = c.right_tangents;
  segments = c.segments;
  dirty = c.dirty;
  curve_roughness = c.curve_roughness;
  shapeform = c.shapeform;
  centre_x = c.centre_x;
  centre_y = c.centre_y;
  table = c.table;
  calc_half_color();
}

void multi_curve::clear(int reset) {
  vertices.clear();
  left_tangents.clear();
  right_tangents.clear();
  segments.clear();
  dirty.clear();
  curve_roughness = 0.001f;
  shapeform = 0;
  centre_x = centre_y = 0;
  table.reset();
  if (reset) {
    name = "noname";
    set_color(1, 1, 1);
  }
}

void multi_curve::add_vertex(float x, float y) {
  vertices.push_back({x, y});
  if (vertices.size() > 1) {
    segments.emplace_back();
    dirty.push_back(1);
  }
}

void multi_curve::add_left_tangent(float x, float y) { left_tangents.push_back({x, y}); }
void multi_curve::add_right_tangent(float x, float y) { right_tangents.push_back({x, y}); }

void multi_curve::create_polyline(const std::vector<xy>& points) {
  if (points.size() < 2) return;
  clear(0);
  for (const xy& p : points) {
    add_vertex(p.x, p.y);
    add_left_tangent(p.x, p.y);
    add_right_tangent(p.x, p.y);
  }
  evaluate();
}

static void get_at(const std::vector<xy>& v, int i, float& x, float& y) {
  if (i >= 0 && i < static_cast<int>(v.size())) {
    x = v[i].x;
    y = v[i].y;
  }
}

void multi_curve::get_vertex(int i, float& x, float& y) const { get_at(vertices, i, x, y); }
void multi_curve::get_left_tangent(int i, float& x, float& y) const { get_at(left_tangents, i, x, y); }
void multi_curve::get_right_tangent(int i, float& x, float& y) const {
  get_at(right_tangents, i, x, y);
}

int multi_curve::get_total_points() const {
  int total = 1;
  for (const bezier_segment& s : segments)
    if (!s.vpts.empty()) total += static_cast<int>(s.vpts.size()) - 1;
  return total;
}

void multi_curve::get_all_points(std::vector<curve_point>& out) const {
  out.clear();
  int n = static_cast<int>(segments.size());
  for (int j = 0; j < n; ++j) {
    const std::vector<curve_point>& v = segments[j].vpts;
    if (v.empty()) continue;
    auto end = (j == n - 1) ? v.end() : v.end() - 1;
    out.insert(out.end(), v.begin(), end);
  }
}

/*
 * multi_curve::point_at: the point at the fraction of the curve's arc length, interpolated
 * between the subdivided points that match the first bracketing pair of arc-length points.
 * Leaves x and y unchanged when no pair brackets the fraction (or shapeform never ran).
 */
void multi_curve::point_at(double fraction, float& x, float& y) const {
  for (const bezier_segment& s : segments) {
    const std::vector<curve_point>& d = s.dpts;
    const std::vector<curve_point>& v = s.vpts;
    for (size_t j = 0; j + 1 < d.size(); ++j) {
      if (d[j].x <= fraction && fraction <= d[j + 1].x) {
        if (j + 1 >= v.size()) {
          if (!v.empty()) {
            x = v.back().x;
            y = v.back().y;
          }
          return;
        }
        double w = d[j + 1].x - d[j].x;
        double a = w != 0 ? (fraction - d[j].x) / w : 0;
        x = static_cast<float>(v[j].x + a * (v[j + 1].x - v[j].x));
        y = static_cast<float>(v[j].y + a * (v[j + 1].y - v[j].y));
        return;
      }
    }
  }
}

bool multi_curve::bounds(float& l, float& bt, float& rt, float& tp) const {
  bool any = false;
  for (const bezier_segment& s : segments) {
    for (const curve_point& p : s.vpts) {
      if (!any) {
        l = rt = p.x;
        bt = tp = p.y;
        any = true;
      } else {
        l = std::min(l, p.x);
        rt = std::max(rt, p.x);
        bt = std::min(bt, p.y);
        tp = std::max(tp, p.y);
      }
    }
  }
  return any;
}

void multi_curve::calc_centre() {
  float l, bt, rt, tp;
  if (segments.empty() || segments[0].vpts.empty() || !bounds(l, bt, rt, tp)) {
    centre_x = centre_y = 0;
    return;
  }
  centre_x = (l + rt) * 0.5f;
  centre_y = (bt + tp) * 0.5f;
}

/*
 * multi_curve::set_vertex: moves vertex i; with carry its two tangents move by the same offset.
 * Returns 0 (nothing marked) when the vertex is already there or i is out of range, else marks
 * the segments on either side dirty and returns 1.
 */
int multi_curve::set_vertex(int i, float x, float y, int carry) {
  if (i < 0 || i >= num_vertices()) return 0;
  xy& v = vertices[i];
  if (v.x == x && v.y == y) return 0;
  float dx = x - v.x, dy = y - v.y;
  v.x = x;
  v.y = y;
  if (carry) {
    if (i < static_cast<int>(left_tangents.size())) {
      left_tangents[i].x += dx;
      left_tangents[i].y += dy;
    }
    if (i < static_cast<int>(right_tangents.size())) {
      right_tangents[i].x += dx;
      right_tangents[i].y += dy;
    }
  }
  mark(i - 1);
  mark(i);
  return 1;
}

int multi_curve::set_left_tangent(int i, float x, float y) {
  if (i < 0 || i >= static_cast<int>(left_tangents.size())) return 0;
  xy& t = left_tangents[i];
  if (t.x == x && t.y == y) return 0;
  t.x = x;
  t.y = y;
  mark(i - 1);
  return 1;
}

int multi_curve::set_right_tangent(int i, float x, float y) {
  if (i < 0 || i >= static_cast<int>(right_tangents.size())) return 0;
  xy& t = right_tangents[i];
  if (t.x == x && t.y == y) return 0;
  t.x = x;
  t.y = y;
  mark(i);
  return 1;
}

/*
 * multi_curve::insert_vertex: inserts a vertex with both tangents on it after the first vertex i
 * whose span x(i) .. x(i+1) holds x. Returns 0 with fewer than 2 vertices or outside every
 * left-to-right span; else splits segment i into two dirty halves and returns 1.
 */
int multi_curve::insert_vertex(float x, float y) {
  int n = num_vertices();
  if (n < 2) return 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (vertices[i].x <= x && x <= vertices[i + 1].x) {
      vertices.insert(vertices.begin() + i + 1, {x, y});
      if (static_cast<int>(left_tangents.size()) >= i + 1)
        left_tangents.insert(left_tangents.begin() + i + 1, {x, y});
      if (static_cast<int>(right_tangents.size()) >= i + 1)
        right_tangents.insert(right_tangents.begin() + i + 1, {x, y});
      // The flag goes in with the segment: without it every later flag would name the wrong segment.
      segments.insert(segments.begin() + i, bezier_segment());
      dirty.insert(dirty.begin() + i, 1);
      mark(i);
      mark(i + 1);
      return 1;
    }
  }
  return 0;
}

/*
 * multi_curve::remove_vertex: removes vertex i with its tangents and the segment that started
 * (or, for the last vertex, ended) there; the segment that now spans the gap is marked dirty.
 * Refused (0) below 3 vertices or for an index out of range.
 */
int multi_curve::remove_vertex(int i) {
  int n = num_vertices();
  if (n < 3 || i < 0 || i >= n) return 0;
  vertices.erase(vertices.begin() + i);
  if (i < static_cast<int>(left_tangents.size())) left_tangents.erase(left_tangents.begin() + i);
  if (i < static_cast<int>(right_tangents.size())) right_tangents.erase(right_tangents.begin() + i);
  if (i == n - 1) {
    segments.pop_back();
    dirty.pop_back();
  } else {
    segments.erase(segments.begin() + i);
    dirty.erase(dirty.begin() + i);
    mark(i == 0 ? 0 : i - 1);
  }
  return 1;
}

void multi_curve::set_roughness(float rough) {
  curve_roughness = clamp_roughness(rough);
  set_dirty();
}

void multi_curve::set_shapeform(int on) {
  shapeform = on;
  if (on) {
    set_dirty();
    evaluate();
  } else {
    update_table();  // the readers' points are the subdivided ones again
  }
}

void multi_curve::set_name(const std::string& text) {
  name = text;
  // one token of printable text: a tab, a line end or a control character would split the
  // name in a curve file, which then no longer reads back in order
  for (char& c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7f) c = '_';
  }
}

void multi_curve::set_color(float cr, float cg, float cb) {
  r = cr;
  g = cg;
  b = cb;
  calc_half_color();
}

void multi_curve::calc_half_color() {
  hr = r * 0.5f;
  hg = g * 0.5f;
  hb = b * 0.5f;
}

void multi_curve::set_dirty() { std::fill(dirty.begin(), dirty.end(), 1); }

void multi_curve::rotate_point(float& x, float& y, float angle) const {
  float c = std::cos(angle), s = std::sin(angle);
  float px = x - centre_x, py = y - centre_y;
  x = centre_x + c * px - s * py;
  y = centre_y + s * px + c * py;
}

void multi_curve::scale_point(float& x, float& y, float sx, float sy) const {
  x = centre_x + sx * (x - centre_x);
  y = centre_y + sy * (y - centre_y);
}

void multi_curve::rotate(float angle) {
  for (auto* v : {&vertices, &left_tangents, &right_tangents})
    for (xy& p : *v) rotate_point(p.x, p.y, angle);
  set_dirty();
  evaluate();
}

void multi_curve::scale(float sx, float sy) {
  for (auto* v : {&vertices, &left_tangents, &right_tangents})
    for (xy& p : *v) scale_point(p.x, p.y, sx, sy);
  set_dirty();
  evaluate();
}

void multi_curve::convert_to_polyline() {
  for (int i = 0; i < num_vertices(); ++i) {
    set_left_tangent(i, vertices[i].x, vertices[i].y);
    set_right_tangent(i, vertices[i].x, vertices[i].y);
  }
  evaluate();
}

void multi_curve::convert_to_catmull_rom(float f) {
  int n = num_vertices();
  if (n < 2) return;
  const std::vector<xy> v = vertices;
  for (int i = 0; i < n; ++i) {
    float dx, dy;  // the direction the tangents lie along
    if (i == 0) {
      dx = v[1].x - v[0].x;
      dy = v[1].y - v[0].y;
    } else if (i == n - 1) {
      dx = v[n - 1].x - v[n - 2].x;
      dy = v[n - 1].y - v[n - 2].y;
    } else {
      dx = v[i + 1].x - v[i - 1].x;
      dy = v[i + 1].y - v[i - 1].y;
    }
    set_left_tangent(i, v[i].x - f * dx, v[i].y - f * dy);
    set_right_tangent(i, v[i].x + f * dx, v[i].y + f * dy);
  }
  evaluate();
}

/*
 * multi_curve::evaluate: samples every dirty segment from its vertices and tangents and clears
 * its flag; when shapeform is on and anything was sampled, lays the whole curve out again by
 * arc length (x 0 at the first point to 1 at the last). Rebuilds the table every time: removing
 * the last vertex changes the points without marking any segment.
 */
void multi_curve::evaluate() {
  // A curve whose lists disagree is sampled only as far as its vertices reach.
  int n = std::min(static_cast<int>(segments.size()), std::max(0, num_vertices() - 1));
  int nl = static_cast<int>(left_tangents.size()), nr = static_cast<int>(right_tangents.size());
  if (static_cast<int>(dirty.size()) < n) dirty.resize(n, 1);
  bool any = false;
  float rough = clamp_roughness(curve_roughness);
  long used = 0;  // points held by the segments that stay as they are
  for (int j = 0; j < n; ++j)
    if (!dirty[j]) used += static_cast<long>(segments[j].vpts.size());
  for (int j = 0; j < n; ++j) {
    if (!dirty[j]) continue;
    bezier_segment& s = segments[j];
    const xy& a = vertices[j];
    const xy& e = vertices[j + 1];
    const xy& c0 = j < nr ? right_tangents[j] : a;  // a missing tangent sits on its vertex
    const xy& c1 = j + 1 < nl ? left_tangents[j + 1] : e;
    s.x0 = a.x;
    s.y0 = a.y;
    s.x1 = e.x;
    s.y1 = e.y;
    s.cx0 = c0.x;
    s.cy0 = c0.y;
    s.cx1 = c1.x;
    s.cy1 = c1.y;
    s.set_roughness(rough);
    long left = max_curve_points - used;
    s.evaluate(static_cast<int>(std::max(2L, std::min<long>(max_segment_points, left))));
    used += static_cast<long>(s.vpts.size());
    dirty[j] = 0;
    any = true;
  }
  if (any && shapeform) {
    float total = 0;
    for (int j = 0; j < n; ++j) total += segments[j].length();
    float running = 0;
    for (int j = 0; j < n; ++j) segments[j].calc_shape_points(running, total);
  }
  update_table();
}

void multi_curve::update_table() { table = wave_table::build(*this); }

void multi_curve::log_points() const {
  for (size_t j = 0; j < segments.size(); ++j) {
    log_file << "curve: " << j << '\n';
    for (const curve_point& p : segments[j].vpts) log_file << p.x << ' ' << p.y << '\n';
  }
  log_file.flush();
}

multi_curve* find_curve(const std::vector<multi_curve*>& curves, const std::string& name) {
  for (multi_curve* c : curves)
    if (c && c->name == name) return c;
  return nullptr;
}
