#include "test_files.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "base/safe_file.h"

TEST(SafeFile, ReplacesTheOldFileAndLeavesNoTemporary) {
  { std::ofstream("safe.txt") << "old\n"; }
  ASSERT_TRUE(save_atomically("safe.txt", [](std::ostream& o) { o << "new\n"; }));
  EXPECT_EQ(read_file("safe.txt"), "new\n");
  EXPECT_FALSE(std::ifstream("safe.txt.tmp").good());
}

TEST(SafeFile, AnUnwritableFolderFailsAndKeepsNothing) {
  EXPECT_FALSE(save_atomically("no/such/folder/x.txt", [](std::ostream& o) { o << "x"; }));
}
