// The drone set's life: planting drones, their fades, editing them, removing them, and keeping
// them in step with the board. Everything here runs on the main thread. A drone's fade runs in
// its voice, in the time of the rendered sound: a device that takes buffers in bursts (as a sound
// server does) would otherwise hear a fade on the UI clock in steps, or not at all. The input
// tick only reads where the fades stand: a drone whose fade-out the render has brought to silence
// is removed, and every list and link that names it is cleared in one pass over all of them,
// however many drones end together.
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/random.h"
#include "base/rates.h"
#include "keyboard/drone_set.h"
#include "keyboard/tir_info.h"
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

drone_set::drone_set(drone_board& b, const std::vector<range>& r, tir_info& i)
    : waveform("drone.crv"), board(b), ranges(r), info(i) {
  bank.attach(waveform);
  selection.reserve(1024);
  transform.rotation_offsets.reserve(1024);
  transform.scale_offsets.reserve(1024);
}

bool drone_set::room(int n, int quiet) const {
  if (static_cast<long long>(list.size()) + n <= max_drones) return true;
  if (!quiet) say("There are as many drones as there may be: " + text(max_drones));
  return false;
}

/*
 * create: constructs a drone, appends it to the drones list with its voice, tells the board
 * (drone_created), and places it. Side effects: drone_uid, drone_count.
 */
drone* drone_set::create(int x, int y) {
  list.push_back(std::make_unique<drone>(*this, y));
  drone* d = list.back().get();
  d->slot = bank.add();
  board.drone_created();
  place(*d, x, y);
  return d;
}

/*
 * place: a fresh random colour, the base at (x, y), and a fade in over fade_time from now.
 * The voice starts on the drone's pitch: a new drone never glides up from nothing.
 */
