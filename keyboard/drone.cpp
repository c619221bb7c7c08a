// The drone record's own operations: where it stands and what it sounds there, its modulators,
// its launch timer and its trail.
#include "keyboard/drone.h"
#include <cmath>
#include <sstream>
#include "base/console_sink.h"
#include "keyboard/drone_set.h"
#include "sound/audio_output.h"
#include "sound/beat2value.h"
#include "sound/sample_rate.h"

int drone_count = 0;
int drone_uid = 0;
int drone_handle_size = 4;
int trail_length = 1;

// samples_per_buffer: the audio output's block, the one a modulator advances by.
static int samples_per_buffer() {
  return audio_out ? static_cast<int>(audio_out->samples_per_channel) : play::default_samples;
}

void drone_modulator::start(beat2value& pattern, int n) {
  set_bpm(pattern, pattern.bpm, n);
  x = pattern.sol.startx;
}

void drone_modulator::set_bpm(beat2value& pattern, float v, int n) {
  if (!std::isfinite(v)) return;
  bpm = pattern.set_bpm(v);
  dx = static_cast<float>(n) * bpm / 60.0f / static_cast<float>(SAMPLE_RATE);
}

void drone_modulator::update(beat2value& pattern, int n) {
  solver& s = pattern.sol;
  if (x > s.endx && s.endx > 0) x = std::fmod(x, s.endx);
  if (!(x >= s.startx)) x = s.startx;  // a NaN too
  // thousands of drones read the pattern at as many places: through its table, no search
  const wave_table* t = pattern.curve.table.get();
  value = depth * (t ? t->at(x) : s.value(x));
  dx = static_cast<float>(n) * bpm / 60.0f / static_cast<float>(SAMPLE_RATE);
  x += dx;
}

bool launch_timer::due(double now) {
  float overshoot = static_cast<float>((now - last) - period);
  if (!(overshoot >= 0)) return false;
  // Kept on its beat: the next launch is a period after this one was due. After a stall of more
  // than a period the beat starts again from now instead of firing the missed launches at once.
  last = overshoot < period ? now - overshoot : now;
  return true;
}

drone_trail::drone_trail() : ring(1) {}

void drone_trail::set_max_length(int n) {
  if (n < 1) n = 1;
  if (n > max_trail_length) n = max_trail_length;
  if (n == capacity) return;
  int keep = count < n ? count : n;
  std::vector<trail_point> next(n);
  for (int i = 0; i < keep; ++i) next[i] = at(count - keep + i);
  ring.swap(next);
  capacity = n;
  count = keep;
  end = keep == n ? 0 : keep;
}

drone::drone(drone_set& s, int y0) : owner(&s), handle_size(drone_handle_size), id(++drone_uid) {
  ++drone_count;
  vy = y0 < board_bottom ? -1.0f : 1.0f;
  trail.set_max_length(trail_length);
  int n = samples_per_buffer();
  if (drone_am) am.start(*drone_am, n);
  if (drone_fm) fm.start(*drone_fm, n);
}

drone::~drone() { --drone_count; }

/*
 * set_position: moves the drone and recomputes its sound, writing it through to its voice.
 * With snapping on the drone stands on the nearer of its range's notes (the left one on a tie);
 * its base keeps the unsnapped x. A board without ranges keeps the pitch it had.
 */
void drone::set_position(int nx, int ny) {
  with_rule(owner->pitch_rule_now(), [&](auto rule) {
    move_to<decltype(rule)::value>(nx, ny);
    return 0;
  });
}

template <pitch_rule rule>
void drone::move_to(int nx, int ny) {
  x = nx;
  y = ny;
  height = y - board_bottom;
  volume = height * inv_board_height;
  if (rule != pitch_rule::none) {
    const std::vector<range>& ranges = owner->ranges;
    range_index = find_range(ranges, x, range_index);
    const range& r = ranges[range_index];
    const box<int>& e = r.extents;
    if (rule == pitch_rule::snapped) {
      int right = (e.right - x) < (x - e.left);
      fraction = right ? 1.0f : 0.0f;
      hz = r.notes[right].hz;
      x = right ? e.right : e.left;
    } else {
      fraction = (x - e.left) * static_cast<float>(e.width_1);
      hz = r.notes[0].hz + fraction * (r.notes[1].hz - r.notes[0].hz);
    }
  }
  set_handle();
  update_play();
}

template void drone::move_to<pitch_rule::none>(int, int);
template void drone::move_to<pitch_rule::linear>(int, int);
template void drone::move_to<pitch_rule::snapped>(int, int);

// set_handle: the box::calc of a square around (x, y), with the one division it needs made only
// when the size changed: every move of every drone comes here.
void drone::set_handle() {
  const int s = handle_size;
  handle.left = x - s;
  handle.bottom = y - s;
  handle.right = x + s;
  handle.top = y + s;
  if (s < 0) {
    handle.calc();  // edges swapped
    return;
  }
  const int side = 2 * s;
  if (side != handle.width && side != 0) handle.width_1 = handle.height_1 = 1.0 / side;  // 0 keeps its old one
  handle.width = handle.height = side;
  handle.midx = x;
  handle.midy = y;
}

void drone::set_base_position(int bx, int by) {
  base_x = bx;
  base_y = by;
  if (!modulating) set_position(bx, by);
}

void drone::follow_move() {
  base_x += x - prev_x;
  base_y += y - prev_y;
}

void drone::update_play() {
  if (slot < 0) return;
  osc_voice& v = owner->bank.voices[slot];
  v.aim(hz / static_cast<float>(SAMPLE_RATE), volume);
}

float drone::fade_amount() const { return slot < 0 ? 0 : owner->bank.voices[slot].fade; }

void drone::update_modulating() {
  modulating = am.moves() || fm.moves();
  trail.active = modulating;
}

// modulator_line: "drone: I, AM depth = D" and its kin.
static void modulator_line(int i, int which, const char* what, float value) {
  std::ostringstream line;
  line << "drone: " << i << (which == 1 ? ", FM " : ", AM ") << what << " = " << value;
  console_print(line.str(), console_sink::yellow);
}

void drone::change_modulator_depth(int i, int which, float delta) {
  if (!std::isfinite(delta)) return;
  drone_modulator& m = which == 1 ? fm : am;
  m.depth += delta;
  modulator_line(i, which, "depth", m.depth);
  update_modulating();
}

void drone::change_modulator_bpm(int i, int which, float delta) {
  beat2value* pattern = which == 1 ? drone_fm : drone_am;
  if (!pattern || !std::isfinite(delta)) return;
  drone_modulator& m = which == 1 ? fm : am;
  m.set_bpm(*pattern, m.bpm + delta, samples_per_buffer());
  modulator_line(i, which, "bpm", m.bpm);
  update_modulating();
}

void drone::clear_targets() {
  targets.clear();
  cur_target = 0;
}
