// The range record and the board's geometry. A range's notes are computed once per change of
// scale, tonic or sample rate, so the per-buffer pitch is one multiply-add on precomputed steps.
#include "keyboard/range.h"
#include <cmath>
#include <GL/gl.h>
#include <algorithm>
#include <sstream>
#include "sound/sample_rate.h"
#include "widgets/font.h"

int board_bottom = 0;
int board_height = 1;
int board_top = 1;
int board_left = 0;
float inv_board_height = 1;
range_label_rows label_rows;

void set_board_height(int h) {
  if (h < 1) h = 1;  // the voice divides by the height
  board_height = h;
  inv_board_height = 1.0f / h;
  board_top = board_bottom + h;
}

void calc_label_positions() {
  int a = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  label_rows.name_below = board_bottom - a;
  label_rows.name_above = board_top + a;
  label_rows.hz_below = board_bottom - 2 * a - 5;
  label_rows.hz_above = board_top + 2 * a + 5;
}

void range_note::set_freq(float f) {
  hz = f;
  std::ostringstream s;
  s << f;
  hz_text = s.str();
  step = f / (float)SAMPLE_RATE;
}

void range::calc_notes(int octave, float tonic_hz, std::map<std::string, float>& ratios) {
  for (int i = 0; i < 2; ++i) {
    float r = ratios[intervals[i]];  // a missing name reads 0 and is clamped to 1 below
    r = std::min(2.0f, std::max(1.0f, r));
    notes[i].set_freq(tonic_hz * r);
    notes[i].octave_position = octave + r - 1;
  }
  step_delta = notes[1].step - notes[0].step;
  position_delta = notes[1].octave_position - notes[0].octave_position;
}

void range::recalc_steps() {
  for (auto& n : notes) n.step = n.hz / (float)SAMPLE_RATE;
  step_delta = notes[1].step - notes[0].step;
}

void range::set_span(int x, int w) {
  if (w < 1) w = 1;  // a range without width would divide the pitch by zero
  extents.left = x;
  extents.right = x + w;
  extents.bottom = board_bottom;
  extents.top = board_top;
  extents.calc();
}

// One vertical line at x across the board.
static void edge_line(int x) {
  int v[4] = {x, board_bottom, x, board_top};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(GL_LINES, 0, 2);
}

void range::draw(int mode, int show_hz) const {
  const float green[3] = {0.3f, 1, 0.3f}, grey[3] = {0.3f, 0.3f, 0.3f};
  const int x = extents.left;
  if (tonic_flag == 0) glColor3fv(green);
  else glColor3f(1, 1, 1);
  edge_line(x);
  draw_string(notes[0].name, x, label_rows.name_below);
  draw_string(notes[0].name, x, label_rows.name_above);
  if (show_hz) {
    glColor3fv(tonic_flag == 0 ? green : grey);
    draw_string(notes[0].hz_text, x, label_rows.hz_below);
    draw_string(notes[0].hz_text, x, label_rows.hz_above);
  }
  if (mode == 2) {
    const int r = extents.right;
    glColor3f(1, 1, 1);
    edge_line(r);
    draw_string(notes[1].name, r, label_rows.name_below);
    draw_string(notes[1].name, r, label_rows.name_above);
    if (show_hz) {
      glColor3fv(grey);
      draw_string(notes[1].hz_text, r, label_rows.hz_below);
      draw_string(notes[1].hz_text, r, label_rows.hz_above);
    }
  }
  glColor3fv(grey);
  draw_string(label, extents.midx, extents.midy);
}

int find_range(const std::vector<range>& ranges, int x, int start) {
  const int last = static_cast<int>(ranges.size()) - 1;
  if (last < 0) return 0;
  int i = std::min(std::max(start, 0), last);
  for (;;) {
    const box<int>& e = ranges[i].extents;
    if (x - e.left > e.width) {
      if (++i > last) return last;
    } else if (x - e.left >= 0) {
      return i;
    } else if (--i < 0) {
      return 0;
    }
  }
}
