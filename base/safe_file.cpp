// Atomic file saves.
#include "base/safe_file.h"
#include <cstdio>

bool safe_file_writer::open(const std::string& p) {
  abort();
  path = p;
  tmp = p + ".tmp";
  file.open(tmp, std::ios::out | std::ios::trunc | std::ios::binary);
  return file.is_open();
}

bool safe_file_writer::commit() {
  if (!file.is_open()) return false;
  file.flush();
  bool ok = static_cast<bool>(file);
  file.close();
  ok = ok && !file.fail() && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

void safe_file_writer::abort() {
  if (!file.is_open()) return;
  file.close();
  std::remove(tmp.c_str());
}

bool save_atomically(const std::string& path, const std::function<void(std::ostream&)>& writer) {
  safe_file_writer w;
  if (!w.open(path)) return false;
  writer(w.out());
  return w.commit();
}
