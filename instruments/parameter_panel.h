// The keyboard-keyboard's "Parameters" panel on its screen: the Attack Time, Decay Time and
// Voices sliders (the small square before each opens the Min/Max dialog, which sets the slider's
// limits), the pitch bend in Hz per pixel with "Show nearby notes", the waveform display with its
// arrows, and the octave shift with its BPM. The arrow before "Parameters" folds the panel. Its
// places are the layout files "d_parameters", "d_min_max", "d_waveform_display" and
// "d_pitch_bend"; the sliders' limits are "d_parameter_limits". The keyboard-keyboard owns the
// panel; the values it sets are the instrument's.
#pragma once
#include <iosfwd>
#include <vector>
#include "sound/multi_curve.h"
#include "stage/octave_shifts.h"
#include "widgets/button.h"
#include "widgets/curve_display.h"
#include "widgets/field.h"
#include "widgets/label.h"
#include "widgets/slider.h"
#include "widgets/spinner.h"

class keyboard_keyboard;
class parameter_panel;
class widget;

// attack_val, decay_val, num_voices_val: the panel's slider values into the keyboard-keyboard:
// the attack time (0.01 for 0 or less), the decay time (0 when negative), the per-note volume
// 1 / voices (1 for 0 or less voices).
class attack_val : public val_handler<float> {
 public:
  keyboard_keyboard& owner;
  explicit attack_val(keyboard_keyboard& k) : owner(k) {}
  void operator()(float& v) override;
};
class decay_val : public val_handler<float> {
 public:
  keyboard_keyboard& owner;
  explicit decay_val(keyboard_keyboard& k) : owner(k) {}
  void operator()(float& v) override;
};
class num_voices_val : public val_handler<int> {
 public:
  keyboard_keyboard& owner;
  explicit num_voices_val(keyboard_keyboard& k) : owner(k) {}
  void operator()(int& v) override;
};

// pitch_bend_listener: the nearby-notes button's state and the Hz/pixel spinner's value (its step
// field is the spinner's own business) go to the keyboard-keyboard.
class pitch_bend_listener : public state_listener, public change_listener<field> {
 public:
  parameter_panel& panel;
  explicit pitch_bend_listener(parameter_panel& p) : panel(p) {}
  void changed(checkbutton& cb) override;
  void changed(field& f) override;
};

// waveform_display_listener: the waveform display's arrows make the keyboard-keyboard's waveform
// editor load the previous (left) or next (right) curve of its library, crossfaded as its keys 9
// and 0 load them.
class waveform_display_listener : public click_listener {
 public:
  parameter_panel& panel;
  explicit waveform_display_listener(parameter_panel& p) : panel(p) {}
  void clicked(button& b) override;
};

// parameters_listener: folds and unfolds the panel, keeping the min/max dialog as it was.
class parameters_listener : public click_listener {
 public:
  parameter_panel& panel;
  int dialog_was_visible = 0;  // the min/max dialog was shown when the panel was folded
  explicit parameters_listener(parameter_panel& p) : panel(p) {}
  void clicked(button& b) override;
};

// min_max_clicked<T>: one per slider of the panel: its min/max button opens (or, clicked again,
// closes) the shared dialog for the slider, and the limits typed there go to the slider.
template <class T>
class min_max_clicked : public click_listener, public change_listener<field> {
 public:
  parameter_panel& panel;
  label_field_slider<T>& slider;
  min_max_clicked(parameter_panel& p, label_field_slider<T>& s) : panel(p), slider(s) {}
  void clicked(button& b) override;
  // changed: a typed minimum or maximum (a text that is not a finite number changes nothing);
  // the value is held to the new limits, and when that moved it the keyboard-keyboard follows.
  // Both fields show the limits again.
  void changed(field& f) override;
};

class parameter_panel {
 public:
  keyboard_keyboard& keyboard;
  label parameters_label;
  arrow_button parameters_arrow;
  parameters_listener parameters_lsnr;
  attack_val attack_handler;
  decay_val decay_handler;
  num_voices_val num_voices_handler;
  label_field_slider<float> attack_slider, decay_slider;
  label_field_slider<int> voices_slider;
  label pitch_bend_label;
  spinner<float> pitch_bend_spinner;
  checkbutton nearby_notes_button;
  pitch_bend_listener pitch_bend_lsnr;
  label waveform_label;
  curve_display waveform_view;
  curve_shape_of<multi_curve> waveform_shape;  // what the view reads of the keyboard-keyboard's waveform
  arrow_button waveform_left, waveform_right;
  waveform_display_listener waveform_display_lsnr;
  // The min/max dialog of the panel's sliders.
  label min_max_title, min_label, max_label;
  field min_field, max_field;
  min_max_clicked<float> attack_min_max, decay_min_max;
  min_max_clicked<int> voices_min_max;
  button* min_max_opener = nullptr;  // the min/max button that opened the dialog last
  // The octave shift.
  label octave_shift_label;
  arrow_button octave_down, octave_up;
  spinner<float> octave_bpm;
  octave_shift_listener octave_shift_lsnr;  // the menu's octave-shift row shares its class
  int octave_shift_percent = -1;  // the progress the label shows; -1 while no shift runs
  int set_up = 0;  // setup read the layout files, so the exit may write them

  explicit parameter_panel(keyboard_keyboard& k);
  // ~parameter_panel: writes the layout files and "d_parameter_limits", but only after they
  // were read: a panel gone before its screen was set up (a failed start) would write the
  // built-in positions over the user's.
  ~parameter_panel();
  parameter_panel(const parameter_panel&) = delete;
  parameter_panel& operator=(const parameter_panel&) = delete;

  // setup: listeners, colours, children, the layout and limits files.
  void setup();
  // own_widgets: the panel's widgets and the dialog's, in input and drawing order.
  void own_widgets(std::vector<widget*>& list);
  // lay_out: captions; the panel's controls keep the positions of their layout files.
  void lay_out();
  // show_values: the sliders take the keyboard-keyboard's attack and decay times and its number
  // of voices (1 / the note volume, rounded), held to their limits, and the keyboard-keyboard
  // takes them back as if the user had moved the sliders; the spinners show the pitch bend and
  // the octave shift's tempo.
  void show_values();
  // unfolded: the panel shows its controls (its arrow points down).
  int unfolded() const { return parameters_arrow.direction == 4; }
  // update: the octave-shift label shows a running shift's progress, the BPM spinner the octave
  // shift's tempo.
  void update();

  // The layout files, and "d_parameter_limits" in its own format.
  void load_layouts();
  void save_layouts();
  int load_parameter_limits();
  void save_parameter_limits();
  void write_parameter_limits(std::ostream& out);
  int read_parameter_limits(std::istream& in);
};
