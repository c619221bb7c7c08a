// The 39 script commands as one table in the order of their registration, the way the set-var
// keys are one table: each row a long name, a short name and the factory that builds the command
// object. Start-up builds every row in one loop and registers the objects in the same order, a
// row's position being its index (the Tcl client data). A command whose own behaviour is not
// built yet is a plain `command` under its names: it reads nothing and answers "". Adding a
// command is writing its class (in namespace cmd, beside its family) and pointing its row at it;
// a command whose work lives with an instrument has no maker in its row: the instrument offers
// one (stage/command.h).
#pragma once
#include <string>
#include <vector>
#include "stage/command.h"

class lifetimes;
class multi_curve;

struct command_row {
  const char* long_name;
  const char* short_name;
  command_maker make;  // null: its owner offers the maker
};

constexpr int num_commands = 39;
extern const command_row command_table[num_commands];
// The command objects by table index; null until built and after being destroyed.
extern command* script_commands[num_commands];

// make_commands: builds the object of every row, in table order, each teardown recorded in l.
void make_commands(lifetimes& l);
// make_command: the same for the row at index alone.
void make_command(lifetimes& l, int index);
// command_index: the row of the long name; -1 when there is none.
int command_index(const std::string& long_name);

// The curves curve-value addresses by name, in a fixed order; filled at start-up.
extern std::vector<multi_curve*> named_curves;
