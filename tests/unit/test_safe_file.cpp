// Saves through a synced temporary file, and the start's clean-up of what a killed save left.
// fsync and rename are watched by definitions of this test program, which stand in front of the C
// library's for every caller in it and hand each call on.
#include "test_files.h"
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "base/safe_file.h"
#include "base/world_lock.h"
#include "sound_test_support.h"
#include "test_name.h"

namespace {
bool watching = false;
std::vector<std::string> calls;  // "fsync PATH" (what the descriptor names) and "rename FROM TO"
int syncs_under_lock = 0;        // fsyncs watched while the calling thread held the world lock

// fd_path: the file a descriptor names, "./" before a path inside the working folder.
std::string fd_path(int fd) {
  char link[64], target[PATH_MAX], here[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n < 0) return "?";
  std::string p(target, static_cast<size_t>(n));
  if (getcwd(here, sizeof here)) {
    std::string h = std::string(here) + "/";
    if (p.compare(0, h.size(), h) == 0) p = "./" + p.substr(h.size());
  }
  return p;
}
}  // namespace

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (watching) {
    calls.push_back("fsync " + fd_path(fd));
    if (world_locked_here()) ++syncs_under_lock;
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  if (watching) calls.push_back(std::string("rename ") + from + " " + to);
  return real(from, to);
}

