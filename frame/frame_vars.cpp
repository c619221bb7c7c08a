// Row handlers of the frame's set-var and get-var keys.
#include "frame/frame_vars.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include "base/console_sink.h"
#include "control/set_var.h"
#include "frame/console.h"
#include "frame/globals.h"
#include "frame/midi_in.h"
#include "frame/ui_list.h"
#include "frame/window.h"
#include "sound/audio_output.h"
#include "instruments/keyboard_keyboard.h"

static bool set_fold_console(var_args& a) {
  int f = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, f)) return false;
  if (cons) cons->set_folded(f);
  return true;
}

static void get_fold_console(std::string& answer) { put(answer, cons ? cons->folded : 1); }

// midi_in: a port the last probe found (0 while it found none: the port opened once one is there).
static bool set_midi_port(var_args& a) {
  int ports = midi_in ? midi_in->num_ports : 0;
  int port = 0;
  if (!a.int_in(0, ports > 0 ? ports - 1 : 0, port)) return false;
  if (midi_in) midi_in->current_port = port;
  return true;
}

static void get_midi_port(std::string& answer) { put(answer, midi_in ? midi_in->current_port : 0); }

static bool set_location(var_args& a) {
  location_text = a.word();
  set_caption();
  return true;
}

// underruns: the gaps the device heard since the start; get-var only
static void get_underruns(std::string& answer) { put(answer, audio_out ? audio_out->underruns() : 0u); }

/*
 * The keyboard-keyboard's values that the screen manager's panel shows: set-var moves the panel's
 * controls, which hand the value (held to the slider's limits) to the keyboard-keyboard.
 */
static keyboard_keyboard* kkb() { return keyboard_keyboard_instrument; }

// The longest attack or decay a script may ask for, and the largest note volume it may give.
static const double max_envelope_time = 3600;
static const double max_note_volume = 1e6;

template <label_field_slider<float> ui_list::*slider>
static bool set_envelope_time(var_args& a, const char* refusal) {
  float v = 0;
  if (!a.float_in(-max_envelope_time, max_envelope_time, v)) return false;
  if (!(v > 0)) {
    console_print(refusal, console_sink::red);
    return false;
  }
  if (uis) {
    label_field_slider<float>& s = uis->*slider;
    s.slider.set_value(v);
    s.changed(s.slider);
  }
  return true;
}

static bool set_attack_time(var_args& a) { return set_envelope_time<&ui_list::attack_slider>(a, "bad attack time"); }
static bool set_decay_time(var_args& a) { return set_envelope_time<&ui_list::decay_slider>(a, "bad decay time"); }
static void get_attack_time(std::string& answer) { put(answer, kkb() ? kkb()->attack_time : 0.0f); }
static void get_decay_time(std::string& answer) { put(answer, kkb() ? kkb()->decay_time : 0.0f); }

static bool set_note_volume(var_args& a) {
  float v = 0;
  if (!a.float_in(-max_note_volume, max_note_volume, v)) return false;
  if (!(v > 0)) {
    char line[64];
    std::snprintf(line, sizeof line, "%f: bad note volume", v);
    console_print(line, console_sink::red);
    return true;  // the key is skipped, the next ones still count
  }
  if (uis) {
    label_field_slider<int>& s = uis->voices_slider;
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
  kkb()->pitch_bend = range * 0.01f;
  if (uis) uis->pitch_bend_spinner.set_value(kkb()->pitch_bend);
  return true;
}

static void get_pitch_bend(std::string& answer) { put(answer, kkb() ? kkb()->pitch_bend_range : 0); }

static const var_row frame_var_rows[] = {
    {"fold_console", "fc", 1, set_fold_console, get_fold_console},
    {"midi_in", nullptr, 0, set_midi_port, get_midi_port},
    {"location", "loc", 0, set_location, nullptr},
    {"underruns", nullptr, 0, nullptr, get_underruns},
    {"attack_time", "at", 1, set_attack_time, get_attack_time},
    {"decay_time", "dt", 1, set_decay_time, get_decay_time},
    {"note_volume", "nv", 1, set_note_volume, get_note_volume},
    {"pitch_bend", "pb", 1, set_pitch_bend, get_pitch_bend},
};

void add_frame_var_rows() { add_var_rows(frame_var_rows); }
