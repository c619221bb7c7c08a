// The vocabulary of set-var and get-var keys: the words of one call as a row's handler reads
// them, the row of one key, the helpers for plain values and groups of sub-keys, and the rows
// each owner adds for its own values. The commands that walk the rows, and the keys that have no
// other owner, are control/set_var.h's.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "base/tokenizer.h"

// The words of one set-var call as a row's handler sees them.
// A handler reads its value through the readers below, which refuse a missing value (the key
// was the call's last word) with an answer instead of reading 0 or nothing.
struct var_args {
  tokenizer& words;
  std::string key;            // the key being handled ("scroll x" inside a group), for refusals
  std::string next_key;       // the word that ended a group, to be handled as the next key
  bool has_next_key = false;  // next_key is set
  std::string skipped;        // what was reported of the keys skipped, joined by blanks: the
                              // answer of a call that ends without another

  explicit var_args(tokenizer& t) : words(t) {}
  // word: the next word, "" when none is left; for the rows whose value may be missing.
  std::string word() { std::string w; words >> w; return w; }
  // word_in: the next word, an empty one included (a script's {}). Result: false, out unchanged,
  // when no word is left; the answer is then "KEY: needs a value".
  bool word_in(std::string& out);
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
  // refuse_in_console: a refusal the console shows in red (such as "bad attack time"), answered
  // with the same text so a script's catch sees it too. Returns false: set-var stops.
  bool refuse_in_console(const std::string& text);
  // skip_in_console: the same for a refusal that skips the key while set-var goes on: the text
  // is the call's answer unless a later key answers its own. Returns true.
  bool skip_in_console(const std::string& text);
  // report: a key skipped while set-var goes on; the text joins the call's answer.
  void report(const std::string& text);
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

// add_var_rows: rows of values that live with their owners (an instrument's, the frame's),
// searched after set-var's own table. Adding the same rows again changes nothing.
void add_var_rows(const var_row* rows, int count);
// added_var_rows: the rows added, table by table in the order they were added.
const std::vector<std::pair<const var_row*, int>>& added_var_rows();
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
    return a.word_in(*value);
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

