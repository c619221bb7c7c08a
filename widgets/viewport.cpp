// The viewport and its size changes.
#include "widgets/viewport.h"
#include "base/log.h"

viewport* view = nullptr;
int full_screen = 0;
int handle_distance = 50;
float handle_factor = 0;

viewport::~viewport() {
  log_file << "--- destroyed viewport: " << width << " x " << height << " ---" << std::endl;
}

/*
 * set_size: stores the size and the ratios to the old one (-1 when the old side was 0).
 * A one-pixel side gives xmax (ymax) 0, whose reciprocal stays 0 instead of infinity.
 * Side effects: handle_factor.
 */
void viewport::set_size(int w, int h) {
  if (w == width && h == height) return;
  width_ratio = width ? (float)w / width : -1;
  height_ratio = height ? (float)h / height : -1;
  width = w;
  height = h;
  xmax = w - 1;
  ymax = h - 1;
  xmax_1 = xmax > 0 ? 1.0f / xmax : 0;
  ymax_1 = ymax > 0 ? 1.0f / ymax : 0;
  handle_factor = w > 0 ? (float)handle_distance / w : 0;
}
