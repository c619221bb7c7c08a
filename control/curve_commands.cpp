// The curve commands.
#include "control/curve_commands.h"
#include <string>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "control/commands.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/editor_host.h"
#include "sound/beat2value.h"
#include "stage/tempo_targets.h"

namespace cmd {

static curve_editor* on_screen() { return editors_host ? editors_host->editor_on_screen() : nullptr; }

// not_an_editor: the refusal of a command that works on the editor on screen when there is none.
static bool not_an_editor() {
  set_result("not a curve editor");
  return false;
}

bool curve_name::operator()(tokenizer& args) {
  std::string name;
  curve_editor* ed = on_screen();
  if (!ed) return not_an_editor();
  if (!read_word(args, *this, "a name", name)) return false;
  return ed->set_curve_name(name) || refuse(*this, "no curve is picked");
}

bool set_curve_editor::operator()(tokenizer& args) {
  std::string name, key_word;
  int key = 0;
  args >> name >> key_word;
  if (!parse_int(key_word, 2, 8, key)) {
    set_result("bad screen number (valid: 2 to 8)");
    return false;
  }
  if (!editors_host || !editors_host->set_editor_key(name, key)) {
    if (command_result.empty()) set_result("bad editor name");
    return false;
  }
  // the procedure's own commands would leave their answers here: this command answers nothing
  if (command_scripts) command_scripts->call_showing_error({"update-editor", name, std::to_string(key)});
  command_result.clear();
  return true;
}

// coordinate: the word as a coordinate, "." keeping the current one. False for a word that is not
// a number (nan and inf included) or one past what a curve file can hold.
static bool coordinate(const std::string& word, float current, float& out) {
  if (word == ".") {
    out = current;
    return true;
  }
  return parse_float(word, -max_curve_coordinate, max_curve_coordinate, out);
}

/*
 * curve-value name target index x y. Of two named curves with one name the later in the list
 * wins. An index that is not a vertex of the curve is refused: there is no point to set.
 * Side effects: the point, then the curve evaluated.
 */
bool curve_value::operator()(tokenizer& args) {
  std::string name, target, index_word, xw, yw;
  if (!read_word(args, *this, "a curve name", name)) return false;
  multi_curve* c = nullptr;
  for (auto i = named_curves.rbegin(); i != named_curves.rend() && !c; ++i)
    if (*i && (*i)->name == name) c = *i;
  if (!c) {
    set_result("curve " + name + " not found");
    return false;
  }
  args >> target >> index_word >> xw >> yw;
  int what = target == "v" ? curve_hit::vertex
             : target == "lt" ? curve_hit::left_tangent
             : target == "rt" ? curve_hit::right_tangent : -1;
  if (what < 0) {
    set_result("bad target: must be v lt OR rt");
    return false;
  }
  int n = c->num_vertices(), i = 0;
  if (!parse_int(index_word, 0, n - 1LL, i)) {
    set_result("bad index: " + index_word + " (" + name +
               (n ? " has vertices 0 to " + std::to_string(n - 1) : std::string(" has no vertices")) + ")");
    return false;
  }
  float cx = 0, cy = 0;
  if (what == curve_hit::vertex) c->get_vertex(i, cx, cy);
  else if (what == curve_hit::left_tangent) c->get_left_tangent(i, cx, cy);
  else c->get_right_tangent(i, cx, cy);
  float x, y;
  if (!coordinate(xw, cx, x)) {
    set_result("bad x: " + xw + " (a number, or . to keep it)");
    return false;
  }
  if (!coordinate(yw, cy, y)) {
    set_result("bad y: " + yw + " (a number, or . to keep it)");
    return false;
  }
  if (what == curve_hit::vertex) c->set_vertex(i, x, y);
  else if (what == curve_hit::left_tangent) c->set_left_tangent(i, x, y);
  else c->set_right_tangent(i, x, y);
  c->evaluate();
  return true;
}

/*
 * curve-library sub [n]:
 *   a, add      the picked (or first) curve appended to the library
 *   d, delete   the library's current curve erased
 *   u, update   the current curve replaced by the picked (or first) curve
 *   i, insert   the picked (or first) curve inserted at the current position
 *   + n, - n    the current curve moved n places forward or back (a missing n moves by 0)
 *   n, next     the next library curve loaded into the picked (or first) curve
 *   p, prev     the previous one
 */
bool curve_library::operator()(tokenizer& args) {
  curve_editor* ed = on_screen();
  if (!ed) {
    set_result("not a curve editor");
    return false;
  }
  if (!ed->library) {
    set_result("no curve library");
    return false;
  }
  std::string sub;
  args >> sub;
  bool takes_a_curve = sub == "a" || sub == "add" || sub == "u" || sub == "update" || sub == "i" || sub == "insert";
  bool takes_the_library = sub == "d" || sub == "delete" || sub == "u" || sub == "update" || sub == "+" || sub == "-" ||
                           sub == "n" || sub == "next" || sub == "p" || sub == "prev";
  if (takes_a_curve && !ed->num_items()) return refuse(*this, "the editor has no curve");
  if (takes_the_library && !ed->library->num_curves()) return refuse(*this, "the library is empty");
  if (sub == "a" || sub == "add") {
    ed->add_to_library();
  } else if (sub == "d" || sub == "delete") {
    ed->delete_from_library();
  } else if (sub == "u" || sub == "update") {
    ed->replace_in_library();
  } else if (sub == "i" || sub == "insert") {
    ed->insert_into_library();
  } else if (sub == "+" || sub == "-") {
    int n = 0;
    if (!read_optional_number(args, *this, -1000000000, 1000000000, n, 0)) return false;
    ed->library->move(sub == "+" ? n : -n);
  } else if (sub == "n" || sub == "next") {
    ed->load_library_curve(1);
  } else if (sub == "p" || sub == "prev") {
    ed->load_library_curve(-1);
  } else {
    set_result("bad sub-command. see help curve-library");
    return false;
  }
  return true;
}

bool paste_gater::operator()(tokenizer& args) {
  beat2value* gater = find_tempo_target("gr");
  if (!gater) return refuse(*this, "there is no gater");
  if (!curve_clipboard || !curve_clipboard->num_vertices()) return refuse(*this, "the clipboard holds no curve");
  multi_curve& g = gater->curve;
  // the shape only: the gater keeps its colour and its name, by which curve-value finds it
  std::string name = g.name;
  take_shape(g, *curve_clipboard);
  g.name = name;
  gater->sol.update();
  return true;
}

bool scale_curve::operator()(tokenizer& args) {
  curve_editor* ed = on_screen();
  if (!ed) return not_an_editor();
  std::string xw, yw;
  args >> xw >> yw;
  float sx = 0, sy = 0;
  bool ok = parse_float(xw, -max_curve_coordinate, max_curve_coordinate, sx) &&
            parse_float(yw, -max_curve_coordinate, max_curve_coordinate, sy);
  if (!ok) {
    set_result("bad scale: " + xw + " " + yw);
    return false;
  }
  if (!ed->num_items()) return refuse(*this, "no curve to scale");
  if (!ed->scale_curve(sx, sy)) {
    set_result("bad scale: the curve would reach past " + std::to_string((int)max_curve_coordinate));
    return false;
  }
  return true;
}

// The exports answer the editor's refusal, which it also prints in the console.
bool write_svg::operator()(tokenizer& args) {
  curve_editor* ed = on_screen();
  if (!ed) return not_an_editor();
  set_result(ed->write_svg());
  return command_result.empty();
}

bool write_hpgl::operator()(tokenizer& args) {
  curve_editor* ed = on_screen();
  if (!ed) return not_an_editor();
  std::string sw, mw;
  args >> sw >> mw;
  float scale = 0, mag = 0;
  // inf and nan are no scale: the file would hold no numbers a plotter reads
  if (!parse_float(sw, 0, 3.4e38, scale) || !parse_float(mw, 0, 3.4e38, mag) || scale <= 0 || mag <= 0) {
    const char* usage = "write-hpgl <scale> <pen-switch-mag>";
    console_print(usage, console_sink::red);
    set_result(usage);
    return false;
  }
  set_result(ed->write_hpgl(scale, mag));
  return command_result.empty();
}

}  // namespace cmd
