// Mondrian's box editing: a leaf split in two at a coordinate, into equal parts or at the notes
// of the scale, grids made of an unsplit root, a leaf deleted (its sibling takes the parent's
// place) or every box but the root; after a change the subtree re-fitted to its box and the slits
// on the changed edges made again between the leaves that now meet there; and the mode in which
// a box's edge follows the mouse, never past the far edge of a box that shares its line, so no
// box is ever turned inside out or left without width.
#include <algorithm>
#include <cmath>
#include <limits>
#include "base/console_sink.h"
#include "base/input.h"
#include "instruments/live_counts.h"
#include "instruments/mondrian.h"
#include "widgets/viewport.h"

const char* const split_mode_texts[3] = {" into 2 boxes", " at notes", " into N boxes"};

/*
 * split_box: see the header. A coordinate on or beyond the box's edges would make a child
 * without width or height, in which a ball bounces and strikes a note at every tick: such a split
 * is refused (the callers' cursor may lie on the box's bounds).
 */
rect* mondrian::split_box(int dir, float at, rect* box) {
  if (!box) box = box_under_cursor();
  if (!box || !box->is_leaf()) return nullptr;
  const ::box<float>& e = box->extents;
  const int vertical = dir == SPLIT_VERTICAL;
  if (!(vertical ? (at > e.left && at < e.right) : (at > e.bottom && at < e.top))) return nullptr;
  stop_adding_balls();
  stop_editing_edge();
  box->split = vertical ? SPLIT_VERTICAL : SPLIT_HORIZONTAL;
  rect* c1 = new rect();
  rect* c2 = new rect();
  if (vertical) {
    c1->set_extents(e.left, e.bottom, at, e.top);
    c2->set_extents(at, e.bottom, e.right, e.top);
  } else {
    c1->set_extents(e.left, e.bottom, e.right, at);
    c2->set_extents(e.left, at, e.right, e.top);
  }
  c1->parent = c2->parent = box;
  box->child1 = c1;
  box->child2 = c2;
  distribute_balls(box, c1, c2);
  // the box split is most often the newest leaf (equal parts, notes): found from the end
  leaves.erase(std::find(leaves.rbegin(), leaves.rend(), box).base() - 1);
  leaves.push_back(c1);
  leaves.push_back(c2);
  reslit_box(box);
  return box;
}

// part_size: the size of one of n parts across the split direction.
static float part_size(const rect& box, int n, int dir) {
  return (dir == SPLIT_VERTICAL ? box.extents.width : box.extents.height) / static_cast<float>(n);
}

/*
 * split_box_equally: the size is taken once, so every part but the last has exactly that size.
 * Side effects: the refusals in red; out.
 */
void mondrian::split_box_equally(int n, int dir, rect* box, std::vector<rect*>* out) {
  if (!box) box = box_under_cursor();
  if (!box) {
    console_print("Cant split as you are outside all boxes :(", console_sink::red);
    return;
  }
  if (n < 1) n = 1;
  const float size = part_size(*box, n, dir);
  if (static_cast<float>(min_box_size) > size) {
    console_print("Cannot split as the boxes will be too small [" + console_number(size) + " < " +
                      std::to_string(min_box_size) + " ] :(",
                  console_sink::red);
    return;
  }
  rect* current = box;
  for (int i = 1; i < n; ++i) {
    const ::box<float>& e = current->extents;
    if (!split_box(dir, (dir == SPLIT_VERTICAL ? e.left : e.bottom) + size, current)) break;
    if (out) out->push_back(current->child1);
    current = current->child2;
  }
  if (out) out->push_back(current);
}

/*
 * split_box_at_notes: the notes' ratios against the box's ratio span in the root. A note whose
 * line falls outside what is left of the box (a scale not in ascending order) is skipped.
 * Side effects: the refusals in red; out.
 */
