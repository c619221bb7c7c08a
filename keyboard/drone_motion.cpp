// The drones moving by themselves: falling under the keyboard's gravity and bouncing on the
// board's bottom line, launchers firing new drones, launched satellites steered into orbit,
// orbiting drones circling their attractors, and drones heading for the drone they track. The
// commands set these roles up from the selection; the steps run once per rendered buffer on the
// main thread, after the render that sounded the buffer, so the next buffer sounds where they
// left the drones. Distances are board pixels, speeds pixels per buffer, times UI-clock seconds.
//
// The steps are the hot loop of a patch of thousands of drones: each walks one list of plain
// pointers, reads what is fixed for the buffer (gravity, the bottom line, the bounce settings)
// once before its loop, and allocates only when a launcher fires or a satellite settles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include "base/checked_number.h"
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/rates.h"
#include "keyboard/drone_set.h"
#include "keyboard/tir_info.h"
#include "sound/fader.h"

namespace {

double now() { return ui_clk ? ui_clk->now() : 0; }

void red(const std::string& line) { console_print(line, console_sink::red); }
void green(const std::string& line) { console_print(line, console_sink::green); }

std::string count_line(const char* before, size_t n, const char* after = "") {
  std::ostringstream s;
  s << before << n << after;
  return s.str();
}

template <class L, class T>
void erase_value(L& list, T v) {
  list.erase(std::remove(list.begin(), list.end(), v), list.end());
}

// within: v inside [-limit, limit]; a NaN goes to -limit.
inline float within(float v, float limit) { return v >= -limit ? (v <= limit ? v : limit) : -limit; }

// A velocity component that gravity keeps adding to, bounded as the file bounds it.
inline float speed(float v) { return within(v, max_drone_velocity); }

// The unit vector from one point to another, (0, 0) where they meet.
inline void unit(float dx, float dy, float& ux, float& uy) {
  float d = std::sqrt(dx * dx + dy * dy);
  if (d > 0) {
    ux = dx / d;
    uy = dy / d;
  } else {
    ux = uy = 0;
  }
}

}  // namespace

void drone_set::move_under_gravity() {
  if (selection.empty()) {
    red("Please select at least one drone to move under gravity!");
    return;
  }
  for (drone* d : selection) {
    d->gravity = d->y < board_bottom ? -1 : 1;
    push_back_unique(fallers, d);
  }
}

void drone_set::make_launcher(drone& d) {
  d.launcher = 1;
  d.launch.last = now() - d.launch.period;  // it fires at the next buffer
  push_back_unique(launchers, &d);
}

void drone_set::launch() {
  if (selection.empty()) {
    red("Please select at least one drone.");
    return;
  }
  size_t made = 0;
  for (drone* d : selection)
    if (!d->launcher) {
      make_launcher(*d);
      ++made;
    }
  if (made)
    green(count_line("Made ", made, " launchers"));
  else
    red("All selected drones are launchers!");
}

// stop_tracking: the drone heads for nothing any more.
static void stop_tracking(drone_set& drones, drone& d) {
  d.tracking = 0;
  d.tracked = nullptr;
  erase_value(drones.trackers, &d);
}

void drone_set::stop_launching() {
  if (selection.empty()) {
    red("Please select at least one drone.");
    return;
  }
  size_t stopped = 0;
  for (drone* d : selection) {
    if (!d->launcher) continue;
    d->launcher = 0;
    erase_value(launchers, d);
    if (d->tracking) stop_tracking(*this, *d);
    ++stopped;
  }
  if (stopped)
    green(count_line("Stopped launching from ", stopped, " drones"));
  else
    red("No drone launchers found!");
}

void drone_set::toggle_launchers() {
  if (selection.empty()) {
    red("Please select at least one drone.");
    return;
  }
  for (drone* d : selection) {
    if (d->launcher) {
      d->launcher = 0;
      erase_value(launchers, d);
    } else {
      make_launcher(*d);
    }
  }
}

