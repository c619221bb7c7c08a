// The keyboard-keyboard: the computer keyboard and MIDI notes play the notes of a scale with
// attack, decay and velocity curves. Until its notes are built it is a screen that sounds nothing
// and keeps what the screen manager's parameter panel sets and shows: the attack and decay times,
// the per-note volume, the mouse pitch bend, the nearby-notes flag and its waveform.
#pragma once
#include "keyboard/instrument.h"
#include "sound/multi_curve.h"

class keyboard_keyboard : public instrument {
 public:
  multi_curve waveform;          // "waveform2.crv"
  float attack_time = 0.05f;     // seconds; never below 0.01 from the panel
  float decay_time = 5;          // seconds; never negative from the panel
  float note_volume;             // 1 / the number of voices; 0.75 x voice_volume at start
  float pitch_bend = 0;          // mouse pitch bend in Hz per pixel
  int pitch_bend_range = 0;      // Hz of bend for a full MIDI bend; 100 x pitch_bend, truncated
  int show_nearby_notes = 0;     // the screen names the notes beside the one played

  // keyboard_keyboard: loads "waveform2.crv"; names the screen "keyboard-keyboard".
  keyboard_keyboard();
  ~keyboard_keyboard() override;

  // layout: lays the screen's keys out again (after the number of voices changed); no keys yet.
  void layout();
};

extern keyboard_keyboard* keyboard_keyboard_instrument;
