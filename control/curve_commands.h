// The script commands that work on the curve editors: curve-name renames the picked curve of
// the editor on screen, set-curve-editor binds an editor screen to a digit key. Both reach the
// screen manager through the editors' host; without one there is no editor on screen and no
// screen to bind.
#pragma once
#include "control/command.h"

namespace cmd {

// curve-name name: the picked curve of the editor on screen takes the name (blanks made '_');
// nothing without an editor on screen, a picked curve or a name. No answer.
struct curve_name : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// set-curve-editor name n: digit key n (2 to 8) opens the editor screen called name; then the
// script procedure update-editor runs with both, silently. Answers "bad screen number (valid: 2
// to 8)" or "bad editor name" when it cannot bind, else nothing.
struct set_curve_editor : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
