// Frame-to-interpreter and frame-to-console calls.
#include "frame/script_calls.h"
#include "frame/console.h"
#include "frame/tcl_interp.h"

// Forwards text through global pointers; a failing script's error message comes back like any
// result.
std::string eval_script(const std::string& text) { return interp ? interp->eval(text).result : ""; }

void console_print_status(const std::string& line) {
  // Without a console the line is dropped.
  if (cons) *cons << console_cyan << line << '\n';
}
