// Saving a file so that a crash never leaves it half-written: the text goes to a temporary file
// beside it, which is renamed over the old file only once it was written and closed without error.
#pragma once
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

// safe_file_writer: a save written piece by piece (over several passes of the main loop, say)
// into path + ".tmp", renamed over path by commit. Destroyed uncommitted, it removes the
// temporary file and leaves path as it was.
class safe_file_writer {
 public:
  safe_file_writer() = default;
  safe_file_writer(const safe_file_writer&) = delete;
  safe_file_writer& operator=(const safe_file_writer&) = delete;
  ~safe_file_writer() { abort(); }

  // open: starts the temporary file (binary, truncated). False when it cannot be made.
  bool open(const std::string& path);
  // out: the stream to write into while open.
  std::ofstream& out() { return file; }
  // commit: flushes, closes and renames. False (temporary removed) when any step failed.
  bool commit();
  // abort: closes and removes the temporary file, if one is open.
  void abort();
  bool is_open() const { return file.is_open(); }
  const std::string& target() const { return path; }

 private:
  std::ofstream file;
  std::string path, tmp;
};

// save_atomically: writes through the writer into path + ".tmp", then renames it to path.
// Returns false (old file untouched, temporary removed) when any step fails.
bool save_atomically(const std::string& path, const std::function<void(std::ostream&)>& writer);
