// The log stream and its one helper.
#include "base/log.h"

std::ofstream log_file;

std::ostream& log_text(const char* text) {
  if (text) log_file << text;
  return log_file;
}

void open_log(const char* path) {
  if (log_file.is_open()) log_file.close();
  log_file.clear();
  log_file.open(path, std::ios::out | std::ios::trunc);
  log_file << std::unitbuf;
}

void close_log() {
  if (log_file.is_open()) log_file.close();
}
