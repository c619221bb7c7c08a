// The shared checks every reader and command goes through: plain names, whole and bounded
// numbers, bounded reads of regular files only, and damaged files kept aside with the factory's
// copy in their place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <fstream>
#include <string>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/user_file.h"
#include "test_files.h"
#include "test_name.h"

namespace {

TEST(UserFile, PlainNamesStayInsideTheUserFolder) {
  // The names are std::string so that one can hold a null byte: built with an explicit length of
  // 3, it reaches the check whole instead of ending at "a". The 255 and 256 character names sit on
  // either side of the length limit.
  struct { std::string name; bool plain; } cases[] = {
      {"western.tuning", true}, {"microtonal_keyboard.scale", true}, {"d_menu", true},
      {"a b", true},            {".hidden", true},                   {"", false},
      {".", false},             {"..", false},                       {"../x", false},
      {"a/b", false},           {"/etc/passwd", false},              {"..\\x", false},
      {"x..y", false},          {std::string("a\0b", 3), false},     {"tab\there", false},
      {std::string(255, 'a'), true}, {std::string(256, 'a'), false},
  };
  for (auto& c : cases) EXPECT_EQ(plain_file_name(c.name), c.plain) << c.name;
}

TEST(CheckedNumber, WholeFiniteWordsInBounds) {
  // Bounds are -1000 to 1000, so "1001" is well formed but refused. "1e-320" is below the normal
  // range of a double yet still a finite number, and is accepted, while "1e400" overflows and is
  // not.
  struct { const char* word; bool good; double value; } floats[] = {
      {"0.5", true, 0.5}, {"-3", true, -3}, {"1e3", true, 1000}, {" 1", false, 0},
      {"1 ", false, 0},   {"", false, 0},   {"nan", false, 0},   {"inf", false, 0},
      {"-inf", false, 0}, {"1e400", false, 0}, {"0x10", false, 0}, {"2x", false, 0},
      {"1001", false, 0}, {"1e-320", true, 1e-320},
  };
  for (auto& c : floats) {
    double v = 0;
    EXPECT_EQ(parse_float(c.word, -1000, 1000, v), c.good) << c.word;
    if (c.good) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.word;
    }
  }
  // A marker value: a refused parse must leave the caller's variable untouched.
  float f = 7;
  EXPECT_FALSE(parse_float("1e39", -1e300, 1e300, f));  // finite as a double, infinite as a float
  EXPECT_EQ(f, 7);
  // Whole numbers only: "1e3" is refused here although the float parser takes it as 1000.
  struct { const char* word; bool good; int value; } ints[] = {
      {"42", true, 42},   {"-7", true, -7},   {"+3", true, 3},       {"2.5", false, 0},
      {"1e3", false, 0},  {"", false, 0},     {"x", false, 0},       {"101", false, 0},
      {"2147483648", false, 0}, {"99999999999999999999", false, 0},
  };
  for (auto& c : ints) {
    // No bad row may change this -1, which the second check below compares against.
    int v = -1;
    EXPECT_EQ(parse_int(c.word, -100, 100, v), c.good) << c.word;
    EXPECT_EQ(v, c.good ? c.value : -1) << c.word;
  }
  int big = 0;
  // 2147483648 is one more than a 32-bit int holds; the wide bounds let it through, so the target
  // type itself has to stop it.
  EXPECT_FALSE(parse_int("2147483648", INT64_MIN, INT64_MAX, big));  // past the int, whatever the bounds
}

// Points the user and factory paths at two fresh folders and logs into the first, so that tests
// can check files and log lines together.
struct DamagedFiles : ::testing::Test {
  // folders of each test's own: the tests run side by side in one working folder
  std::string dir = test_name("user_file_user_") + "/", factory = test_name("user_file_factory_") + "/";
  std::string saved_user, saved_factory;
  void SetUp() override {
    // Clears what an earlier run left; a stale ".bad" file or log would upset the comparisons.
    std::system(("rm -rf " + dir + " " + factory).c_str());
    mkdir(dir.c_str(), 0755);
    mkdir(factory.c_str(), 0755);
    saved_user = user_data_dir;
    saved_factory = factory_data_dir;
    user_data_dir = dir;
    factory_data_dir = factory;
    // Comes after mkdir, because the log lives in the new user folder.
    open_log((dir + "log.txt").c_str());
  }
  void TearDown() override {
    // Closed before the paths are restored, so the next test can open a log of its own.
    close_log();
    user_data_dir = saved_user;
    factory_data_dir = saved_factory;
  }
};

