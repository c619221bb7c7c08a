// The oscilloscope's view: its records, layout, traces, texts and dragging. The traces are built
// into one vertex and one colour array and drawn as a single line list.
#include "editors/oscilloscope.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <istream>
#include <ostream>
#include "base/input.h"
#include "base/paths.h"
#include "base/rates.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "widgets/font.h"

// Turns the sample ring into vertices, colours and texts in snapshot, which draw then sends to GL
// without touching the samples. A view exists both as a record in params and as the current
// fields; load_params and save_params copy between the two, and the destructor writes params, so a
// drag or fold reaches the file only after save_params has run. Changes of position, height or
// sample count end in layout, which derives the coordinates used by the traces, grab band, texts
// and arrow.
oscilloscope* scope = nullptr;

// The order must match the array v in write_scope_views and the indices that read_scope_views
// uses.
static const char* const view_keys[6] = {"left", "base", "height", "num_samples", "visible",
                                         "folded"};
// Positions far outside any window would only overflow the layout's sums.
static constexpr int max_coordinate = 1 << 20;

int read_scope_views(std::istream& in, std::vector<scope_view>& views, int count) {
  views.assign(count, scope_view());
  int whole = 0;
  for (int r = 0; r < count; ++r) {
    int v[6];
    std::string key;
    // The key is read but not compared, so a value's position alone decides its field. A failed
    // read returns before views[r] is touched, which leaves that record at its defaults.
    for (int& x : v)
      if (!(in >> key >> x)) return whole;
    scope_view& s = views[r];
    s.left = std::clamp(v[0], -max_coordinate, max_coordinate);
    s.base = std::clamp(v[1], -max_coordinate, max_coordinate);
    s.height = std::clamp(v[2], 0, max_coordinate);
    s.num_samples = std::clamp(v[3], 1, scope_samples::max_samples);
    s.visible = v[4] != 0;
    s.folded = v[5] != 0;
    ++whole;
  }
  return whole;
}

void write_scope_views(std::ostream& out, const std::vector<scope_view>& views) {
  for (const scope_view& s : views) {
    int v[6] = {s.left, s.base, s.height, s.num_samples, s.visible, s.folded};
    for (int i = 0; i < 6; ++i) out << view_keys[i] << ' ' << v[i] << '\n';
  }
}

oscilloscope::oscilloscope(const std::string& f)
    : widget(0, 0, 2048, 250), file_name(f), fold(10, 2), left_color{0.4f, 1, 0.4f},
      right_color{1, 0.7f, 0.3f} {
  fold.set_color(0.5f, 0.7f, 1.0f);
  fold.listener = this;
  // Room for the largest sample count, so build_traces can write through raw pointers without
  // growing anything: two channels with two points each make 4 points per sample, at 2 ints and 4
  // floats a point.
  vertices.assign(4 * scope_samples::max_samples * 2, 0);
  colors.assign(4 * scope_samples::max_samples * 4, 1.0f);
  params.assign(num_views, scope_view());
  load_user_file(file_name, "oscilloscope", [this](std::istringstream& in) {
    // Parsing into a local vector keeps params unchanged when too few records are read.
    std::vector<scope_view> read;
    if (read_scope_views(in, read, num_views) < num_views) return false;
    params = read;
    return true;
  });
  load_params(0);
}

oscilloscope::~oscilloscope() {
  save_atomically(user_data_dir + file_name,
                  [this](std::ostream& out) { write_scope_views(out, params); });
}

void oscilloscope::load_params(int instrument) {
  if (instrument < 0 || instrument >= num_views) return;
  const scope_view& s = params[instrument];
  left = s.left;
  base = s.base;
  height = s.height;
  shown = s.visible;
  folded = s.folded;
  fold.set_direction(folded ? 2 : 3);
  num_samples = std::clamp(s.num_samples, 1, scope_samples::max_samples);
  samples.set_num_samples(num_samples);
  layout();
  if (shown) show();
  else hide();
}

void oscilloscope::save_params(int instrument) {
  if (instrument < 0 || instrument >= num_views) return;
  params[instrument] = {extents.left, base, height, num_samples, shown, folded};
}

void oscilloscope::set_height(int h) {
  height = std::clamp(h, 0, max_coordinate);
  layout();
}

void oscilloscope::set_num_samples(int n) {
  num_samples = std::clamp(n, 1, scope_samples::max_samples);
  samples.set_num_samples(num_samples);
  layout();
}

void oscilloscope::set_visible(int v) {
  shown = v != 0;
  if (shown) show();
  else hide();
}

void oscilloscope::set_colors(const float* l, const float* r) {
  if (l) std::copy(l, l + 3, left_color);
  if (r) std::copy(r, r + 3, right_color);
}