void drone_set::set_targets() {
  if (selection.empty()) {
    red("Select a launcher and drones to target");
    return;
  }
  drone& first = *selection[0];
  if (!first.launcher) make_launcher(first);
  first.clear_targets();
  if (selection.size() == 1) {
    first.targets.push_back(&first);
    green("Selected drone is a launcher and also the target");
    return;
  }
  for (size_t i = 1; i < selection.size(); ++i) push_back_unique(first.targets, selection[i]);
  green(count_line("First drone is launcher, it targets ", first.targets.size(), " other drones"));
}

void drone_set::clear_targets() {
  size_t cleared = 0;
  for (drone* d : selection)
    if (!d->targets.empty()) {
      d->clear_targets();
      ++cleared;
    }
  if (cleared)
    green(count_line("Cleared targets of ", cleared, " drones"));
  else
    red("No targets found!");
}

void drone_set::orbit_selected() {
  if (selection.size() < 2) {
    red("Please select at least 2 drones, drones will orbit around the last drone!");
    return;
  }
  drone& centre = *selection.back();
  push_back_unique(attractors, &centre);
  for (size_t i = 0; i + 1 < selection.size(); ++i) {
    drone* s = selection[i];
    bool there = std::any_of(centre.attractees.begin(), centre.attractees.end(),
                             [=](const attractee& e) { return e.who == s; });
    if (!there) centre.attractees.push_back({s->id, s});
  }
}

void drone_set::track() {
  if (selection.empty()) {
    red("Please select at least 2 drones.");
    return;
  }
  if (selection.size() == 1) {
    drone& d = *selection[0];
    if (!d.tracking) {
      red("Drone is not tracking any other drone!");
      return;
    }
    stop_tracking(*this, d);
    for (auto& p : list)
      if (p->tracked == &d) stop_tracking(*this, *p);
    green("Selected drone no longer tracks another drone");
    return;
  }
  drone* target = selection.back();
  for (size_t i = 0; i + 1 < selection.size(); ++i) {
    drone& d = *selection[i];
    d.tracking = 1;
    d.tracked = target;
    push_back_unique(trackers, &d);
  }
  green(count_line("Number of drones tracking another drone = ", selection.size() - 1));
}

void drone_set::track_gravity() {
  gravity_t& g = info.gravity;
  if (!selection.empty()) {
    g.tracked = selection[0];
    g.tracked_x = g.tracked_y = INT_MIN;  // turn at the next buffer, wherever it stands
    green("Gravity is tracking selected drone");
  } else if (g.tracked) {
    g.tracked = nullptr;
    green("Gravity no longer tracks a drone");
  } else {
    red("Please select a drone gravity can track!");
  }
}

/*
 * buffer_step: the trails and the motion of one rendered buffer, in order: the trails take where
 * the render's modulation left the drones, then gravity and bounces, launchers (not while
 * quitting), tracking, satellites, orbits. Side effects: trails grow, drones move (their voices
 * are aimed for the next buffer), launchers create drones, satellites become attractees.
 */
void drone_set::buffer_step(int quitting) {
  if (list.empty()) return;
  double t = now();
  int moved = grow_trails();
  moved |= apply_gravity();
  if (!quitting) moved |= launch_from_launchers(t);
  moved |= steer_trackers();
  moved |= insert_satellites(t);
  moved |= orbit_attractees();
  if (moved) want_redraw();
}

/*
 * apply_gravity: every falling drone steps along its velocity, which then gains gravity (its y
 * mirrored for a drone below the line, falling upwards). A drone that reaches the bottom line
 * bounces back from where its step crossed the line with its vertical speed times the rebound,
 * or, past the bounces allowed, fades out. Result: 1 when a drone moved.
 */
