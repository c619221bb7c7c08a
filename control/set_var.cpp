// set-var and get-var: the table of keys and the two commands that walk it. Rows follow the
// order of the key list, so each subsystem adds its rows at one place; a row's handlers are
// small functions or the plain-value helpers of set_var.h.
#include "control/set_var.h"
#include <cstdint>
#include <utility>
#include <vector>
#include "base/checked_number.h"
#include "base/rates.h"
#include "control/curve_menu.h"
#include "control/plugin_vars.h"
#include "control/menu.h"
#include "control/sound_vars.h"
#include "control/tuning_commands.h"
#include "editors/curve_editor.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "sound/scale_state.h"
#include "widgets/pan_zoom.h"

float delta_time = 0.025f;
std::string console_prompt = ">>";

// Bounds of the pan and zoom values: repeats per second of a held key, and the share of the
// view one step moves or scales.
static const int max_repeat_rate = 1000;
static const double max_pan_zoom_amount = 10;

// zoom and pan: a changed rate or amount refreshes the key-repeat intervals. The menu's pan and
// zoom buttons and the current curve editor's pan steps follow these values as they are built.
// follow_pan_zoom: the intervals from the rates; the menu's pan arrows and zoom buttons repeat at
// them, and the curve editor on screen takes its pan steps from the amounts again.
static void follow_pan_zoom() {
  update_pan_zoom_intervals();
  if (main_menu) {
    main_menu->set_pan_repeat(pan_repeat);
    main_menu->set_zoom_repeat(zoom_repeat);
  }
  if (curve_editor* ed = editor_on_screen()) ed->win.calc_pan_steps();
}

template <int* rate>
static bool set_rate(var_args& a) {
  if (!a.int_in(0, max_repeat_rate, *rate)) return false;
  follow_pan_zoom();
  return true;
}
template <float* amount>
static bool set_amount(var_args& a) {
  if (!a.float_in(-max_pan_zoom_amount, max_pan_zoom_amount, *amount)) return false;
  follow_pan_zoom();
  return true;
}
static const group_key zoom_keys[] = {
    {"rate", "r", set_rate<&zoom_rate>},
    {"amount", "a", set_amount<&zoom_amount>},
};
static const group_key pan_keys[] = {
    {"rate", "r", set_rate<&pan_rate>},
    {"amount", "a", set_amount<&pan_amount>},
};

static bool set_zoom(var_args& a) { return read_group(a, zoom_keys, ": bad zoom/pan param"); }
static bool set_pan(var_args& a) { return read_group(a, pan_keys, ": bad zoom/pan param"); }
static void get_rate_amount(std::string& answer, int rate, float amount) {
  std::ostringstream s;
  s << "rate " << rate << " amount " << amount << ' ';
  answer += s.str();
}

// instrument (ins): a long name; the index follows it (unchanged for an unknown name); the
// screen does not change. get-var answers the name.
static bool set_instrument_var(var_args& a) {
  std::string name = a.word();
  for (const char* known : instrument_names)
    if (name == known) {
      current_instrument_name = name;
      update_instrument_index();
      return true;
    }
  std::string known_names;
  for (const char* known : instrument_names) known_names += std::string(" ") + known;
  return a.refuse((name.empty() ? std::string("needs") : "unknown instrument " + name + ",") +
                  " one of" + known_names);
}

static void get_instrument_var(std::string& answer) { put(answer, current_instrument_name); }

// The scale name of instrument i of the instrument table (0 keyboard-keyboard ... 3 binaural).
template <int i>
static void get_instrument_scale_var(std::string& o) {
  o += (instruments[i] ? instruments[i]->scale.name : std::string()) + ' ';
}

// A step of an hour is already nothing a script can mean.
static const double max_delta_time = 3600;

static bool set_delta_time(var_args& a) {
  float t = 0;
  if (!a.float_in(-max_delta_time, max_delta_time, t)) return false;
  if (t == 0) return a.refuse_in_console("bad delta time");
  delta_time = t;
  return true;
}

// fps and ips: a value below 1 takes the default (the setters' rule); more than max_rate a
// second is refused.
template <void (*set)(int)>
static bool set_rate_var(var_args& a) {
  int v = 0;
  if (!a.int_in(INT32_MIN, max_rate, v)) return false;
  set(v);
  return true;
}

// hz and nperiods: the sampled-waveform display of the curve editor on screen, which the menu's
// spinners then show. Without an editor on screen no value is read: the word after the key is the
// next key. Asking answers the editor's values (hz -1, nperiods nothing, without an editor).
static const double max_display_hz = 1e6;
static const int max_display_periods = 1000000;

static bool set_hz_var(var_args& a) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return true;
  float hz = 0;
  if (!a.float_in(-max_display_hz, max_display_hz, hz)) return false;
  ed->set_hz(hz);
  if (editors_menu) editors_menu->show_editor_options(*ed);
  return true;
}

static void get_hz_var(std::string& answer) {
  curve_editor* ed = editor_on_screen();
  put(answer, ed ? ed->hz : -1.0f);
}

static bool set_nperiods_var(var_args& a) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return true;
  int n = 0;
  if (!a.int_in(1, max_display_periods, n)) return false;
  ed->set_nperiods(n);
  if (editors_menu) editors_menu->show_editor_options(*ed);
  return true;
}

static void get_nperiods_var(std::string& answer) {
  if (curve_editor* ed = editor_on_screen()) put(answer, ed->samples.periods);
}

