// Help texts: the lines of a help file of user/, shown in the console on request by the screens
// and editors that own one.
#pragma once
#include <string>
#include <vector>

class help {
 public:
  std::vector<std::string> lines;  // every line of the file, empty ones too; or the file's name

  // help: reads user_data_dir + name; a file that cannot be opened gives one line, its name.
  explicit help(const std::string& name);
  // show: unfolds the console and prints every line in console_cyan.
  void show() const;
};
