// The command table and the building of its objects.
#include "control/commands.h"
#include "base/lifetimes.h"
#include "control/curve_commands.h"
#include "control/morse_code.h"
#include "control/font_commands.h"
#include "control/set_var.h"
#include "control/sound_commands.h"
#include "control/tempo_commands.h"
#include "control/tuning_commands.h"

// Turns a fixed table of names and factories into live command objects. make_commands walks the
// rows in order; make_command picks a maker for one row, stores the object under the row's index
// and hands its deletion to the lifetimes object. command_index leads from a long name back to
// that index.
std::vector<multi_curve*> named_curves;
command* script_commands[num_commands] = {};

namespace {

// make: the factory of a command class built from its names alone.
template <class C>
command* make(const std::string& long_name, const std::string& short_name) {
  return new C(long_name, short_name);
}

}  // namespace

// An extra row without a larger num_commands fails to compile; a count larger than the rows leaves
// null names at the end, which command_index would compare as strings.
const command_row command_table[num_commands] = {
    {"key", "key", make<cmd::key>},
    {"set-var", "sv", make<cmd::set_var>},
    {"get-var", "gv", make<cmd::get_var>},
    {"set-delay", "sd", make<cmd::set_delay>},
    {"get-delay", "gd", make<cmd::get_delay>},
    {"set-bpm", "sb", make<cmd::set_bpm>},
    {"get-bpm", "gb", make<cmd::get_bpm>},
    {"set-beat", "sbt", make<cmd::set_beat>},
    {"get-beat", "gbt", make<cmd::get_beat>},
    {"set-style", "ss", make<cmd::set_style>},
    {"get-style", "gs", make<cmd::get_style>},
    {"set-kern", "sk", make<cmd::set_kern>},
    {"get-kern", "gk", make<cmd::get_kern>},
    {"set-font-size", "sfs", make<cmd::set_font_size>},
    {"get-font-size", "gfs", make<cmd::get_font_size>},
    {"note-distance", "nd", make<cmd::note_distance>},
    {"chord", "ch", make<cmd::chord>},
    {"notation", "no", make<cmd::notation>},
    {"echo", "eo", make<cmd::echo>},
    {"curve-value", "cv", make<cmd::curve_value>},
    {"curve-name", "cn", make<cmd::curve_name>},
    {"curve-library", "cl", make<cmd::curve_library>},
    {"morse-code", "mc", make<cmd::morse_code>},
    {"set-curve-editor", "sced", make<cmd::set_curve_editor>},
    {"set-scope", "ssco", make<cmd::set_scope>},
    {"get-scope", "gsco", make<cmd::get_scope>},
    {"get-drone", "gdro", nullptr},
    {"set-drone", "sdro", nullptr},
    {"set-text-color", "stc", make<cmd::set_text_color>},
    {"paste-gater", "paste-gater", make<cmd::paste_gater>},
    {"get-intervals", "gint", make<cmd::get_intervals>},
    {"num-octaves", "noct", make<cmd::num_octaves>},
    {"set-kb-layout", "kbl", make<cmd::set_kb_layout>},
    {"set-audio", "sa", make<cmd::set_audio>},
    {"load-scale", "los", make<cmd::load_scale>},
    {"scale-curve", "scrv", make<cmd::scale_curve>},
    {"write-svg", "wsvg", make<cmd::write_svg>},
    {"write-hpgl", "hpgl", make<cmd::write_hpgl>},
    {"sounder", "snd", nullptr},
};

void make_command(lifetimes& l, int index) {
  const command_row& row = command_table[index];
  // an owner's offer first; a row of an owner not built is a plain command
  command_maker m = offered_command(row.long_name);
  // For example, sounder has no factory in its row, so without an offer it becomes a plain
  // command, while an offer for echo would replace cmd::echo. Offers must therefore be in place
  // before this runs.
  if (!m) m = row.make ? row.make : make<command>;
  script_commands[index] = m(row.long_name, row.short_name);
  // The index is captured by value because the teardown runs long after this call returns.
  // Clearing the slot afterwards keeps script_commands free of dangling pointers.
  l.on_exit(row.long_name, [index] {
    delete script_commands[index];
    script_commands[index] = nullptr;
  });
}

void make_commands(lifetimes& l) {
  for (int i = 0; i < num_commands; ++i) make_command(l, i);
}

int command_index(const std::string& long_name) {
  // Long names alone match: set-var gives 1, its short form sv gives -1.
  for (int i = 0; i < num_commands; ++i)
    if (long_name == command_table[i].long_name) return i;
  return -1;
}
