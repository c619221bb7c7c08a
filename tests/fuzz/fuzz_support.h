// What every reader's fuzz target shares: a user folder of its own under $TMPDIR, a log that goes
// nowhere (millions of runs would fill a disk), the shared x-handlers that curves need, and
// writing the input as a user file so the reader is driven exactly as at start-up.
#pragma once
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "base/log.h"
#include "base/paths.h"
#include "sound_test_support.h"

namespace fuzz {

// scratch_folder: a new folder of the process's own under $TMPDIR, its name starting with prefix.
inline std::string scratch_folder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(&folder[0])) std::abort();
  return folder;
}

// setup: once per process. Side effects: user_data_dir, factory_data_dir (none: a restore from
// the factory would make each run read two files), the log on /dev/null, the x-handlers.
inline void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  user_data_dir = scratch_folder("tirrel-fuzz") + "/";
  factory_data_dir = "";
  open_log("/dev/null");
  static sound_test::shared_handlers handlers;
}

// write_user: the input as user_data_dir + name, replacing what a run before left.
inline void write_user(const std::string& name, const uint8_t* data, size_t size) {
  std::remove((user_data_dir + name + ".bad").c_str());
  std::ofstream out(user_data_dir + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