template <pitch_rule rule>
static int fall(drone_set& drones) {
  const float gx = drones.info.gravity.gx, gy = drones.info.gravity.gy;
  const int bottom = board_bottom;
  // the menu's bounce fields write these; read once for the buffer
  const int allowed = drones.info.bounces;
  const float rebound = static_cast<float>(drones.info.rebound) / 100.0f;
  for (drone* p : drones.fallers) {
    drone& d = *p;
    d.trail.active = 1;
    d.prev_x = d.x;
    d.prev_y = d.y;
    d.move_to<rule>(to_position(d.x + d.v * d.vx), to_position(d.y + d.v * d.vy));
    const float side = static_cast<float>(d.gravity);
    d.ax = speed(gx);
    d.ay = speed(side * gy);
    d.vx = speed(d.vx + gx);
    d.vy = speed(d.vy + side * gy);
    const bool reached = (d.gravity > 0 && d.y <= bottom) || (d.gravity < 0 && d.y >= bottom);
    if (reached && !d.satellite_target) {
      if (d.bounces++ >= allowed) {
        drones.start_fade_out(d, fade_time);
      } else {
        int x = d.x;
        const float run = static_cast<float>(d.x - d.prev_x), rise = static_cast<float>(d.y - d.prev_y);
        // where the straight step crossed the line, in float: an int slope is 0 for a shallow step
        if (run != 0 && rise != 0) x = to_position(d.prev_x + (bottom - d.prev_y) / (rise / run));
        d.move_to<rule>(x, bottom);
        d.vy = -d.vy * rebound;
      }
    }
    d.follow_move();
  }
  return 1;
}

int drone_set::apply_gravity() {
  if (fallers.empty()) return 0;
  return with_rule(pitch_rule_now(), [this](auto rule) { return fall<decltype(rule)::value>(*this); });
}

/*
 * launch_from_launchers: every launcher whose period has passed fires a drone from where it
 * stands, which takes its motion, handle, trail and life time and is born now. A launcher with
 * targets sends it to the next of them, in turn, as a satellite; without targets it falls.
 * Result: 1 when a drone was launched. Side effects: the drones created (their lists, drone_uid).
 */
int drone_set::launch_from_launchers(double t) {
  int launched = 0;
  // by index: a launch grows the drones list, never this one
  for (size_t i = 0; i < launchers.size(); ++i) {
    drone& p = *launchers[i];
    if (!p.launch.due(t) || !room(1, 1)) continue;
    drone& q = *create(p.x, p.y);
    q.v = p.v;
    q.vx = p.vx;
    q.vy = p.vy;
    q.a = p.a;
    q.ax = p.ax;
    q.ay = p.ay;
    q.handle_size = p.handle_size;
    q.set_handle();
    q.trail.active = p.trail.active;
    q.trail.set_max_length(p.trail.max_length());
    q.life_time = p.life_time;
    q.birth = t;
    q.has_lifetime = 1;
    q.gravity = q.y < board_bottom ? -1 : 1;
    if (!p.targets.empty()) {
      if (p.cur_target < 0 || p.cur_target >= static_cast<int>(p.targets.size())) p.cur_target = 0;
      q.insert_time = p.insert_time;
      q.satellite_target = p.targets[p.cur_target];
      if (++p.cur_target >= static_cast<int>(p.targets.size())) p.cur_target = 0;
      satellites.push_back(&q);
    } else {
      fallers.push_back(&q);
    }
    launched = 1;
  }
  return launched;
}

/*
 * steer_trackers: every tracking drone aims its velocity at the drone it tracks (tracking moves
 * nothing by itself). Then gravity turns towards the drone it follows, when that one moved.
 * Result: 1 when the gravity arrow turned.
 */
int drone_set::steer_trackers() {
  for (drone* p : trackers) {
    drone& d = *p;
    if (!d.tracked) continue;
    float ux, uy;
    unit(static_cast<float>(d.tracked->x - d.x), static_cast<float>(d.tracked->y - d.y), ux, uy);
    if (ux != 0 || uy != 0) {
      d.vx = ux;
      d.vy = uy;
    }
  }
  gravity_t& g = info.gravity;
  if (!g.tracked || (g.tracked->x == g.tracked_x && g.tracked->y == g.tracked_y)) return 0;
  const drone& d = *g.tracked;
  const point<int> w = board.window_point(d.x, d.y);
  g.follow(w.x, w.y);
  g.tracked_x = d.x;
  g.tracked_y = d.y;
  return 1;
}

