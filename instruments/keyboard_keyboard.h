// The keyboard-keyboard: the computer keyboard and MIDI notes play the notes of a scale with
// attack, decay and velocity curves. Until its notes are built it is a screen that sounds nothing
// and keeps what its parameter panel (instruments/parameter_panel.h) sets and shows: the attack
// and decay times, the per-note volume, the mouse pitch bend, the nearby-notes flag and its
// waveform.
#pragma once
#include "instruments/parameter_panel.h"
#include "sound/multi_curve.h"
#include "stage/instrument.h"

class keyboard_keyboard : public instrument {
 public:
  multi_curve waveform;          // "waveform2.crv"
  float attack_time = 0.05f;     // seconds; never below 0.01 from the panel
  float decay_time = 5;          // seconds; never negative from the panel
  float note_volume;             // 1 / the number of voices; 0.75 x voice_volume at start
  float pitch_bend = 0;          // mouse pitch bend in Hz per pixel
  int pitch_bend_range = 0;      // Hz of bend for a full MIDI bend; 100 x pitch_bend, truncated
  int show_nearby_notes = 0;     // the screen names the notes beside the one played
  parameter_panel panel{*this};  // "Parameters", with the min/max dialog

  // keyboard_keyboard: loads "waveform2.crv"; names the screen "keyboard-keyboard"; adds its
  // set-var keys.
  keyboard_keyboard();
  ~keyboard_keyboard() override;

  // layout: lays the screen's keys out again (after the number of voices changed); no keys yet.
  void layout();

  // The screen's own widgets: the panel.
  void setup_screen() override { panel.setup(); }
  void own_widgets(std::vector<widget*>& list) override { panel.own_widgets(list); }
  void lay_out_widgets(int width, int height) override { panel.lay_out(); }
  void update_widgets() override { panel.update(); }
  void show_values() override { panel.show_values(); }
};

extern keyboard_keyboard* keyboard_keyboard_instrument;
