// The user folders' prefixes, and the desktop folder looked up where the desktop keeps it.
#include "base/paths.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string user_data_dir;
std::string country_data_dir;
std::string factory_data_dir = "factory/";

// run_text: the first line a command prints, or "" when it cannot be run. The command is fixed.
static std::string run_text(const char* command) {
  std::FILE* p = popen(command, "r");
  if (!p) return "";
  char line[4096];
  std::string out = std::fgets(line, sizeof line, p) ? line : "";
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string desktop_dir(bool create) {
  std::string dir;
  if (const char* e = std::getenv("XDG_DESKTOP_DIR")) dir = e;
  if (dir.empty()) dir = run_text("xdg-user-dir DESKTOP 2>/dev/null");
  if (dir.empty())
    if (const char* home = std::getenv("HOME")) dir = std::string(home) + "/Desktop";
  if (dir.empty()) return "";
  std::error_code ec;
  if (create) std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec) ? dir : "";
}
