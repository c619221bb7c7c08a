// The microtonal keyboard's script commands: set-drone moves drones to volumes, get-drone answers
// their number, volumes and the selection. Both answer in command_result. The keyboard offers
// them when it is built.
#pragma once
#include "stage/command.h"

namespace cmd {

// set-drone volume|v {ids} {volumes}: drone i of the ids goes to volume i, or to the last volume
// when the list is shorter. Answers "bad param" for another parameter, and "set-drone: WORD is
// not a volume from -1000 to 1000" for a volume that is none (that drone stays where it is).
struct set_drone : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// get-drone n|num_drones, volume|v {ids}, selected|s.
struct get_drone : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd

// offer_tir_commands: the two commands are built from here (stage/command.h).
void offer_tir_commands();
