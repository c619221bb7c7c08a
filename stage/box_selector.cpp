// The rubber band's clicks and drag.
#include "stage/box_selector.h"

int box_selector::update(int x, int y, int button_down) {
  if (button_down) {
    if (!selecting) {
      box.left = box.right = x;
      box.bottom = box.top = y;
      selecting = 1;
      return 0;
    }
    box.calc();
    selecting = 0;
    return 1;
  }
  if (selecting) {
    box.right = x;
    box.top = y;
    // a grid of one row or column has no spacing to divide by
    if (grid) {
      cell_width = columns > 1 ? (int)((float)(x - box.left) / (columns - 1) + 0.5f) : 0;
      cell_height = rows > 1 ? (int)((float)(y - box.bottom) / (rows - 1) + 0.5f) : 0;
    }
  }
  return 0;
}
