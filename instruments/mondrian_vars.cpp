// Mondrian's set-var and get-var rows: its drawing flags, the sizes of its box splits, the steps of
// its ball, attack and decay controls, its voice rule and the size of new slits. They are plain
// values of the instrument that the menu's controls show (as soon as a script sets one) and set as
// well. Each value is taken whole and finite, within what its use allows: a kind names one of the
// three, a count of parts or a box size is at least 1, a half slit at least the smallest. Two keys
// of get-var alone let a script see the world: its counts, cursor and modes, and its balls.
#include "instruments/mondrian_vars.h"
#include "instruments/mondrian.h"
#include "stage/var_rows.h"
#include <sstream>
#include <utility>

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

// set: the value to Mondrian, and the menu's tabs show it.
template <class T, T mondrian::*field>
void set(T v) {
  if (!mon()) return;
  mon()->*field = v;
  mondrian_tabs().show_values();
}

template <int mondrian::*field, const bounds& b>
bool set_int(var_args& a) {
  int v = 0;
  if (!a.int_in(static_cast<long long>(b.low), static_cast<long long>(b.high), v)) return false;
  set<int, field>(v);
  return true;
}
template <int mondrian::*field>
void get_int(std::string& answer) { put(answer, mon() ? mon()->*field : 0); }

template <float mondrian::*field, const bounds& b>
bool set_float(var_args& a) {
  float v = 0;
  if (!a.float_in(b.low, b.high, v)) return false;
  set<float, field>(v);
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

// mondrian.world (get-var only): the world's counts, the cursor and the edit modes on, as a list
// of names and values (a Tcl dict): "leaves L slits S balls B selected N cursor {X Y} modes M", M
// the modes' names joined by "+" or "none".
void get_world(std::string& answer) {
  const mondrian* m = mon();
  if (!m) {
    answer += "{} ";
    return;
  }
  std::ostringstream s;
  s << "{leaves " << m->leaves.size() << " slits " << m->slit_list.size() << " balls " << m->balls.size()
    << " selected " << m->selected.size() << " cursor {" << m->cursor_x() << ' ' << m->cursor_y() << "} modes ";
  const std::pair<int, const char*> modes[] = {{m->adding_balls, "adding_balls"}, {m->moving_balls, "moving_balls"},
                                               {m->slitting, "slitting"},         {m->editing_slit, "editing_slit"},
                                               {m->editing_edge, "editing_edge"}};
  std::string on;
  for (auto& mode : modes)
    if (mode.first) on += (on.empty() ? "" : "+") + std::string(mode.second);
  s << (on.empty() ? "none" : on) << "} ";
  answer += s.str();
}

// mondrian.balls (get-var only): one element per ball in list order: its kind, position, speed,
// frozen and selected flags, attack and decay, pitch and volume multipliers, auto-rotation and
// trail length.
void get_balls(std::string& answer) {
  std::ostringstream s;
  s << '{';
  if (const mondrian* m = mon())
    for (const ball* b : m->balls)
      s << '{' << ball_kind_words[b->kind] << ' ' << b->x << ' ' << b->y << ' ' << b->speed << ' ' << b->frozen << ' '
        << b->selected << ' ' << b->attack << ' ' << b->decay << ' ' << b->pitch_mult << ' ' << b->volume_mult << ' '
        << b->auto_rotate << ' ' << b->trail.max_len << "} ";
  std::string text = s.str();
  if (text.size() > 1 && text.back() == ' ') text.pop_back();
  answer += text + "} ";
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
    {"mondrian.world", nullptr, 0, nullptr, get_world},
    {"mondrian.balls", nullptr, 0, nullptr, get_balls},
};

}  // namespace

void add_mondrian_var_rows() { add_var_rows(mondrian_var_rows); }
