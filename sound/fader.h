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