namespace {

struct SafeFile : ::testing::Test {
  std::string dir = test_name("safe_");
  std::string tmp_of(const std::string& name) { return save_temporary_name(dir + "/" + name); }
  void SetUp() override {
    std::system(("rm -rf " + dir).c_str());
    mkdir(dir.c_str(), 0755);
  }
  void TearDown() override { watching = false; }
};

TEST_F(SafeFile, ReplacesTheOldFileAndLeavesNoTemporary) {
  std::string path = dir + "/safe.txt";
  { std::ofstream(path) << "old\n"; }
  ASSERT_TRUE(save_atomically(path, [](std::ostream& o) { o << "new\n"; }));
  EXPECT_EQ(read_file(path), "new\n");
  EXPECT_FALSE(std::ifstream(tmp_of("safe.txt")).good());
}

TEST_F(SafeFile, SyncsTheFileBeforeTheRenameAndTheFolderAfter) {
  std::string path = dir + "/synced.txt", tmp = tmp_of("synced.txt");
  calls.clear();
  watching = true;
  ASSERT_TRUE(save_atomically(path, [](std::ostream& o) { o << "kept\n"; }));
  watching = false;
  EXPECT_EQ(calls, (std::vector<std::string>{"fsync ./" + tmp, "rename " + tmp + " " + path, "fsync ./" + dir}));
}

// The text is made under the caller's hold of the world lock, but the disk, whose syncs can take
// longer than many buffers last, is written with the lock let go, and the hold is given back.
TEST_F(SafeFile, TheDiskIsWrittenWithTheWorldLockLetGo) {
  std::string path = dir + "/unlocked.txt";
  bool writer_held = false;
  calls.clear();
  syncs_under_lock = 0;
  lock_world();
  watching = true;
  ASSERT_TRUE(save_atomically(path, [&](std::ostream& o) {
    writer_held = world_locked_here();
    o << "made under the lock\n";
  }));
  watching = false;
  const bool held_after = world_locked_here();
  unlock_world();
  EXPECT_TRUE(writer_held);
  EXPECT_TRUE(held_after);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(syncs_under_lock, 0);
  EXPECT_EQ(read_file(path), "made under the lock\n");
}

TEST_F(SafeFile, AnUnwritableFolderFailsAndKeepsNothing) {
  EXPECT_FALSE(save_atomically(dir + "/no/such/folder/x.txt", [](std::ostream& o) { o << "x"; }));
}

TEST_F(SafeFile, ATemporaryThatCannotBeMadeFailsAndKeepsTheOldFile) {
  std::string path = dir + "/blocked.txt";
  { std::ofstream(path) << "old\n"; }
  mkdir(tmp_of("blocked.txt").c_str(), 0755);  // where the temporary would go
  EXPECT_FALSE(save_atomically(path, [](std::ostream& o) { o << "new\n"; }));
  EXPECT_EQ(read_file(path), "old\n");
}

TEST_F(SafeFile, APieceByPieceSaveShowsOnlyWhenCommitted) {
  std::string path = dir + "/pieces.txt", tmp = tmp_of("pieces.txt");
  { std::ofstream(path) << "old\n"; }
  {
    safe_file_writer w;
    ASSERT_TRUE(w.open(path));
    w.write("half", 4);
    EXPECT_EQ(read_file(path), "old\n");
    EXPECT_EQ(read_file(tmp), "half");
  }  // given up: as if the program stopped before the end
  EXPECT_EQ(read_file(path), "old\n");
  EXPECT_FALSE(std::ifstream(tmp).good());
  safe_file_writer w;
  ASSERT_TRUE(w.open(path));
  w.write("all of it", 9);
  w.write_at(0, "ALL", 3);
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(read_file(path), "ALL of it");
  EXPECT_FALSE(w.commit());  // once
}

TEST(SaveTemporaries, OnlyTheProgramsOwnPatternIsATemporary) {
  EXPECT_EQ(save_temporary_name("user/x.crv"), "user/x.crv.tirrel-save-" + std::to_string(getpid()));
  long pid = 0;
  EXPECT_TRUE(is_save_temporary("x.crv.tirrel-save-4711", &pid));
  EXPECT_EQ(pid, 4711);
  for (const char* other : {"x.crv", "x.crv.tmp", "settings.tcl.tmp", ".tirrel-save-12", "x.tirrel-save-",
                            "x.tirrel-save-12a", "x.tirrel-save-12345678901", "x.tirrel-save-1.wav"})
    EXPECT_FALSE(is_save_temporary(other)) << other;
  // names a save can take: never a temporary's, and room left for the temporary's tail
  EXPECT_TRUE(saved_file_name("take two.wav"));
  EXPECT_FALSE(saved_file_name("take.wav.tirrel-save-99"));
  EXPECT_TRUE(saved_file_name(std::string(255 - max_save_tail, 'a')));
  EXPECT_FALSE(saved_file_name(std::string(256 - max_save_tail, 'a')));
  EXPECT_FALSE(saved_file_name("line\nbreak.wav"));
}

TEST_F(SafeFile, TheCleanUpTakesOnlyStaleTemporariesOfTheProgram) {
  sound_test::private_log log(dir + "/test");
  // a process that has ended: its id is free (as good as certain until ids wrap around)
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  std::string dead = std::to_string(child), alive = std::to_string(getpid());
  for (const std::string& name : std::vector<std::string>{"a.crv.tirrel-save-" + dead, "take.wav.tirrel-save-" + dead,
                                  "mine.tirrel-save-" + alive, "notes.tmp", "a.crv", "a.crv.tirrel-save-x"})
    std::ofstream(dir + "/" + name) << "x";
  mkdir((dir + "/folder.tirrel-save-" + dead).c_str(), 0755);
  symlink("a.crv", (dir + "/link.tirrel-save-" + dead).c_str());
  EXPECT_EQ(remove_stale_saves(dir), 2);
  for (const std::string& gone : {"a.crv.tirrel-save-" + dead, "take.wav.tirrel-save-" + dead}) {
    EXPECT_FALSE(std::ifstream(dir + "/" + gone).good()) << gone;
    EXPECT_NE(log.text().find("+++ removed " + dir + "/" + gone + ", left by an interrupted save +++"),
              std::string::npos);
  }
  struct stat st;
  for (const std::string& kept : std::vector<std::string>{"mine.tirrel-save-" + alive, "notes.tmp", "a.crv", "a.crv.tirrel-save-x",
                                  "folder.tirrel-save-" + dead, "link.tirrel-save-" + dead})
    EXPECT_EQ(lstat((dir + "/" + kept).c_str(), &st), 0) << kept;
  EXPECT_EQ(remove_stale_saves(dir + "/no-such-folder"), 0);
}

}  // namespace
