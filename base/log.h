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
