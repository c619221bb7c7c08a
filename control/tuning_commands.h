// The script commands that deal with pitch names, keys, scales and the typing layout: key,
// notation, chord, note-distance, get-intervals, load-scale, num-octaves and set-kb-layout. They
// answer in command_result and never print to the console.
#pragma once
#include <string>
#include "stage/command.h"
#include "stage/var_rows.h"

namespace cmd {

struct key : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct notation : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct chord : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct note_distance : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_intervals : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct load_scale : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct num_octaves : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_kb_layout : command {
  std::string layout = "us";  // the current typing layout's name, as it was given
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd

// set_notation: notation_name = "western" for "w", "west" or "western" (exactly), else "numeric";
// then the microtonal keyboard relabels its notes.
void set_notation(const std::string& text);

// The "gb" typing layout: the us keys and '#' (set_us_layout is the input state's).
void set_gb_layout();

/*
 * set_tuning_var: set-var tuning NAME reads user/NAME.tuning as the tuning: the instruments that
 * play it retune, the settings screen's scale notes follow (through the tonic shown), and
 * "list2var [get-intervals]" runs as if typed in the console. The tuning in use is kept as it
 * is, only list2var runs. A name that is no file of that kind, or a file that does not read,
 * answers "bad tuning" and stops set-var with the tuning unchanged. get_tuning_var answers the tuning's name: the one set, else the intervals file's
 * name without ".tuning".
 */
bool set_tuning_var(var_args& a);
void get_tuning_var(std::string& answer);
