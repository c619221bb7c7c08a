// The microtonal keyboard's set-var and get-var rows.
#include "keyboard/tir_vars.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include "stage/instrument.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"
#include "keyboard/tir_menu.h"

static tir* mkb() { return microtonal_keyboard_instrument; }

// What the voice's values may be: its depths as the keys keep them (keyboard/tir_voice.h), a
// volume at most full scale, and scroll steps of a few screens; a step of the drones' master
// volume of at most the whole range.
static const double max_voice_volume = 1;
static const double max_delta_drone_master_volume = 1;
static const int max_scroll_step = 4096;
static const int max_scroll_rate = 1000;

// The voice's depths: the menu's depth spinners show them while the voice is the keys' target.
bool set_fm_depth_var(var_args& a) {
  float d = 0;
  if (!a.float_in(-max_fm_depth, max_fm_depth, d)) return false;
  if (!mkb()) return true;
  mkb()->voice.set_fm_depth(d);
  if (mkb()->modulate_voice_target) keyboard_menu().show_depth(tir_menu::fm_depth, d);
  return true;
}
void get_fm_depth_var(std::string& o) { put(o, mkb() ? mkb()->voice.fm_depth : 0.0f); }

bool set_am_depth_var(var_args& a) {
  float d = 0;
  if (!a.float_in(-max_am_depth, max_am_depth, d)) return false;
  if (!mkb()) return true;
  mkb()->voice.am_depth = d;
  if (mkb()->modulate_voice_target) keyboard_menu().show_depth(tir_menu::am_depth, d);
  return true;
}
void get_am_depth_var(std::string& o) { put(o, mkb() ? mkb()->voice.am_depth : 0.0f); }

bool set_voice_volume_var(var_args& a) { return a.float_in(0, max_voice_volume, voice_volume); }

bool set_delta_drone_master_volume_var(var_args& a) {
  return a.float_in(-max_delta_drone_master_volume, max_delta_drone_master_volume, delta_drone_master_volume);
}

bool set_show_pitch_volume_var(var_args& a) {
  int f = 0;
  if (!a.int_in(0, 1, f)) return false;
  if (mkb()) mkb()->show_parameters = f;
  return true;
}
void get_show_pitch_volume_var(std::string& o) { put(o, mkb() ? mkb()->show_parameters : 0); }

template <int tir_info::*step>
static bool set_scroll_step(var_args& a) {
  int v = 0;
  if (!a.int_in(-max_scroll_step, max_scroll_step, v)) return false;
  if (mkb()) mkb()->info.*step = v;
  return true;
}

static const group_key scroll_keys[] = {
    {"rate", "r", [](var_args& a) {
       int v = 0;
       if (!a.int_in(0, max_scroll_rate, v)) return false;
       if (mkb()) mkb()->info.set_scroll_rate(v);
       return true;
     }},
    {"x", nullptr, set_scroll_step<&tir_info::scroll_x>},
    {"y", nullptr, set_scroll_step<&tir_info::scroll_y>},
};

bool set_scroll_var(var_args& a) { return read_group(a, scroll_keys, ": bad scroll param"); }

void get_scroll_var(std::string& o) {
  tir_info defaults;
  const tir_info& i = mkb() ? mkb()->info : defaults;
  char text[96];
  std::snprintf(text, sizeof text, "rate %d x %d y %d ", i.scroll_rate, i.scroll_x, i.scroll_y);
  o += text;
}

void get_num_octaves_var(std::string& o) { put(o, NUM_OCTAVES); }

// The drones' values: a master volume of at most max_drone_master_volume, as the keys and the
// drones file keep it, a handle of at most a thousand pixels each side, a trail of at most
// max_trail_length points.
static const int max_handle_size = 1000;

bool set_drone_master_volume_var(var_args& a) {
  float v = 0;
  if (!a.float_in(0, max_drone_master_volume, v)) return false;
  if (mkb()) mkb()->drones.set_master_volume(v);
  return true;
}
void get_drone_master_volume_var(std::string& o) { put(o, mkb() ? mkb()->drones.master_volume : 0.0f); }

bool set_drone_handle_size_var(var_args& a) {
  if (!a.int_in(0, max_handle_size, drone_handle_size)) return false;
  if (mkb()) {
    for (auto& d : mkb()->drones) d->handle_size = drone_handle_size;
    mkb()->drones.reposition(0, mkb()->last_range);
  }
  return true;
}

// trail_length: below 1 becomes 1.
bool set_trail_length_var(var_args& a) {
  int v = 0;
  if (!a.int_in(INT32_MIN, max_trail_length, v)) return false;
  trail_length = std::max(v, 1);
  return true;
}

bool set_vel_effect_var(var_args& a) {
  int v = 0;
  if (!a.int_in(0, 3, v)) return false;
  if (mkb()) mkb()->drones.transform.vel_effect = v;
  return true;
}

// The rows, in the order of the keys' list.
static const var_row tir_var_rows[] = {
    {"fm_depth", "fmd", 1, set_fm_depth_var, get_fm_depth_var},
    {"am_depth", "amd", 1, set_am_depth_var, get_am_depth_var},
    {"delta_drone_master_volume", "ddmv", 1, set_delta_drone_master_volume_var,
     get_value<&delta_drone_master_volume>},
    {"voice_volume", "vv", 1, set_voice_volume_var, get_value<&voice_volume>},
    {"scroll", "sc", 1, set_scroll_var, get_scroll_var},
    {"show_pitch_volume", "spv", 1, set_show_pitch_volume_var, get_show_pitch_volume_var},
    {"vel_effect", "veff", 0, set_vel_effect_var, nullptr},
    {"drone_handle_size", "dhs", 1, set_drone_handle_size_var, get_value<&drone_handle_size>},
    {"trail_length", "tl", 1, set_trail_length_var, get_value<&trail_length>},
    {"drone_master_volume", "dmv", 1, set_drone_master_volume_var, get_drone_master_volume_var},
    {"num_octaves", "no", 1, nullptr, get_num_octaves_var},
};

void add_tir_var_rows() { add_var_rows(tir_var_rows); }
