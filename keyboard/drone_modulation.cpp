// The drones' AM and FM, their trails, and their part of the keyboard's render. AM moves a drone
// up and down (its volume), FM sideways (its pitch), around its base, along the shared patterns
// drone_am and drone_fm at each drone's own bpm and depth. Once per rendered buffer every
// modulator advances, modulating drones move and the drone bank renders every drone's voice in
// one block; then, on the main thread's share of the buffer, active trails take the drones'
// positions.
#include <cmath>
#include <sstream>
#include "base/console_sink.h"
#include "base/rates.h"
#include "keyboard/drone_set.h"
#include "sound/beat2value.h"

static int which_of(modulation m) { return m == modulation::fm ? 1 : 0; }

void drone_set::change_depth(modulation which, float delta) {
  console_fold();
  for_selected([=](int i, drone& d) { d.change_modulator_depth(i, which_of(which), delta); });
}

void drone_set::change_bpm(modulation which, float delta) {
  console_fold();
  for_selected([=](int i, drone& d) { d.change_modulator_bpm(i, which_of(which), delta); });
}

/*
 * change_trail_size: the selected drones' trails are active and their longest by delta, at
 * least 1. Side effect: "Drone: I, trail size = N" with the points the trail held before.
 */
void drone_set::change_trail_size(int delta) {
  for_selected([=](int i, drone& d) {
    d.trail.active = 1;
    std::ostringstream line;
    line << "Drone: " << i << ", trail size = " << d.trail.size();
    console_print(line.str(), console_sink::yellow);
    d.trail.set_max_length(std::max(1, d.trail.max_length() + delta));
  });
}

/*
 * modulate: both modulators of every drone advance, modulating or not; a modulating drone
 * stands at its base plus the offsets, each truncated towards zero (so an offset under a pixel
 * moves nothing). Result: 1 when a drone moved. Numbers only: no allocation.
 */
template <pitch_rule rule>
static int wobble(drone_set& drones, beat2value& am, beat2value& fm, int n) {
  int moved = 0;
  for (auto& p : drones.list) {
    drone& d = *p;
    d.am.update(am, n);
    d.fm.update(fm, n);
    if (d.modulating) {
      d.move_to<rule>(d.base_x + to_position(d.fm.value), d.base_y + to_position(d.am.value));
      moved = 1;
    }
  }
  return moved;
}

int drone_set::modulate(int n) {
  if (!drone_am || !drone_fm) return 0;
  // the pitch rule holds for the buffer: chosen once, not at every drone
  return with_rule(pitch_rule_now(),
                   [&](auto rule) { return wobble<decltype(rule)::value>(*this, *drone_am, *drone_fm, n); });
}

// grow_trails: on the main thread, which alone reads and writes the trails (the frame draws them
// without the world lock); a modulating drone's trail is active.
int drone_set::grow_trails() {
  int grown = 0;
  for (auto& p : list) {
    drone& d = *p;
    if (!d.trail.active && !d.modulating) continue;
    d.trail.active = 1;
    d.trail.push(static_cast<float>(d.x), static_cast<float>(d.y));
    grown = 1;
  }
  return grown;
}

int drone_set::render(float* out, int n, const bank_scratch& s) {
  if (list.empty()) return bank.mixer.active;
  // a screen that only redraws on change must see drones move
  if (modulate(n)) want_redraw();
  return bank.render(out, n, master_volume, s);
}
