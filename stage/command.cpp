// The command base and the list of registered commands.
#include "stage/command.h"
#include "base/checked_number.h"
#include "base/log.h"
#include <utility>
#include <vector>

// Registers commands by index, reads their arguments one word at a time from the tokenizer and
// collects the answer in command_result. Every failing reader ends in refuse, which stores the
// text and returns false, so a command can return on the first false. The registry holds plain
// pointers that ~command clears through cmdlist, so cmdlist must be null or point at a living list
// whenever a command is destroyed. Offered makers sit in a separate list, keyed by long name.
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

// Slots are nulled, not erased, because the index is the command's identity: with three commands,
// forgetting index 1 leaves index 2 where it was and ncmds at 3. The loop runs to the end, so a
// command added twice loses both slots.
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

bool refuse(const command& c, const std::string& text) {
  set_result(c.long_name + ": " + text);
  return false;
}

// number_word: the next word for a number; false, with the refusal, when it is missing.
static bool number_word(tokenizer& args, const command& c, std::string& word) {
  args >> word;
  // refuse returns false, so the || gives true for a word and false with the answer already set
  // for a missing one.
  return !word.empty() || refuse(c, "needs a number");
}

bool read_number(tokenizer& args, const command& c, double low, double high, float& out) {
  std::string word;
  if (!number_word(args, c, word)) return false;
  return parse_float(word, low, high, out) || refuse(c, word + " is not a number");
}

bool read_number(tokenizer& args, const command& c, long long low, long long high, int& out) {
  std::string word;
  if (!number_word(args, c, word)) return false;
  return parse_int(word, low, high, out) || refuse(c, word + " is not a number");
}

bool read_optional_number(tokenizer& args, const command& c, long long low, long long high, int& out,
                          int missing_value) {
  std::string word;
  args >> word;
  if (word.empty()) {
    // missing_value is stored without a check against low and high, so a caller can pass one
    // outside the range to mark absence.
    out = missing_value;
    return true;
  }
  return parse_int(word, low, high, out) || refuse(c, word + " is not a number");
}

bool read_numbers(tokenizer& args, const command& c, const char* what, std::vector<float>& out) {
  std::vector<std::string> words;
  if (!read_list(args, c, what, words)) return false;
  // Numbers gather in a local list and reach out only after the last word parses: "1 2 x" is
  // refused at x and leaves out untouched.
  std::vector<float> numbers;
  for (const std::string& w : words) {
    float x;
    if (!parse_float(w, -3.0e38, 3.0e38, x)) return refuse(c, w + " is not a number");
    numbers.push_back(x);
  }
  out.swap(numbers);
  return true;
}

bool read_word(tokenizer& args, const command& c, const char* what, std::string& out) {
  std::string word;
  args >> word;
  if (word.empty()) return refuse(c, std::string("needs ") + what);
  out = word;
  return true;
}

bool read_list(tokenizer& args, const command& c, const char* what, std::vector<std::string>& out) {
  // Asked before reading, since afterwards a missing argument and an empty word would both leave
  // list empty, and only the first is refused.
  if (!args.has_word()) return refuse(c, std::string("needs ") + what);
  std::string list;
  args >> list;
  tokenize_strings(list, out);
  return true;
}

namespace {

std::vector<std::pair<std::string, command_maker>>& offers() {
  // A static inside the function is built on first use, so offers made during another file's
  // static initialisation find a ready list.
  static std::vector<std::pair<std::string, command_maker>> o;
  return o;
}

}  // namespace

void offer_command(const std::string& long_name, command_maker make) {
  for (auto& o : offers())
    if (o.first == long_name) {
      // Replacing in place keeps one entry per name. A withdrawn offer stays as a null maker,
      // which offered_command returns just as it does for an unknown name.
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
