// The binaural drones' set-var and get-var rows: the values the scripts and the menu's binaural
// tab share out among new drones, and the fade time. Each is taken whole and finite inside its
// bounds, and the tab's control of it shows it then; the pitch fields answer as the menu's fields
// show them, with three decimals.
#include "instruments/sounding_board_vars.h"
#include <cstdio>
#include <type_traits>
#include "instruments/sounding_board.h"
#include "stage/menu_items.h"
#include "stage/var_rows.h"

namespace {

sounding_board* board() { return binaural_drones_instrument; }

constexpr double max_hz = sounding_board::max_hz;

/*
 * set_number: a value of the instrument, a whole number or a finite one, bounded; the menu's
 * control of it (item) shows it then.
 */
template <class T, T sounding_board::*value, int low, int high, int item>
bool set_number(var_args& a) {
  T v = 0;
  if constexpr (std::is_same_v<T, int>) {
    if (!a.int_in(low, high, v)) return false;
  } else {
    if (!a.float_in(low, high, v)) return false;
  }
  if (!board()) return true;
  board()->*value = v;
  board()->show_in_menu(item);
  return true;
}
template <class T, T sounding_board::*value>
void get_number(std::string& answer) {
  put(answer, board() ? board()->*value : T(0));
}
template <float sounding_board::*value, int low, int high, int item>
constexpr auto set_float = set_number<float, value, low, high, item>;
template <float sounding_board::*value>
constexpr auto get_float = get_number<float, value>;
template <int sounding_board::*value, int low, int high, int item>
constexpr auto set_int = set_number<int, value, low, high, item>;
template <int sounding_board::*value>
constexpr auto get_int = get_number<int, value>;

// As the menu's fields show them.
template <float sounding_board::*value>
void get_three_decimals(std::string& answer) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f ", board() ? board()->*value : 0.0f);
  answer += text;
}

bool set_fade_time(var_args& a) {
  float v = 0;
  if (!a.float_in(-sounding_board::max_fade_time, sounding_board::max_fade_time, v)) return false;
  if (!board()) return true;
  board()->set_fade_time(v);
  board()->show_in_menu(mi_binaural_fade_time);
  return true;
}

constexpr int hz = static_cast<int>(max_hz);

const var_row sounding_board_var_rows[] = {
    {"sounding_board.master_volume", nullptr, 1, set_float<&sounding_board::master_volume, 0, 1, mi_binaural_master_volume>,
     get_float<&sounding_board::master_volume>},
    {"sounding_board.starting_pitch", nullptr, 1, set_float<&sounding_board::starting_pitch, 0, hz, mi_binaural_start_pitch>,
     get_three_decimals<&sounding_board::starting_pitch>},
    {"sounding_board.separation", nullptr, 1, set_float<&sounding_board::separation, -hz, hz, mi_binaural_separation>,
     get_float<&sounding_board::separation>},
    {"sounding_board.pairs", nullptr, 1, set_int<&sounding_board::pairs, 0, sounding_board::max_pairs, mi_binaural_pairs>,
     get_int<&sounding_board::pairs>},
    {"sounding_board.spacing", nullptr, 1, set_float<&sounding_board::spacing, -hz, hz, mi_binaural_spacing>,
     get_three_decimals<&sounding_board::spacing>},
    {"sounding_board.close_octave", nullptr, 1, set_int<&sounding_board::close_octave, 0, 1, mi_binaural_close_octave>,
     get_int<&sounding_board::close_octave>},
    {"sounding_board.resize_separation", nullptr, 1, set_int<&sounding_board::resize_separation, 0, 1, mi_binaural_resize_separation>,
     get_int<&sounding_board::resize_separation>},
    {"sounding_board.keynote", nullptr, 1, set_int<&sounding_board::keynote, 0, 1, mi_binaural_key_note>, get_int<&sounding_board::keynote>},
    {"sounding_board.justification", nullptr, 1, set_int<&sounding_board::justification, 0, 2, mi_binaural_justification>,
     get_int<&sounding_board::justification>},
    {"sounding_board.fadet", nullptr, 1, set_fade_time, get_float<&sounding_board::fadet>},
};

}  // namespace

void add_sounding_board_var_rows() { add_var_rows(sounding_board_var_rows); }