// The keys. To make a setting scriptable, add its row here: key, alias (or nullptr), whether the
// alias is also a get-var key, the set-var handler and the get-var handler (nullptr where the
// command does not know the key). Values above this layer add their rows with add_var_rows
// (frame/frame_vars.cpp). The settings screen's fps and ips controls will show the new rates once
// that screen has them.
static const var_row var_rows[] = {
    {"delta_time", "det", 1, set_delta_time, get_value<&delta_time>},
    {"zoom", "z", 0, set_zoom, [](std::string& o) { get_rate_amount(o, zoom_rate, zoom_amount); }},
    {"pan", "p", 0, set_pan, [](std::string& o) { get_rate_amount(o, pan_rate, pan_amount); }},
    {"fps", nullptr, 1, set_rate_var<set_fps>, get_value<&FPS>},
    {"ips", nullptr, 1, set_rate_var<set_ips>, get_value<&IPS>},
    {"prompt", "ps1", 0, set_value<&console_prompt>, nullptr},
    {"instrument", "ins", 1, set_instrument_var, get_instrument_var},
    {"hz", nullptr, 1, set_hz_var, get_hz_var},
    {"nperiods", "num_periods", 0, set_nperiods_var, get_nperiods_var},
    {"tuning", "tu", 1, set_tuning_var, get_tuning_var},
    // the FFT display, the curve mixing time and the recorder (control/sound_vars.h)
    {"fft", nullptr, 1, set_fft_var, get_fft_var},
    {"mixing_time", "mixt", 1, set_mixing_time_var, get_mixing_time_var},
    {"recorder.fname", nullptr, 0, set_recorder_fname_var, nullptr},
    {"recorder.stop_mins", nullptr, 0, set_recorder_stop_mins_var, nullptr},
    {"recorder.stop_secs", nullptr, 0, set_recorder_stop_secs_var, nullptr},
    {"recorder.start", nullptr, 0, set_recorder_start_var, nullptr},
    {"recorder.stop", nullptr, 0, set_recorder_stop_var, nullptr},
    {"recorder.save", nullptr, 0, set_recorder_save_var, nullptr},
    {"recorder.clear", nullptr, 0, set_recorder_clear_var, nullptr},
    // the plug-ins and their browser (control/plugin_vars.h)
    {"current_plugin", nullptr, 1, set_current_plugin_var, get_current_plugin_var},
    {"fold_plugins", nullptr, 1, set_fold_plugins_var, get_fold_plugins_var},
    {"plugin.resample", "plu.res", 0, set_plugin_resample_var, nullptr},
    {"plugin.resample.limit", "plu.res.lim", 0, set_plugin_resample_limit_var, nullptr},
    {"num_sine_samples", "nss", 1, set_num_sine_samples_var, get_num_sine_samples_var},
    // keys of get-var only
    {"scale", nullptr, 1, nullptr, get_value<&current_scale_name>},
    {"keyboard_keyboard.scale", nullptr, 1, nullptr, get_instrument_scale_var<0>},
    {"microtonal_keyboard.scale", nullptr, 1, nullptr, get_instrument_scale_var<1>},
    {"mondrian.scale", nullptr, 1, nullptr, get_instrument_scale_var<2>},
    {"sounding_board.scale", nullptr, 1, nullptr, get_instrument_scale_var<3>},
    {"recorder.mins", nullptr, 1, nullptr, get_recorder_mins_var},
    {"recorder.secs", nullptr, 1, nullptr, get_recorder_secs_var},
    {"sine_mixer", nullptr, 1, nullptr, get_sine_mixer_var},
};

const var_row* find_var_row(const std::string& word, bool for_set) {
  auto match = [&](const var_row& r) {
    if (!(for_set ? (bool)r.set : (bool)r.get)) return false;
    return word == r.key || (r.alias && word == r.alias && (for_set || r.alias_in_get));
  };
  for (const var_row& r : var_rows)
    if (match(r)) return &r;
  for (auto& t : added_var_rows())
    for (int i = 0; i < t.second; ++i)
      if (match(t.first[i])) return &t.first[i];
  return nullptr;
}

/*
 * set_var: handles each key and its value words in order. Result: false when it stopped at a
 * refused value. The answer is cleared as each new key is read, so a completed call answers "",
 * or what it reported of the keys it skipped. The word that ended a group is the next key; the
 * group's message about it stands only when the call stops there.
 * An unknown key is reported ("KEY: not found.") and the call goes on at the next word that is a
 * key: its value words are unknown too, and one mistyped key of a saved settings line must not
 * cost the keys after it.
 */
bool cmd::set_var::operator()(tokenizer& args) {
  var_args a(args);
  for (;;) {
    std::string key;
    if (a.has_next_key) {
      key = a.next_key;
      a.has_next_key = false;
    } else {
      args >> key;
      command_result.clear();
    }
    if (key.empty()) {
      if (command_result.empty()) command_result = a.skipped;
      return true;
    }
    a.key = key;
    const var_row* r = find_var_row(key, true);
    if (!r) {
      a.report(key + ": not found.");
      command_result.clear();
      while (args.has_word()) {
        std::string w;
        args >> w;
        if (find_var_row(w, true)) {
          a.next_key = w;
          a.has_next_key = true;
          break;
        }
      }
      continue;
    }
    // A group's message about this word goes once the word proved a key, unless it stops here.
    std::string standing = command_result;
    command_result.clear();
    if (!r->set(a)) {
      if (command_result.empty()) command_result = standing;
      return false;
    }
  }
}

/*
 * get_var: the values of the keys, each followed by a blank, without the last character.
 * Result: false for an unknown key, whose "KEY: not found." replaces everything collected.
 */
bool cmd::get_var::operator()(tokenizer& args) {
  std::string answer;
  for (std::string key; args >> key, !key.empty();) {
    const var_row* r = find_var_row(key, false);
    if (!r) {
      command_result = key + ": not found.";
      return false;
    }
    r->get(answer);
  }
  if (!answer.empty()) answer.pop_back();
  command_result = answer;
  return true;
}
