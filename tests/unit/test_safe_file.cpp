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

TEST(SafeFile, APieceByPieceSaveShowsOnlyWhenCommitted) {
  { std::ofstream("pieces.txt") << "old\n"; }
  {
    safe_file_writer w;
    ASSERT_TRUE(w.open("pieces.txt"));
    w.out() << "half";
    w.out().flush();
    EXPECT_EQ(read_file("pieces.txt"), "old\n");
    EXPECT_EQ(read_file("pieces.txt.tmp"), "half");
  }  // given up: as if the program stopped before the end
  EXPECT_EQ(read_file("pieces.txt"), "old\n");
  EXPECT_FALSE(std::ifstream("pieces.txt.tmp").good());
  safe_file_writer w;
  ASSERT_TRUE(w.open("pieces.txt"));
  w.out() << "all of it";
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(read_file("pieces.txt"), "all of it");
  EXPECT_FALSE(w.commit());  // once
}
