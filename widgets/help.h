// Help texts: the lines of a help file of user/, shown in the console on request by the screens
// and editors that own one, wrapped to the window and shown from their first line.
#pragma once
#include <string>
#include <vector>

class help {
 public:
  std::vector<std::string> lines;  // every line of the file, empty ones too; or the file's name

  // help: reads user_data_dir + name; a file that cannot be opened gives one line, its name.
  explicit help(const std::string& name);
  // show: prints every line in console_cyan, each wrapped at blanks to the console's width (a
  // continuation indented), and unfolds the console to a page that begins at the help's first
  // line; PageDown and PageUp turn the pages of a longer help.
  void show() const;
};

// wrap_line: the line cut at blanks into pieces of at most width pixels in the screen font
// (a word wider than that on a piece of its own), every piece after the first indented by
// two blanks. Without a width (0) or a font the line is one piece.
std::vector<std::string> wrap_line(const std::string& line, int width);
