// The levels bar graph and its settings file.
#include "widgets/levels.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include "base/paths.h"
#include "base/checked_number.h"
#include "base/input.h"
#include "base/log.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "widgets/viewport.h"
#include "widgets/font.h"

/*
 * levels: the settings file, or the defaults when it is missing or did not read (a damaged file
 * is kept aside as ".bad" and the factory's copy read in its place, when there is one).
 */
levels::levels(const std::string& file_name) {
  name = file_name;
  use_defaults();
  if (load_user_file(name, "levels", [this](std::istringstream& in) { return read(in); }) == load_result::loaded)
    log_file << "+++ loaded " << name << " +++" << std::endl;
  else
    log_file << "!!! cant read settings for " << name << ", using defaults. !!!" << std::endl;
  update_caption();
}

levels::~levels() {
  if (!save_file()) log_file << "!!! couldnt save levels !!!" << std::endl;
}

void levels::use_defaults() {
  num_levels = 10;
  last = 9;
  element_width = 10;
  bar_height = 100;
  for (float& c : bar_color) c = 1;
  editable = saveable = 0;
  back_alpha = 0.25f;
  set_extents(0, 0, 100, 100);
  make_bars();
}

void levels::make_bars() {
  values.assign(num_levels, 0.0f);
  heights.assign(num_levels, 0);
  editing = edited = 0;
  hovered = -1;
}

/*
 * levels::read: the eight settings lines (key words skipped). Result: false, leaving every field
 * as it was, for a truncated file, a bar count outside 1..max_levels, a bar width or graph height
 * below 1 or too large, a colour or value that is not a finite number, or a negative value count.
 * A count above the number of bars keeps the values of the bars there are.
 */
bool levels::read(std::istream& in) {
  std::string key;
  int n = 0, x = 0, y = 0, w = 0, h = 0, ed = 0, sv = 0;
  float c[4] = {};
  const long long px = max_pixels;
  if (!(in >> key && read_int(in, 1, max_levels, n) && in >> key && read_int(in, -px, px, x) &&
        read_int(in, -px, px, y) && in >> key && read_int(in, 1, px / max_levels, w) && in >> key &&
        read_int(in, 1, px, h) && in >> key))
    return false;
  for (float& v : c)
    if (!read_float(in, 0, 1, v)) return false;
  if (!(in >> key && read_int(in, 0, 1, ed) && in >> key && read_int(in, 0, 1, sv))) return false;
  std::vector<float> saved(n, 0.0f);
  if (sv) {
    int count = 0;
    if (!(in >> key && read_int(in, 0, INT32_MAX, count))) return false;
    for (int i = 0; i < std::min(count, n); ++i)
      if (!read_float(in, 0, 1, saved[i])) return false;
  }
  num_levels = n;
  last = n - 1;
  element_width = w;
  bar_height = h;
  std::copy(c, c + 4, bar_color);
  set_color(c[0], c[1], c[2]);
  editable = ed;
  saveable = sv;
  back_alpha = c[3] * 0.25f;
  set_extents(x, y, x + n * w, y + h);
  posx = x;
  posy = y;
  make_bars();
  if (saveable)
    for (int i = 0; i < n; ++i) set_bar(i, (int)(saved[i] * bar_height), saved[i]);
  return true;
}

void levels::write(std::ostream& out) const {
  out << "num_levels " << num_levels << "\n";
  out << "lower_corner " << extents.left << ' ' << extents.bottom << "\n";
  out << "element_width " << element_width << "\n";
  out << "height " << bar_height << "\n";
  out << "color " << bar_color[0] << ' ' << bar_color[1] << ' ' << bar_color[2] << ' ' << bar_color[3] << "\n";
  out << "editable " << editable << "\n";
  out << "saveable " << saveable << "\n";
  if (saveable) {
    out << "savings " << num_levels << ' ';
    for (float v : values) out << v << ' ';
    out << "\n";
  } else {
    out << "savings 0\n";
  }
}

bool levels::save_file() const {
  return save_atomically(user_data_dir + name, [this](std::ostream& out) { write(out); });
}

void levels::clear() {
  std::fill(values.begin(), values.end(), 0.0f);
  std::fill(heights.begin(), heights.end(), 0);
}

void levels::set_bar(int i, int height, float value) {
  heights[i] = height;
  values[i] = value;
}

