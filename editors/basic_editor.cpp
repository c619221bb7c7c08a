// The editor screen base: snapping, grid, pan and zoom keys, the read-out, the sustain marker,
// the capture switch and the view part of the settings file.
#include "editors/basic_editor.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "editors/editor_host.h"
#include "base/checked_number.h"
#include "base/input.h"
#include "widgets/pan_zoom.h"
#include "widgets/viewport.h"
#include "base/console_sink.h"
#include "widgets/font.h"
#include "widgets/widget.h"

gotog* keyboard_keyboard_sustain = nullptr;

float snap_to(float v, int c) {
  float q = v / c;
  q = q < 0 ? q - 0.5f : q + 0.5f;
  return c * std::trunc(q);
}

basic_editor::basic_editor() {
  ed = 1;
  saved_mouse_x = saved_mouse_y = -1;
}

void basic_editor::calc_win_mouse() { win.update_mouse(); }

void basic_editor::set_chunks(int wx, int wy, float ox, float oy) {
  win_chunk_x = wx < 1 ? 1 : wx;
  win_chunk_y = wy < 1 ? 1 : wy;
  // a chunk of 0 would turn every conversion into 0/0
  obj_chunk_x = (ox != 0 && std::isfinite(ox)) ? ox : 1;
  obj_chunk_y = (oy != 0 && std::isfinite(oy)) ? oy : 1;
  win_per_obj_x = win_chunk_x / obj_chunk_x;
  win_per_obj_y = win_chunk_y / obj_chunk_y;
  obj_per_win_x = obj_chunk_x / win_chunk_x;
  obj_per_win_y = obj_chunk_y / win_chunk_y;
}

/*
 * snapped_mouse: Shift keeps x where it was when Shift went down (vertical moves only), Ctrl
 * keeps y (horizontal moves only); a lock is taken afresh each time its key goes down again.
 * Side effects: the Shift and Ctrl locks.
 */
void basic_editor::snapped_mouse(float& x, float& y) {
  float mx = win.mousex, my = win.mousey;
  bool sx = snap == snap_x || snap == snap_both;
  bool sy = snap == snap_y || snap == snap_both;
  if (shift_down()) {
    if (!shift_locked) {
      shift_locked = 1;
      shift_lock_x = mx;
      shift_lock_y = my;
    }
    x = shift_lock_x;
    y = sy ? snap_to(my, win_chunk_y) : my;
    ctrl_locked = 0;
  } else if (ctrl_down()) {
    if (!ctrl_locked) {
      ctrl_locked = 1;
      ctrl_lock_x = mx;
      ctrl_lock_y = my;
    }
    x = sx ? snap_to(mx, win_chunk_x) : mx;
    y = ctrl_lock_y;
    shift_locked = 0;
  } else {
    x = sx ? snap_to(mx, win_chunk_x) : mx;
    y = sy ? snap_to(my, win_chunk_y) : my;
    shift_locked = ctrl_locked = 0;
  }
}

/*
 * warp_mouse: the object-unit point in pixels of the window; the system pointer goes there.
 * Side effects: mouse_x and mouse_y (y up) follow, so this tick's input sees the new position.
 */
void basic_editor::warp_mouse(float x, float y) {
  if (!view) return;
  float wx, wy;
  obj2win(x, y, wx, wy);
  box<int> whole(0, 0, view->xmax, view->ymax);
  int px, py;
  win2view(wx, wy, px, py, win, whole);
  int top_down = view->height - py;
  mouse_x = px;
  mouse_y = view->ymax - top_down;
  ::warp_mouse(px, top_down);
}

