// set-scope and get-scope. A triple given short keeps what it had in the places not given.
#include "control/sound_commands.h"
#include <cstdio>
#include <vector>
#include "editors/oscilloscope.h"

namespace cmd {

float scope_values[2][3] = {};

// side: 0 for "left" or "l", 1 for "right" or "r"; -1, with the refusal, for anything else.
static int side(tokenizer& args, const command& c) {
  std::string word;
  args >> word;
  if (word == "left" || word == "l") return 0;
  if (word == "right" || word == "r") return 1;
  refuse(c, (word.empty() ? std::string("needs a side") : word + " is not a side") + " (left, l, right or r)");
  return -1;
}

bool set_scope::operator()(tokenizer& args) {
  int s = side(args, *this);
  if (s < 0) return false;
  std::vector<float> v;
  if (!read_numbers(args, *this, "a list of three numbers", v)) return false;
  for (size_t i = 0; i < v.size() && i < 3; ++i) scope_values[s][i] = v[i];
  if (scope) {
    if (s == 0) scope->set_colors(scope_values[0], nullptr);
    else scope->set_colors(nullptr, scope_values[1]);
  }
  return true;
}

bool get_scope::operator()(tokenizer& args) {
  int s = side(args, *this);
  if (s < 0) return false;
  char text[96];
  std::snprintf(text, sizeof text, "%f %f %f", scope_values[s][0], scope_values[s][1],
                scope_values[s][2]);
  set_result(text);
  return true;
}

}  // namespace cmd
