// The interpreter's side of the fields: every committed field text goes to the script procedure
// `eval-expression` as exactly one argument, so a typed text can never end the word and run a
// command of its own; a failed evaluation is shown in the console in red, by its first line.
#pragma once
#include <string>
#include "widgets/field.h"

class tcl_field_evaluator : public expression_evaluator {
 public:
  // evaluate: the word must be one Tcl word (a field wraps its text in braces); its content is
  // the procedure's one argument. Result: true with the answer; false with the error text, which
  // is also printed in console_red. A word that is not exactly one word is refused unrun.
  bool evaluate(const std::string& word, std::string& result) override;
};

// install_field_evaluator: fields commit through the interpreter from now on.
void install_field_evaluator();