void mondrian::split_box_at_notes(int dir, rect* box, std::vector<rect*>* out) {
  if (!box) box = box_under_cursor();
  if (!box) {
    console_print("Cant split as you are outside all boxes :(", console_sink::red);
    return;
  }
  float lo = 0, hi = 0;
  if (dir == SPLIT_VERTICAL) box->ratio_span_x(*root, lo, hi);
  else box->ratio_span_y(*root, lo, hi);
  std::vector<float> ratios;
  ratios.reserve(scale.notes.size());
  for (const std::string& name : scale.notes) {
    auto r = scale.intervals.find(name);
    ratios.push_back(r == scale.intervals.end() ? 0.0f : r->second);
  }
  const int k = static_cast<int>(ratios.size());
  int first = 0;
  while (first < k && !(ratios[first] > lo)) ++first;
  int last = k;
  while (last > 0 && !(ratios[last - 1] < hi)) --last;
  if (first >= k || first >= last) {
    if (out) out->push_back(box);
    console_print("No notes found to make splits :(", console_sink::red);
    return;
  }
  const ::box<float>& r = root->extents;
  rect* current = box;
  for (int i = first; i < last; ++i) {
    const float at = dir == SPLIT_VERTICAL ? (ratios[i] - 1) * r.width + r.left : (ratios[i] - 1) * r.height + r.bottom;
    if (!split_box(dir, at, current)) continue;
    if (out) out->push_back(current->child1);
    current = current->child2;
  }
  if (out) out->push_back(current);
}

// make_grid: an unsplit root cut into columns by split(dir, box, out), then each column into rows.
template <class Split>
static void make_grid(rect* root, const char* kind, Split split) {
  if (!root->is_leaf()) {
    console_print(std::string("Please delete all boxes, cannot create ") + kind + " grid :(", console_sink::red);
    return;
  }
  std::vector<rect*> columns;
  split(SPLIT_VERTICAL, root, &columns);
  for (rect* c : columns) split(SPLIT_HORIZONTAL, c, nullptr);
}

void mondrian::make_box_grid() {
  make_grid(root, "box",
            [this](int dir, rect* b, std::vector<rect*>* out) { split_box_equally(num_boxes, dir, b, out); });
}

void mondrian::make_note_grid() {
  make_grid(root, "note", [this](int dir, rect* b, std::vector<rect*>* out) { split_box_at_notes(dir, b, out); });
}

void mondrian::split_in_mode(int mode, int dir, float position) {
  switch (mode) {
    case 0: split_box(dir, position, nullptr); break;
    case 1: split_box_at_notes(dir, nullptr, nullptr); break;
    case 2: split_box_equally(num_boxes, dir, nullptr, nullptr); break;
    default: break;
  }
}

// leaf_for: the leaf of the subtree that takes a ball at (x, y): the one holding it, else the
// one holding it held to the subtree's box, else the subtree's first leaf. Never an inner box,
// which a later deletion may destroy under the ball.
static rect* leaf_for(rect* subtree, float x, float y) {
  if (rect* l = find_leaf_box(subtree, x, y)) return l;
  const ::box<float>& e = subtree->extents;
  if (rect* l = find_leaf_box(subtree, std::min(std::max(x, e.left), e.right), std::min(std::max(y, e.bottom), e.top)))
    return l;
  rect* l = subtree;
  while (!l->is_leaf()) l = l->child1;
  return l;
}

/*
 * delete_box: see the header. An edge drag ends first: the leaf under the cursor is often the
 * one whose edge is dragged, and the drag's next tick would write into the destroyed box.
 * Side effects: root, the tree, leaves, the balls' boxes, the slits; the refusal in red.
 */
int mondrian::delete_box() {
  stop_editing_edge();
  rect *leaf = nullptr, *sibling = nullptr;
  if (!find_leaf_box(root, cursor_x(), cursor_y(), leaf, sibling)) {
    console_print("Cant delete. You are outside all boxes.", console_sink::red);
    return 0;
  }
  if (leaf == root) return 0;
  rect* parent = leaf->parent;
  rect* grandparent = parent->parent;
  if (!grandparent) root = sibling;
  else if (grandparent->child1 == parent) grandparent->child1 = sibling;
  else grandparent->child2 = sibling;
  sibling->parent = grandparent;
  sibling->extents = parent->extents;
  relayout_box(sibling);
  for (ball* b : leaf->balls) {
    rect* to = leaf_for(sibling, b->x, b->y);
    b->box = to;
    to->balls.push_back(b);
  }
  leaf->balls.clear();
  delete parent;
  leaves.erase(std::find(leaves.begin(), leaves.end(), leaf));
  reslit_box(leaf);
  delete leaf;
  return 1;
}

