// Frame-to-interpreter and frame-to-console calls.
#include "frame/script_calls.h"

std::string eval_script(const std::string& text) { return ""; }

void console_print_status(const std::string& line) {}
