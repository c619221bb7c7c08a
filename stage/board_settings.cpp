// The board settings the frame's files keep.
#include "stage/board_settings.h"
#include <cmath>
#include "stage/instrument.h"

// Holds the shared settings and bounds incoming values.
float board_spare = 0;
float board_height_fraction = 0;
int default_range_width = 0;
int NUM_OCTAVES = 0;
int win_left = 0, win_bottom = 0;

float usable_board_fraction(float fraction, float fallback) {
  // Negating the comparison sends NaN to the fallback too; infinity also goes there instead of
  // becoming 1.
  if (!(fraction > 0) || !std::isfinite(fraction)) return fallback;
  return fraction > 1 ? 1 : fraction;
}

void set_num_octaves(int n) {
  // Stored before the instruments are told; 40 becomes 16.
  NUM_OCTAVES = n <= 0 ? 1 : (n > max_octaves ? max_octaves : n);
  for_each_instrument([](instrument* ins) { ins->num_octaves_changed(); });
}
