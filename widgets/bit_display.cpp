// The bit display.
#include "widgets/bit_display.h"
#include <GL/gl.h>
#include "base/input.h"

// Unpacks bytes into one char for each bit and shows them as a row of equal cells. layout_cells
// works out the cells from the extents and num_bits, so it runs after either changes. The drawing
// and the mouse test share its results, which keeps each click on the cell seen there.
bit_display::bit_display(int width, int height) : widget(0, 0, width, height) {}

void bit_display::set_bytes(const unsigned char* data, int count) {
  if (count < 0) count = 0;
  num_bits = count * 8;
  last = num_bits - 1;
  bits.assign(num_bits, 0);
  // The shift puts the top bit first: 0xA0 gives 1, 0, 1, then zeros.
  for (int i = 0; i < num_bits; ++i) bits[i] = (data[i / 8] >> (7 - i % 8)) & 1;
  layout_cells();
}

void bit_display::get_color_bytes(unsigned char out[3]) const {
  for (int byte = 0; byte < 3; ++byte) {
    unsigned char v = 0;
    for (int j = 0; j < 8; ++j) {
      int i = byte * 8 + j;
      if (i < num_bits && bits[i]) v |= (unsigned char)(0x80 >> j);
    }
    out[byte] = v;
  }
}

void bit_display::layout_cells() {
  // Whole pixels: 24 cells in a width of 100 are 4 wide and span 96; clicks on the 4 left over go
  // to the last cell.
  cell_width = num_bits > 0 ? extents.width / num_bits : 0;
  cells_left = extents.left;
  cells_right = cells_left + num_bits * cell_width;
}

void bit_display::set_pos(int x, int y) {
  widget::set_pos(x, y);
  if (num_bits > 0) layout_cells();
}

int bit_display::handle_input() {
  int result = widget::handle_input();
  if (!hover) return result;
  if (!left_button) {
    // Lets the next press toggle the same cell again.
    last_toggled = -1;
    return result;
  }
  if (num_bits <= 0 || cell_width <= 0) return result;
  int cell;
  if (mouse_x < cells_left)
    cell = 0;
  else if (mouse_x >= cells_right)
    cell = last;
  else
    cell = (mouse_x - cells_left) / cell_width;
  cell_under_mouse = cell;
  // Without this test a held button would flip the cell on every tick.
  if (cell != last_toggled) {
    last_toggled = cell;
    bits[cell] = !bits[cell];
    if (listener) listener->changed(*this);
  }
  return result;
}

void bit_display::draw() {
  widget::draw();
  const box<int>& e = extents;
  int outline[] = {cells_left, e.bottom, cells_right, e.bottom, cells_right, e.top, cells_left, e.top};
  draw_points(GL_LINE_LOOP, outline, 4);
  for (int i = 0; i < num_bits; ++i) {
    int l = cells_left + i * cell_width, r = l + cell_width;
    int cell[] = {l, e.bottom, r, e.bottom, r, e.top, l, e.top};
    glPolygonMode(GL_FRONT_AND_BACK, bits[i] ? GL_FILL : GL_LINE);
    draw_points(GL_QUADS, cell, 4);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
