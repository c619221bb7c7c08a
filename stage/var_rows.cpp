// The set-var and get-var vocabulary: reading a value word, groups of sub-keys, the added rows.
#include "stage/var_rows.h"
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "stage/command.h"

// bounds_text: " from LOW to HIGH" in the default stream format.
template <class T>
static std::string bounds_text(T low, T high) {
  std::ostringstream s;
  s << " from " << low << " to " << high;
  return s.str();
}

bool var_args::int_in(long long low, long long high, int& out) {
  std::string w = word();
  if (parse_int(w, low, high, out)) return true;
  // the int's own limits are no bounds worth naming
  std::string bounds = low <= INT32_MIN ? (high >= INT32_MAX ? "" : " up to " + std::to_string(high))
                                        : bounds_text(low, high);
  // With key "n" and bounds 1 to 8, a refused 9 gives "n: 9 is not a whole number from 1 to 8",
  // and a missing word "n: needs a whole number from 1 to 8".
  command_result = key + ": " + (w.empty() ? std::string("needs") : w + " is not") + " a whole number" + bounds;
  return false;
}

bool var_args::float_in(double low, double high, float& out) {
  std::string w = word();
  if (parse_float(w, low, high, out)) return true;
  command_result = key + ": " + (w.empty() ? std::string("needs") : w + " is not") + " a number" +
                   bounds_text(low, high);
  return false;
}

bool var_args::word_in(std::string& out) {
  if (!words.has_word()) return refuse("needs a value");
  words >> out;
  return true;
}

bool var_args::refuse(const std::string& text) {
  command_result = key + ": " + text;
  return false;
}

bool var_args::refuse_in_console(const std::string& text) {
  console_print(text, console_sink::red);
  command_result = text;
  return false;
}

// Unlike refuse_in_console this returns true and leaves command_result alone; the text is gathered
// in skipped instead.
bool var_args::skip_in_console(const std::string& text) {
  console_print(text, console_sink::red);
  report(text);
  return true;
}

void var_args::report(const std::string& text) { skipped += (skipped.empty() ? "" : " ") + text; }

// Applies sub-keys until a word matches none; that word, even an empty one, is handed back in
// next_key and the result is still true. Only a sub-key whose apply fails gives false.
bool read_group(var_args& a, const group_key* keys, int nkeys, const char* bad_param) {
  std::string group = a.key;
  for (;;) {
    std::string w = a.word();
    const group_key* k = nullptr;
    for (int i = 0; i < nkeys && !k; ++i)
      if (w == keys[i].name || (keys[i].alias && w == keys[i].alias)) k = &keys[i];
    if (k && !w.empty()) {
      // Refusals made inside apply begin with key, so they name both group and sub-key; the
      // group's name is restored before a failure returns.
      a.key = group + " " + w;
      bool taken = k->apply(a);
      a.key = group;
      if (!taken) return false;
      continue;
    }
    if (!w.empty()) command_result = w + bad_param;
    a.next_key = w;
    a.has_next_key = true;
    return true;
  }
}

// A local static is built on first use, so rows can be added even while other files' globals are
// being constructed.
static std::vector<std::pair<const var_row*, int>>& tables() {
  static std::vector<std::pair<const var_row*, int>> t;
  return t;
}

// Tables are told apart by address, so adding one twice has no effect. Only the pointer is kept,
// so the rows must outlive their use.
void add_var_rows(const var_row* rows, int count) {
  for (auto& t : tables())
    if (t.first == rows) return;
  tables().emplace_back(rows, count);
}

const std::vector<std::pair<const var_row*, int>>& added_var_rows() { return tables(); }
