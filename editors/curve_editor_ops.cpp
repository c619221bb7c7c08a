// The operations the menu, the script commands and the plug-ins call on a curve editor: the
// curve library, roughness, shape form, scaling, rotation, a plug-in's apply and the
// sampled-waveform display. Each acts on the picked curve, or on item 0 as a whole when nothing
// is picked, and does nothing in an editor without curves (the font editor).
#include <cmath>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/rates.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_plugin.h"
#include "editors/editor_host.h"
#include "sound/sample_rate.h"

/*
 * item_curve: the picked curve and its item, else item 0 picked as a whole; null without items.
 */
multi_curve* curve_editor::item_curve(int& item) {
  multi_curve* c = picked_curve(1);
  item = c ? picked_hit.item : -1;
  return c;
}

/*
 * forget_points: after the curve's shape was replaced as a whole, a hit that names one of its
 * vertices (the picked one, one chosen in the picker) may name a vertex that is gone: the item
 * stays picked, as a whole.
 */
static void forget_points(curve_editor& e, int item) {
  if (e.picked_hit.item == item && e.picked_hit.what != curve_hit::whole)
    e.picked_hit = curve_hit(e.get_curve(item), item, curve_hit::whole, -1);
  e.picked_from_picker = 0;
}

void curve_editor::load_library_curve(int dir) {
  int item;
  multi_curve* c = item_curve(item);
  if (!c || !library || !library->num_curves()) return;
  const multi_curve* l = dir == 1 ? library->next() : library->prev();
  if (!l) return;
  take_snapshot(item);
  push_undo(item);
  take_shape(*c, *l);
  forget_points(*this, item);
  notify_edited(item);
  console_fold();
  sync_curve_menu();
}

void curve_editor::step_library(int dir) {
  if (library && library->num_curves()) load_library_curve(dir);
}

void curve_editor::add_to_library() {
  int item;
  multi_curve* c = library ? item_curve(item) : nullptr;
  if (c) library->add(*c);
}

void curve_editor::replace_in_library() {
  int item;
  multi_curve* c = library ? item_curve(item) : nullptr;
  if (c) library->replace(*c);
}

void curve_editor::insert_into_library() {
  int item;
  multi_curve* c = library ? item_curve(item) : nullptr;
  if (c) library->insert(*c);
}

void curve_editor::delete_from_library() {
  if (library) library->erase();
}

void curve_editor::set_curve_roughness(float rough) {
  int item;
  multi_curve* c = item_curve(item);
  if (!c || !std::isfinite(rough)) return;
  c->set_roughness(rough);
  c->evaluate();
  notify_edited(item);
}

void curve_editor::toggle_shapeform() {
  int item;
  multi_curve* c = item_curve(item);
  if (!c) return;
  take_snapshot(item);
  c->set_shapeform(!c->shapeform);
  sync_curve_menu();
  if (samples_enabled) calc_samples();
  if (c->shapeform && is_waveform_editor && !samples_enabled) {
    samples_enabled = 1;
    calc_samples();
    if (editors_host) editors_host->show_editor_options(*this);
  }
  notify_edited(item);
}

void curve_editor::sync_curve_menu() {
  int item;
  multi_curve* c = item_curve(item);
  if (!c || !editors_host) return;
  std::string shape = is_waveform_editor ? " Waveform is " : " Curve is ";
  shape += c->shapeform ? "a shape" : "classical";
  editors_host->show_curve(c->name, c->get_roughness(), shape);
}

int curve_editor::scale_curve(float sx, float sy) {
  int item;
  multi_curve* c = item_curve(item);
  if (!c || !std::isfinite(sx) || !std::isfinite(sy)) return 0;
  c->calc_centre();
  for (auto* v : {&c->vertices, &c->left_tangents, &c->right_tangents})
    for (xy p : *v) {
      c->scale_point(p.x, p.y, sx, sy);
      if (!(std::fabs(p.x) <= max_curve_coordinate && std::fabs(p.y) <= max_curve_coordinate)) return 0;
    }
  push_undo(item);
  c->scale(sx, sy);
  return 1;
}

// angle_per_frame: the turn in radians of one frame interval at rpm turns a minute; 0 while the
// frame rate is unset.
static float angle_per_frame(int rpm) {
  return FPS > 0 ? static_cast<float>(rpm / 60.0 / FPS * 6.283192) : 0;
}

void curve_editor::set_rpm(int r) {
  if (r != 0) {
    int item;
    multi_curve* c = item_curve(item);
    if (!c) return;
    rotation_hit = picked_hit;
    if (rpm == 0) {
      push_undo(item);
      c->calc_centre();
    }
    last_rotation = ui_clk ? ui_clk->now() - frame_interval : 0;
  } else {
    rotation_hit.clear();
  }
  rpm = r;
  rotation_step = angle_per_frame(rpm);
}

/*
 * rotate_step: the background tick's turn of the rotated curve: by the elapsed time over the
 * frame interval times the angle step, once a frame interval has passed. While the frame rate is
 * unset there is no interval: the curve stands still (a step of elapsed / 0 would turn its points
 * into NaN, and they would be saved so).
 */
void curve_editor::rotate_step() {
  multi_curve* c = get_curve(rotation_hit.item);
  if (!c || rpm == 0 || !ui_clk) return;
  double now = ui_clk->now();
  if (FPS <= 0) {
    last_rotation = now;
    return;
  }
  double interval = 1.0 / FPS, elapsed = now - last_rotation;
  if (elapsed < interval) return;
  rotation_step = angle_per_frame(rpm);
  c->rotate(static_cast<float>(elapsed / interval * rotation_step));
  notify_edited(rotation_hit.item);
  last_rotation = now;
}

void curve_editor::apply_plugin(curve_plugin& p) {
  int item;
  multi_curve* c = item_curve(item);
  if (!c) return;
  if (p.wants_crossfade()) take_snapshot(item);
  int undo = p.wants_undo();
  if (undo) push_undo(item);
  int changed = p.apply(*c);
  if (!changed) {
    // a snapshot left pending would make the next drag crossfade
    mix_curve.clear();
    if (undo) {
      drop_last_undo();
      return;
    }
  }
  forget_points(*this, item);
  notify_edited(item);
  if (rotation_hit.is_valid() && rotation_hit.item == item) c->calc_centre();
}

void curve_editor::set_hz(float h) {
  if (!std::isfinite(h)) return;
  hz = h < 0 ? static_cast<float>(SAMPLE_RATE / 100) : h;
  samples.setup(hz, samples.periods);
  if (samples_enabled) calc_samples();
}

void curve_editor::set_nperiods(int n) {
  samples.setup(samples.hz, n);
  nperiods = samples.periods;  // what the editor's file keeps
  if (samples_enabled) calc_samples();
}

void curve_editor::toggle_samples() {
  if (!is_waveform_editor) return;
  samples_enabled = !samples_enabled;
  if (samples_enabled) calc_samples();
  if (editors_host) editors_host->show_editor_options(*this);
}

void curve_editor::calc_samples() {
  int item;
  multi_curve* c = item_curve(item);
  if (c) samples.compute(*c);
}
