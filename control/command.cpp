// The command base and the list of registered commands.
#include "control/command.h"
#include "base/log.h"

// Keeps the registered commands in a list where a command's position is its index. A destroyed
// command blanks its entry instead of erasing it, so later commands keep their positions.
command_list* cmdlist = nullptr;
std::string command_result;
script_runner* command_scripts = nullptr;

command::command(const std::string& l, const std::string& s) : long_name(l), short_name(s) {}

command::~command() {
  if (cmdlist) cmdlist->forget(this);
}

void command_list::add(command* c) {
  log_file << "added command: " << c->long_name << " aka " << c->short_name << std::endl;
  cmds.push_back(c);
  ncmds = (int)cmds.size();
}

void command_list::forget(command* c) {
  for (auto& p : cmds)
    if (p == c) p = nullptr;
}

command* command_list::at(int index) const {
  // Null means an index out of range or a forgotten command.
  if (index < 0 || index >= ncmds) return nullptr;
  return cmds[index];
}

command_list::~command_list() { log_file << "--- destroyed cmdlist ---" << std::endl; }

void set_result(const std::string& text) { command_result = text; }
