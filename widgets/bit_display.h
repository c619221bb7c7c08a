// bit_display: a row of on/off cells that the user toggles by clicking, or by sweeping the mouse
// over them with the left button held (each cell entered toggles once). It shows and edits a few
// bytes bit by bit, the most significant bit of each byte first.
#pragma once
#include <vector>
#include "widgets/widget.h"

class bit_display : public widget {
 public:
  int cell_width = 0;            // widget width / number of cells
  int cells_left = 0, cells_right = 0;  // the x range the cells occupy
  std::vector<char> bits;        // each 0 or 1
  int num_bits = 0;
  int last = -1;                 // num_bits - 1
  int cell_under_mouse = -1;
  int last_toggled = -1;         // the cell toggled last during this press; -1 when none
  ::change_listener<bit_display>* listener = nullptr;

  bit_display(int width = 0, int height = 0);

  // set_bytes: count bytes become count x 8 cells, then the cells are laid out.
  void set_bytes(const unsigned char* data, int count);
  // get_color_bytes: cells 0..23 packed into three bytes (cells missing read 0).
  void get_color_bytes(unsigned char out[3]) const;
  void set_pos(int x, int y) override;
  // handle_input: a press toggles the cell under it; sweeping toggles each further cell entered.
  // A display without cells, or too narrow for them, takes no clicks.
  int handle_input() override;
  void draw() override;

 private:
  void layout_cells();
};
