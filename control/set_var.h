// set-var and get-var give scripts the program's settings by key. set-var takes key and value
// pairs, get-var keys, answering their values joined by blanks. Each key is one row of a table
// (control/set_var.cpp): its name, an alias, how set-var reads and applies its value and how
// get-var writes it. A subsystem makes its settings scriptable by adding its rows to that table;
// the handlers may live beside the values they touch, with the helpers declared here.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include "stage/command.h"
#include "stage/var_rows.h"

namespace cmd {

class set_var : public command {
 public:
  using command::command;
  // Handles the keys in order; reports an unknown key ("foo: not found.") and goes on at the
  // next key; stops at a refusal.
  bool operator()(tokenizer& args) override;
};

class get_var : public command {
 public:
  using command::command;
  // Answers the keys' values separated by one blank; an unknown key drops them all.
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd

// find_var_row: the row whose key (or alias, where the command accepts it) is the word and that
// the command (set-var when for_set, else get-var) knows; nullptr when none. The table's own rows
// come first, then those added.
const var_row* find_var_row(const std::string& word, bool for_set);

// Values kept for the scripts that have no other owner.
extern float delta_time;             // 0.025; never 0
extern std::string console_prompt;   // ">>": the console's prompt text, set by set-var prompt
