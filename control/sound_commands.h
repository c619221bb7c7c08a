// The sound commands: set-scope and get-scope keep three numbers per channel for the scripts
// (the oscilloscope draws that channel in them as a colour). The drone commands are the
// microtonal keyboard's own (keyboard/tir_commands.h).
#pragma once
#include "stage/command.h"

namespace cmd {

// The numbers set-scope keeps: left, then right; 0 until set.
extern float scope_values[2][3];

struct set_scope : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_scope : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
