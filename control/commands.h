// The 39 script command objects and the table of their registration order. A command whose own
// behaviour is not built yet is a plain `command` under its names: it reads nothing and answers
// "". Each family replaces its placeholders here with its own classes as it lands.
#pragma once
#include <string>
#include <vector>
#include "control/command.h"
#include "control/set_var.h"
#include "control/tempo_commands.h"
#include "control/tuning_commands.h"

// Placeholders, in the order of the command table.
struct set_kern : command { using command::command; };
struct get_kern : command { using command::command; };
struct set_font_size : command { using command::command; };
struct get_font_size : command { using command::command; };
struct echo : command { using command::command; };
struct curve_value : command { using command::command; };
struct curve_name : command { using command::command; };
struct curve__library : command { using command::command; };
struct morse_code : command { using command::command; };
struct set_curve_editor : command { using command::command; };
struct set_scope : command { using command::command; };
struct get_scope : command { using command::command; };
struct get_drone : command { using command::command; };
struct set_drone : command { using command::command; };
struct set_text_color : command { using command::command; };
struct paste_gater : command { using command::command; };
struct set_audio : command { using command::command; };
struct scale_curve : command { using command::command; };
struct write_svg : command { using command::command; };
struct write_hpgl : command { using command::command; };
struct cmd_sounder : command { using command::command; };

// The global command objects, built where start-up builds the script commands.
extern key* key_command;
extern set_var* set_var_command;
extern get_var* get_var_command;
extern set_delay* set_delay_command;
extern get_delay* get_delay_command;
extern set_bpm* set_bpm_command;
extern get_bpm* get_bpm_command;
extern set_beat* set_beat_command;
extern get_beat* get_beat_command;
extern set_style* set_style_command;
extern get_style* get_style_command;
extern set_kern* set_kern_command;
extern get_kern* get_kern_command;
extern set_font_size* set_font_size_command;
extern get_font_size* get_font_size_command;
extern note_distance* note_distance_command;
extern chord* chord_command;
extern notation* notation_command;
extern echo* echo_command;
extern curve_value* curve_value_command;
extern curve_name* curve_name_command;
extern curve__library* curve_library_command;
extern morse_code* morse_code_command;
extern set_curve_editor* set_curve_editor_command;
extern set_scope* set_scope_command;
extern get_scope* get_scope_command;
extern get_drone* get_drone_command;
extern set_drone* set_drone_command;
extern set_text_color* set_text_color_command;
extern paste_gater* paste_gater_command;
extern get_intervals* get_intervals_command;
extern num_octaves* num_octaves_command;
extern set_kb_layout* set_kb_layout_command;
extern set_audio* set_audio_command;
extern load_scale* load_scale_command;
extern scale_curve* scale_curve_command;
extern write_svg* write_svg_command;
extern write_hpgl* write_hpgl_command;
extern cmd_sounder* sounder_command;

class multi_curve;
// The curves curve-value addresses by name, in a fixed order; filled at start-up.
extern std::vector<multi_curve*> named_curves;

class lifetimes;
// make_first_commands, make_remaining_commands: the command objects in their order of
// construction, the plug-ins coming between the two (registration follows commands_by_index).
void make_first_commands(lifetimes& l);
void make_remaining_commands(lifetimes& l);

// commands_by_index: the command objects in registration order, the index being the Tcl client
// data: key, set-var, get-var, ..., sounder. Unbuilt slots are null.
std::vector<command*> commands_by_index();
