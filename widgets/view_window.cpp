// View windows: edges, derived values, panning, zooming and the mouse in window units.
#include "widgets/view_window.h"
#include <cfloat>
#include <cmath>
#include "base/input.h"
#include "widgets/viewport.h"

view_window::view_window() {
  left = bottom = right = top = 0;
  width = height = 0;
  midx = midy = 0;
  width_1 = height_1 = 0;
}

// The pointer's y counted down from the top, as the window library counts it.
static int top_down_y() { return view->ymax - mouse_y; }

void view_window::mouse_from_pointer() {
  pixel_x = mouse_x;
  pixel_y = top_down_y();
  mousex = left + width * (pixel_x * view->xmax_1);
  mousey = bottom + height * (1 - pixel_y * view->ymax_1);
}

/*
 * derive: the edges put in order, then the values that follow from them, in their fixed order.
 * A zero width or height keeps the old reciprocal (as a box does); a viewport of size 0 gives zero
 * units per pixel rather than infinities.
 */
void view_window::derive(bool with_aspect) {
  box<float>::calc();
  update_pan_zoom_intervals();
  calc_pan_steps();
  per_pixel_x = view->xmax > 0 ? width / view->xmax : 0;
  per_pixel_y = view->ymax > 0 ? height / view->ymax : 0;
  mouse_from_pointer();
  handle_radius = width * handle_factor;
  handle_radius_sq = handle_radius * handle_radius;
  handle_diameter = 2 * handle_radius;
  if (with_aspect) aspect = (float)(width * height_1);
}

void view_window::set(float l, float b, float r, float t) {
  left = l;
  bottom = b;
  right = r;
  top = t;
  derive(true);
}

void view_window::calc() { derive(false); }

void view_window::calc_pan_steps() {
  pan_step_x = width * pan_amount;
  pan_step_y = height * pan_amount;
}

// shift: one axis of a pan: both edges, the middle and the mouse move by d.
static void shift(float& low, float& high, float& middle, float& mouse, float d) {
  low += d;
  high += d;
  middle += d;
  mouse += d;
}

void view_window::panx(int n) { shift(left, right, midx, mousex, n * pan_step_x); }

void view_window::pany(int n) { shift(bottom, top, midy, mousey, n * pan_step_y); }

/*
 * zoom: n steps of (1 + zoom_amount) out (n > 0) or in (n < 0) around the middle: a step in
 * divides the width by what a step out multiplies it by, so in and then out comes back; the
 * height follows in the aspect the window had. A result without width or height, or not finite,
 * is refused.
 */
void view_window::zoom(int n) {
  if (aspect == 0) return;  // no aspect yet: the height change is undefined
  double f = std::pow(1.0 + zoom_amount, n);
  double w = width * f, h = w / aspect;
  double l = midx - w / 2, r = midx + w / 2, b = midy - h / 2, t = midy + h / 2;
  if (!(r - l > 0) || !(t - b > 0) || !std::isfinite(l) || !std::isfinite(r) || !std::isfinite(b) ||
      !std::isfinite(t) || std::fabs(l) > FLT_MAX || std::fabs(r) > FLT_MAX || std::fabs(b) > FLT_MAX ||
      std::fabs(t) > FLT_MAX)
    return;
  float fl = (float)l, fr = (float)r, fb = (float)b, ft = (float)t;
  // around 100 a step of a tiny width rounds away: the edges would meet
  if (!(fr > fl) || !(ft > fb)) return;
  float kept = aspect;
  set(fl, fb, fr, ft);
  // the aspect of the rounded edges would drift a little with every step
  aspect = kept;
}

void view_window::update_mouse() {
  prev_mousex = mousex;
  prev_mousey = mousey;
  int py = top_down_y();
  mousex += (mouse_x - pixel_x) * per_pixel_x;
  mousey -= (py - pixel_y) * per_pixel_y;
  pixel_x = mouse_x;
  pixel_y = py;
}

int view_window::mouse_delta(float& dx, float& dy) const {
  dx = mousex - prev_mousex;
  dy = mousey - prev_mousey;
  return dx != 0 || dy != 0;
}

int to_pixel(double v) {
  if (!(v > -1e9)) return v != v ? 0 : -1000000000;
  return v < 1e9 ? (int)v : 1000000000;
}

void win2view(float x, float y, int& px, int& py, const view_window& w, const box<int>& b) {
  px = to_pixel(b.width * ((x - w.left) * w.width_1) + 0.5);
  py = to_pixel(((y - w.bottom) * w.height_1) * b.height + 0.5);
}
