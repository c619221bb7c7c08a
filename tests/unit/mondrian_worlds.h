// Worlds for Mondrian built by hand, shared by its tests and its benchmark (the box editing that
// splits boxes comes with its own change): a leaf split in two at a coordinate.
#pragma once
#include <algorithm>
#include <utility>
#include "instruments/mondrian.h"

namespace mondrian_test {

// split: the leaf cut at the coordinate (vertical: at x, else at y), its balls shared out.
// Result: the two new leaves, below or left first.
inline std::pair<rect*, rect*> split(mondrian& m, rect* leaf, float at, bool vertical) {
  rect* a = new rect();
  rect* b = new rect();
  const box<float>& e = leaf->extents;
  if (vertical) {
    a->set_extents(e.left, e.bottom, at, e.top);
    b->set_extents(at, e.bottom, e.right, e.top);
  } else {
    a->set_extents(e.left, e.bottom, e.right, at);
    b->set_extents(e.left, at, e.right, e.top);
  }
  a->parent = b->parent = leaf;
  leaf->child1 = a;
  leaf->child2 = b;
  leaf->split = vertical ? SPLIT_VERTICAL : SPLIT_HORIZONTAL;
  distribute_balls(leaf, a, b);
  auto& l = m.leaves;
  l.erase(std::find(l.begin(), l.end(), leaf));
  l.push_back(a);
  l.push_back(b);
  return {a, b};
}

}  // namespace mondrian_test
