// The scale list file: missing, normalised, short and garbage files, and the global's lifetime.
#include "test_files.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include "base/log.h"
#include "base/paths.h"
#include "sound/scale_list.h"

namespace {

struct ScaleList : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = std::string("scl_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    mkdir(dir.c_str(), 0755);
    // The folder outlives the run, so a list left by an earlier one would otherwise be read by the
    // constructor.
    std::remove((dir + "scalelist").c_str());
    user_data_dir = dir;
    open_log((dir + "log.txt").c_str());
  }
  void TearDown() override {
    close_log();
    user_data_dir = "user/";
  }
};

TEST_F(ScaleList, FilesAreReadAndWrittenBackInTheNormalLayout) {
  struct list_case {
    const char* text;  // null: no file
    bool good;
    bool bad_message;  // "bad scalelist file" on standard output
    const char* written;
  };
  // Each scale is a name, a count and that many notes, parted by blanks or line breaks alike. When
  // the text ends early, the count written back is the number of notes found: "b 3 1" becomes "b 1
  // 1".
  const list_case cases[] = {
      {nullptr, false, true, "num_scales 0\n"},
      {"", false, true, "num_scales 0\n"},
      {"not a list", false, true, "num_scales 0\n"},
      {"num_scales 2\nmajor   3 1   3\n\n 5\nmajor 2 1 8", true, false,
       "num_scales 2\nmajor 3 1 3 5 \nmajor 2 1 8 \n"},  // blanks and line breaks normalised; both kept
      {"num_scales 5\na 2 1 8\nb 3 1", false, false, "num_scales 2\na 2 1 8 \nb 1 1 \n"},  // short
      {"num_scales 2000000000\na 1 1\n", false, false, "num_scales 1\na 1 1 \n"},
      {"num_scales 1\nempty 0\n", true, false, "num_scales 1\nempty 0 \n"},
  };
  for (const auto& c : cases) {
    std::string path = dir + "list";
    // All cases share one path, and the save of the case before would otherwise stand in for the
    // missing file.
    std::remove(path.c_str());
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    if (c.text) std::ofstream(path) << c.text;
    // Constructed before the capture begins, because the constructor reads a list of its own and
    // may print. The destructor of the pass before wrote that list, so l can start with scales in
    // it, and load must replace them.
    scalelist l;
    ::testing::internal::CaptureStdout();
    // load takes a name inside user_data_dir, while save below takes the whole path.
    bool good = l.load("list");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(good, c.good) << (c.text ? c.text : "(none)");
    EXPECT_EQ(out == "bad scalelist file\n", c.bad_message) << (c.text ? c.text : "(none)");
    ASSERT_TRUE(l.save(path));
    EXPECT_EQ(read_file(path), c.written) << (c.text ? c.text : "(none)");
  }
  EXPECT_NE(read_file(dir + "log.txt").find("!!! short scalelist file: "), std::string::npos);
  EXPECT_EQ(read_file(dir + "log.txt").find("bad scalelist"), std::string::npos);  // not in the log
}

TEST_F(ScaleList, TheGlobalReadsAtConstructionAndWritesAtDestruction) {
  std::ofstream(dir + "scalelist") << "num_scales 1\nfifths 3 1   5 8\n";
  ::testing::internal::CaptureStdout();
  // Held by pointer so that the test chooses when the destructor runs and can then read what it
  // wrote.
  auto* l = new scalelist;
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(l->scales.size(), 1u);
  EXPECT_EQ(l->scales[0].name, "fifths");
  // Notes are one string with a blank after each, the last included, whatever spacing the file
  // had.
  EXPECT_EQ(l->scales[0].notes, "1 5 8 ");
  EXPECT_EQ(l->scales[0].count, 3);
  delete l;
  EXPECT_EQ(read_file(dir + "scalelist"), "num_scales 1\nfifths 3 1 5 8 \n");
  EXPECT_NE(read_file(dir + "log.txt").find("--- destroyed scalelist ---\n"), std::string::npos);
}

}  // namespace
