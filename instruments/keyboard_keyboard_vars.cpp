// The keyboard-keyboard's set-var and get-var rows: the values its parameter panel shows. set-var
// moves the panel's controls, which hand the value (held to the slider's limits) to the
// keyboard-keyboard.
#include "instruments/keyboard_keyboard_vars.h"
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include "instruments/keyboard_keyboard.h"
#include "stage/var_rows.h"

static keyboard_keyboard* kkb() { return keyboard_keyboard_instrument; }

// The longest attack or decay a script may ask for, and the largest note volume it may give.
static const double max_envelope_time = 3600;
static const double max_note_volume = 1e6;

template <label_field_slider<float> parameter_panel::*slider>
static bool set_envelope_time(var_args& a, const char* refusal) {
  float v = 0;
  if (!a.float_in(-max_envelope_time, max_envelope_time, v)) return false;
  if (!(v > 0)) return a.refuse_in_console(refusal);
  if (kkb()) {
    label_field_slider<float>& s = kkb()->panel.*slider;
    s.slider.set_value(v);
    s.changed(s.slider);
  }
  return true;
}

static bool set_attack_time(var_args& a) { return set_envelope_time<&parameter_panel::attack_slider>(a, "bad attack time"); }
static bool set_decay_time(var_args& a) { return set_envelope_time<&parameter_panel::decay_slider>(a, "bad decay time"); }
static void get_attack_time(std::string& answer) { put(answer, kkb() ? kkb()->attack_time : 0.0f); }
static void get_decay_time(std::string& answer) { put(answer, kkb() ? kkb()->decay_time : 0.0f); }

static bool set_note_volume(var_args& a) {
  float v = 0;
  if (!a.float_in(-max_note_volume, max_note_volume, v)) return false;
  if (!(v > 0)) {
    char line[64];
    std::snprintf(line, sizeof line, "%f: bad note volume", v);
    return a.skip_in_console(line);  // the key is skipped, the next ones still count
  }
  if (kkb()) {
    label_field_slider<int>& s = kkb()->panel.voices_slider;
    double n = std::floor(1.0 / v + 0.5);
    s.slider.set_value(n > s.slider.max ? s.slider.max : (n < s.slider.min ? s.slider.min : (int)n));
    s.changed(s.slider);
  }
  return true;
}

static void get_note_volume(std::string& answer) { put(answer, kkb() ? kkb()->note_volume : 0.0f); }

// The widest pitch bend, in Hz for a full MIDI bend.
static const int max_pitch_bend = 20000;

static bool set_pitch_bend(var_args& a) {
  int range = 0;
  if (!a.int_in(0, max_pitch_bend, range)) return false;
  if (!kkb()) return true;
  kkb()->pitch_bend_range = range;
  kkb()->pitch_bend_per_pixel = range * 0.01f;
  kkb()->panel.pitch_bend_spinner.set_value(kkb()->pitch_bend_per_pixel);
  return true;
}

static void get_pitch_bend(std::string& answer) { put(answer, kkb() ? kkb()->pitch_bend_range : 0); }

// show_nearby_notes: the pitch-bend dialog's checkbutton takes the state and tells its listener.
static bool set_show_nearby_notes(var_args& a) {
  int on = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, on)) return false;
  if (!kkb()) return true;
  kkb()->panel.nearby_notes_button.set_state(on != 0);
  kkb()->show_nearby_notes = on != 0;
  return true;
}

static void get_show_nearby_notes(std::string& answer) { put(answer, kkb() ? kkb()->show_nearby_notes : 0); }

// sustain: where the attack of every note goes back to once past the curve's end, in the attack
// curve's x; the attack editor's marker follows. The attack curve spans 0 to 1 as shipped; the
// bounds leave room for one drawn wider.
static const double max_sustain = 1e6;

static bool set_sustain(var_args& a) {
  float g = 0;
  if (!a.float_in(-max_sustain, max_sustain, g)) return false;
  if (kkb()) {
    kkb()->sustain.set(g);
    kkb()->show_sustain();
  }
  return true;
}

static void get_sustain(std::string& answer) { put(answer, kkb() ? kkb()->sustain.g : 0.0f); }

// show_parameters: the panel's arrow (down while shown) is clicked when the panel is not as asked;
// one already as asked keeps its min/max dialog as it is.
static bool set_show_parameters(var_args& a) {
  int on = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, on)) return false;
  if (!kkb()) return true;
  parameter_panel& p = kkb()->panel;
  if (p.unfolded() == (on != 0)) return true;
  p.parameters_lsnr.clicked(p.parameters_arrow);
  return true;
}

static void get_show_parameters(std::string& answer) {
  put(answer, kkb() && kkb()->panel.unfolded() ? 1 : 0);
}

static const var_row keyboard_keyboard_var_rows[] = {
    {"attack_time", "at", 1, set_attack_time, get_attack_time},
    {"decay_time", "dt", 1, set_decay_time, get_decay_time},
    {"note_volume", "nv", 1, set_note_volume, get_note_volume},
    {"pitch_bend", "pb", 1, set_pitch_bend, get_pitch_bend},
    {"show_nearby_notes", "snn", 1, set_show_nearby_notes, get_show_nearby_notes},
    {"sustain", "su", 1, set_sustain, get_sustain},
    {"show_parameters", "spar", 1, set_show_parameters, get_show_parameters},
};

void add_keyboard_keyboard_var_rows() { add_var_rows(keyboard_keyboard_var_rows); }
