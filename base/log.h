// The log file tir_log.txt: opened first and closed last of all globals. Every output operation
// is flushed at once (unitbuf), so a crash or a reader during the run sees every line written.
// Line markers: "+++" done, "!!!" error or banner, "---" destroyed, "<<<"/">>>" loading, "***" progress.
#pragma once
#include <fstream>
#include <ostream>

extern std::ofstream log_file;

// log_text: writes the text without a line end and returns the stream. A null text writes
// nothing; unlike a plain stream insert it leaves the stream usable for the next line.
std::ostream& log_text(const char* text);

// open_log: opens (truncating) the log on the path; used by start-up and by tests.
void open_log(const char* path);
void close_log();

/*
 * stderr_into_log: while it lives, whatever the process writes to its standard error goes into
 * a temporary file instead of the terminal; at its end each non-empty line of it is logged as
 * "!!! WHO: LINE !!!". The audio and MIDI libraries (and the sound systems beneath them) print
 * their warnings there while they probe, which would otherwise be the first thing a user sees.
 * Without a temporary file nothing is redirected.
 */
class stderr_into_log {
 public:
  explicit stderr_into_log(const char* who);
  ~stderr_into_log();
  stderr_into_log(const stderr_into_log&) = delete;
  stderr_into_log& operator=(const stderr_into_log&) = delete;

 private:
  const char* who;
  int saved = -1;         // the standard error as it was; -1 when nothing is redirected
  void* file = nullptr;   // the temporary file (a FILE*)
};
