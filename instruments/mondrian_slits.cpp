// Mondrian's slits: made and removed at a point, removed one by one with their bookkeeping, by
// edge, by box and all at once; the slitting mode that makes them by click; the size of new
// slits; and the mode in which a slit's end follows the mouse along its edge.
#include <algorithm>
#include <cmath>
#include "base/console_sink.h"
#include "instruments/mondrian.h"

/*
 * toggle_slit: see the header. The point must lie within 2 units of exactly two leaves; an
 * existing slit there is removed, else a new one is made unless it would open the world's outer
 * boundary or cannot keep a usable size between its neighbours.
 * Side effects: slit_list, the two boxes' edge lists and counts.
 */
int mondrian::toggle_slit(float x, float y, float half, int) {
  rect* pair[2] = {nullptr, nullptr};
  int n = 0;
  for (rect* l : leaves) {
    const ::box<float>& e = l->extents;
    if (x >= e.left - edge_reach && x <= e.right + edge_reach && y >= e.bottom - edge_reach &&
        y <= e.top + edge_reach) {
      if (n == 2) return 0;
      pair[n++] = l;
    }
  }
  if (n < 2) return 0;
  if (slit* s = find_slit_at(pair, x, y)) {
    remove_slit(s);
    return 1;
  }
  slit* s = new slit(pair, x, y, half);
  if (s->edge[0] < 0) {  // not on an edge of the first box: nothing to open
    delete s;
    return 0;
  }
  slit_list.push_back(s);
  for (int k = 0; k < 2; ++k) {
    int e = s->edge[k];
    if (s->box[k]->edge_at(e) == root->edge_at(e)) {
      remove_slit(s);
      return 1;
    }
  }
  int a = s->box[0]->add_slit(s, s->edge[0], *this);
  int b = s->box[1]->add_slit(s, s->edge[1], *this);
  if (!a || !b) remove_slit(s);
  return 1;
}

/*
 * remove_slit: out of both boxes (a list it is not in is left alone), out of the drag, which
 * ends a running slit edit, and out of slit_list; destroyed.
 */
void mondrian::remove_slit(slit* s) {
  for (int k = 0; k < 2; ++k) {
    rect* r = s->box[k];
    int e = s->edge[k];
    if (!r || e < 0 || e > 3) continue;
    auto& list = r->slits[e];
    auto i = std::find(list.begin(), list.end(), s);
    if (i == list.end()) continue;
    list.erase(i);
  }
  if (drag.s == s) {
    if (editing_slit) toggle_edit_mode(editing_slit, "", "Stopped editing deleted slit");
    drag.reset();
  }
  auto i = std::find(slit_list.begin(), slit_list.end(), s);
  if (i != slit_list.end()) slit_list.erase(i);
  delete s;
}

void mondrian::start_slitting() {
  slitting = 1;
  console_set_command_line("Click on edge of a box to add or remove slit. ESC to stop.", console_sink::green);
}

int mondrian::stop_slitting() {
  if (!slitting) return 0;
  toggle_edit_mode(slitting, "", "Stopped slitting");
  return 1;
}

int mondrian::slit_at_cursor() {
  if (!slitting) return 0;
  toggle_slit(cursor_x(), cursor_y(), half_slit_size, 1);
  return 1;
}

int mondrian::stop_editing_slit() {
  if (!editing_slit) return 0;
  toggle_edit_mode(editing_slit, "", "Stopped editing slit.");
  if (drag.s && drag.s->is_too_small()) {
    console_print("Closed slit because it was too small", console_sink::red);
    remove_slit(drag.s);
  }
  return 1;
}

/*
 * start_editing_slit: the drag follows the cursor's coordinate along edited_edge: x on a bottom
 * or top edge, y on a side. Side effects: the drag record; the slit-edit mode and its hint.
 */
int mondrian::start_editing_slit() {
  if (!edited_box || edited_edge < 0) return 0;
  const bool along_x = edited_edge == EDGE_BOTTOM || edited_edge == EDGE_TOP;
  drag.reset();
  drag.cur = along_x ? &win.mousex : &win.mousey;
  if (!pick_slit_end(drag, edited_box, edited_edge, *drag.cur)) return 0;
  drag.prev = along_x ? &win.prev_mousex : &win.prev_mousey;
  toggle_edit_mode(editing_slit, "Just move mouse to edit slit. ESC to stop.", "");
  return 1;
}

void change_slit_size(float d) {
  if (!std::isfinite(d)) return;
  half_slit_size += d;
  if (half_slit_size < min_half_slit_size) half_slit_size = min_half_slit_size;
  console_print("Default slit size = " + console_number(half_slit_size), console_sink::green);
}

// first_leaf_with_slits_at: the first leaf in drawing order that has slits and holds the point.
static rect* first_leaf_with_slits_at(const std::vector<rect*>& leaves, float x, float y) {
  for (rect* l : leaves)
    if (l->num_slits() && l->extents.inside(x, y)) return l;
  return nullptr;
}

// remove_edge_slits: every slit of the leaf's edge, each out of the neighbour too.
static void remove_edge_slits(mondrian& m, rect* leaf, int edge) {
  while (!leaf->slits[edge].empty()) m.remove_slit(leaf->slits[edge].front());
}

/*
 * remove_slits_on_edge: the slits of the edge of the box under the cursor that the cursor is on.
 * Side effects: edited_edge; the slits; the refusals in red.
 */
void mondrian::remove_slits_on_edge() {
  rect* leaf = first_leaf_with_slits_at(leaves, cursor_x(), cursor_y());
  if (!leaf) {
    console_print("Please get on an edge of a box that has slits", console_sink::red);
    return;
  }
  edited_edge = edge_near(*leaf, cursor_x(), cursor_y());
  if (edited_edge < 0) {
    console_print("Please get on the edge of this box to remove its slits", console_sink::red);
    return;
  }
  remove_edge_slits(*this, leaf, edited_edge);
}

void mondrian::remove_slits_in_box() {
  rect* leaf = first_leaf_with_slits_at(leaves, cursor_x(), cursor_y());
  if (!leaf) return;
  for (int e = EDGE_BOTTOM; e <= EDGE_LEFT; ++e) remove_edge_slits(*this, leaf, e);
}

void mondrian::remove_all_slits() {
  while (!slit_list.empty()) remove_slit(slit_list.back());
}
