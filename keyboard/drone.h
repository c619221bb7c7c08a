// The drone: a note planted on the microtonal keyboard's board that keeps sounding. Its x picks a
// pitch inside a range exactly as the keyboard's cursor does, its height above the board's bottom
// is its volume. The record is plain data: position and sound, a fade, two modulators that wobble
// the position, a trail, motion values and links to other drones. Its sound is not kept here but
// in the drone set's bank (sound/osc_bank.h), one compact voice per drone at the drone's slot,
// so that a buffer of thousands of drones renders from one contiguous array; every change of
// pitch or volume is written through to that voice at once. The drone set owns every drone
// (keyboard/drone_set.h) and keeps it in its lists; every other reference is plain and is cleared
// by the set before the drone is destroyed.
#pragma once
#include <type_traits>
#include <vector>
#include "widgets/widget.h"

class beat2value;
class drone_set;
struct drone;

// One of the two modulators that move a drone: AM up and down (its volume), FM sideways (its
// pitch), following a pattern curve shared by all drones at the drone's own bpm and depth.
struct drone_modulator {
  float depth = 0;  // pixels
  float bpm = 0;
  float x = 0;      // position on the pattern curve, in beats
  float dx = 0;     // advance of x per audio buffer: of the last buffer
  float value = 0;  // the last offset read, pixels

  // start: the pattern sets its bpm again and the modulator takes it, from the pattern's first x.
  void start(beat2value& pattern, int samples_per_buffer);
  // set_bpm: the pattern sets this bpm (its minimum applies); the modulator takes the result.
  void set_bpm(beat2value& pattern, float v, int samples_per_buffer);
  // update: value = depth * the pattern at x, then x advances by dx for a buffer of n samples
  // (so a change of buffer size keeps the tempo); below the pattern's first x the read holds its
  // start, past its last x, x wraps back by the last x.
  void update(beat2value& pattern, int n);
  bool moves() const { return depth != 0 && bpm != 0; }
};

// When a launcher fires next, on the UI clock.
struct launch_timer {
  double last = 0;    // seconds of the last launch
  double period = 1;  // seconds between launches

  // due: yes when a period has passed since the last launch; the last launch then moves to now
  // plus the overshoot.
  bool due(double now);
};

// The longest trail: a point is kept for every buffer, and a length may come from a script.
constexpr int max_trail_length = 1 << 16;

struct trail_point {
  float x, y;
};

// The drone's last positions, oldest first, in a ring of its maximum length: one point per
// buffer joins while the trail is active, and growing it never allocates.
class drone_trail {
 public:
  int active = 0;  // a point joins at every buffer

  drone_trail();
  int size() const { return count; }
  int max_length() const { return capacity; }
  // set_max_length: 1 to max_trail_length; the newest points that fit are kept. Allocates.
  void set_max_length(int n);
  // push: the point joins; when the ring is full the oldest one goes.
  void push(float x, float y) {
    ring[end] = {x, y};
    if (++end == capacity) end = 0;
    if (count < capacity) ++count;
  }
  // at: the point i places from the oldest.
  const trail_point& at(int i) const {
    int k = end - count + i;
    return ring[k < 0 ? k + capacity : k];
  }
  void clear() { count = end = 0; }

 private:
  std::vector<trail_point> ring;
  int capacity = 1;  // the maximum length
  int count = 0;     // points held
  int end = 0;       // where the next point goes
};

// An attractor's entry for a drone that orbits it: the id survives a file, the pointer a run.
struct attractee {
  int id = 0;
  drone* who = nullptr;
};

enum drone_fade { drone_constructed, drone_fading_in, drone_sounding, drone_fading_out };

// How a drone's x gives its pitch: between the notes of its range, on the nearer of them (the
// drones snap to notes), or not at all on a board without ranges. The same for every drone at a
// time, so a step over thousands of drones chooses it once.
enum class pitch_rule { none, linear, snapped };

// with_rule: f given the pitch rule as a type, so that a loop over the drones is compiled for
// the rule that holds for the whole step.
template <pitch_rule r>
using rule_t = std::integral_constant<pitch_rule, r>;

template <class F>
int with_rule(pitch_rule r, F f) {
  switch (r) {
    case pitch_rule::none:
      return f(rule_t<pitch_rule::none>());
    case pitch_rule::linear:
      return f(rule_t<pitch_rule::linear>());
    case pitch_rule::snapped:
      return f(rule_t<pitch_rule::snapped>());
  }
  return 0;
}

struct drone {
  drone_set* owner;          // the set it belongs to, whose bank sounds it
  int slot = -1;             // its voice in the set's bank; -1 while it has none

  float hz = 0;              // pitch
  float volume = 0;          // height / board height: 0 on the bottom line, 1 at the top; unclamped
  int range_index = 0;       // the range under x
  float fraction = 0;        // where x lies in that range: 0 at its left note, 1 at its right
  int selected = 0;          // in the set's selection

  int base_x = 0, base_y = 0;  // the position without modulation
  int x = 0, y = 0;            // where it is and sounds
  int height = 0;              // y - board_bottom: kept when the board moves or is resized

