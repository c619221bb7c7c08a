// Plain names, bounded reads and the keeping aside of damaged files.
#include "base/user_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"

bool plain_file_name(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.find("..") != std::string::npos) return false;
  if (name == ".") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
  return true;
}

file_status read_file_text(const std::string& path, std::string& text, std::size_t limit) {
  text.clear();
  // O_NONBLOCK: opening a fifo must not wait for a writer; it is refused below anyway
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return file_status::missing;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    log_file << "!!! not a file: " << path << " !!!" << std::endl;
    return file_status::not_a_file;
  }
  if ((unsigned long long)st.st_size > limit) {
    ::close(fd);
    log_file << "!!! file too large: " << path << " !!!" << std::endl;
    return file_status::too_large;
  }
  // the size may change while reading: never take more than the limit
  text.resize((std::size_t)st.st_size);
  std::size_t got = 0;
  char more[4096];
  for (;;) {
    char* at = got < text.size() ? &text[got] : more;
    std::size_t room = got < text.size() ? text.size() - got : sizeof more;
    ssize_t n = ::read(fd, at, room);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (at == more) {
      if (got + (std::size_t)n > limit) {
        ::close(fd);
        text.clear();
        log_file << "!!! file too large: " << path << " !!!" << std::endl;
        return file_status::too_large;
      }
      text.append(more, (std::size_t)n);
    }
    got += (std::size_t)n;
  }
  ::close(fd);
  text.resize(got);
  return file_status::ok;
}

file_status open_file_text(const std::string& path, std::istringstream& in, std::size_t limit) {
  std::string text;
  file_status s = read_file_text(path, text, limit);
  in.clear();
  in.str(text);
  if (s != file_status::ok) in.setstate(std::ios::failbit);
  return s;
}

bool restore_from_factory(const std::string& name) {
  if (!plain_file_name(name) || factory_data_dir.empty()) return false;
  std::string text;
  if (read_file_text(factory_data_dir + name, text) != file_status::ok) return false;
  return save_atomically(user_data_dir + name, [&](std::ostream& out) { out << text; });
}

bool set_aside_damaged(const std::string& name) {
  if (!plain_file_name(name)) return false;
  std::string path = user_data_dir + name;
  struct stat st;
  // only a regular file is moved: a device or a folder under that name is left to the user
  if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return false;
  std::string bad = path + ".bad";
  if (std::rename(path.c_str(), bad.c_str()) != 0) {
    log_file << "!!! could not keep the damaged file " << path << " as " << bad << " !!!" << std::endl;
    return false;
  }
  log_file << "!!! damaged file " << path << " kept as " << bad << " !!!" << std::endl;
  if (!restore_from_factory(name)) return false;
  log_file << "+++ restored " << path << " from the factory +++" << std::endl;
  return true;
}

load_result load_user_file(const std::string& name, const char* what,
                           const std::function<bool(std::istringstream&)>& parse, std::size_t limit) {
  std::istringstream in;
  std::string path = user_data_dir + name;
  if (!plain_file_name(name)) return load_result::missing;
  file_status status = open_file_text(path, in, limit);
  // a folder or a device under the name is left to the user: no save can write into it
  if (status == file_status::missing || status == file_status::not_a_file) return load_result::missing;
  // a file too large to read is still the user's: it is kept aside like a damaged one, so that
  // the quit's save cannot replace it with defaults
  if (status == file_status::ok && parse(in)) return load_result::loaded;
  log_file << "!!! bad " << what << " file: " << path << " !!!" << std::endl;
  if (!set_aside_damaged(name)) return load_result::damaged;
  if (open_file_text(path, in, limit) != file_status::ok) return load_result::damaged;
  return parse(in) ? load_result::loaded : load_result::damaged;
}