void basic_editor::push_window_projection() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(win.left, win.right, win.bottom, win.top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void basic_editor::pop_window_projection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void basic_editor::draw_to_mouse(const std::vector<xy>& points, std::vector<float>& scratch) {
  scratch.clear();
  for (const xy& p : points) scratch.insert(scratch.end(), {p.x, p.y});
  float x, y;
  snapped_mouse(x, y);
  scratch.insert(scratch.end(), {x, y});
  draw_points(GL_LINE_STRIP, scratch.data(), static_cast<int>(scratch.size() / 2));
}

/*
 * grid_axis: the lines of one axis from c times trunc(lo / c) to c times trunc(hi / c), both
 * included, each from (a, from) to (a, to) with the coordinates swapped for y lines. An axis
 * that would need more than max_grid_lines (a wide view on a fine chunk) gets no lines.
 */
static int grid_axis(std::vector<int>& out, float lo, float hi, int c, float from, float to,
                     bool vertical) {
  out.clear();
  double qs = std::trunc(static_cast<double>(lo) / c), qe = std::trunc(static_cast<double>(hi) / c);
  double count = qe - qs + 1;
  if (!(count >= 1 && count <= max_grid_lines)) return 0;
  int a = to_pixel(from), b = to_pixel(to);
  // counted, not stepped: far out (1e38) q + 1 is q again and a stepped loop would never end
  for (int k = 0, n = static_cast<int>(count); k < n; ++k) {
    int v = to_pixel((qs + k) * c);
    if (vertical) out.insert(out.end(), {v, a, v, b});
    else out.insert(out.end(), {a, v, b, v});
  }
  return static_cast<int>(out.size() / 2);
}

void basic_editor::update_snaps() {
  if (snap == snap_x || snap == snap_both)
    num_xlines = grid_axis(xlines, win.left, win.right, win_chunk_x, win.bottom, win.top, true);
  if (snap == snap_y || snap == snap_both)
    num_ylines = grid_axis(ylines, win.bottom, win.top, win_chunk_y, win.left, win.right, false);
}

void basic_editor::calc_sustain_box() {
  float d = win.handle_radius;
  sustain_box.left = sustain_x - d;
  sustain_box.right = sustain_x + d;
  sustain_box.top = win.top;
  sustain_box.bottom = win.top - 2 * d;
  sustain_box.calc();
}

void basic_editor::calc_visual_params() {
  if (sustain_editing) calc_sustain_box();
  place_editor_labels(labels, *this);
  update_snaps();
}

void basic_editor::set_snap(int mode) {
  snap = mode;
  update_snaps();
  show_snap_mode(mode);
}

/*
 * sane_view: the bounds of the pan and zoom keys, on the reach of what is edited (the larger of
 * its width and its height in the view's aspect; else the settings file's view). A view already
 * beyond a bound (from a file) may still step back toward it.
 */
bool basic_editor::sane_view(const view_window& w, const view_window& from) const {
  if (!(w.width > 0) || !(w.height > 0) || !(w.aspect > 0)) return false;
  box<float> c;
  float reach = 0, cx = home_x, cy = home_y;
  if (content_box(c)) {
    reach = std::max(c.right - c.left, (c.top - c.bottom) * w.aspect);
    cx = (c.left + c.right) / 2;
    cy = (c.bottom + c.top) / 2;
  }
  if (!(reach > 0)) reach = home_width;
  if (!(reach > 0)) return true;  // nothing to measure by
  float far = std::max({std::fabs(w.left), std::fabs(w.right), std::fabs(w.bottom), std::fabs(w.top)});
  float narrowest = std::max(reach * min_view_share, far * float_view_share);
  float lowest = std::max(reach * min_view_share / w.aspect, far * float_view_share);
  float widest = std::max(reach * max_view_times, home_width);
  if ((w.width < narrowest || w.height < lowest) && w.width < from.width) return false;
  if (w.width > widest && w.width > from.width) return false;
  auto off = [](float m, float c) { return std::fabs(m - c); };
  if (off(w.midx, cx) > widest && off(w.midx, cx) > off(from.midx, cx)) return false;
  if (off(w.midy, cy) > widest / w.aspect && off(w.midy, cy) > off(from.midy, cy)) return false;
  return true;
}

// step_view: n pan steps in x (axis 0) or y (1), or zoom steps (2), taken only when sane.
void basic_editor::step_view(int axis, int n) {
  view_window w = win;
  if (axis == 0) w.panx(n);
  else if (axis == 1) w.pany(n);
  else w.zoom(n);
  if (!sane_view(w, win)) return;
  win = w;
  calc_visual_params();
}

void basic_editor::pan_x(int n) { step_view(0, n); }
void basic_editor::pan_y(int n) { step_view(1, n); }
void basic_editor::zoom(int n) { step_view(2, n); }

void basic_editor::set_sustain(float x) {
  sustain_x = x * win_per_obj_x;
  calc_visual_params();
}

void basic_editor::draw() {
  glColor3f(0.1f, 0.1f, 0.1f);
  if (snap == snap_x || snap == snap_both) draw_points(GL_LINES, xlines.data(), num_xlines);
  if (snap == snap_y || snap == snap_both) draw_points(GL_LINES, ylines.data(), num_ylines);
}

void basic_editor::take_chunk_key(int delta) {
  int wx = win_chunk_x, wy = win_chunk_y;
  if (shift_down()) {
    wy += delta;
  } else {
    wx += delta;
  }
  // the grid follows at the next change of the view; snapping takes the chunk at once
  set_chunks(wx, wy, obj_chunk_x, obj_chunk_y);
}

/*
 * handle_input: once per input tick while the editor is current. The sustain drag and the
 * capture's sampling run every tick; then at most one key action, the first that fires.
 * Side effects: keyboard_keyboard_sustain, the capture, the view, the snap mode, the chunks.
 */
int basic_editor::handle_input() {
  if (sustain_editing) {
    if (!left_button) {
      dragging_sustain = 0;
    } else if (dragging_sustain) {
      float x, y;
      snapped_mouse(x, y);
      if (keyboard_keyboard_sustain) keyboard_keyboard_sustain->set(x * obj_per_win_x);
    } else if (sustain_box.inside(win.mousex, win.mousey)) {
      dragging_sustain = 1;
    }
  }
  if (capture.state == mocap::recording) capture.add(win.mousex, win.mousey);

  // a tap is one step: held, the steps follow once the key repeat's delay has passed
  const double first = 1.0 / 3, pr = pan_repeat, zr = zoom_repeat;
  if (key_typed(SDLK_a, first, pr)) pan_x(-pan_count);
  else if (key_typed(SDLK_d, first, pr)) pan_x(pan_count);
  else if (key_typed(SDLK_w, first, pr)) pan_y(pan_count);
  else if (key_typed(SDLK_s, first, pr)) pan_y(-pan_count);
  else if (key_typed(SDLK_q, first, zr)) zoom(zoom_count);
  else if (key_typed(SDLK_e, first, zr)) zoom(-zoom_count);
  else if (key_pressed(SDLK_x)) set_snap(snap_x);
  else if (key_pressed(SDLK_y)) set_snap(snap_y);
  else if (key_pressed(SDLK_b)) set_snap(snap_both);
  else if (key_pressed(SDLK_n)) set_snap(snap_none);
  else if (key_typed(SDLK_F5)) take_chunk_key(-1);
  else if (key_typed(SDLK_F6)) take_chunk_key(1);
  else if (key_pressed(SDLK_F7)) toggle_mouse_capture();
  return 1;
}

static std::string format(const char* f, double a, double b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

void basic_editor::draw_cursor() {
  if (hovered_widgets || !view) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, view->width, 0, view->height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  float wx, wy;
  snapped_mouse(wx, wy);
  win2obj(wx, wy, cursor_x, cursor_y);
  int px, py;
  win2view(wx, wy, px, py, win, box<int>(0, 0, view->xmax, view->ymax));
  int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  glColor3f(1, 1, 1);
  draw_string(format(" %.3f, %.3f", cursor_x, cursor_y), px, py);
  if (dragging_sustain) {
    py -= line;
    draw_string(format(" sustain @ %.3f", keyboard_keyboard_sustain ? keyboard_keyboard_sustain->g : 0),
                px, py);
  }
  if (!prompt.empty()) {
    py -= line;
    glColor3f(0, 1, 0);
    draw_string(prompt, px, py);
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void basic_editor::start_capture() {
  capture.clear();
  capture.state = mocap::recording;
  console_print("Capturing mouse", console_sink::yellow);
}

void basic_editor::stop_capture() {
  if (capture.state != mocap::recording) return;
  capture.finish(*this);
  console_print("Captured mouse!", console_sink::green);
}

void basic_editor::toggle_mouse_capture() {
  if (capture.state == mocap::recording) stop_capture();
  else start_capture();
}

/*
 * read_view_settings: keys 1 to 6, each key word read and skipped by position. Refuses a value
 * that is missing, malformed or not finite; the chunks are taken as they are (the editor
 * corrects them when it applies them).
 */
bool basic_editor::read_view_settings(std::istream& in, view_settings& s) {
  std::string key;
  if (!(in >> key >> s.name)) return false;
  if (!(in >> key >> s.left >> s.bottom >> s.right >> s.top)) return false;
  if (!(in >> key >> s.win_chunk_x >> s.win_chunk_y)) return false;
  if (!(in >> key >> s.obj_chunk_x >> s.obj_chunk_y)) return false;
  if (!(in >> key >> s.snap)) return false;
  if (!(in >> key >> s.win_resolution)) return false;
  for (float v : {s.left, s.bottom, s.right, s.top, s.obj_chunk_x, s.obj_chunk_y})
    if (!std::isfinite(v)) return false;
  // a view of no width or height shows nothing and no key can widen it again
  float far = std::max({std::fabs(s.left), std::fabs(s.right), std::fabs(s.bottom), std::fabs(s.top), 1.0f});
  float floor = far * float_view_share * 0.1f;
  return std::fabs(s.right - s.left) > floor && std::fabs(s.top - s.bottom) > floor;
}

/*
 * apply_view_settings: the name becomes the screen's name, the window is set, the chunks and
 * factors follow (chunks below 1 become 1, a zero object chunk 1), the snap mode (0 when not
 * one of the four) rebuilds the grid and is shown in the menu.
 */
void basic_editor::apply_view_settings(const view_settings& s) {
  name = s.name;
  win.set(s.left, s.bottom, s.right, s.top);
  home_width = win.width;
  home_x = win.midx;
  home_y = win.midy;
  set_chunks(s.win_chunk_x, s.win_chunk_y, s.obj_chunk_x, s.obj_chunk_y);
  set_snap(s.snap >= snap_none && s.snap <= snap_both ? s.snap : snap_none);
  win_resolution = s.win_resolution;
  obj_resolution = win_resolution * obj_per_win_x;
}

bool basic_editor::load_settings(std::istream& in) {
  view_settings s;
  if (!read_view_settings(in, s)) return false;
  apply_view_settings(s);
  return true;
}

void basic_editor::save_settings(std::ostream& out) const {
  out << "editor " << name << '\n';
  out << "window " << float_text(win.left) << ' ' << float_text(win.bottom) << ' ' << float_text(win.right) << ' '
      << float_text(win.top) << '\n';
  out << "win_chunk " << win_chunk_x << ' ' << win_chunk_y << '\n';
  out << "obj_chunk " << float_text(obj_chunk_x) << ' ' << float_text(obj_chunk_y) << '\n';
  out << "snap " << snap << '\n';
  out << "win_resolution " << win_resolution << '\n';
}
