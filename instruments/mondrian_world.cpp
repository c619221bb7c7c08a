// The boxes and slits of Mondrian's world: the box records and their tree, the lookups of a leaf
// by point and of a slit by position, the ordered insertion and clamping of slits on an edge, and
// the grabbing and dragging of a slit's end.
#include "instruments/mondrian_world.h"
#include <algorithm>
#include <cmath>
#include <random>
#include "instruments/live_counts.h"
#include "instruments/mondrian.h"

float half_slit_size = 20.0f;

// The generator is seeded before its first draw: every fresh world looks the same.
static std::mt19937& colours() {
  static std::mt19937 generator(0);
  return generator;
}

float box_colour() { return static_cast<float>(colours()() / 4294967295.0); }

void restart_box_colours() { colours().seed(0); }

rect::rect() {
  r = box_colour();
  g = box_colour();
  b = box_colour();
  ++mondrian_box_count;
}

rect::rect(float ar, float ag, float ab) : r(ar), g(ag), b(ab) { ++mondrian_box_count; }

rect::~rect() { --mondrian_box_count; }

void rect::copy_edges() {
  horizontal_edges[0] = extents.bottom;
  horizontal_edges[1] = extents.top;
  vertical_edges[0] = extents.left;
  vertical_edges[1] = extents.right;
}

void rect::set_extents(float l, float bm, float rt, float t) {
  extents = box<float>(l, bm, rt, t);
  copy_edges();
}

void rect::remove_ball(ball* bl) {
  auto i = std::find(balls.begin(), balls.end(), bl);
  if (i != balls.end()) balls.erase(i);
}

float rect::edge_at(int edge) const {
  switch (edge) {
    case EDGE_BOTTOM: return extents.bottom;
    case EDGE_RIGHT: return extents.right;
    case EDGE_TOP: return extents.top;
    default: return extents.left;
  }
}

/*
 * add_slit: see the header. The neighbours are found before the insertion; a dragged neighbour's
 * bound moves to the new slit, and a dragged slit left too small by that is removed (which takes
 * it out of this very list).
 */
int rect::add_slit(slit* s, int edge, mondrian& m) {
  if (edge < 0 || edge > 3) return 0;
  std::vector<slit*>& list = slits[edge];
  size_t i = 0;
  while (i < list.size() && !(list[i]->lo > s->mid)) ++i;
  slit* prev = i > 0 ? list[i - 1] : nullptr;
  slit* next = i < list.size() ? list[i] : nullptr;
  list.insert(list.begin() + static_cast<long>(i), s);
  float low = prev ? prev->hi : edge_start(edge), high = next ? next->lo : edge_end(edge);
  if (s->lo < low) s->lo = low;
  if (s->hi > high) s->hi = high;
  if (m.editing_slit && m.drag.s) {
    if (prev == m.drag.s) m.drag.set_max(s->lo);
    else if (next == m.drag.s) m.drag.set_min(s->hi);
    if ((prev == m.drag.s || next == m.drag.s) && m.drag.s->is_too_small()) m.remove_slit(m.drag.s);
  }
  if (s->is_too_small()) return 0;
  s->mid = (s->lo + s->hi) / 2;
  return 1;
}

void rect::clamp_slits(int edge, float a, float bnd, mondrian& m) {
  if (edge < 0 || edge > 3) return;
  std::vector<slit*>& list = slits[edge];
  // each restart follows a removal, so the scan ends after at most one pass per slit
  for (size_t i = 0; i < list.size();) {
    slit* s = list[i];
    for (float* v : {&s->lo, &s->hi}) {
      if (*v <= a) *v = a;
      else if (*v >= bnd) *v = bnd;
    }
    if (s->is_too_small()) {
      m.remove_slit(s);
      i = 0;
      continue;
    }
    s->mid = (s->lo + s->hi) / 2;
    ++i;
  }
}

void rect::ratio_span_x(const rect& root, float& lo, float& hi) const {
  const float w1 = static_cast<float>(root.extents.width_1);
  lo = (vertical_edges[0] - root.extents.left) * w1 + 1;
  hi = (vertical_edges[1] - root.extents.left) * w1 + 1;
}

void rect::ratio_span_y(const rect& root, float& lo, float& hi) const {
  const float h1 = static_cast<float>(root.extents.height_1);
  lo = (horizontal_edges[0] - root.extents.bottom) * h1 + 1;
  hi = (horizontal_edges[1] - root.extents.bottom) * h1 + 1;
}

void free_box_tree(rect* box) {
  for_each_box_post_order(box, [](rect* r) { delete r; });
}