/*
 * delete_all_boxes: the cursor is put on the root's middle directly, and the pointer moved there:
 * a pointer that cannot be moved (or a cursor held while the menu is open) would leave the
 * cursor elsewhere, deleting nothing. Side effects: the cursor, the pointer, the tree.
 */
int mondrian::delete_all_boxes() {
  stop_editing_edge();
  const float mx = root->extents.midx, my = root->extents.midy;
  float wx = 0, wy = 0;
  obj2win(mx, my, wx, wy);
  if (view) {
    int px = 0, py = 0;
    win2view(wx, wy, px, py, win, box<int>(0, 0, view->xmax, view->ymax));
    if (px >= 0 && px <= view->xmax && py >= 0 && py <= view->ymax) {
      mouse_x = px;
      mouse_y = py;
      warp_mouse(px, view->ymax - py);
      win.pixel_x = px;
      win.pixel_y = view->ymax - py;
    }
  }
  win.mousex = mx;
  win.mousey = my;
  int deleted = 0;
  while (delete_box()) ++deleted;
  return deleted;
}

/*
 * propagate_box_change: the sibling takes the changed box's shared edge and its span, the parent
 * spans both; up to the first parent whose extents stay, which re-lays out its children, or past
 * the root, which is re-laid out and the view follows.
 */
void mondrian::propagate_box_change(rect* box) {
  rect* changed = box;
  while (rect* p = changed->parent) {
    rect* sibling = p->child1 == changed ? p->child2 : p->child1;
    const ::box<float>& c = changed->extents;
    ::box<float> s = sibling->extents;
    if (p->split == SPLIT_VERTICAL) {
      if (changed == p->child1) s.left = c.right;
      else s.right = c.left;
      s.bottom = c.bottom;
      s.top = c.top;
    } else {
      if (changed == p->child1) s.bottom = c.top;
      else s.top = c.bottom;
      s.left = c.left;
      s.right = c.right;
    }
    sibling->set_extents(s.left, s.bottom, s.right, s.top);
    const ::box<float> before = p->extents;
    p->set_extents(p->child1->extents.left, p->child1->extents.bottom, p->child2->extents.right,
                   p->child2->extents.top);
    const ::box<float>& after = p->extents;
    if (before.left == after.left && before.bottom == after.bottom && before.right == after.right &&
        before.top == after.top) {
      relayout_box(p->child1);
      relayout_box(p->child2);
      return;
    }
    changed = p;
  }
  relayout_box(root);
  update_view();
}

void mondrian::relayout_box(rect* box) {
  if (!box) return;
  std::vector<rect*> stack{box};  // parents first: each child follows its refitted parent
  while (!stack.empty()) {
    rect* r = stack.back();
    stack.pop_back();
    r->copy_edges();
    if (r->is_leaf()) {
      if (edited_edge == EDGE_LEFT || edited_edge == EDGE_RIGHT) {
        r->clamp_slits(EDGE_BOTTOM, r->extents.left, r->extents.right, *this);
        r->clamp_slits(EDGE_TOP, r->extents.left, r->extents.right, *this);
      } else if (edited_edge == EDGE_BOTTOM || edited_edge == EDGE_TOP) {
        r->clamp_slits(EDGE_LEFT, r->extents.bottom, r->extents.top, *this);
        r->clamp_slits(EDGE_RIGHT, r->extents.bottom, r->extents.top, *this);
      }
      continue;
    }
    const ::box<float>& e = r->extents;
    rect *a = r->child1, *b = r->child2;
    if (r->split == SPLIT_HORIZONTAL) {
      a->set_extents(e.left, e.bottom, e.right, a->extents.top);
      b->set_extents(e.left, a->extents.top, e.right, e.top);
    } else {
      a->set_extents(e.left, e.bottom, a->extents.right, e.top);
      b->set_extents(a->extents.right, e.bottom, e.right, e.top);
    }
    stack.push_back(b);
    stack.push_back(a);
  }
}

/*
 * reslit_box: the places are noted before any slit goes, since each removal changes the lists.
 * Side effects: the slits on the box's edges and on the neighbours' facing edges.
 */
