// Help texts: every line of the file, empty ones too, in the console's cyan; a missing file shows
// its own name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include "base/paths.h"
#include "frame/console.h"
#include "widgets/help.h"

TEST(Help, ShowsEveryLineOrTheMissingFilesName) {
  mkdir("user", 0755);
  user_data_dir = "user/";
  { std::ofstream("user/test.hlp") << "keys:\n\n  a  does a\n"; }
  console c;
  cons = &c;
  help("test.hlp").show();
  ASSERT_EQ(c.line_count, 3);
  EXPECT_EQ(c.lines[1].text, "");
  EXPECT_EQ(c.lines[2].text, "  a  does a");
  EXPECT_EQ(c.lines[2].colour.g, console_cyan.g);
  EXPECT_EQ(c.folded, 0);
  help("no-such.hlp").show();
  EXPECT_EQ(c.lines.back().text, "no-such.hlp");
  cons = nullptr;
}
