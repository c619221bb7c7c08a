// The keyboard-keyboard: the computer keyboard and MIDI notes play the notes of a scale with
// attack, decay and velocity curves. Until its notes are built it is a screen that sounds nothing
// and keeps what its parameter panel (instruments/parameter_panel.h) sets and shows: the attack
// and decay times, the per-note volume, the mouse pitch bend, the nearby-notes flag and its
// waveform, which its waveform editor edits and the panel's waveform display shows.
#pragma once
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "instruments/parameter_panel.h"
#include "sound/multi_curve.h"
#include "stage/instrument.h"

class keyboard_keyboard : public instrument, public waveform_user {
 public:
  multi_curve waveform;          // "waveform2.crv"
  // The editor of the waveform ("waveform2.ed", stepping through the shared waveforms library)
  // and the listener that hands its edits to the keyboard-keyboard.
  curve_editor waveform_editor{"waveform2.ed", "curve_editor.hlp"};
  wave_listener waveform_listener{wave_listener::keyboard_keyboard};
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

  // update_waveform: after an edit of the waveform: its notes would crossfade from the old
  // shape; the panel's waveform display shows the new one.
  void update_waveform(multi_curve& old) override;
  // save_state: the waveform, at quit.
  void save_state() override;

  // The screen's own widgets: the panel; the waveform editor takes its curve and library.
  void setup_screen() override;
  void own_widgets(std::vector<widget*>& list) override { panel.own_widgets(list); }
  void lay_out_widgets(int width, int height) override { panel.lay_out(); }
  void update_widgets() override { panel.update(); }
  void show_values() override { panel.show_values(); }

  // The menu's asks: over the editors the microtonal keyboard's Parameters tab (the tempo and
  // octave shift rows); its editor buttons.
  void menu_tabs_over_editors(std::vector<int>& tabs) const override;
  void editor_buttons(std::vector<int>& items) const override;
};

extern keyboard_keyboard* keyboard_keyboard_instrument;
