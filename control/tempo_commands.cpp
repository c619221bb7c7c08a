// The tempo and delay commands. Positions in a target list count every name, matched or not, so
// a value list lines up with the names as written.
#include "control/tempo_commands.h"
#include <cstdio>
#include <sstream>
#include <vector>
#include "control/set_var.h"
#include "sound/beat2value.h"
#include "sound/delay.h"
#include "stage/menu_face.h"
#include "stage/tempo_targets.h"

namespace cmd {

// The table is filled afresh on each call, so a modulator built or removed since the last command
// is picked up and no pointer is kept between commands.
void bpm_com::targets(tempo_target (&out)[num_targets]) {
  out[0] = {"os", octave_shift};
  out[1] = {"gr", find_tempo_target("gr")};
  out[2] = {"am", find_tempo_target("am")};
  out[3] = {"fm", find_tempo_target("fm")};
}

// Names match exactly, case included. Callers can't tell an unknown name from a modulator not yet
// built, as both give null.
beat2value* bpm_com::find(const std::string& name) {
  tempo_target t[num_targets];
  targets(t);
  for (const tempo_target& e : t)
    if (name == e.name) return e.modulator;
  return nullptr;
}

namespace {

// The words that name what a list argument holds, for the refusal of a missing one.
const char* const target_list = "a list of tempo targets (os gr am fm)";

// delays: the delays a name stands for; false for none of "a", "all", "l", "left", "r", "right"
// (both only when all is allowed).
bool delays(const std::string& name, bool all_allowed, delay*& a, delay*& b) {
  // Both start null, so a one-sided name leaves b null. A true answer only means the name was
  // known; callers still test each pointer before use.
  a = b = nullptr;
  if (name == "l" || name == "left") a = left_delay;
  else if (name == "r" || name == "right") a = right_delay;
  else if (all_allowed && (name == "a" || name == "all")) a = left_delay, b = right_delay;
  else return false;
  return true;
}

}  // namespace

// set-bpm target bpm: a name that is none of the targets is refused, like a missing bpm.
bool set_bpm::operator()(tokenizer& args) {
  std::string name;
  float bpm = 0;
  if (!read_word(args, *this, "a tempo target (os, gr, am or fm)", name)) return false;
  beat2value* m = find(name);
  if (!m) return refuse(*this, name + " is not a tempo target (os, gr, am or fm)");
  if (!read_number(args, *this, -3.0e38, 3.0e38, bpm)) return false;
  // Only the top is bounded here: exactly max_bpm passes, and zero or a negative bpm goes on to
  // the modulator's own set_bpm.
  if (bpm > beat2value::max_bpm) {
    std::ostringstream why;
    why << bpm << " is faster than the fastest tempo, " << beat2value::max_bpm << " bpm";
    return refuse(*this, why.str());
  }
  // The menu gets what the modulator's set_bpm returns, not the number typed.
  the_menu().show_tempo(name, m->set_bpm(bpm));
  return true;
}

bool get_bpm::operator()(tokenizer& args) {
  std::vector<std::string> names;
  if (!read_list(args, *this, target_list, names)) return false;
  std::string answer;
  // A name without a modulator adds nothing, so the answer may hold fewer numbers than the list
  // has names.
  for (const std::string& name : names)
    if (beat2value* m = find(name)) put(answer, m->get_bpm());
  set_result(answer);
  return true;
}

bool set_beat::operator()(tokenizer& args) {
  std::vector<std::string> names;
  std::vector<float> values;
  if (!read_list(args, *this, target_list, names) || !read_numbers(args, *this, "a list of positions", values))
    return false;
  // With no values there is nothing to repeat, and values.back() on an empty vector is undefined.
  if (values.empty()) return true;
  // i counts unmatched names too, and the last value serves the names beyond the values: "os xx
  // fm" with "1 2" sets os to 1 and fm to 2.
  for (size_t i = 0; i < names.size(); ++i)
    if (beat2value* m = find(names[i])) m->set_position(i < values.size() ? values[i] : values.back());
  return true;
}

bool get_beat::operator()(tokenizer& args) {
  std::vector<std::string> names;
  if (!read_list(args, *this, target_list, names)) return false;
  std::string which, answer;
  args >> which;
  // Checked before the loop, so a wrong word is refused even when no target matches; a missing
  // word asks for the current position alone.
  if (!which.empty() && which != "first" && which != "last" && which != "all")
    return refuse(*this, which + " is none of first, last and all");
  for (const std::string& name : names) {
    beat2value* m = find(name);
    if (!m) continue;
    if (which.empty()) {
      put(answer, m->x);
    } else if (which == "first") {
      put(answer, m->sol.startx);
    } else if (which == "last") {
      put(answer, m->sol.endx);
    } else if (which == "all") {
      // One braced group per target keeps the answer a Tcl list: x 0.5 on a curve from 0 to 2
      // gives "{0.5 0 2} ".
      std::ostringstream s;
      s << '{' << m->x << ' ' << m->sol.startx << ' ' << m->sol.endx << "} ";
      answer += s.str();
    }
  }
  set_result(answer);
  return true;
}

bool set_style::operator()(tokenizer& args) {
  std::vector<std::string> names, styles;
  if (!read_list(args, *this, target_list, names) || !read_list(args, *this, "a list of styles (loop or pong)", styles))
    return false;
  for (size_t i = 0; i < names.size(); ++i) {
    beat2value* m = find(names[i]);
    if (!m) continue;
    // Styles pair up like set-beat's values, but an empty list is no early exit: the modulator is
    // offered the empty style.
    std::string style = i < styles.size() ? styles[i] : styles.empty() ? "" : styles.back();
    // The first refusal ends the command; targets earlier in the list keep the style they were
    // just given.
    if (!m->set_style(style)) {
      set_result("bad style: " + style);
      return false;
    }
  }
  return true;
}

bool get_style::operator()(tokenizer& args) {
  std::vector<std::string> names;
  if (!read_list(args, *this, target_list, names)) return false;
  std::string answer;
  for (const std::string& name : names)
    if (beat2value* m = find(name)) answer += m->style + ' ';
  set_result(answer);
  return true;
}

bool set_delay::operator()(tokenizer& args) {
  std::string name;
  float ms = 0;
  args >> name;
  delay *a, *b;
  if (!delays(name, true, a, b)) {
    set_result("bad delay name");
    return false;
  }
  if (!read_number(args, *this, -3.0e38, 3.0e38, ms)) return false;
  for (delay* d : {a, b})
    if (d) d->set_delay(ms);
  return true;
}

bool get_delay::operator()(tokenizer& args) {
  std::string name;
  args >> name;
  delay *a, *b;
  // Passing false shuts out "a" and "all", since the answer holds one number; b is therefore null
  // here.
  if (!delays(name, false, a, b)) {
    set_result("bad delay name");
    return false;
  }
  if (a) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", a->get_delay());
    set_result(text);
  }
  return true;
}

}  // namespace cmd
