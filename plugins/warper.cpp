// The XY warper.
#include "plugins/warper.h"
#include "editors/editor_host.h"

bool warp_curve(const multi_curve& c, solver& sx, solver& sy, std::vector<xy>& out) {
  std::vector<curve_point> pts;
  c.get_all_points(pts);
  if (pts.size() < 2) return false;
  box<float> b;
  c.calc_bbox(b);
  // a zero width keeps its reciprocal 0: every x then lands on -1
  float kx = static_cast<float>(2 * b.width_1), ky = static_cast<float>(2 * b.height_1);
  out.clear();
  for (const curve_point& p : pts) {
    float ny = (p.y - b.bottom) * ky - 1, nx = (p.x - b.left) * kx - 1;
    float wx = sx.value(nx), wy = sy.value(ny);
    out.push_back({(wx + 1) * 0.5f * b.width + b.left, (wy + 1) * 0.5f * b.height + b.bottom});
  }
  return true;
}

void warp_listener::edited(curve_editor* ed, int item) {
  if (owner && ed) {
    if (ed->get_curve(item) == &owner->warp_x)
      owner->solver_x.attach(owner->warp_x);
    else
      owner->solver_y.attach(owner->warp_y);
    if (owner->auto_apply.state == 1) owner->warp_back();
  }
  curve_listener::edited(ed, item);
}

warper::warper()
    : warp_x("warpx.crv"), warp_y("warpy.crv"), warp_editor("warp.ed", "curve_editor.hlp"), trip(warp_editor) {
  x_loaded = warp_x.num_vertices() > 0;
  y_loaded = warp_y.num_vertices() > 0;
  warp_editor.add(&warp_x, &warp_lis);
  warp_editor.add(&warp_y, &warp_lis);
  name = "XY Warper";
  layout_word = "warper";
}

warper::~warper() {
  // a transfer curve that never read and was never drawn would write an empty file in its place
  if (x_loaded || warp_x.num_vertices() > 0) warp_x.save("warpx.crv");
  if (y_loaded || warp_y.num_vertices() > 0) warp_y.save("warpy.crv");
}

void warper::setup() {
  plugin::setup();
  add_ctrls({&trip.edit_button});
  trip.setup(this);
  load_widgets(layout_file(), ctrls);
  for (widget* w : ctrls)
    if (w != &auto_apply) w->set_color(r, g, b);
  solver_x.attach(warp_x);
  solver_y.attach(warp_y);
  warp_lis.owner = this;
}

void warper::render() {
  curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
  multi_curve* c = ed ? ed->picked_curve(1) : nullptr;
  if (c && warp_curve(*c, solver_x, solver_y, points)) set_out_name(c->name);
}

int warper::apply(multi_curve& target) {
  // the target's own warp: a curve of one point is left as it is, not given another's warp
  if (!warp_curve(target, solver_x, solver_y, points)) return 0;
  set_out_name(target.name);
  return plugin::apply(target);
}

void warper::clicked(button& b) {
  if (&b != &trip.edit_button) {
    plugin::clicked(b);
    return;
  }
  if (!trip.going_back()) {
    curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
    multi_curve* c = ed ? ed->picked_curve(1) : nullptr;
    if (c && ed != &warp_editor) warp_source = *c;
  }
  trip.go();
}

void warper::warp_back() {
  curve_editor* back = trip.back_screen;
  // reached without "Edit" (or come back to itself): no curve the user came from to warp
  if (!back || back == &warp_editor) return;
  multi_curve* target = back->picked_curve(1);
  if (!target || !warp_curve(warp_source, solver_x, solver_y, points)) return;
  set_out_name(target->name);
  if (!plugin::apply(*target)) return;
  // no snapshot was taken, so the sound takes the warp at once, without a crossfade
  back->notify_edited(back->picked_hit.item);
}
