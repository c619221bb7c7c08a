// The folders of the user's files. Every file the program reads or writes, apart from the log in
// the working folder and recordings on the desktop, is named inside user_data_dir; the country
// outlines inside country_data_dir. Both are empty until start-up sets them.
#pragma once
#include <string>

extern std::string user_data_dir;     // "user/"
extern std::string country_data_dir;  // "user/country/"
// The shipped defaults, relative to the working folder: a damaged user file is restored from here.
extern std::string factory_data_dir;  // "factory/"

// desktop_dir: the user's desktop folder, where recordings go: $XDG_DESKTOP_DIR, else what
// xdg-user-dir answers for DESKTOP, else $HOME/Desktop; created when missing and create is set.
// "" when there is none (and none can be made).
std::string desktop_dir(bool create = true);
