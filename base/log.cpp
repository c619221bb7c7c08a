// The log stream, its helper and the standard error caught into it.
#include "base/log.h"
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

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

stderr_into_log::stderr_into_log(const char* w) : who(w) {
  std::cerr.flush();
  std::fflush(stderr);
  std::FILE* f = std::tmpfile();
  if (!f) return;
  saved = dup(2);
  if (saved < 0 || dup2(fileno(f), 2) < 0) {
    if (saved >= 0) close(saved);
    saved = -1;
    std::fclose(f);
    return;
  }
  file = f;
}

stderr_into_log::~stderr_into_log() {
  if (saved < 0) return;
  std::cerr.flush();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::FILE* f = static_cast<std::FILE*>(file);
  std::rewind(f);
  char buf[512];
  std::string line;
  // a library that printed without end is cut into lines of the buffer's size, never dropped
  for (int lines = 0; lines < 1000 && std::fgets(buf, sizeof buf, f); ++lines) {
    line = buf;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) log_file << "!!! " << who << ": " << line << " !!!" << std::endl;
  }
  std::fclose(f);
}
