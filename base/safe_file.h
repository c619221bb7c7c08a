// Saving a file so that neither a crash nor a kill nor a power cut leaves it half-written: the
// text goes to a temporary file beside it, which is synced to the disk and then renamed over the
// old file, and the folder is synced so the new name survives too. The temporary's name follows
// a pattern of the program's own (NAME.tirrel-save-PID), so that a start can remove what a killed
// save left behind without ever touching a file of the user's.
#pragma once
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// save_temporary_name: the temporary file a save of path writes before it takes path's place:
// path + ".tirrel-save-" + the process id. One per target and process is enough: a save of a
// file ends (or is given up) before the next save of that file starts.
std::string save_temporary_name(const std::string& path);
// is_save_temporary: the file name (without folder) is one save_temporary_name makes:
// NAME.tirrel-save-DIGITS with NAME not empty; *pid (when given) gets DIGITS.
bool is_save_temporary(const std::string& name, long* pid = nullptr);
// The most bytes a save's temporary adds to its target's name.
constexpr std::size_t max_save_tail = 13 + 10;
// saved_file_name: a plain file name (base/user_file.h) whose temporary still fits a file name
// (255 bytes) and that is not itself a save's temporary, so the start's clean-up can never take
// it. Names from scripts that become saved files are held to this.
bool saved_file_name(const std::string& name);

// safe_file_writer: a save written piece by piece (over several passes of the main loop, say)
// into its temporary file, renamed over path by commit. Destroyed uncommitted, it removes the
// temporary file and leaves path as it was.
class safe_file_writer {
 public:
  safe_file_writer() = default;
  safe_file_writer(const safe_file_writer&) = delete;
  safe_file_writer& operator=(const safe_file_writer&) = delete;
  ~safe_file_writer() { abort(); }

  // open: starts the temporary file (created or emptied; a link there is not followed). False
  // when it cannot be made.
  bool open(const std::string& path);
  // write: appends the bytes. False when they could not all be written; the save then fails at
  // commit.
  bool write(const void* data, std::size_t size);
  // write_at: writes the bytes at offset from the start (a header whose sizes are known last).
  bool write_at(std::size_t offset, const void* data, std::size_t size);
  /*
   * commit: syncs the temporary to the disk, closes it, renames it over path and syncs the
   * folder. False (temporary removed, path as it was) when a write before or any step up to the
   * rename failed.
   */
  bool commit();
  // abort: closes and removes the temporary file, if one is open.
  void abort();
  bool is_open() const { return fd >= 0; }
  const std::string& target() const { return path; }

 private:
  int fd = -1;          // the temporary file while open
  bool failed = false;  // a write failed since open
  std::string path, tmp;
};

// save_atomically: the writer's text saved to path through safe_file_writer; the writer runs as
// called, the file is written and synced outside the world lock (outside_world_lock). Returns
// false (old file untouched, temporary removed) when any step fails.
bool save_atomically(const std::string& path, const std::function<void(std::ostream&)>& writer);

// sync_folder: the folder's entries (a rename into it, say) synced to the disk; false when not.
bool sync_folder(const std::string& folder);

/*
 * remove_stale_saves: removes from folder every regular file named as a save's temporary whose
 * process no longer runs: what a save cut short by a kill or a crash left. A temporary of a
 * process that still runs (another instance saving into a shared desktop) is left alone.
 * Result: the number removed. Logs "+++ removed PATH, left by an interrupted save +++" for each.
 */
int remove_stale_saves(const std::string& folder);
