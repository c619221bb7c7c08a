// A linear ramp over wall-clock (UI-clock) time that switches sounds on and off gradually. The
// owner starts it, reads it once per buffer, and may attach a script command that runs once,
// one reading after the end value was first reported, so the owner always sees the end value.
#pragma once
#include <string>

extern float fade_time;  // seconds; the duration of every new fader

class fader {
 public:
  int active = 0;       // 1 while fading or holding the end value for one more reading
  float from, to;       // start and end value
  float delta;          // to - from
  int end_reached = 1;  // a reading found the duration elapsed; the next one ends the fade
  float fraction = 0;   // elapsed / duration, 0 .. 1
  int reverse;          // 1 when delta < 0
  float amount;         // position as a level: fraction rising, 1 - fraction falling
  double start;         // UI-clock seconds when the fade started
  double duration;      // seconds
  std::string command;  // script run when the fade ends; empty for none

  fader(float from = 0, float to = 1);
  void set(float from, float to, int active, double duration);
  int eval();
  float value() const { return from + fraction * delta; }
  void restart();
  void set_command(const std::string& text) { command = text; }
};

// A switch that never clicks: its flag turns at once and its fade runs from 0 to 1 (on) or from
// 1 to 0 (off) over fade_time; a turn asked while the fade runs is refused, or kept and carried
// out when the fade ends (after_fade: the quit's turning off must not be lost to a fade in).
struct switch_fade {
  fader fade{0, 1};  // amount 1: fully on
  int wanted = -1;   // a turn kept for the end of the fade: -1 none, else the state wanted
  // turn: flag becomes on and the fade starts. Result: 1 when it turned, 0 when refused.
  int turn(int& flag, int on, int after_fade = 0);
  // advance: one reading of the fade; a kept turn starts its own fade in the same reading, so the
  // switch is never seen idle in between. flag null: the switch's owner is gone.
  void advance(int* flag);
  // busy: the fade runs or a turn waits.
  int busy() const { return fade.active || wanted >= 0; }
};
