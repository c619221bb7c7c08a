// Helpers shared by the font, widget and button tests: files in user/, the log's text, and a
// small hand-made font whose sizes are easy to reason about.
#pragma once
#include "test_files.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include "base/log.h"
#include "base/paths.h"

inline void write_user_file(const std::string& name, const std::string& text) {
  mkdir("user", 0755);
  std::ofstream(user_data_dir + name, std::ios::binary) << text;
}

// test_file_name: a name of the running test's own, since CTest runs tests in parallel in one
// working folder.
inline std::string test_file_name(const std::string& suffix) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(t->test_suite_name()) + "." + t->name() + suffix;
}

inline std::string read_user_file(const std::string& name) { return read_file(user_data_dir + name); }

// In cell units (cell size 2): 'a' 3 wide and 4 tall, 'b' 2 wide and 7 tall with an empty
// line, 'g' a descender 2 wide whose highest point is 4, 'x' one line of negative points,
// kerning a->b -1 and b->a 2.
const char* const small_font_text =
    "name small\n"
    "num_chars 4\n"
    "a 1 4 0 0 3 0 3 4 0 4 \n"
    "b 2 3 0 7 0 0 2 0 0 \n"
    "g 1 3 0 4 2 4 2 -2 \n"
    "x 1 2 -1 -3 1 -1 \n"
    "num_kerns 2\n"
    "a b -1\n"
    "b a 2\n";
