// Help files read line by line and printed into the console.
#include "widgets/help.h"
#include <sstream>
#include "base/console_sink.h"
#include "base/paths.h"
#include "base/user_file.h"

// A help file is a short text; a larger one (a wrong file, garbage) is cut off here.
static const size_t max_help_lines = 4096;
static const size_t max_help_bytes = 1 << 20;

help::help(const std::string& name) {
  std::istringstream file;
  // a help text is small: a device or a huge file under its name is not read
  if (!plain_file_name(name) || open_file_text(user_data_dir + name, file, max_help_bytes) != file_status::ok) {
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