void levels::set(int index, float value, int height) {
  if (index < 0 || index > last || !std::isfinite(value)) return;
  value = std::min(1.0f, std::max(0.0f, value));
  heights[index] = height == -1 ? (int)(value * bar_height + 0.5f) : height;
  if (value != values[index]) {
    values[index] = value;
    if (listener) listener->changed(*this);
  }
  if (index == hovered) update_caption();
}

void levels::update_caption() {
  char buf[64];
  if (hovered >= 0 && hovered <= last)
    std::snprintf(buf, sizeof buf, "%d/%.3f", hovered + 1, values[hovered]);
  else
    std::snprintf(buf, sizeof buf, "%d/%.3f", 0, -1.0);
  caption = buf;
}

/*
 * levels::handle_input: while a drag runs, the mouse height sets the bar where the drag began
 * (Shift: every other bar falls to 0; Ctrl: the bar falls to 0); otherwise the hovered bar is
 * found and a press on an editable graph starts a drag. The listener is told once per tick in
 * which any value changed. Result: 1 while dragging.
 */
int levels::handle_input() {
  widget::handle_input();
  edited = 0;
  const box<int>& e = extents;
  auto measure = [&] {
    mouse_dy = mouse_y - e.bottom;
    if (mouse_dy < 1) mouse_dy = 0;
    if (mouse_dy > bar_height) mouse_dy = bar_height;
    hovered_value = mouse_dy / (float)bar_height;
  };
  if (editing) {
    if (!left_button) {
      editing = 0;
      return 0;
    }
    measure();
    bool changed = false;
    bool on_bar = hovered >= 0 && hovered <= last;
    if (shift_down()) {
      float old = on_bar ? values[hovered] : 0;
      for (int i = 0; i <= last; ++i) {
        if (values[i] != 0 && i != hovered) changed = true;
        values[i] = 0;
        heights[i] = 0;
      }
      if (on_bar) {
        heights[hovered] = mouse_dy;
        changed = changed || old != hovered_value;
        values[hovered] = hovered_value;
      }
    } else if (ctrl_down()) {
      if (on_bar) {
        heights[hovered] = 0;
        changed = values[hovered] != 0;
        values[hovered] = 0;
      }
    } else if (on_bar) {
      heights[hovered] = mouse_dy;
      changed = values[hovered] != hovered_value;
      values[hovered] = hovered_value;
    }
    if (changed && listener) listener->changed(*this);
    edited = 1;
    update_caption();
    return 1;
  }
  if (hover) {
    hovered = (mouse_x - e.left) / element_width;
    if (hovered > last || mouse_x < e.left) hovered = -1;
    measure();
    if (editable && left_button) editing = 1;
  } else {
    hovered = -1;
  }
  update_caption();
  return 0;
}

/*
 * levels::draw: each bar's background at back_alpha and its value at the bar alpha, from the
 * window's left edge when the graph starts left of it, up to the window's right edge; then the
 * caption under the graph.
 */
void levels::draw() {
  const box<int>& e = extents;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  int i = 0, x = e.left;
  if (e.left < 0) {
    i = -e.left / element_width;
    x = 0;
  }
  int xmax = view ? view->xmax : e.right;
  // every background, then every bar, each in one call: a graph of a hundred bars drawn bar by
  // bar costs a software renderer as much as the rest of the screen
  backs.clear();
  bars.clear();
  for (; i <= last && x <= xmax; ++i, x += element_width) {
    int l = x + 1, r = x + element_width - 2, t = e.bottom + heights[i];
    backs.insert(backs.end(), {l, e.bottom, r, e.bottom, r, e.top, l, e.top});
    bars.insert(bars.end(), {l, e.bottom, r, e.bottom, r, t, l, t});
  }
  glColor4f(bar_color[0], bar_color[1], bar_color[2], back_alpha);
  draw_points(GL_QUADS, backs.data(), static_cast<int>(backs.size() / 2));
  glColor4f(bar_color[0], bar_color[1], bar_color[2], bar_color[3]);
  draw_points(GL_QUADS, bars.data(), static_cast<int>(bars.size() / 2));
  glDisable(GL_BLEND);
  widget::draw();
  int lh = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  draw_string(caption, e.left, e.bottom - lh);
}
