// The microtonal keyboard's set-var and get-var rows.
#include "control/tir_vars.h"
#include <cstdio>
#include "keyboard/instrument.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"

// Read anew on each use; the pointer can be null, so the rows that go through it test it first.
static tir* mkb() { return microtonal_keyboard_instrument; }

bool set_fm_depth_var(var_args& a) {
  // The value is taken before the keyboard test, so the argument is read either way.
  float d = a.float_value();
  if (mkb()) mkb()->voice.set_fm_depth(d);
  return true;
}
void get_fm_depth_var(std::string& o) { put(o, mkb() ? mkb()->voice.fm_depth : 0.0f); }

bool set_am_depth_var(var_args& a) {
  float d = a.float_value();
  if (mkb()) mkb()->voice.am_depth = d;
  return true;
}
void get_am_depth_var(std::string& o) { put(o, mkb() ? mkb()->voice.am_depth : 0.0f); }

bool set_show_pitch_volume_var(var_args& a) {
  int f = a.int_value();
  if (mkb()) mkb()->show_parameters = f;
  return true;
}
void get_show_pitch_volume_var(std::string& o) { put(o, mkb() ? mkb()->show_parameters : 0); }

// A row is a name, a second name or null, and a setter. The rate goes through set_scroll_rate,
// while x and y are stored as given.
static const group_key scroll_keys[] = {
    {"rate", "r", [](var_args& a) { int v = a.int_value(); if (mkb()) mkb()->info.set_scroll_rate(v); }},
    {"x", nullptr, [](var_args& a) { int v = a.int_value(); if (mkb()) mkb()->info.scroll_x = v; }},
    {"y", nullptr, [](var_args& a) { int v = a.int_value(); if (mkb()) mkb()->info.scroll_y = v; }},
};

bool set_scroll_var(var_args& a) {
  read_group(a, scroll_keys, ": bad scroll param");
  return true;
}

void get_scroll_var(std::string& o) {
  // Without a keyboard a default tir_info answers, so the text keeps its three pairs.
  tir_info defaults;
  const tir_info& i = mkb() ? mkb()->info : defaults;
  char text[96];
  std::snprintf(text, sizeof text, "rate %d x %d y %d ", i.scroll_rate, i.scroll_x, i.scroll_y);
  o += text;
}

void get_num_octaves_var(std::string& o) { put(o, NUM_OCTAVES); }

template <int i>
void get_instrument_scale_var(std::string& o) {
  // An empty slot still adds its space, because the parentheses keep it outside the choice.
  o += (instruments[i] ? instruments[i]->scale.name : std::string()) + ' ';
}
// The template's body is only in this file, so the slots used elsewhere are instantiated here;
// another index would fail to link.
template void get_instrument_scale_var<0>(std::string&);
template void get_instrument_scale_var<1>(std::string&);
template void get_instrument_scale_var<2>(std::string&);
template void get_instrument_scale_var<3>(std::string&);
