// The microtonal keyboard's drones: planting them, their fades, selecting and editing them, and
// removing them. Everything here runs on the main thread. A drone's fade runs in its voice, in the
// time of the rendered sound: a device that takes buffers in bursts (as a sound server does)
// would otherwise hear a fade on the UI clock in steps, or not at all. The input tick only reads
// where the fades stand: a drone whose fade-out the render has brought to silence is removed, and
// every list and link that names it is cleared in one pass over all of them, however many drones
// end together.
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/random.h"
#include "base/rates.h"
#include "keyboard/tir.h"
#include "keyboard/tir_menu.h"
#include "sound/audio_output.h"
#include "sound/fader.h"
#include "sound/sample_rate.h"

namespace {

double now() { return ui_clk ? ui_clk->now() : 0; }

float unit_random() { return static_cast<float>(genrand_int32() / 4294967295.0); }

template <class T>
std::string text(const T& v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void say(const std::string& line) { console_print(line, console_sink::yellow); }

template <class L, class P>
void erase_if(L& list, P p) {
  list.erase(std::remove_if(list.begin(), list.end(), p), list.end());
}

bool gone(const drone* d) { return d && d->finished; }

// How long the fades wait for a render before they go on in the UI clock's time: a second without
// a stream, and only after a long stall with one (a device that starts slowly, or pulls its
// buffers in bursts, must not have its fades heard as a jump).
const double no_stream_wait = 1.0, stalled_stream_wait = 5.0;

}  // namespace

/*
 * create_drone: constructs a drone, appends it to the drones list with its voice, refreshes the
 * cursor's height and the Tcl-linked volume, and places it. Side effects: drone_uid, drone_count.
 */
drone* tir::create_drone(int x, int y) {
  drones.push_back(std::make_unique<drone>(*this, y));
  drone* d = drones.back().get();
  d->slot = drone_voices.add();
  voice_height = voice_y - board_bottom;
  volume = voice_height * inv_board_height;
  place_drone(*d, x, y);
  return d;
}

/*
 * place_drone: a fresh random colour, the base at (x, y), and a fade in over fade_time from now.
 * The voice starts on the drone's pitch: a new drone never glides up from nothing.
 */
void tir::place_drone(drone& d, int x, int y) {
  d.r = unit_random();
  d.g = unit_random();
  d.b = unit_random();
  d.base_x = x;
  d.base_y = y;
  d.set_position(x, y);
  if (d.slot >= 0) {
    osc_voice& v = drone_voices.voices[d.slot];
    v.step = v.step_to;
    v.fade = 0;
    v.fade_in(fade_time, SAMPLE_RATE);
  }
  if (d.fade_state != drone_fading_in) {
    d.fade_state = drone_fading_in;
    fade_ins.push_back(&d);
  }
}

/*
 * start_fade_out: the drone fades out over the given seconds. It falls from the level it has
 * reached, so a drone still fading in never jumps up to full before it fades. A drone already
 * fading out is left alone.
 */
void tir::start_fade_out(drone& d, float seconds) {
  if (d.fade_state == drone_fading_out) return;
  if (d.fade_state == drone_fading_in) erase_if(fade_ins, [&](drone* p) { return p == &d; });
  if (d.slot >= 0) drone_voices.voices[d.slot].fade_out(seconds, SAMPLE_RATE);
  d.fade_state = drone_fading_out;
  fade_outs.push_back(&d);
}

void tir::delete_selected_drones() {
  if (selection.empty()) pick_drone_under_cursor();
  for (drone* d : selection) start_fade_out(*d, fade_time);
  clear_selection();
}

void tir::delete_all_drones() {
  select_all_drones();
  delete_selected_drones();
}

void tir::drone_fades() {
  double t = now(), dt = std::min(t - drone_render.tick_at, 1.0);
  drone_render.tick_at = t;
  if (drone_voices.blocks != drone_render.blocks) {
    drone_render.blocks = drone_voices.blocks;
    drone_render.seen_at = t;
  } else if (t - drone_render.seen_at > (audio_out && audio_out->playing() ? stalled_stream_wait : no_stream_wait) &&
             dt > 0) {
    // nothing is heard: the fades go on in the UI clock's time, so that quitting still ends
    int n = static_cast<int>(dt * SAMPLE_RATE);
    for (auto* list : {&fade_ins, &fade_outs})
      for (drone* d : *list) {
        osc_voice& v = drone_voices.voices[d->slot];
        v.gain = drone_master_volume * v.advance_fade(n) * v.level;
      }
  }
  if (!fade_ins.empty() || !fade_outs.empty()) want_redraw();  // the drones' alpha changes
  fade_in_drones();
  remove_dead_drones();
  expire_drones();
}

void tir::fade_in_drones() {
  if (fade_ins.empty()) return;
  erase_if(fade_ins, [this](drone* d) {
    if (drone_voices.voices[d->slot].fade < 1) return false;
    d->fade_state = drone_sounding;
    return true;
  });
}

/*
 * remove_dead_drones: the drones whose fade-out has been rendered to silence are removed.
 * Side effects: the drones, their voices and every list that named them; "Selected N drones"
 * when the selection lost some; the voice becomes the modulation target with the last drone.
 */
void tir::remove_dead_drones() {
  if (fade_outs.empty()) return;
  int any = 0;
  for (drone* d : fade_outs) {
    const osc_voice& v = drone_voices.voices[d->slot];
    if (v.fade <= 0 && v.gain == 0) any = d->finished = 1;
  }
  if (!any) return;

  // every link and list entry that names a finished drone
  for (auto& p : drones) {
    drone& d = *p;
    erase_if(d.attractees, [](const attractee& e) { return gone(e.who); });
    if (gone(d.tracked)) {
      d.tracked = nullptr;
      d.tracking = 0;
    }
    if (gone(d.satellite_target)) d.satellite_target = nullptr;
    size_t before = d.targets.size();
    erase_if(d.targets, gone);
    if (d.targets.size() != before) {
      int last = static_cast<int>(d.targets.size()) - 1;
      if (d.cur_target > 0 && d.cur_target >= last) d.cur_target = last < 0 ? 0 : last;
    }
  }
  erase_if(attractors, [](drone* d) { return d->finished || d->attractees.empty(); });
  erase_if(trackers, [](drone* d) { return d->finished || !d->tracking; });
  erase_if(launchers, gone);
  erase_if(fallers, gone);
  erase_if(satellites, [](drone* d) { return d->finished || !d->satellite_target; });
  erase_if(fade_ins, gone);
  erase_if(fade_outs, gone);
  if (gone(info.gravity.tracked)) info.gravity.tracked = nullptr;
  remove_finished_from_meshes();
  size_t selected = selection.size();
  erase_if(selection, gone);
  if (selection.size() != selected) selection_changed();

  // the drones list and their voices, in step, keeping their order
  size_t j = 0;
  for (size_t i = 0; i < drones.size(); ++i) {
    if (drones[i]->finished) continue;
    if (i != j) {
      drones[j] = std::move(drones[i]);
      drone_voices.voices[j] = drone_voices.voices[i];
    }
    drones[j]->slot = static_cast<int>(j);
    ++j;
  }
  drones.resize(j);
  drone_voices.voices.resize(j);
  if (drones.empty()) {
    modulate_voice_target = 1;
    am_step_in_force = &am_depth_step;
    keyboard_menu().update_modulation_controls();
  }
}

void tir::expire_drones() {
  double t = now();
  for (auto& d : drones)
    if (d->has_lifetime && t - d->birth >= d->life_time) start_fade_out(*d, fade_time);
}

drone* tir::find_drone(int id) const {
  for (auto& d : drones)
    if (d->id == id) return d.get();
  return nullptr;
}

void tir::clear_selection() {
  for (drone* d : selection) d->selected = 0;
  selection.clear();
  if (moving_drones) stop_moving_drones();
}

static void select(std::vector<drone*>& selection, drone* d) {
  d->selected = 1;
  selection.push_back(d);
}

void tir::select_all_drones() {
  clear_selection();
  for (auto& d : drones) select(selection, d.get());
  selection_changed();
}

void tir::invert_drone_selection() {
  selection.clear();
  for (auto& d : drones) {
    d->selected = !d->selected;
    if (d->selected) selection.push_back(d.get());
  }
  selection_changed();
}

void tir::pick_drone_under_cursor() {
  clear_selection();
  for (auto& d : drones)
    if (d->handle.inside(cursor_x, cursor_y)) {
      select(selection, d.get());
      return;
    }
}

/*
 * select_drones_in_box: only drones fully faded in, in the ranges from the one before the box's
 * left edge to the box's right edge's. A drone is in the box when the middle or an edge of its
 * handle lies within the box's x extent and, at once, its middle, bottom or top within its y
 * extent. Ctrl toggles, Shift adds, neither replaces. Side effects: "Selected N drones" at the
 * end, and at once for each drone Ctrl deselects.
 */
void tir::select_drones_in_box(const box<int>& b, int ctrl, int shift) {
  int lo = 0, hi = last_range;
  if (num_ranges) {
    lo = std::max(0, find_range(b.left, current_range) - 1);
    hi = find_range(b.right, lo);
  }
  if (!ctrl && !shift) clear_selection();
  auto within = [](int v, int a, int z) { return v >= a && v <= z; };
  for (auto& p : drones) {
    drone* d = p.get();
    if (d->fade_state != drone_sounding) continue;
    if (num_ranges && (d->range_index < lo || d->range_index > hi)) continue;
    const box<int>& h = d->handle;
    bool in_x = within(h.midx, b.left, b.right) || within(h.left, b.left, b.right) || within(h.right, b.left, b.right);
    bool in_y = within(h.midy, b.bottom, b.top) || within(h.bottom, b.bottom, b.top) || within(h.top, b.bottom, b.top);
    if (!(in_x && in_y)) continue;
    if (ctrl && d->selected) {
      d->selected = 0;
      erase_if(selection, [=](drone* s) { return s == d; });
      selection_changed();
    } else if (!d->selected) {
      select(selection, d);
    }
  }
  selection_changed();
}

// replace_selection: the drones become the selection, in their order.
static void replace_selection(std::vector<drone*>& selection, const std::vector<drone*>& with) {
  for (drone* d : selection) d->selected = 0;
  selection = with;
  for (drone* d : selection) d->selected = 1;
}

/*
 * select_by_relation: with nothing selected all drones are selected first (refused when there are
 * none); the drones find() gives then replace the selection, or it stays with "Sorry, no WHAT
 * found!" when there are none.
 */
template <class Find>
static void select_by_relation(tir& k, const std::string& what, Find find) {
  if (k.selection.empty()) {
    if (k.drones.empty()) {
      console_print("There are no drones, how can there be " + what + "?", console_sink::red);
      return;
    }
    k.select_all_drones();
  }
  std::vector<drone*> found = find();
  if (found.empty()) {
    console_print("Sorry, no " + what + " found!", console_sink::red);
    return;
  }
  replace_selection(k.selection, found);
  k.selection_changed();
}

// select_attractees: the attractees of the selected attractors, in selection order, once each.
void tir::select_attractees() {
  select_by_relation(*this, "attractees", [this] {
    std::vector<drone*> found;
    for (drone* s : selection)
      for (const attractee& e : s->attractees)
        if (e.who && std::find(found.begin(), found.end(), e.who) == found.end()) found.push_back(e.who);
    return found;
  });
}

// select_attractors: the attractors with a selected attractee, in the attractors list's order.
void tir::select_attractors() {
  select_by_relation(*this, "attractors", [this] {
    std::vector<drone*> found;
    for (drone* a : attractors)
      for (const attractee& e : a->attractees)
        if (e.who && e.who->selected) {
          found.push_back(a);
          break;
        }
    return found;
  });
}

void tir::select_tracked_drones() {
  clear_selection();
  for (drone* t : trackers)
    if (t->tracked && !t->tracked->selected) select(selection, t->tracked);
  if (!selection.empty())
    console_print("Selected " + text(selection.size()) + " tracked drones", console_sink::green);
}

/*
 * selection_changed: with drones selected, the AM and FM keys go to them and the group
 * transform starts over; with none, the move-drones mode ends. Side effect: "Selected N drones",
 * green with a selection, yellow without.
 */
void tir::selection_changed() {
  console_sink::colour c = console_sink::yellow;
  if (!selection.empty()) {
    c = console_sink::green;
    modulate_voice_target = 0;
    am_step_in_force = &drones_am_depth_step;
    keyboard_menu().update_modulation_controls();
    keyboard_menu().reset_drone_change_spinners();
    transform.recompute = 1;
  } else if (moving_drones) {
    stop_moving_drones();
  }
  console_print("Selected " + text(selection.size()) + " drones", c);
}

std::string tir::get_selected_drone_ids() const {
  std::string ids;
  for (auto& d : drones)
    if (d->selected) ids += text(d->id) + ' ';
  return ids;
}

void tir::toggle_move_drones() {
  if (moving_drones) {
    stop_moving_drones();
    return;
  }
  if (selection.empty()) pick_drone_under_cursor();
  if (selection.empty()) {
    console_print("Please select some drones!", console_sink::red);
    return;
  }
  moving_drones = 1;
  keyboard_menu().set_moving_drones(1);
  console_print("Just move mouse to move drones, ESC or Click to stop!", console_sink::green);
}

void tir::stop_moving_drones() {
  moving_drones = 0;
  keyboard_menu().set_moving_drones(0);
  console_print("@ " + name, console_sink::yellow);
  rubber_band.selecting = 0;
  transform.recompute = 1;
}

void tir::move_selected_drones(int mdx, int mdy) {
  for (drone* d : selection) {
    d->base_x += mdx;
    d->base_y += mdy;
    if (!d->modulating) d->set_position(d->base_x, d->base_y);
  }
}

// The group transform's starting point: the centroid of the selected bases and each offset from it.
static void take_offsets(const std::vector<drone*>& selection, float cx, float cy, std::vector<trail_point>& offsets) {
  offsets.clear();
  for (drone* d : selection) offsets.push_back({d->base_x - cx, d->base_y - cy});
}

static int rounded(float v) { return static_cast<int>(std::lround(std::min(std::max(v, -1e8f), 1e8f))); }

// prepare_transform: after a change of selection the centroid and both offsets are taken anew.
static void prepare_transform(tir& k) {
  tir::selection_transform& t = k.transform;
  if (!t.recompute) return;
  double sx = 0, sy = 0;
  for (drone* d : k.selection) {
    sx += d->base_x;
    sy += d->base_y;
  }
  size_t n = k.selection.size();
  t.cx = n ? static_cast<float>(sx / n) : 0;
  t.cy = n ? static_cast<float>(sy / n) : 0;
  take_offsets(k.selection, t.cx, t.cy, t.rotation_offsets);
  take_offsets(k.selection, t.cx, t.cy, t.scale_offsets);
  t.angle = 0;
  t.scale = 1;
  t.recompute = t.rotation_stale = t.scale_stale = 0;
}

// begin_transform: false, with "Please select some drones.", when nothing is selected; else the
// transform ready, and when the other transform moved the drones since, these offsets taken anew
// from where they stand and the amount back at its start.
static bool begin_transform(tir& k, int& stale, std::vector<trail_point>& offsets, float& amount, float start) {
  if (k.selection.empty()) {
    console_print("Please select some drones.", console_sink::red);
    return false;
  }
  prepare_transform(k);
  tir::selection_transform& t = k.transform;
  if (stale) {
    take_offsets(k.selection, t.cx, t.cy, offsets);
    amount = start;
    stale = 0;
  }
  return true;
}

/*
 * rotate_selection: the selected drones' bases turn about their centroid by the angle so far
 * plus the step; with a velocity effect their velocities point out along (1), across (2, 3) the
 * new offsets.
 */
void tir::rotate_selection(float step) {
  selection_transform& t = transform;
  if (!begin_transform(*this, t.rotation_stale, t.rotation_offsets, t.angle, 0)) return;
  t.angle += step;
  float c = std::cos(t.angle), s = std::sin(t.angle);
  for (size_t i = 0; i < selection.size() && i < t.rotation_offsets.size(); ++i) {
    drone& d = *selection[i];
    const trail_point& o = t.rotation_offsets[i];
    float ox = o.x * c - o.y * s, oy = o.x * s + o.y * c;
    d.set_base_position(rounded(t.cx + ox), rounded(t.cy + oy));
    float len = std::sqrt(ox * ox + oy * oy);
    if (t.vel_effect && len > 0) {
      float ux = ox / len, uy = oy / len;
      if (t.vel_effect == 1) d.vx = ux, d.vy = uy;
      else if (t.vel_effect == 2) d.vx = uy, d.vy = -ux;
      else d.vx = -uy, d.vy = ux;
    }
  }
  t.scale_stale = 1;
}

// scale_selection: the selected drones' bases move from their centroid to the scale so far plus
// the step times their offsets.
void tir::scale_selection(float step) {
  selection_transform& t = transform;
  if (!begin_transform(*this, t.scale_stale, t.scale_offsets, t.scale, 1)) return;
  t.scale += step;
  for (size_t i = 0; i < selection.size() && i < t.scale_offsets.size(); ++i) {
    const trail_point& o = t.scale_offsets[i];
    selection[i]->set_base_position(rounded(t.cx + t.scale * o.x), rounded(t.cy + t.scale * o.y));
  }
  t.rotation_stale = 1;
}

/*
 * change_drone_master_volume: nothing without drones; else the master volume moves by delta
 * shared among the drones. Side effects: the console folds and prints "Drone master volume = V".
 */
void tir::change_drone_master_volume(float delta) {
  if (drones.empty() || !std::isfinite(delta)) return;
  set_drone_master_volume(drone_master_volume + delta / drones.size());
}

void tir::set_drone_master_volume(float v) {
  if (drones.empty() || !std::isfinite(v)) return;
  drone_master_volume = std::clamp(v, -max_drone_master_volume, max_drone_master_volume);
  console_fold();
  keyboard_menu().show_drone_master_volume(drone_master_volume);
  say("Drone master volume = " + text(drone_master_volume));
}

void tir::mute_drones() {
  drone_master_volume = 0;
  update_drone_pitches();
  keyboard_menu().show_drone_master_volume(0);
}

/*
 * set_drone_volume: the drone of that id moves to the height of the volume at its x; its base
 * follows, so a modulating drone wobbles about its new height and a later drag starts there.
 */
void tir::set_drone_volume(int id, float v) {
  drone* d = find_drone(id);
  if (!d || !std::isfinite(v)) return;
  double h = static_cast<double>(v) * board_height + 0.5;
  int y = board_bottom + static_cast<int>(std::min(std::max(h, -1e8), 1e8));
  d->base_y = y;
  if (!d->modulating) d->set_position(d->x, y);
}

void tir::change_drone_velocity(float delta) {
  for_selected([=](int i, drone& d) {
    d.v = std::max(0.0f, d.v + delta * (1 + 0.5f * unit_random()));
    say("Drone: " + text(i) + ", Velocity = " + text(d.v));
  });
}

void tir::change_drone_acceleration(float delta) {
  for_selected([=](int i, drone& d) {
    d.a = std::max(0.0f, d.a + delta * (1 + 0.5f * unit_random()));
    say("Drone: " + text(i) + ", Acceleration = " + text(d.a));
  });
}

void tir::rotate_drone_velocity(float degrees) {
  float angle = degrees * 0.017453311f, c = std::cos(angle), s = std::sin(angle);
  for_selected([=](int i, drone& d) {
    float vx = d.vx * c - d.vy * s, vy = d.vx * s + d.vy * c;
    d.vx = vx;
    d.vy = vy;
    say("Drone: " + text(i) + ", Rotated Velocity to " + text(vx) + " " + text(vy));
  });
}

void tir::change_drones_per_minute(int delta) {
  for_selected([=](int i, drone& d) {
    int n = d.drones_per_minute + delta;
    d.drones_per_minute = n > 0 ? n : 1;
    d.launch.period = n > 0 ? 60.0 / n : 60;
    say("Drone: " + text(i) + ", drones per minute = " + text(d.drones_per_minute));
  });
}

void tir::change_handle_size(int delta) {
  for_selected([=](int i, drone& d) {
    d.handle_size += delta;
    if (d.handle_size < 0) d.handle_size = 0;
    else say("Drone " + text(i) + ", handle size = " + text(d.handle_size));
  });
  for (auto& d : drones) {
    d->y = board_bottom + d->height;
    d->set_handle();
  }
}

void tir::change_drone_lifetime(float seconds) {
  if (selection.empty()) {
    console_print("You must select at least 1 drone!", console_sink::red);
    return;
  }
  double t = now();
  for (size_t i = 0; i < selection.size(); ++i) {
    drone& d = *selection[i];
    if (!d.has_lifetime && !d.launcher) {
      d.birth = t;
      d.has_lifetime = 1;
    }
    d.life_time = std::max(0.0, d.life_time + seconds);
    say("Drone: " + text(i) + ", lifetime = " + text(d.life_time) + " secs");
  }
}

void tir::change_orbit_insertion_time(float seconds) {
  for (size_t i = 0; i < selection.size(); ++i) {
    drone& d = *selection[i];
    if (!d.launcher) continue;
    d.insert_time = std::max(0.0, d.insert_time + seconds);
    say("Drone: " + text(i) + ", orbit insertion time = " + text(d.insert_time) + " secs");
  }
}

/*
 * update_drone_pitches: every drone's pitch from its fraction of its range, and its voice told
 * (after a tuning, tonic, octave or sample-rate change, and of the master volume).
 */
void tir::update_drone_pitches() {
  for (auto& p : drones) {
    drone& d = *p;
    if (d.range_index >= 0 && d.range_index < num_ranges) {
      const range& r = ranges[d.range_index];
      d.hz = (1 - d.fraction) * r.notes[0].hz + d.fraction * r.notes[1].hz;
    }
    d.update_play();
  }
}

/*
 * reposition_drones: the drones of ranges first..last that do not modulate go to their fraction
 * of their range's new extents, at their height over the board's bottom; pitch unchanged.
 */
void tir::reposition_drones(int first, int last) {
  for (auto& p : drones) {
    drone& d = *p;
    if (d.modulating || d.range_index < first || d.range_index > last || d.range_index >= num_ranges) continue;
    const box<int>& e = ranges[d.range_index].extents;
    d.base_x = d.x = static_cast<int>(d.fraction * e.right + (1 - d.fraction) * e.left);
    d.y = board_bottom + d.height;
    d.set_handle();
    d.update_play();
  }
}

/*
 * update_drone_ranges: after the number of ranges changed, a drone beyond the last range joins
 * it, and a drone past its range's right edge finds its range again from there.
 */
void tir::update_drone_ranges() {
  if (!num_ranges) return;
  for (auto& p : drones) {
    drone& d = *p;
    if (d.range_index > last_range) d.range_index = last_range;
    if (d.range_index < 0) d.range_index = 0;
    if (d.fraction > 1) d.range_index = find_range(d.x, d.range_index);
    const box<int>& e = ranges[d.range_index].extents;
    d.fraction = (d.x - e.left) * static_cast<float>(e.width_1);
    d.update_play();
  }
}

/*
 * update_drone_heights: after the board's height changed, every drone that does not modulate
 * keeps its volume: its height becomes that share of the new board, in whole pixels.
 */
void tir::update_drone_heights() {
  for (auto& p : drones) {
    drone& d = *p;
    if (d.modulating) continue;
    // the nearest pixel: the share was measured in whole pixels, and truncating its product
    // would take a pixel off a drone at every resize and at every start
    d.height = static_cast<int>(std::lround(std::fmin(std::fmax(board_height * d.volume, -max_drone_position), max_drone_position)));
    d.y = d.base_y = board_bottom + d.height;
    d.set_handle();
  }
}

void tir::update_drone_waveform(multi_curve& old) {
  drone_voices.attach(drone_waveform);
  drone_voices.set_mix(old);
}
