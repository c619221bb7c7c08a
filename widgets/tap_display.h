// tap_display: a square pad for tap tempo. Each tap, a left click or Enter while the mouse is over
// it, measures the time since the previous tap on the audio clock, turns it into beats per minute
// and flashes the pad for one frame. The bpm can also be set from code.
#pragma once
#include "widgets/widget.h"

class tap_display : public widget {
 public:
  box<int> flash_box;     // the square that lights up on a tap
  float start = 0;        // audio-clock seconds, set by set_bpm when asked to
  float secs_per_beat = 0;
  float last_tap = 0;     // audio-clock seconds of the previous tap
  int click_latch = 0;    // the current left-button press was counted
  int flash = 0;          // draw the flash box on the next frame
  float bpm = 0;
  ::change_listener<tap_display>* listener = nullptr;

  explicit tap_display(int size = 0);

  // set_pos: the pad, and the flash box at 0.4 of its size around the middle.
  void set_pos(int x, int y) override;
  // set_bpm: the tempo and its beat length; the listener is told; reset_start restarts the beat
  // at the audio clock's now. A tempo that is not a positive finite number is refused (false).
  bool set_bpm(float b, int reset_start);
  void set_listener(::change_listener<tap_display>* l) { listener = l; }
  // tap: one tap now. Two taps in the same audio buffer (interval 0) change nothing.
  void tap();
  int handle_input() override;
  void draw() override;
};