void drone_set::place(drone& d, int x, int y) {
  d.r = unit_random();
  d.g = unit_random();
  d.b = unit_random();
  d.base_x = x;
  d.base_y = y;
  d.set_position(x, y);
  if (d.slot >= 0) {
    osc_voice& v = bank.voices[d.slot];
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
void drone_set::start_fade_out(drone& d, float seconds) {
  if (d.fade_state == drone_fading_out) return;
  if (d.fade_state == drone_fading_in) erase_if(fade_ins, [&](drone* p) { return p == &d; });
  if (d.slot >= 0) bank.voices[d.slot].fade_out(seconds, SAMPLE_RATE);
  d.fade_state = drone_fading_out;
  fade_outs.push_back(&d);
}

void drone_set::delete_selected() {
  if (selection.empty()) pick_under_cursor();
  for (drone* d : selection) start_fade_out(*d, fade_time);
  clear_selection();
}

void drone_set::delete_all() {
  select_all();
  delete_selected();
}

void drone_set::fades() {
  double t = now(), dt = std::min(t - watch.tick_at, 1.0);
  watch.tick_at = t;
  if (bank.blocks != watch.blocks) {
    watch.blocks = bank.blocks;
    watch.seen_at = t;
  } else if (t - watch.seen_at > (audio_out && audio_out->playing() ? stalled_stream_wait : no_stream_wait) &&
             dt > 0) {
    // nothing is heard: the fades go on in the UI clock's time, so that quitting still ends
    int n = static_cast<int>(dt * SAMPLE_RATE);
    for (auto* fading : {&fade_ins, &fade_outs})
      for (drone* d : *fading) {
        osc_voice& v = bank.voices[d->slot];
        v.gain = master_volume * v.advance_fade(n) * v.level;
      }
  }
  if (!fade_ins.empty() || !fade_outs.empty()) want_redraw();  // the drones' alpha changes
  fade_in();
  remove_dead();
  expire();
}

void drone_set::fade_in() {
  if (fade_ins.empty()) return;
  erase_if(fade_ins, [this](drone* d) {
    if (bank.voices[d->slot].fade < 1) return false;
    d->fade_state = drone_sounding;
    return true;
  });
}

/*
 * remove_dead: the drones whose fade-out has been rendered to silence are removed.
 * Side effects: the drones, their voices and every list that named them; "Selected N drones"
 * when the selection lost some; the voice becomes the modulation target with the last drone.
 */
void drone_set::remove_dead() {
  if (fade_outs.empty()) return;
  int any = 0;
  for (drone* d : fade_outs) {
    const osc_voice& v = bank.voices[d->slot];
    if (v.fade <= 0 && v.gain == 0) any = d->finished = 1;
  }
  if (!any) return;

  // every link and list entry that names a finished drone
  for (auto& p : list) {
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
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->finished) continue;
    if (i != j) {
      list[j] = std::move(list[i]);
      bank.voices[j] = bank.voices[i];
    }
    list[j]->slot = static_cast<int>(j);
    ++j;
  }
  list.resize(j);
  bank.voices.resize(j);
  shown.clear();  // the next frame's snapshot takes the drones that are left
  if (list.empty()) board.set_modulation_target(1);
}

void drone_set::expire() {
  double t = now();
  for (auto& d : list)
    if (d->has_lifetime && t - d->birth >= d->life_time) start_fade_out(*d, fade_time);
}

drone* drone_set::find(int id) const {
  for (auto& d : list)
    if (d->id == id) return d.get();
  return nullptr;
}

/*
 * change_master_volume: nothing without drones; else the master volume moves by delta
 * shared among the drones. Side effects: the console folds and prints "Drone master volume = V".
 */
void drone_set::change_master_volume(float delta) {
  if (list.empty() || !std::isfinite(delta)) return;
  set_master_volume(master_volume + delta / list.size());
}

void drone_set::set_master_volume(float v) {
  if (list.empty() || !std::isfinite(v)) return;
  master_volume = std::clamp(v, 0.0f, max_drone_master_volume);
  console_fold();
  keyboard_menu().show_drone_master_volume(master_volume);
  say("Drone master volume = " + text(master_volume));
}

void drone_set::mute() {
  master_volume = 0;
  update_pitches();
  keyboard_menu().show_drone_master_volume(0);
}

/*
 * set_volume: the drone of that id moves to the height of the volume at its x; its base
 * follows, so a modulating drone wobbles about its new height and a later drag starts there.
 */
void drone_set::set_volume(int id, float v) {
  drone* d = find(id);
  if (!d || !std::isfinite(v)) return;
  // to the nearest pixel, below the bottom line as above it
  double h = std::round(static_cast<double>(v) * board_height);
  int y = board_bottom + static_cast<int>(std::min(std::max(h, -1e8), 1e8));
  d->base_y = y;
  if (!d->modulating) d->set_position(d->x, y);
}

void drone_set::change_velocity(float delta) {
  for_selected([=](int i, drone& d) {
    d.v = std::max(0.0f, d.v + delta * (1 + 0.5f * unit_random()));
    say("Drone: " + text(i) + ", Velocity = " + text(d.v));
  });
}

void drone_set::change_acceleration(float delta) {
  for_selected([=](int i, drone& d) {
    d.a = std::max(0.0f, d.a + delta * (1 + 0.5f * unit_random()));
    say("Drone: " + text(i) + ", Acceleration = " + text(d.a));
  });
}

void drone_set::rotate_velocity(float degrees) {
  float angle = degrees * 0.017453311f, c = std::cos(angle), s = std::sin(angle);
  for_selected([=](int i, drone& d) {
    float vx = d.vx * c - d.vy * s, vy = d.vx * s + d.vy * c;
    d.vx = vx;
    d.vy = vy;
    say("Drone: " + text(i) + ", Rotated Velocity to " + text(vx) + " " + text(vy));
  });
}

void drone_set::change_drones_per_minute(int delta) {
  for_selected([=](int i, drone& d) {
    int n = d.drones_per_minute + delta;
    d.drones_per_minute = n > 0 ? n : 1;
    d.launch.period = n > 0 ? 60.0 / n : 60;
    say("Drone: " + text(i) + ", drones per minute = " + text(d.drones_per_minute));
  });
}

void drone_set::change_handle_size(int delta) {
  for_selected([=](int i, drone& d) {
    d.handle_size += delta;
    if (d.handle_size < 0) d.handle_size = 0;
    else say("Drone " + text(i) + ", handle size = " + text(d.handle_size));
  });
  for (auto& d : list) {
    d->y = board_bottom + d->height;
    d->set_handle();
  }
}

void drone_set::change_lifetime(float seconds) {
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

void drone_set::change_orbit_insertion_time(float seconds) {
  for (size_t i = 0; i < selection.size(); ++i) {
    drone& d = *selection[i];
    if (!d.launcher) continue;
    d.insert_time = std::max(0.0, d.insert_time + seconds);
    say("Drone: " + text(i) + ", orbit insertion time = " + text(d.insert_time) + " secs");
  }
}

/*
 * update_pitches: every drone's pitch from its fraction of its range, and its voice told
 * (after a tuning, tonic, octave or sample-rate change, and of the master volume).
 */
void drone_set::update_pitches() {
  for (auto& p : list) {
    drone& d = *p;
    if (d.range_index >= 0 && d.range_index < static_cast<int>(ranges.size())) {
      const range& r = ranges[d.range_index];
      d.hz = (1 - d.fraction) * r.notes[0].hz + d.fraction * r.notes[1].hz;
    }
    d.update_play();
  }
}

/*
 * reposition: the drones of ranges first..last that do not modulate go to their fraction
 * of their range's new extents, at their height over the board's bottom; pitch unchanged.
 */
void drone_set::reposition(int first, int last) {
  const int num_ranges = static_cast<int>(ranges.size());
  for (auto& p : list) {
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
 * update_ranges: after the number of ranges changed, a drone beyond the last range joins
 * it, and a drone past its range's right edge finds its range again from there.
 */
void drone_set::update_ranges() {
  if (ranges.empty()) return;
  const int last_range = static_cast<int>(ranges.size()) - 1;
  for (auto& p : list) {
    drone& d = *p;
    if (d.range_index > last_range) d.range_index = last_range;
    if (d.range_index < 0) d.range_index = 0;
    if (d.fraction > 1) d.range_index = find_range(ranges, d.x, d.range_index);
    const box<int>& e = ranges[d.range_index].extents;
    d.fraction = (d.x - e.left) * static_cast<float>(e.width_1);
    d.update_play();
  }
}

/*
 * update_heights: after the board's height changed, every drone that does not modulate
 * keeps its volume: its height becomes that share of the new board, in whole pixels.
 */
void drone_set::update_heights() {
  for (auto& p : list) {
    drone& d = *p;
    if (d.modulating) continue;
    // the nearest pixel: the share was measured in whole pixels, and truncating its product
    // would take a pixel off a drone at every resize and at every start
    d.height = static_cast<int>(std::lround(std::fmin(std::fmax(board_height * d.volume, -max_drone_position), max_drone_position)));
    d.y = d.base_y = board_bottom + d.height;
    d.set_handle();
  }
}

void drone_set::sample_rate_changed() {
  if (list.empty()) return;
  select_all();
  change_bpm(modulation::fm, 0);
  change_bpm(modulation::am, 0);
  update_pitches();
}

void drone_set::update_waveform(multi_curve& old) {
  bank.attach(waveform);
  bank.set_mix(old);
}
