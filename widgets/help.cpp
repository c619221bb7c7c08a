// Help files read line by line and printed into the console.
#include "widgets/help.h"
#include <sstream>
#include "base/console_sink.h"
#include "base/paths.h"
#include "base/user_file.h"
#include "widgets/font.h"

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

std::vector<std::string> wrap_line(const std::string& line, int width) {
  if (width <= 0 || !screen_font || get_text_width(line) <= width) return {line};
  std::vector<std::string> out;
  std::string piece;
  std::istringstream words(line);
  std::string w;
  while (words >> w) {
    std::string longer = piece.empty() ? (out.empty() ? w : "  " + w) : piece + " " + w;
    if (!piece.empty() && get_text_width(longer) > width) {
      out.push_back(piece);
      piece = "  " + w;
    } else {
      piece = longer;
    }
  }
  if (!piece.empty() || out.empty()) out.push_back(piece);
  return out;
}

/*
 * show: prints the help text, wrapped. Side effects: the console unfolds to the page that starts
 * at the text's first line (the newest lines scrolled to the end would hide the first lines of
 * a text longer than a page).
 */
void help::show() const {
  int width = console_line_width(), count = 0;
  for (auto& l : lines)
    for (auto& piece : wrap_line(l, width)) {
      console_print(piece, console_sink::cyan);
      ++count;
    }
  console_show_page_from_end(count);
}