  box<int> handle;           // the square the mouse picks it by, centred on (x, y)
  int handle_size;           // half the handle's side
  int vel_tip_x = 0, vel_tip_y = 0;      // where the last drawing put its velocity arrow's tip
  int accel_tip_x = 0, accel_tip_y = 0;  // and its acceleration arrow's

  float r = 0.5f, g = 0.5f, b = 0.5f;  // colour

  drone_trail trail;

  int fade_state = drone_constructed;  // the fade itself runs in its voice, in the sound's time
  int finished = 0;          // the fade-out was heard to its end: the set removes it now

  drone_modulator am, fm;
  int modulating = 0;        // am or fm moves it: base is then the centre of the wobble

  int id;                    // unique within a run; the first drone is 1

  // Motion (gravity, launchers, orbits, tracking, lifetimes).
  std::vector<attractee> attractees;  // the drones that orbit this one
  float v = 6;               // pixels per buffer along the velocity direction
  float vx = 0, vy = 1;      // velocity direction; down when planted below the bottom line
  float orbit = 1;           // +1 or -1: the sense in which it circles its attractor
  float a = 0.25f;           // acceleration, pixels per buffer
  float ax = 0, ay = 0;      // acceleration direction
  int prev_x = 0, prev_y = 0;  // the position before the last motion step
  int gravity = 0;           // 0 does not fall; +1 falls to the bottom line from above, -1 from below
  int bounces = 0;           // bounces made on the bottom line
  int launcher = 0;          // launches drones
  launch_timer launch;
  int drones_per_minute = 60;
  int tracking = 0;          // heads for tracked
  drone* tracked = nullptr;
  double birth = -1;         // UI-clock seconds; -1 lives for ever
  int has_lifetime = 0;      // it ends life_time after birth. Not birth >= 0: a drone that was
                             // older at the last quit than this run is long has a birth below 0
  double life_time = 10;     // seconds
  double insert_time = 3;    // seconds a launched satellite takes to settle into orbit
  std::vector<drone*> targets;  // a launcher's satellite targets
  int cur_target = 0;        // the target of the next launch
  drone* satellite_target = nullptr;  // where a launched satellite is heading

  /*
   * drone: the defaults, the next id from drone_uid, the new-drone handle size and trail length;
   * y only chooses the velocity direction (down below the bottom line). Both modulators start on
   * the shared patterns when those exist. Side effects: drone_count, drone_uid.
   */
  drone(drone_set& owner, int y);
  ~drone();
  drone(const drone&) = delete;
  drone& operator=(const drone&) = delete;

  // set_position: the drone moves to (x, y) and sounds there: height and volume from y, the
  // range under x searched from its last one, the pitch linear in Hz between the range's notes
  // (or the nearer note when drones snap, x then on that note), the handle around it.
  void set_position(int x, int y);
  // move_to: set_position with the set's pitch rule given (drone_set::pitch_rule_now).
  template <pitch_rule rule>
  void move_to(int x, int y);
  // set_base_position: the base moves; unless modulating, the drone goes there too.
  void set_base_position(int x, int y);
  // follow_move: after a motion step the base follows the change of position.
  void follow_move();
  // set_handle: the handle box around (x, y) with the handle size.
  void set_handle();
  // update_play: the drone's voice takes its pitch and volume.
  void update_play();
  // fade_amount: where its fade stands, 0 silent to 1 full (its voice's).
  float fade_amount() const;
  // change_modulator_depth, change_modulator_bpm: which 1 is FM, anything else AM; i is the
  // drone's place in the selection, for the console line. Both recompute modulating, and the
  // trail follows it.
  void change_modulator_depth(int i, int which, float delta);
  void change_modulator_bpm(int i, int which, float delta);
  // update_modulating: modulating from both modulators; the trail is active exactly then.
  void update_modulating();
  void clear_targets();
};

// The farthest a drone's position and a component of its velocity may go: far off any board,
// and near enough that sums of a few positions never overflow an int.
constexpr float max_drone_position = 1e8f;
constexpr float max_drone_velocity = 1e6f;

// to_position: a place or an offset worked out in float as a drone's whole pixels: truncated
// towards zero and never past max_drone_position either way, a NaN at its lower edge (never
// undefined).
inline int to_position(float v) {
  return static_cast<int>(v >= -max_drone_position ? (v <= max_drone_position ? v : max_drone_position)
                                                   : -max_drone_position);
}
// The drone master volume's reach, 0 to 1 as set-var dmv takes it, in the keys, in set-var and in
// the drones file alike: together with a drone's level, which its voice holds within
// max_voice_level (sound/osc_bank.h), nothing typed, pressed or loaded makes a drone louder than
// a full master volume over the top of the board sounds it.
constexpr float max_drone_master_volume = 1;
// The most drones there may be at once: the drones file holds no more, so whatever the program
// made reads back at the next start.
constexpr int max_drones = 1 << 20;

extern int drone_count;       // live drone records, for the exit report
extern int drone_uid;         // the last id given
extern int drone_handle_size; // of new drones (set-var drone_handle_size)
extern int trail_length;      // of new drones, at least 1 (set-var trail_length)