void mondrian::reslit_box(rect* box) {
  struct place {
    float x, y, half;
  };
  std::vector<place> places;
  const ::box<float>& e = box->extents;
  for (int edge = EDGE_BOTTOM; edge <= EDGE_LEFT; ++edge) {
    std::vector<slit*> list = box->slits[edge];
    for (slit* s : list) {
      const float half = s->mid - s->lo;
      switch (edge) {
        case EDGE_BOTTOM: places.push_back({s->mid, e.bottom, half}); break;
        case EDGE_RIGHT: places.push_back({e.right, s->mid, half}); break;
        case EDGE_TOP: places.push_back({s->mid, e.top, half}); break;
        default: places.push_back({e.left, s->mid, half}); break;
      }
      remove_slit(s);
    }
  }
  for (const place& p : places) toggle_slit(p.x, p.y, p.half, 0);
}

/*
 * edge_drag_bounds: the edited edge's line is shared, at the first ancestor split along it, by
 * the leaves of that ancestor's two children that touch it; each bounds the line by its far
 * edge. An edge on the root's boundary has leaves on one side only.
 */
int mondrian::edge_drag_bounds(float& low, float& high) const {
  if (!editing_edge || !edited_box || edited_edge < 0) return 0;
  const int e = edited_edge;
  const bool vertical = e == EDGE_LEFT || e == EDGE_RIGHT;
  const bool upper = e == EDGE_RIGHT || e == EDGE_TOP;  // the box lies below or left of its edge
  const float line = edited_box->edge_at(e);
  rect *lower_side = nullptr, *upper_side = nullptr;
  const rect* changed = edited_box;
  for (rect* p = changed->parent; p; changed = p, p = p->parent) {
    if (p->split != (vertical ? SPLIT_VERTICAL : SPLIT_HORIZONTAL)) continue;
    if (changed == (upper ? p->child1 : p->child2)) {
      lower_side = p->child1;
      upper_side = p->child2;
      break;
    }
  }
  if (!lower_side && !upper_side) (upper ? lower_side : upper_side) = root;
  const float reach = 1e-4f * std::max(1.0f, std::fabs(line));
  low = -std::numeric_limits<float>::infinity();
  high = std::numeric_limits<float>::infinity();
  for_each_box_post_order(lower_side, [&](rect* r) {
    const ::box<float>& x = r->extents;
    if (r->is_leaf() && std::fabs((vertical ? x.right : x.top) - line) <= reach)
      low = std::max(low, vertical ? x.left : x.bottom);
  });
  for_each_box_post_order(upper_side, [&](rect* r) {
    const ::box<float>& x = r->extents;
    if (r->is_leaf() && std::fabs((vertical ? x.left : x.bottom) - line) <= reach)
      high = std::min(high, vertical ? x.right : x.top);
  });
  return 1;
}

/*
 * drag_edge: the edited edge to the cursor when the cursor lies strictly inside its bounds; the
 * sibling and the ancestors follow (propagate_box_change). Side effects: the extents of the boxes
 * along the edge's line, the crossing slits clamped.
 */
void mondrian::drag_edge() {
  float low = 0, high = 0;
  if (!edge_drag_bounds(low, high)) return;
  rect* b = edited_box;
  const bool vertical = edited_edge == EDGE_LEFT || edited_edge == EDGE_RIGHT;
  const float v = vertical ? cursor_x() : cursor_y();
  if (!(v > low && v < high) || v == b->edge_at(edited_edge)) return;
  ::box<float> x = b->extents;
  switch (edited_edge) {
    case EDGE_LEFT: x.left = v; break;
    case EDGE_RIGHT: x.right = v; break;
    case EDGE_BOTTOM: x.bottom = v; break;
    default: x.top = v; break;
  }
  b->set_extents(x.left, x.bottom, x.right, x.top);
  propagate_box_change(b);
}

void mondrian::start_editing_edge() {
  if (!editing_edge) toggle_edit_mode(editing_edge, "Just move mouse to move edge. ESC or click to stop.", "");
}

int mondrian::stop_editing_edge() {
  if (!editing_edge) return 0;
  edited_box = nullptr;
  edited_edge = -1;
  toggle_edit_mode(editing_edge, "", "Stopped editing edge.");
  return 1;
}
