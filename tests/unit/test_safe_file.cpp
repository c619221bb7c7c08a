#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "frame/safe_file.h"

static std::string slurp(const std::string& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(SafeFile, ReplacesTheOldFileAndLeavesNoTemporary) {
  { std::ofstream("safe.txt") << "old\n"; }
  ASSERT_TRUE(save_atomically("safe.txt", [](std::ostream& o) { o << "new\n"; }));
  EXPECT_EQ(slurp("safe.txt"), "new\n");
  EXPECT_FALSE(std::ifstream("safe.txt.tmp").good());
}

TEST(SafeFile, AnUnwritableFolderFailsAndKeepsNothing) {
  EXPECT_FALSE(save_atomically("no/such/folder/x.txt", [](std::ostream& o) { o << "x"; }));
}