void distribute_balls(rect* parent, rect* child1, rect* child2) {
  for (ball* b : parent->balls) {
    rect* to = child1->extents.inside(b->x, b->y) ? child1 : child2;
    b->box = to;
    to->balls.push_back(b);
  }
  parent->balls.clear();
}

bool find_leaf_box(rect* box, float x, float y, rect*& leaf, rect*& sibling) {
  if (!box || !box->extents.inside(x, y)) return false;
  while (!box->is_leaf()) {
    if (box->child1->extents.inside(x, y)) box = box->child1;
    else if (box->child2->extents.inside(x, y)) box = box->child2;
    else return false;  // a gap between the children (never in a world that tiles its root)
  }
  leaf = box;
  rect* p = box->parent;
  sibling = p ? (p->child1 == box ? p->child2 : p->child1) : nullptr;
  return true;
}

rect* find_leaf_box(rect* box, float x, float y) {
  rect *leaf = nullptr, *sibling = nullptr;
  return find_leaf_box(box, x, y, leaf, sibling) ? leaf : nullptr;
}

int edge_near(const rect& r, float x, float y) {
  const box<float>& e = r.extents;
  auto near = [](float a, float b) { return (a - b) * (a - b) <= edge_reach * edge_reach; };
  if (near(y, e.top)) return EDGE_TOP;
  if (near(y, e.bottom)) return EDGE_BOTTOM;
  if (near(x, e.left)) return EDGE_LEFT;
  if (near(x, e.right)) return EDGE_RIGHT;
  return -1;
}

slit::slit() { ++mondrian_slit_count; }

slit::slit(rect* const boxes[2], float x, float y, float half) {
  ++mondrian_slit_count;
  box[0] = boxes[0];
  box[1] = boxes[1];
  int e = edge_near(*boxes[0], x, y);
  if (e < 0) return;
  edge[0] = e;
  edge[1] = opposite_edge(e);
  horizontal = e == EDGE_BOTTOM || e == EDGE_TOP;
  mid = horizontal ? x : y;
  lo = mid - half;
  hi = mid + half;
}

slit::~slit() { --mondrian_slit_count; }

rect* find_slit_on_edge(rect* box, int edge, float pos, slit*& out) {
  for (slit* s : box->slits[edge])
    if (s->lo <= pos && pos <= s->hi) {
      out = s;
      return s->other(box);
    }
  return nullptr;
}

slit* find_slit_at(rect* const pair[2], float x, float y) {
  int e = edge_near(*pair[0], x, y);
  if (e < 0) return nullptr;
  float p = (e == EDGE_BOTTOM || e == EDGE_TOP) ? x : y;
  for (int k = 0; k < 2; ++k)
    for (slit* s : pair[k]->slits[k == 0 ? e : opposite_edge(e)])
      if (s->lo <= p && p <= s->hi) return s;
  return nullptr;
}

void slit_drag::drag() {
  if (!s || !end || !cur || !prev) return;
  float v = *end + (*cur - *prev);
  if (v <= min) v = min;
  else if (v >= max) v = max;
  *end = v;
  s->mid = (s->lo + s->hi) / 2;
}

void slit_drag::set_min(float v) {
  min = v;
  drag();
}

void slit_drag::set_max(float v) {
  max = v;
  drag();
}

/*
 * pick_slit_end: the bounds of the grabbed end: the slit's other end, and the edge's reach in
 * both boxes narrowed to the neighbouring slits.
 */
int pick_slit_end(slit_drag& d, rect* box, int edge, float pos) {
  if (edge < 0 || edge > 3) return 0;
  const std::vector<slit*>& list = box->slits[edge];
  for (size_t i = 0; i < list.size(); ++i) {
    slit* s = list[i];
    const bool horizontal = edge == EDGE_BOTTOM || edge == EDGE_TOP;
    auto lower = [&](const rect* r) { return horizontal ? r->extents.left : r->extents.bottom; };
    auto upper = [&](const rect* r) { return horizontal ? r->extents.right : r->extents.top; };
    if (std::abs(s->lo - pos) <= slit_end_reach) {
      d.s = s;
      d.end = &s->lo;
      d.max = s->hi;
      d.min = std::max(lower(s->box[0]), lower(s->box[1]));
      if (i > 0) d.min = std::max(d.min, list[i - 1]->hi);
      return 1;
    }
    if (std::abs(s->hi - pos) <= slit_end_reach) {
      d.s = s;
      d.end = &s->hi;
      d.min = s->lo;
      d.max = std::min(upper(s->box[0]), upper(s->box[1]));
      if (i + 1 < list.size()) d.max = std::min(d.max, list[i + 1]->lo);
      return 1;
    }
  }
  return 0;
}
