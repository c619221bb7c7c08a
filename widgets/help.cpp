// Help files read line by line and printed into the console.
#include "widgets/help.h"
#include <fstream>
#include "base/console_sink.h"
#include "base/paths.h"

// A help file is a short text; a larger one (a wrong file, garbage) is cut off here.
static const size_t max_help_lines = 4096;

help::help(const std::string& name) {
  std::ifstream file(user_data_dir + name);
  if (!file) {
    lines.push_back(name);
    return;
  }
  std::string l;
  while (lines.size() < max_help_lines && std::getline(file, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
}

/*
 * show: prints the help text. Side effects: the console unfolds and scrolls to its end.
 */
void help::show() const {
  console_unfold();
  for (auto& l : lines) console_print(l, console_sink::cyan);
  console_scroll_to_end();
}