TEST_F(DamagedFiles, OnlyRegularFilesOfASaneSizeAreRead) {
  std::string text;
  // A device that never ends: reading it to the end would not return.
  EXPECT_EQ(read_file_text("/dev/zero", text), file_status::not_a_file);
  EXPECT_EQ(read_file_text(dir, text), file_status::not_a_file);
  // Opening a fifo for reading normally blocks until a writer comes, so the kind of file has to be
  // known before any such open.
  mkfifo((dir + "fifo").c_str(), 0644);
  EXPECT_EQ(read_file_text(dir + "fifo", text), file_status::not_a_file);  // and does not wait
  EXPECT_EQ(read_file_text(dir + "none", text), file_status::missing);
  std::ofstream(dir + "big") << std::string(100, 'x');
  // The limit is inclusive: 100 bytes are too many for 99 and fine for 100. After the refusals the
  // text is still empty.
  EXPECT_EQ(read_file_text(dir + "big", text, 99), file_status::too_large);
  EXPECT_EQ(text, "");
  EXPECT_EQ(read_file_text(dir + "big", text, 100), file_status::ok);
  EXPECT_EQ(text, std::string(100, 'x'));
  // Read while the log is still open, so its lines must reach the file as they are written.
  std::string log = read_file(dir + "log.txt");
  EXPECT_NE(log.find("!!! not a file: /dev/zero !!!"), std::string::npos);
  EXPECT_NE(log.find("!!! file too large: " + dir + "big !!!"), std::string::npos);
}

TEST_F(DamagedFiles, ABadFileIsKeptAsideAndTheFactoryCopyReadInItsPlace) {
  // Accepts a text whose first word is "good". "bad too" therefore fails as the factory's copy,
  // and differs from "bad" so that the two files can be told apart afterwards.
  auto parse = [](std::istringstream& in) {
    std::string w;
    return in >> w && w == "good";
  };
  // A null user or factory means that file does not exist; after is what the user file should hold
  // once loaded, null for no file. In the last row the factory's copy is put in place although it
  // does not parse, and the result is still damaged.
  struct { const char* user; const char* factory; load_result result; const char* after; } cases[] = {
      {nullptr, "good", load_result::missing, nullptr},  // a missing file is the caller's default
      {"good", "good", load_result::loaded, "good"},
      {"bad", "good", load_result::loaded, "good"},      // restored from the factory
      {"bad", nullptr, load_result::damaged, nullptr},   // kept aside, nothing in its place
      {"bad", "bad too", load_result::damaged, "bad too"},
  };
  for (auto& c : cases) {
    // All three files go first, so each row starts with just the ones it names.
    std::remove((dir + "f").c_str());
    std::remove((dir + "f.bad").c_str());
    std::remove((factory + "f").c_str());
    if (c.user) std::ofstream(dir + "f") << c.user;
    if (c.factory) std::ofstream(factory + "f") << c.factory;
    EXPECT_EQ(load_user_file("f", "test", parse), c.result) << (c.user ? c.user : "(none)");
    struct stat st;
    // The kept file must hold the user's own text, not the factory's. In the other rows the
    // expected empty string stands for no such file.
    bool aside = c.user && std::string(c.user) == "bad";
    EXPECT_EQ(read_file(dir + "f.bad"), aside ? "bad" : "") << (c.user ? c.user : "(none)");
    EXPECT_EQ(stat((dir + "f").c_str(), &st) == 0, c.after != nullptr) << (c.user ? c.user : "(none)");
    if (c.after) {
      EXPECT_EQ(read_file(dir + "f"), c.after);
    }
  }
  // A name that is not plain gives the same result as an absent file, so the caller falls back to
  // its defaults.
  EXPECT_EQ(load_user_file("../f", "test", parse), load_result::missing);
  // too large to read: kept aside all the same, so that no save replaces it with defaults
  std::remove((dir + "f.bad").c_str());
  std::ofstream(factory + "f") << "good";
  {
    // The inner block closes the stream, so "good" is written out before truncate changes the
    // size.
    std::ofstream huge(dir + "f");
    huge << "good";
  }
  // Extends the file with zero bytes to one past the limit. Its first word is still "good", so the
  // size alone makes it damaged.
  ASSERT_EQ(truncate((dir + "f").c_str(), max_user_file_bytes + 1), 0);
  EXPECT_EQ(load_user_file("f", "test", parse), load_result::loaded);
  struct stat st;
  ASSERT_EQ(stat((dir + "f.bad").c_str(), &st), 0) << "the large file is kept";
  // The full size shows the file was kept whole and not cut at the limit.
  EXPECT_EQ(st.st_size, static_cast<off_t>(max_user_file_bytes + 1));
  EXPECT_EQ(read_file(dir + "f"), "good");
  std::remove((dir + "f.bad").c_str());
  std::string log = read_file(dir + "log.txt");
  // Searched as one string, so the three lines must be adjacent and in this order: the complaint,
  // the file kept aside, the restore.
  EXPECT_NE(log.find("!!! bad test file: " + dir + "f !!!\n!!! damaged file " + dir + "f kept as " + dir +
                     "f.bad !!!\n+++ restored " + dir + "f from the factory +++\n"),
            std::string::npos);
}

}  // namespace
