// The script command base. Scripts reach the program through 39 Tcl commands; each is one object,
// built from its row of the command table (control/commands.h), of a class derived from `command`
// with a long name (such as "set-var") and a short name (such as "sv"), both registered with the
// interpreter as the same command. A command reads its
// arguments word by word from a tokenizer and leaves its answer in `command_result`, which becomes
// the Tcl result; a command never raises a Tcl error, refusals are answer texts or console lines.
#pragma once
#include <string>
#include <vector>
#include "base/tokenizer.h"

class command {
 public:
  std::string long_name;   // lower-case words joined by '-'
  std::string short_name;  // the same as long_name for key and paste-gater

  command(const std::string& long_name, const std::string& short_name);
  // The command's work over its argument words. The dispatcher ignores the truth value.
  virtual bool operator()(tokenizer& args) { return true; }
  // A destroyed command leaves an empty entry in the command list, which the dispatcher skips.
  virtual ~command();
};

class command_list {
 public:
  std::vector<command*> cmds;  // registered commands by index (the Tcl client data); not owned
  int ncmds = 0;               // always cmds.size()

  // add: appends the command and logs "added command: " + long name + " aka " + short name.
  void add(command* c);
  // forget: empties the command's entries; called as a command is destroyed.
  void forget(command* c);
  command* at(int index) const;  // nullptr outside the list or for an emptied entry
  ~command_list();               // logs "--- destroyed cmdlist ---"
};

extern command_list* cmdlist;
extern std::string command_result;  // the answer of the running command, cleared before each call

// set_result: the answer of the running command becomes the text.
void set_result(const std::string& text);

// The argument readers. Each refusal leaves out as it was, makes the answer say why and returns
// false, so a command stops at the first argument it cannot take and the script can tell: a
// missing argument (no word left, or an empty one) never reads as 0 or as nothing.
//
// read_number: the next word as a finite number in [low, high] (a whole one into an int).
// Refusals: "NAME: needs a number" (missing), "NAME: WORD is not a number", NAME the command's
// long name.
bool read_number(tokenizer& args, const command& c, double low, double high, float& out);
bool read_number(tokenizer& args, const command& c, long long low, long long high, int& out);
// read_optional_number: the same for an argument whose missing value the command defines (the
// sizes of set-font-size, the count of curve-library +): a missing word reads as missing_value.
bool read_optional_number(tokenizer& args, const command& c, long long low, long long high, int& out,
                          int missing_value);
// read_numbers: the next word as finite numbers separated by blanks: an empty word is the empty
// list. Refusals: "NAME: needs WHAT" when no word is left, then as read_number at the first word
// that is not a number.
bool read_numbers(tokenizer& args, const command& c, const char* what, std::vector<float>& out);
// read_word: the next word. Refusal: "NAME: needs WHAT" when it is missing or empty.
bool read_word(tokenizer& args, const command& c, const char* what, std::string& out);
// read_list: the next word split at blanks (a script's list): an empty word is the empty list.
// Refusal: "NAME: needs WHAT" when no word is left.
bool read_list(tokenizer& args, const command& c, const char* what, std::vector<std::string>& out);
// refuse: the answer "NAME: text" for a refusal of the command's own; returns false.
bool refuse(const command& c, const std::string& text);

// The interpreter as a command reaches it to run a script of its own; the frame installs it with
// the interpreter. Without one (tests that build no interpreter) nothing runs.
class script_runner {
 public:
  // call_silently: calls the command or procedure words[0] with the other words as its
  // arguments, each passed as it is (nothing in them is substituted or evaluated); its answer
  // and any error are dropped.
  virtual void call_silently(const std::vector<std::string>& words) = 0;
  // call: the same, answering the call's result text ("" after an error).
  virtual std::string call(const std::vector<std::string>& words) {
    call_silently(words);
    return "";
  }
  // call_showing_error: the same, for a call the user asked for (a menu's button): an error of
  // the call shows as its first line in the console in red.
  virtual void call_showing_error(const std::vector<std::string>& words) { call_silently(words); }

 protected:
  ~script_runner() = default;
};
extern script_runner* command_scripts;

// The commands whose work lives with its owner (an instrument's drone commands, say): the owner
// offers a maker under the command's long name when it is built, before the command table is, and
// the table builds the command from it in its row's place. A row nobody offered is built as the
// table says.
using command_maker = command* (*)(const std::string& long_name, const std::string& short_name);
// offer_command: make builds the command of that long name from now on; null withdraws it.
void offer_command(const std::string& long_name, command_maker make);
// offered_command: the maker offered under the long name, or null.
command_maker offered_command(const std::string& long_name);
// make_command_of: the maker of a command class built from its names alone.
template <class C>
command* make_command_of(const std::string& long_name, const std::string& short_name) {
  return new C(long_name, short_name);
}
