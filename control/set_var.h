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
#include "control/command.h"

namespace cmd {

class set_var : public command {
 public:
  using command::command;
  // Handles the keys in order; stops at the first unknown key ("foo: not found.") or refusal.
  bool operator()(tokenizer& args) override;
};

class get_var : public command {
 public:
  using command::command;
  // Answers the keys' values separated by one blank; an unknown key drops them all.
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd

// The words of one set-var call as a row's handler sees them.
struct var_args {
  tokenizer& words;
  std::string key;            // the key being handled ("scroll x" inside a group), for refusals
  std::string next_key;       // the word that ended a group, to be handled as the next key
  bool has_next_key = false;  // next_key is set

  explicit var_args(tokenizer& t) : words(t) {}
  std::string word() { std::string w; words >> w; return w; }
  /*
   * int_in, float_in: the next word as a whole number (int_in) or a finite number (float_in)
   * in [low, high]. Result: false, out unchanged, for a missing word, a word that is not such a
   * number or one out of bounds; the answer then says so ("KEY: WORD is not a number from LOW
   * to HIGH"), and the handler must change nothing and return false.
   */
  bool int_in(long long low, long long high, int& out);
  bool float_in(double low, double high, float& out);
  // refuse: the answer "KEY: text" for a refusal of the handler's own; returns false.
  bool refuse(const std::string& text);
};

// One key of set-var and get-var.
struct var_row {
  const char* key;                    // the long key
  const char* alias;                  // nullptr when none
  int alias_in_get;                   // 0: the alias is a key of set-var only
  bool (*set)(var_args&);             // reads and applies the value; false stops set-var;
                                      // nullptr: not a key of set-var
  void (*get)(std::string& answer);   // appends the value and one blank; nullptr: not a get-var key
};

// find_var_row: the row whose key (or alias, where the command accepts it) is the word and that
// the command (set-var when for_set, else get-var) knows; nullptr when none. The table's own rows
// come first, then those added.
const var_row* find_var_row(const std::string& word, bool for_set);

// add_var_rows: rows of values that live above this layer (the frame's), searched after the
// table's own. Adding the same rows again changes nothing.
void add_var_rows(const var_row* rows, int count);
template <int N>
void add_var_rows(const var_row (&rows)[N]) {
  add_var_rows(rows, N);
}

// put: appends the value in the default stream format (6 significant digits) and one blank.
template <class T>
void put(std::string& answer, const T& value) {
  std::ostringstream s;
  s << value << ' ';
  answer += s.str();
}

// Row handlers for a plain global that set-var stores as read and get-var answers. A number is
// taken whole and finite, within the bounds of its type.
template <auto* value>
bool set_value(var_args& a) {
  using T = std::remove_reference_t<decltype(*value)>;
  if constexpr (std::is_same_v<T, std::string>) {
    *value = a.word();
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    return a.float_in(-3.0e38, 3.0e38, *value);
  } else {
    return a.int_in(INT32_MIN, INT32_MAX, *value);
  }
}
template <auto* value>
void get_value(std::string& answer) { put(answer, *value); }

// A sub-key of a group key (zoom, pan, scroll): it reads its own value; false when refused.
struct group_key {
  const char* name;
  const char* alias;  // nullptr when none
  bool (*apply)(var_args&);
};

/*
 * read_group: applies sub-keys and their values until a word that is none of them. That word is
 * handed back as the next key; when it is not empty the answer becomes the word followed by
 * bad_param (such as ": bad zoom/pan param"), which stands unless the next key sets its own.
 * Result: false when a sub-key refused its value (its answer stands and set-var stops).
 */
bool read_group(var_args& a, const group_key* keys, int nkeys, const char* bad_param);
template <int N>
bool read_group(var_args& a, const group_key (&keys)[N], const char* bad_param) {
  return read_group(a, keys, N, bad_param);
}

// Values kept for the scripts that have no other owner.
extern float delta_time;             // 0.025; never 0
extern std::string console_prompt;   // ">>": the console's prompt text, set by set-var prompt
