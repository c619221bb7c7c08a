// The rubber band of the players' screens: a box opened by one click and closed by the next, whose
// far corner follows the cursor in between. On the microtonal keyboard closing it selects the
// drones inside, or, while a drone mesh is being placed, makes the mesh whose grid of rows by
// columns the box previews; on Mondrian it selects the balls inside.
#pragma once
#include "widgets/widget.h"

struct box_selector {
  ::box<int> box;        // the two corners while selecting, normalised once closed
  int selecting = 0;     // 1 between the first and the second click
  int grid = 0;          // 1 while a mesh is placed: the box previews its grid
  int rows = 2, columns = 2;          // the grid's size (tir_info's mesh size)
  int cell_height = 0, cell_width = 0;  // the grid's spacing, following the drag

  // update: one input tick at board point (x, y). With the button down it opens the box at the
  // point (result 0), or closes it (normalised, result 1). With the button up, while selecting,
  // the far corner follows the point and the grid's spacing follows the box. Result 0 then.
  int update(int x, int y, int button_down);
};
