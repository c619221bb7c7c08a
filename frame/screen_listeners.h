// The small listeners that tie the screen manager's buttons, panels and dialogs to the
// instruments: the Voice, Gater, Delay and Compressor switches, "i", the scroll arrows, Settings,
// the keyboard-keyboard's parameter panel (its fold arrow, the attack, decay and voices values,
// the pitch bend, the waveform display's arrows, the octave shift) and the min/max dialog that
// sets the limits of the panel's sliders. Each listener knows the screen manager that owns it.
#pragma once
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/slider.h"
#include "sound/recorder.h"

class ui_list;

// voice__listener, gater__listener, delay__listener: the button's state switches the microtonal
// keyboard's voice (gater, delays) through its fade; refused while the fade runs.
class voice__listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
class gater__listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
class delay__listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
// compress__listener: the microtonal keyboard's compress flag (no fade).
class compress__listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
// record__listener: the Record button records while it is on; and the recorder's way to the
// screen: it turns the button, captions it with the time recorded, and keeps the Save button's
// caption for the menu ("Save", the progress of a save, "Overwrite").
class record__listener : public state_listener, public recorder_view {
 public:
  ui_list& owner;
  std::string save_text = "Save";
  explicit record__listener(ui_list& o) : owner(o) {}
  void changed(checkbutton& cb) override;
  void set_record_buttons(int on) override;
  void show_record_text(const std::string& text) override;
  void show_save_text(const std::string& text) override;
};

// info_listener: the microtonal keyboard's show-current-range flag.
class info_listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};

// pitch_bend_listener: the nearby-notes button's state and the Hz/pixel spinner's value (its step
// field is the spinner's own business) go to the keyboard-keyboard.
class pitch_bend_listener : public state_listener, public change_listener<field> {
 public:
  ui_list& owner;
  explicit pitch_bend_listener(ui_list& o) : owner(o) {}
  void changed(checkbutton& cb) override;
  void changed(field& f) override;
};

// attack_val, decay_val, num_voices_val: the panel's slider values into the keyboard-keyboard:
// the attack time (0.01 for 0 or less), the decay time (0 when negative), the per-note volume
// 1 / voices (1 for 0 or less voices).
class attack_val : public val_handler<float> {
 public:
  void operator()(float& v) override;
};
class decay_val : public val_handler<float> {
 public:
  void operator()(float& v) override;
};
class num_voices_val : public val_handler<int> {
 public:
  void operator()(int& v) override;
};

// scroll_arrow_listener: the arrows scroll the microtonal keyboard's board (without warping the
// pointer) and print the key that does the same.
class scroll_arrow_listener : public click_listener {
 public:
  ui_list& owner;
  explicit scroll_arrow_listener(ui_list& o) : owner(o) {}
  void clicked(button& b) override;
};

// waveform_display_listener: the waveform display's arrows make the keyboard-keyboard's waveform
// editor load the previous or next curve of its library.
class waveform_display_listener : public click_listener {
 public:
  ui_list& owner;
  explicit waveform_display_listener(ui_list& o) : owner(o) {}
  void clicked(button& b) override;
};

// settings__listener: the settings screen becomes current.
class settings__listener : public click_listener {
 public:
  void clicked(button& b) override;
};

// parameters_listener: folds and unfolds the keyboard-keyboard's parameter panel, keeping the
// min/max dialog as it was.
class parameters_listener : public click_listener {
 public:
  ui_list& owner;
  int dialog_was_visible = 0;  // the min/max dialog was shown when the panel was folded
  explicit parameters_listener(ui_list& o) : owner(o) {}
  void clicked(button& b) override;
};

// octave_shift_listener: an up arrow shifts the current instrument an octave up, any other arrow
// down, unless a shift runs; the BPM spinner's value sets the octave-shift modulator's tempo.
class octave_shift_listener : public click_listener, public change_listener<field> {
 public:
  ui_list& owner;
  explicit octave_shift_listener(ui_list& o) : owner(o) {}
  void clicked(button& b) override;
  void changed(field& f) override;
};

// min_max_clicked<T>: one per slider of the panel: its min/max button opens (or, clicked again,
// closes) the shared dialog for the slider, and the limits typed there go to the slider.
template <class T>
class min_max_clicked : public click_listener, public change_listener<field> {
 public:
  ui_list& owner;
  label_field_slider<T>& slider;
  min_max_clicked(ui_list& o, label_field_slider<T>& s) : owner(o), slider(s) {}
  void clicked(button& b) override;
  // changed: a typed minimum or maximum (a text that is not a finite number changes nothing);
  // the value is held to the new limits, and when that moved it the keyboard-keyboard follows.
  // Both fields show the limits again.
  void changed(field& f) override;
};
