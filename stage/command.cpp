// The command base and the list of registered commands.
#include "stage/command.h"
#include "base/checked_number.h"
#include "base/log.h"
#include <utility>
#include <vector>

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
  if (index < 0 || index >= ncmds) return nullptr;
  return cmds[index];
}

command_list::~command_list() { log_file << "--- destroyed cmdlist ---" << std::endl; }

void set_result(const std::string& text) { command_result = text; }

static bool refuse_number(const command& c, const std::string& word) {
  set_result(c.long_name + ": " + word + " is not a number");
  return false;
}

bool read_number(tokenizer& args, const command& c, double low, double high, float& out) {
  std::string word;
  args >> word;
  if (word.empty()) {
    out = 0;
    return true;
  }
  return parse_float(word, low, high, out) || refuse_number(c, word);
}

bool read_number(tokenizer& args, const command& c, long long low, long long high, int& out) {
  std::string word;
  args >> word;
  if (word.empty()) {
    out = 0;
    return true;
  }
  return parse_int(word, low, high, out) || refuse_number(c, word);
}

bool read_numbers(tokenizer& args, const command& c, std::vector<float>& out) {
  out.clear();
  std::string list;
  args >> list;
  tokenizer t(list, " ");
  for (std::string w; t >> w, !w.empty();) {
    float x;
    if (!parse_float(w, -3.0e38, 3.0e38, x)) return refuse_number(c, w);
    out.push_back(x);
  }
  return true;
}

namespace {

std::vector<std::pair<std::string, command_maker>>& offers() {
  static std::vector<std::pair<std::string, command_maker>> o;
  return o;
}

}  // namespace

void offer_command(const std::string& long_name, command_maker make) {
  for (auto& o : offers())
    if (o.first == long_name) {
      o.second = make;
      return;
    }
  offers().emplace_back(long_name, make);
}

command_maker offered_command(const std::string& long_name) {
  for (auto& o : offers())
    if (o.first == long_name) return o.second;
  return nullptr;
}