void oscilloscope::layout() {
  // Each sample takes one pixel column per channel. With left 10 and 256 samples, the right trace
  // starts at 266 and the last column is 521.
  set_extents(left, base - height, left + 2 * num_samples - 1, base + height);
  left = extents.left;
  base = extents.midy;
  left_x = left;
  right_x = left + num_samples;
  end_x = left + 2 * num_samples - 1;
  num_vertices = 4 * num_samples;
  grab = box<int>(extents.left, base - 5, extents.right, base + 5);
  int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 12;
  text_y = base - line;
  fold.set_pos(left - 15, base - 10);
}

void oscilloscope::build_traces() {
  int* v = vertices.data();
  float* c = colors.data();
  // With height 50, a sample of 0.5 rises 50 pixels, to the edge of the extents, and one of 1.0
  // rises 100.
  float h2 = 2.0f * height;
  for (int i = 0; i < num_samples; ++i) {
    const float* pair = samples.at(i);
    for (int ch = 0; ch < 2; ++ch) {
      float s = pair[ch];
      int x = (ch ? right_x : left_x) + i;
      float top = s * h2 + 0.5f;
      // Converting a float outside int's range is undefined, so the clamp must come before the
      // cast. NaN and infinity give a line of zero length.
      int dy = std::isfinite(top) ? static_cast<int>(std::clamp(top, -1e6f, 1e6f)) : 0;
      v[0] = x, v[1] = base, v[2] = x, v[3] = base + dy;
      v += 4;
      // The negated range test matters: NaN fails both comparisons and so counts as loud, while
      // testing s < -1 || s > 1 would miss it.
      bool loud = !(s >= -1 && s <= 1);  // red beyond full scale (or not a number)
      const float* col = ch ? right_color : left_color;
      for (int p = 0; p < 2; ++p, c += 4) {
        c[0] = loud ? 1 : col[0];
        c[1] = loud ? 0 : col[1];
        c[2] = loud ? 0 : col[2];
        c[3] = 1;
      }
    }
  }
}

void oscilloscope::update_texts() {
  // draw_count starts far above FPS, so the first snapshot writes the texts at once instead of
  // leaving them blank.
  if (++draw_count < FPS) return;
  char text[64];
  std::snprintf(text, sizeof text, "min %2.2f, max %2.2f", samples.left_min, samples.left_max);
  left_text = text;
  std::snprintf(text, sizeof text, "min %2.2f, max %2.2f", samples.right_min, samples.right_max);
  right_text = text;
  draw_count = 0;
  samples.reset_extremes();
}

void oscilloscope::snapshot() {
  update_texts();
  if (!folded) build_traces();
}

void oscilloscope::draw() {
  if (!folded) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_INT, 0, vertices.data());
    glColorPointer(4, GL_FLOAT, 0, colors.data());
    glDrawArrays(GL_LINES, 0, num_vertices);
    glDisableClientState(GL_COLOR_ARRAY);
  }
  int left_base[] = {left_x, base, right_x, base};
  int right_base[] = {right_x, base, end_x, base};
  // Drawing with a colour array leaves GL's current colour undefined, so it has to be set again
  // here.
  glColor3fv(left_color);
  draw_string(left_text, left_x, text_y);
  draw_points(GL_LINES, left_base, 2);
  glColor3fv(right_color);
  draw_string(right_text, right_x, text_y);
  draw_points(GL_LINES, right_base, 2);
  fold.draw();
}

void oscilloscope::clicked(button&) {
  folded = !folded;
  fold.set_direction(folded ? 2 : 3);
}

/*
 * oscilloscope::handle_input: the fold arrow first; then a press in the grab band picks the view
 * up and the next press drops it; while picked up it follows the mouse. Returns 1 when the view
 * moved, was picked up or dropped.
 */
int oscilloscope::handle_input() {
  if (fold.handle_input()) return 1;
  int took = 0;
  if (!left_button) {
    button_was_down = 0;
    if (dragging && (mouse_x != last_x || mouse_y != last_y)) {
      left += mouse_x - last_x;
      base += mouse_y - last_y;
      layout();
      took = 1;
    }
  } else if (!button_was_down) {
    // Remembering the press makes a button held over many ticks count once; otherwise the view
    // would be picked up and dropped on alternate ticks.
    button_was_down = 1;
    if (dragging) {
      dragging = 0;
      took = 1;
    } else if (grab.inside(mouse_x, mouse_y)) {
      dragging = 1;
      took = 1;
    }
  }
  // Updated whether or not the view is being dragged, so the first move after a pickup is measured
  // from the previous tick and the view does not jump.
  last_x = mouse_x;
  last_y = mouse_y;
  return took;
}