/*
 * insert_satellites: every satellite pulls towards its target and turns, in proportion to how
 * far its insertion time has run since its birth, onto the tangent of a circle about it; once
 * the time has run (at once for an insertion time of 0) it orbits the target instead and leaves
 * the satellites. Result: 1 when a satellite moved or settled.
 */
template <pitch_rule rule>
static int steer_satellites(drone_set& drones, double t) {
  std::vector<drone*>& satellites = drones.satellites;
  size_t kept = 0;
  for (size_t i = 0; i < satellites.size(); ++i) {
    drone& s = *satellites[i];
    drone* target = s.satellite_target;
    if (!target) continue;
    unit(static_cast<float>(target->x - s.x), static_cast<float>(target->y - s.y), s.ax, s.ay);
    // an insertion time of 0 (or a birth now) would divide 0 by 0: the insertion is complete
    const float h = s.insert_time > 0 ? static_cast<float>((t - s.birth) / s.insert_time) : 1.0f;
    if (!(h < 1)) {
      // a drone that already orbits the target (a file can say both) orbits it once
      auto& around = target->attractees;
      if (std::none_of(around.begin(), around.end(), [&](const attractee& e) { return e.who == &s; }))
        around.push_back({s.id, &s});
      push_back_unique(drones.attractors, target);
      s.satellite_target = nullptr;
      continue;
    }
    float tx = -s.ay, ty = s.ax;
    if (s.vx * tx + s.vy * ty < 0) {
      s.orbit = -1;
      tx = s.ay;
      ty = -s.ax;
    } else {
      s.orbit = 1;
    }
    unit(s.vx + h * (tx - s.vx), s.vy + h * (ty - s.vy), s.vx, s.vy);
    s.prev_x = s.x;
    s.prev_y = s.y;
    s.move_to<rule>(to_position(s.x + s.vx * s.v + s.ax * s.a), to_position(s.y + s.vy * s.v + s.ay * s.a));
    s.follow_move();
    satellites[kept++] = &s;
  }
  satellites.resize(kept);
  return 1;
}

int drone_set::insert_satellites(double t) {
  if (satellites.empty()) return 0;
  return with_rule(pitch_rule_now(),
                   [&](auto rule) { return steer_satellites<decltype(rule)::value>(*this, t); });
}

/*
 * orbit_attractees: every attractee steps along the tangent of its circle about its attractor,
 * pulled in by its acceleration. All next positions are found before any drone moves, so an
 * attractor that orbits too is seen where it stood; a drone orbiting several attractors takes
 * the last position found for it. Result: 1 when a drone moved.
 */
template <pitch_rule rule>
static int orbit(drone_set& drones) {
  const std::vector<drone*>& attractors = drones.attractors;
  for (drone* a : attractors)
    for (const attractee& e : a->attractees) {
      drone* s = e.who;
      if (!s) continue;
      unit(static_cast<float>(a->x - s->x), static_cast<float>(a->y - s->y), s->ax, s->ay);
      s->vx = -s->orbit * s->ay;
      s->vy = s->orbit * s->ax;
      s->prev_x = to_position(s->x + s->vx * s->v + s->ax * s->a);
      s->prev_y = to_position(s->y + s->vy * s->v + s->ay * s->a);
    }
  for (drone* a : attractors)
    for (const attractee& e : a->attractees) {
      drone* s = e.who;
      if (!s) continue;
      s->trail.active = 1;
      s->base_x += s->prev_x - s->x;
      s->base_y += s->prev_y - s->y;
      s->move_to<rule>(s->prev_x, s->prev_y);
    }
  return 1;
}

int drone_set::orbit_attractees() {
  if (attractors.empty()) return 0;
  return with_rule(pitch_rule_now(), [this](auto rule) { return orbit<decltype(rule)::value>(*this); });
}
