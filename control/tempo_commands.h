// The tempo and delay commands. Six commands read and set the four tempo-driven modulators by
// name (os the octave shift, gr the gater, am and fm the voice's modulators): their bpm, their
// position along their curve and their style; targets, values and styles come as Tcl lists, in
// which a name that is none of the four is passed over (set-bpm's single target is refused).
// set-delay and get-delay reach the two delays. Refusals are answers; nothing is printed.
#pragma once
#include <string>
#include "stage/command.h"

class beat2value;

// One tempo target: its name and its modulator (null while its owner is not built).
struct tempo_target {
  const char* name;
  beat2value* modulator;
};

namespace cmd {

// bpm_com: what the six tempo commands share: the table of targets, in the order os, gr, am, fm.
struct bpm_com {
  static constexpr int num_targets = 4;
  // targets: the table as it stands now.
  static void targets(tempo_target (&out)[num_targets]);
  // find: the modulator of the named target; null for another name or an unbuilt one.
  static beat2value* find(const std::string& name);
};

struct set_bpm : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_bpm : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_beat : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_beat : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_style : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_style : command, bpm_com {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_delay : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_delay : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
