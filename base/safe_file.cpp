// Synced saves through a temporary file, and the clean-up of temporaries a killed save left.
#include "base/safe_file.h"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include "base/log.h"
#include "base/user_file.h"
#include "base/world_lock.h"

static const char save_marker[] = ".tirrel-save-";

std::string save_temporary_name(const std::string& path) {
  return path + save_marker + std::to_string(static_cast<long>(getpid()));
}

bool is_save_temporary(const std::string& name, long* pid) {
  std::size_t at = name.rfind(save_marker);
  std::size_t digits = at == std::string::npos ? 0 : at + sizeof save_marker - 1;
  if (at == std::string::npos || at == 0 || digits == name.size() || name.size() - digits > 10) return false;
  long n = 0;
  for (std::size_t i = digits; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = n * 10 + (name[i] - '0');
  }
  if (pid) *pid = n;
  return true;
}

bool saved_file_name(const std::string& name) {
  return plain_file_name(name) && name.size() + max_save_tail <= 255 && !is_save_temporary(name);
}

// folder_of: the folder part of a path, "." for a bare name.
static std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool sync_folder(const std::string& folder) {
  int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return false;
  bool ok = ::fsync(d) == 0;
  ::close(d);
  return ok;
}

bool safe_file_writer::open(const std::string& p) {
  abort();
  path = p;
  tmp = save_temporary_name(p);
  failed = false;
  fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  return fd >= 0;
}

// write_all: every byte at the file position (offset < 0) or at offset; false when any fails.
static bool write_all(int fd, const char* p, std::size_t n, long long offset) {
  while (n) {
    ssize_t w = offset < 0 ? ::write(fd, p, n) : ::pwrite(fd, p, n, static_cast<off_t>(offset));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
    if (offset >= 0) offset += w;
  }
  return true;
}

bool safe_file_writer::write(const void* data, std::size_t size) {
  if (fd < 0) return false;
  if (!write_all(fd, static_cast<const char*>(data), size, -1)) failed = true;
  return !failed;
}

bool safe_file_writer::write_at(std::size_t offset, const void* data, std::size_t size) {
  if (fd < 0) return false;
  if (!write_all(fd, static_cast<const char*>(data), size, static_cast<long long>(offset))) failed = true;
  return !failed;
}

/*
 * commit: the data reaches the disk before the rename, so that a power cut after the rename
 * finds the new file whole, never an empty one under the old name; the folder is synced after
 * it, so the rename itself is kept. A failed folder sync leaves the save done (the file is in
 * place) and is logged.
 */
bool safe_file_writer::commit() {
  if (fd < 0) return false;
  bool ok = !failed && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  fd = -1;
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  if (!sync_folder(folder_of(path))) log_file << "!!! could not sync the folder of " << path << " !!!" << std::endl;
  return true;
}

void safe_file_writer::abort() {
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
  std::remove(tmp.c_str());
}

bool save_atomically(const std::string& path, const std::function<void(std::ostream&)>& writer) {
  std::ostringstream text;
  writer(text);
  if (!text) return false;
  // the text is made under the caller's hold of the world lock; the disk (the sync can take
  // longer than many buffers last) is written with it let go
  const std::string t = text.str();
  bool saved = false;
  outside_world_lock([&] {
    safe_file_writer w;
    saved = w.open(path) && w.write(t.data(), t.size()) && w.commit();
  });
  return saved;
}

// running: a process of that id exists (one we may not signal counts).
static bool running(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

int remove_stale_saves(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  int removed = 0;
  std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (dirent* e = ::readdir(d)) {
    long pid = 0;
    if (!is_save_temporary(e->d_name, &pid) || running(pid)) continue;
    std::string p = dir + e->d_name;
    struct stat st;
    // only a file the program could have made: never a folder or a link of the user's
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::remove(p.c_str()) != 0) continue;
    log_file << "+++ removed " << p << ", left by an interrupted save +++" << std::endl;
    ++removed;
  }
  ::closedir(d);
  return removed;
}
