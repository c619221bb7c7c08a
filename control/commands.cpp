// The global command objects and their registration order.
#include "control/commands.h"
#include "base/lifetimes.h"

std::vector<multi_curve*> named_curves;

key* key_command = nullptr;
set_var* set_var_command = nullptr;
get_var* get_var_command = nullptr;
set_delay* set_delay_command = nullptr;
get_delay* get_delay_command = nullptr;
set_bpm* set_bpm_command = nullptr;
get_bpm* get_bpm_command = nullptr;
set_beat* set_beat_command = nullptr;
get_beat* get_beat_command = nullptr;
set_style* set_style_command = nullptr;
get_style* get_style_command = nullptr;
set_kern* set_kern_command = nullptr;
get_kern* get_kern_command = nullptr;
set_font_size* set_font_size_command = nullptr;
get_font_size* get_font_size_command = nullptr;
note_distance* note_distance_command = nullptr;
chord* chord_command = nullptr;
notation* notation_command = nullptr;
echo* echo_command = nullptr;
curve_value* curve_value_command = nullptr;
curve_name* curve_name_command = nullptr;
curve__library* curve_library_command = nullptr;
morse_code* morse_code_command = nullptr;
set_curve_editor* set_curve_editor_command = nullptr;
set_scope* set_scope_command = nullptr;
get_scope* get_scope_command = nullptr;
get_drone* get_drone_command = nullptr;
set_drone* set_drone_command = nullptr;
set_text_color* set_text_color_command = nullptr;
paste_gater* paste_gater_command = nullptr;
get_intervals* get_intervals_command = nullptr;
num_octaves* num_octaves_command = nullptr;
set_kb_layout* set_kb_layout_command = nullptr;
set_audio* set_audio_command = nullptr;
load_scale* load_scale_command = nullptr;
scale_curve* scale_curve_command = nullptr;
write_svg* write_svg_command = nullptr;
write_hpgl* write_hpgl_command = nullptr;
cmd_sounder* sounder_command = nullptr;

std::vector<command*> commands_by_index() {
  return {
    key_command, set_var_command, get_var_command, set_delay_command, get_delay_command,
    set_bpm_command, get_bpm_command, set_beat_command, get_beat_command, set_style_command,
    get_style_command, set_kern_command, get_kern_command, set_font_size_command,
    get_font_size_command, note_distance_command, chord_command, notation_command, echo_command,
    curve_value_command, curve_name_command, curve_library_command, morse_code_command,
    set_curve_editor_command, set_scope_command, get_scope_command, get_drone_command,
    set_drone_command, set_text_color_command, paste_gater_command, get_intervals_command,
    num_octaves_command, set_kb_layout_command, set_audio_command, load_scale_command,
    scale_curve_command, write_svg_command, write_hpgl_command, sounder_command
  };
}

void make_first_commands(lifetimes& l) {
  make_global(l, "set-delay", set_delay_command, "set-delay", "sd");
  make_global(l, "get-delay", get_delay_command, "get-delay", "gd");
  make_global(l, "load-scale", load_scale_command, "load-scale", "los");
  make_global(l, "set-var", set_var_command, "set-var", "sv");
  make_global(l, "get-var", get_var_command, "get-var", "gv");
  make_global(l, "set-bpm", set_bpm_command, "set-bpm", "sb");
  make_global(l, "get-bpm", get_bpm_command, "get-bpm", "gb");
  make_global(l, "set-beat", set_beat_command, "set-beat", "sbt");
  make_global(l, "get-beat", get_beat_command, "get-beat", "gbt");
  make_global(l, "set-style", set_style_command, "set-style", "ss");
  make_global(l, "get-style", get_style_command, "get-style", "gs");
  make_global(l, "key", key_command, "key", "key");
  make_global(l, "notation", notation_command, "notation", "no");
  make_global(l, "note-distance", note_distance_command, "note-distance", "nd");
  make_global(l, "chord", chord_command, "chord", "ch");
  make_global(l, "set-font-size", set_font_size_command, "set-font-size", "sfs");
  make_global(l, "get-font-size", get_font_size_command, "get-font-size", "gfs");
  make_global(l, "set-kern", set_kern_command, "set-kern", "sk");
  make_global(l, "get-kern", get_kern_command, "get-kern", "gk");
  make_global(l, "curve-name", curve_name_command, "curve-name", "cn");
  make_global(l, "curve-value", curve_value_command, "curve-value", "cv");
  make_global(l, "curve-library", curve_library_command, "curve-library", "cl");
  make_global(l, "set-curve-editor", set_curve_editor_command, "set-curve-editor", "sced");
  make_global(l, "paste-gater", paste_gater_command, "paste-gater", "paste-gater");
  make_global(l, "scale-curve", scale_curve_command, "scale-curve", "scrv");
  make_global(l, "morse-code", morse_code_command, "morse-code", "mc");
}

void make_remaining_commands(lifetimes& l) {
  make_global(l, "echo", echo_command, "echo", "eo");
  make_global(l, "set-kb-layout", set_kb_layout_command, "set-kb-layout", "kbl");
  make_global(l, "set-scope", set_scope_command, "set-scope", "ssco");
  make_global(l, "get-scope", get_scope_command, "get-scope", "gsco");
  make_global(l, "get-drone", get_drone_command, "get-drone", "gdro");
  make_global(l, "set-drone", set_drone_command, "set-drone", "sdro");
  make_global(l, "num-octaves", num_octaves_command, "num-octaves", "noct");
  make_global(l, "set-text-color", set_text_color_command, "set-text-color", "stc");
  make_global(l, "get-intervals", get_intervals_command, "get-intervals", "gint");
  make_global(l, "set-audio", set_audio_command, "set-audio", "sa");
  make_global(l, "write-svg", write_svg_command, "write-svg", "wsvg");
  make_global(l, "write-hpgl", write_hpgl_command, "write-hpgl", "hpgl");
  make_global(l, "sounder", sounder_command, "sounder", "snd");
}
