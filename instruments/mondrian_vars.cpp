// Mondrian's set-var and get-var rows: its drawing flags, the sizes of its box splits, the steps of
// its ball, attack and decay controls, its voice rule and the size of new slits. They are plain
// values of the instrument that the menu's controls will show and set as well. Each value is taken
// whole and finite, within what its use allows: a kind names one of the three, a count of parts
// or a box size is at least 1, a half slit at least the smallest.
#include "instruments/mondrian_vars.h"
#include "instruments/mondrian.h"
#include "stage/var_rows.h"

namespace {

mondrian* mon() { return mondrian_instrument; }

struct bounds {
  double low, high;
};
constexpr bounds any_int{-2147483648.0, 2147483647.0};
constexpr bounds parts{1, 1 << 20};          // parts of a split, the smallest box
constexpr bounds kinds{0, NUM_BALL_KINDS - 1};
constexpr bounds voices{0, 1 << 20};
constexpr bounds finite{-3.0e38, 3.0e38};
constexpr bounds envelope_step{0, 3600};
constexpr bounds slit_half{min_half_slit_size, 1e6};
constexpr bounds multiplier{0, 1e4};

template <int mondrian::*field, const bounds& b>
bool set_int(var_args& a) {
  int v = 0;
  if (!a.int_in(static_cast<long long>(b.low), static_cast<long long>(b.high), v)) return false;
  if (mon()) mon()->*field = v;
  return true;
}
template <int mondrian::*field>
void get_int(std::string& answer) { put(answer, mon() ? mon()->*field : 0); }

template <float mondrian::*field, const bounds& b>
bool set_float(var_args& a) {
  float v = 0;
  if (!a.float_in(b.low, b.high, v)) return false;
  if (mon()) mon()->*field = v;
  return true;
}
template <float mondrian::*field>
void get_float(std::string& answer) { put(answer, mon() ? mon()->*field : 0.0f); }

bool set_half_slit_size(var_args& a) { return a.float_in(slit_half.low, slit_half.high, half_slit_size); }
void get_half_slit_size(std::string& answer) { put(answer, half_slit_size); }

// ball.vol_mult: the volume multiplier of the target balls (the selected ones, else those under
// the cursor, else all).
bool set_ball_volume(var_args& a) {
  float v = 0;
  if (!a.float_in(multiplier.low, multiplier.high, v)) return false;
  if (mon()) mon()->set_ball_volume(v);
  return true;
}

const var_row mondrian_var_rows[] = {
    {"ball.vol_mult", "b.vm", 0, set_ball_volume, nullptr},
    {"mondrian.draw_boxes", "mon.dx", 0, set_int<&mondrian::draw_boxes, any_int>, get_int<&mondrian::draw_boxes>},
    {"mondrian.draw_balls", "mon.db", 0, set_int<&mondrian::draw_balls, any_int>, get_int<&mondrian::draw_balls>},
    {"mondrian.draw_notes", "mon.dn", 0, set_int<&mondrian::draw_notes, any_int>, get_int<&mondrian::draw_notes>},
    {"mondrian.label_notes", "mon.ln", 0, set_int<&mondrian::label_notes, any_int>, get_int<&mondrian::label_notes>},
    {"mondrian.fill_boxes", "mon.fb", 0, set_int<&mondrian::fill_boxes, any_int>, get_int<&mondrian::fill_boxes>},
    {"mondrian.num_boxes", nullptr, 0, set_int<&mondrian::num_boxes, parts>, get_int<&mondrian::num_boxes>},
    {"mondrian.added_ball_type", nullptr, 0, set_int<&mondrian::added_ball_type, kinds>,
     get_int<&mondrian::added_ball_type>},
    {"mondrian.min_box_size", "mon.mrs", 0, set_int<&mondrian::min_box_size, parts>, get_int<&mondrian::min_box_size>},
    {"mondrian.delta_velocity", nullptr, 0, set_float<&mondrian::delta_velocity, finite>,
     get_float<&mondrian::delta_velocity>},
    {"mondrian.delta_rotate_velocity", nullptr, 0, set_float<&mondrian::delta_rotate_velocity, finite>,
     get_float<&mondrian::delta_rotate_velocity>},
    {"mondrian.cursor", nullptr, 0, set_int<&mondrian::show_cursor, any_int>, get_int<&mondrian::show_cursor>},
    {"mondrian.auto_adjust_voices", nullptr, 0, set_int<&mondrian::auto_adjust_voices, any_int>,
     get_int<&mondrian::auto_adjust_voices>},
    {"mondrian.min_voices", nullptr, 0, set_int<&mondrian::min_voices, voices>, get_int<&mondrian::min_voices>},
    {"mondrian.delta_attack_time", nullptr, 0, set_float<&mondrian::delta_attack_time, envelope_step>,
     get_float<&mondrian::delta_attack_time>},
    {"mondrian.delta_decay_time", nullptr, 0, set_float<&mondrian::delta_decay_time, envelope_step>,
     get_float<&mondrian::delta_decay_time>},
    {"mondrian.half_slit_size", nullptr, 0, set_half_slit_size, get_half_slit_size},
};

}  // namespace

void add_mondrian_var_rows() { add_var_rows(mondrian_var_rows); }
