// The drone set's selection: picking drones by the cursor, by a box and by their links, the
// move-drones mode that drags the selection with the mouse, and the group transform that turns
// and scales it about its centroid. The selection is a list in selection order, each drone in it
// flagged, so a drone knows it is selected and the order the edits number them by is kept.
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/console_sink.h"
#include "keyboard/drone_set.h"
#include "keyboard/tir_menu.h"

namespace {

template <class T>
std::string text(const T& v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

template <class L, class P>
void erase_if(L& list, P p) {
  list.erase(std::remove_if(list.begin(), list.end(), p), list.end());
}

}  // namespace

void drone_set::clear_selection() {
  for (drone* d : selection) d->selected = 0;
  selection.clear();
  if (moving) stop_moving();
}

static void select(std::vector<drone*>& selection, drone* d) {
  d->selected = 1;
  selection.push_back(d);
}

void drone_set::select_all() {
  clear_selection();
  for (auto& d : list) select(selection, d.get());
  selection_changed();
}

void drone_set::invert_selection() {
  selection.clear();
  for (auto& d : list) {
    d->selected = !d->selected;
    if (d->selected) selection.push_back(d.get());
  }
  selection_changed();
}

void drone_set::pick_under_cursor() {
  clear_selection();
  const point<int> c = board.board_cursor();
  for (auto& d : list)
    if (d->handle.inside(c.x, c.y)) {
      select(selection, d.get());
      return;
    }
}

/*
 * select_in_box: only drones fully faded in, in the ranges from the one before the box's
 * left edge to the box's right edge's. A drone is in the box when the middle or an edge of its
 * handle lies within the box's x extent and, at once, its middle, bottom or top within its y
 * extent. Ctrl toggles, Shift adds, neither replaces. Side effects: "Selected N drones" at the
 * end, and at once for each drone Ctrl deselects.
 */
void drone_set::select_in_box(const box<int>& b, int ctrl, int shift) {
  const int num_ranges = static_cast<int>(ranges.size());
  int lo = 0, hi = num_ranges - 1;
  if (num_ranges) {
    lo = std::max(0, find_range(ranges, b.left, board.range_under_cursor()) - 1);
    hi = find_range(ranges, b.right, lo);
  }
  if (!ctrl && !shift) clear_selection();
  auto within = [](int v, int a, int z) { return v >= a && v <= z; };
  for (auto& p : list) {
    drone* d = p.get();
    if (d->fade_state != drone_sounding) continue;
    if (num_ranges && (d->range_index < lo || d->range_index > hi)) continue;
    const box<int>& h = d->handle;
    bool in_x = within(h.midx, b.left, b.right) || within(h.left, b.left, b.right) || within(h.right, b.left, b.right);
    bool in_y = within(h.midy, b.bottom, b.top) || within(h.bottom, b.bottom, b.top) || within(h.top, b.bottom, b.top);
    if (!(in_x && in_y)) continue;
    if (ctrl && d->selected) {
      d->selected = 0;
      erase_if(selection, [=](drone* s) { return s == d; });
      selection_changed();
    } else if (!d->selected) {
      select(selection, d);
    }
  }
  selection_changed();
}

// replace_selection: the drones become the selection, in their order.
static void replace_selection(std::vector<drone*>& selection, const std::vector<drone*>& with) {
  for (drone* d : selection) d->selected = 0;
  selection = with;
  for (drone* d : selection) d->selected = 1;
}

/*
 * select_by_relation: with nothing selected all drones are selected first (refused when there are
 * none); the drones find() gives then replace the selection, or it stays with "Sorry, no WHAT
 * found!" when there are none.
 */
template <class Find>
static void select_by_relation(drone_set& drones, const std::string& what, Find find) {
  if (drones.selection.empty()) {
    if (drones.list.empty()) {
      console_print("There are no drones, how can there be " + what + "?", console_sink::red);
      return;
    }
    drones.select_all();
  }
  std::vector<drone*> found = find();
  if (found.empty()) {
    console_print("Sorry, no " + what + " found!", console_sink::red);
    return;
  }
  replace_selection(drones.selection, found);
  drones.selection_changed();
}

// select_attractees: the attractees of the selected attractors, in selection order, once each.
void drone_set::select_attractees() {
  select_by_relation(*this, "attractees", [this] {
    std::vector<drone*> found;
    for (drone* s : selection)
      for (const attractee& e : s->attractees)
        if (e.who && std::find(found.begin(), found.end(), e.who) == found.end()) found.push_back(e.who);
    return found;
  });
}

// select_attractors: the attractors with a selected attractee, in the attractors list's order.
void drone_set::select_attractors() {
  select_by_relation(*this, "attractors", [this] {
    std::vector<drone*> found;
    for (drone* a : attractors)
      for (const attractee& e : a->attractees)
        if (e.who && e.who->selected) {
          found.push_back(a);
          break;
        }
    return found;
  });
}

void drone_set::select_tracked() {
  clear_selection();
  for (drone* t : trackers)
    if (t->tracked && !t->tracked->selected) select(selection, t->tracked);
  if (!selection.empty())
    console_print("Selected " + text(selection.size()) + " tracked drones", console_sink::green);
}

/*
 * selection_changed: with drones selected, the AM and FM keys go to them and the group
 * transform starts over; with none, the move-drones mode ends. Side effect: "Selected N drones",
 * green with a selection, yellow without.
 */
void drone_set::selection_changed() {
  console_sink::colour c = console_sink::yellow;
  if (!selection.empty()) {
    c = console_sink::green;
    board.set_modulation_target(0);
    keyboard_menu().reset_drone_change_spinners();
    transform.recompute = 1;
  } else if (moving) {
    stop_moving();
  }
  console_print("Selected " + text(selection.size()) + " drones", c);
}

std::string drone_set::selected_ids() const {
  std::string ids;
  for (auto& d : list)
    if (d->selected) ids += text(d->id) + ' ';
  return ids;
}

void drone_set::toggle_move() {
  if (moving) {
    stop_moving();
    return;
  }
  if (selection.empty()) pick_under_cursor();
  if (selection.empty()) {
    console_print("Please select some drones!", console_sink::red);
    return;
  }
  moving = 1;
  keyboard_menu().set_moving_drones(1);
  console_print("Just move mouse to move drones, ESC or Click to stop!", console_sink::green);
}

void drone_set::stop_moving() {
  moving = 0;
  keyboard_menu().set_moving_drones(0);
  board.moving_stopped();
  transform.recompute = 1;
}

void drone_set::move_selected(int mdx, int mdy) {
  for (drone* d : selection) {
    d->base_x += mdx;
    d->base_y += mdy;
    if (!d->modulating) d->set_position(d->base_x, d->base_y);
  }
}

// The group transform's starting point: the centroid of the selected bases and each offset from it.
static void take_offsets(const std::vector<drone*>& selection, float cx, float cy, std::vector<trail_point>& offsets) {
  offsets.clear();
  for (drone* d : selection) offsets.push_back({d->base_x - cx, d->base_y - cy});
}

static int rounded(float v) { return static_cast<int>(std::lround(std::min(std::max(v, -1e8f), 1e8f))); }

// prepare_transform: after a change of selection the centroid and both offsets are taken anew.
static void prepare_transform(drone_set& drones) {
  drone_set::selection_transform& t = drones.transform;
  if (!t.recompute) return;
  double sx = 0, sy = 0;
  for (drone* d : drones.selection) {
    sx += d->base_x;
    sy += d->base_y;
  }
  size_t n = drones.selection.size();
  t.cx = n ? static_cast<float>(sx / n) : 0;
  t.cy = n ? static_cast<float>(sy / n) : 0;
  take_offsets(drones.selection, t.cx, t.cy, t.rotation_offsets);
  take_offsets(drones.selection, t.cx, t.cy, t.scale_offsets);
  t.angle = 0;
  t.scale = 1;
  t.recompute = t.rotation_stale = t.scale_stale = 0;
}

// begin_transform: false, with "Please select some drones.", when nothing is selected; else the
// transform ready, and when the other transform moved the drones since, these offsets taken anew
// from where they stand and the amount back at its start.
static bool begin_transform(drone_set& drones, int& stale, std::vector<trail_point>& offsets, float& amount, float start) {
  if (drones.selection.empty()) {
    console_print("Please select some drones.", console_sink::red);
    return false;
  }
  prepare_transform(drones);
  drone_set::selection_transform& t = drones.transform;
  if (stale) {
    take_offsets(drones.selection, t.cx, t.cy, offsets);
    amount = start;
    stale = 0;
  }
  return true;
}

/*
 * rotate_selection: the selected drones' bases turn about their centroid by the angle so far
 * plus the step; with a velocity effect their velocities point out along (1), across (2, 3) the
 * new offsets.
 */
void drone_set::rotate_selection(float step) {
  selection_transform& t = transform;
  if (!begin_transform(*this, t.rotation_stale, t.rotation_offsets, t.angle, 0)) return;
  t.angle += step;
  float c = std::cos(t.angle), s = std::sin(t.angle);
  for (size_t i = 0; i < selection.size() && i < t.rotation_offsets.size(); ++i) {
    drone& d = *selection[i];
    const trail_point& o = t.rotation_offsets[i];
    float ox = o.x * c - o.y * s, oy = o.x * s + o.y * c;
    d.set_base_position(rounded(t.cx + ox), rounded(t.cy + oy));
    float len = std::sqrt(ox * ox + oy * oy);
    if (t.vel_effect && len > 0) {
      float ux = ox / len, uy = oy / len;
      if (t.vel_effect == 1) d.vx = ux, d.vy = uy;
      else if (t.vel_effect == 2) d.vx = uy, d.vy = -ux;
      else d.vx = -uy, d.vy = ux;
    }
  }
  t.scale_stale = 1;
}

// scale_selection: the selected drones' bases move from their centroid to the scale so far plus
// the step times their offsets.
void drone_set::scale_selection(float step) {
  selection_transform& t = transform;
  if (!begin_transform(*this, t.scale_stale, t.scale_offsets, t.scale, 1)) return;
  t.scale += step;
  for (size_t i = 0; i < selection.size() && i < t.scale_offsets.size(); ++i) {
    const trail_point& o = t.scale_offsets[i];
    selection[i]->set_base_position(rounded(t.cx + t.scale * o.x), rounded(t.cy + t.scale * o.y));
  }
  t.rotation_stale = 1;
}