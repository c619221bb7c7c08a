// Worlds for Mondrian built by hand, shared by its tests and its benchmark: a leaf split in two at
// a coordinate, as the split keys do it.
#pragma once
#include <utility>
#include "instruments/mondrian.h"

namespace mondrian_test {

// split: the leaf cut at the coordinate (vertical: at x, else at y), its balls shared out.
// Result: the two new leaves, below or left first.
inline std::pair<rect*, rect*> split(mondrian& m, rect* leaf, float at, bool vertical) {
  m.split_box(vertical ? SPLIT_VERTICAL : SPLIT_HORIZONTAL, at, leaf);
  return {leaf->child1, leaf->child2};
}

}  // namespace mondrian_test
