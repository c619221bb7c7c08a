// The frame's calls into the script interpreter and the console, in one place, so the frame's
// steps read the same before and after those objects exist (unit tests build neither).
#pragma once
#include <string>

// eval_script: evaluates the text silently; the result text ("" without an interpreter).
std::string eval_script(const std::string& text);
// console_print_status: one line in the console's quitting colour.
void console_print_status(const std::string& line);
