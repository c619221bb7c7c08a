// The frame's files: globals, the intervals file and window, with missing, short and garbage content.
#include <gtest/gtest.h>
#include "test_files.h"
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include "base/log.h"
#include "base/paths.h"
#include "control/settings.h"
#include "frame/frame_files.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"
#include "sound/intervals.h"
#include "widgets/viewport.h"

namespace {

// Each test writes a small text file into its own folder, calls a loader or save_window, and
// checks the global variables, the settings modes and the viewport that result. write and slurp
// both prefix user_data_dir, so SetUp has to set it before either is used. The temporary stream
// closes at the end of its statement, so the text is on disk before a loader opens it. Because the
// loaders work on globals, loops over several inputs put the values back before each one;
// otherwise a result left by one row could pass for the next row's.
void write(const std::string& name, const std::string& text) { std::ofstream(user_data_dir + name) << text; }

std::string slurp(const std::string& name) { return read_file(user_data_dir + name); }

// Points the globals settings_screen and view at its own members, and TearDown clears them so that
// they do not outlive the test.
struct FrameFiles : ::testing::Test {
  settings modes;
  viewport v;  // the window's size lives here
  void SetUp() override {
    // CTest runs the cases in parallel processes: each gets a folder of its own
    user_data_dir = std::string("frame_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    // The result is ignored because the folder may remain from an earlier run, which is also why
    // the old window and globals files are removed below.
    mkdir(user_data_dir.c_str(), 0755);
    settings_screen = &modes;
    view = &v;
    full_screen = 0;
    win_left = win_bottom = 0;
    // Zero is not a usable count or width, so a positive value after loading must have come from
    // the loader.
    NUM_OCTAVES = 0;
    default_range_width = 0;
    std::remove((user_data_dir + "window").c_str());
    std::remove((user_data_dir + "globals").c_str());
  }
  void TearDown() override {
    settings_screen = nullptr;
    view = nullptr;
  }
};

TEST_F(FrameFiles, GlobalsAndItsIntervalsFile) {
  write("globals", "intervals_file t.tuning spare 0.5 fraction 0.25 width 120 octaves 3 handle 40\n");
  // Written before load_globals, which goes on to load the intervals file that globals names.
  write("t.tuning", "num 3\n1 1\n5 1.5\n8 2\n");
  load_globals();
  EXPECT_EQ(intervals_file, "t.tuning");
  EXPECT_FLOAT_EQ(board_height_fraction, 0.25f);
  EXPECT_EQ(default_range_width, 120);
  EXPECT_EQ(NUM_OCTAVES, 3);
  EXPECT_EQ(handle_distance, 40);
  ASSERT_EQ(interval_names.size(), 3u);
  EXPECT_FLOAT_EQ(interval_ratios["5"], 1.5f);
  // The index is the position in the file counted from 0, so the third name, "8", has 2.
  EXPECT_EQ(interval_index["8"], 2);
}

TEST_F(FrameFiles, MissingOrGarbageGlobalsStillGiveAPlayableKeyboard) {
  for (const char* text : {"", "garbage", "intervals_file x spare zz fraction",
                           "intervals_file x spare 0 fraction 0.3 width 90 octaves 2 handle zz",
                           "intervals_file x spare 0 fraction 1e30 width 90 octaves 2 handle 50",
                           "intervals_file x spare 0 fraction -2 width 90 octaves 2 handle 50"}) {
    // Reset for each text, so that the lower bounds of 1 show that this load supplied a value.
    NUM_OCTAVES = 0;
    default_range_width = 0;
    handle_distance = 50;
    write("globals", text);
    load_globals();
    EXPECT_GE(NUM_OCTAVES, 1) << text;
    EXPECT_GE(default_range_width, 1) << text;
    // The fourth text has zz in this place, and a failed read must leave the 50 set above rather
    // than a 0.
    EXPECT_EQ(handle_distance, 50) << text;
    EXPECT_GT(board_height_fraction, 0) << text;
    // 1e30 and -2 do read as floats, so the range has to be checked apart from the parsing.
    EXPECT_LE(board_height_fraction, 1) << text;
  }
}

// Values that read as ints but overflow once the board adds or scales them keep their defaults,
// and a name that leaves the user folder is never opened.
TEST_F(FrameFiles, GlobalsTakeOnlyValuesInBoundsAndPlainNames) {
  // Values are taken by position; the words between them may be anything, here single letters. The
  // first bad number ends the reading: with 125 octaves the width 90 is kept, but octaves and
  // handle stay at 5 and 50. A bad intervals file name does not end it, so the ../ row still takes
  // 90, 3 and 40, while the last row stops at its nan and keeps 77, 5 and 50.
  struct { const char* text; const char* tuning; int width, octaves, handle; const char* log; } cases[] = {
      {"i t.tuning s 0 f 0.5 w 2147483647 o 3 h 40", "t.tuning", 77, 5, 50,
       "!!! bad or missing default_range_width in globals, it and the rest keep their defaults !!!"},
      {"i t.tuning s 0 f 0.5 w 90 o 125 h 40", "t.tuning", 90, 5, 50,
       "!!! bad or missing num_octaves in globals, it and the rest keep their defaults !!!"},
      {"i t.tuning s 0 f 0.5 w 90 o 3 h 2147483647", "t.tuning", 90, 3, 50,
       "!!! bad or missing handle_distance in globals, it and the rest keep their defaults !!!"},
      {"i ../../../../dev/zero s 0 f 0.5 w 90 o 3 h 40", "", 90, 3, 40,
       "!!! bad intervals file name in globals: ../../../../dev/zero !!!"},
      {"i /etc/passwd s nan f 0.5 w 90 o 3 h 40", "", 77, 5, 50,
       "!!! bad intervals file name in globals: /etc/passwd !!!"},
  };
  write("t.tuning", "num 1\n1 1\n");
  for (auto& c : cases) {
    // These starting values differ from those in the texts, so the checks can tell a value that
    // was read from one that was kept.
    intervals_file.clear();
    default_range_width = 77;
    NUM_OCTAVES = 5;
    handle_distance = 50;
    open_log((user_data_dir + "log.txt").c_str());
    write("globals", c.text);
    load_globals();
    // Closed before slurp reads it, so that buffered messages have reached the file.
    close_log();
    EXPECT_EQ(intervals_file, c.tuning) << c.text;
    EXPECT_EQ(default_range_width, c.width) << c.text;
    EXPECT_EQ(NUM_OCTAVES, c.octaves) << c.text;
    EXPECT_EQ(handle_distance, c.handle) << c.text;
    EXPECT_NE(slurp("log.txt").find(c.log), std::string::npos) << c.text;
  }
}

TEST_F(FrameFiles, IntervalsStopAtTheCountAndAtAFailedRead) {
  write("four.tuning", "num 3\na 1\nb 2\nc 3\nd 4\n");
  ASSERT_TRUE(load_intervals("four.tuning"));
  // The count ends the reading even though a fourth entry follows.
  EXPECT_EQ(interval_names, (std::vector<std::string>{"a", "b", "c"}));

  write("huge.tuning", "num 2000000000\na 1\nb 2\n");  // a count the file cannot hold
  // Running out of entries early is still a success, with what was read kept.
  ASSERT_TRUE(load_intervals("huge.tuning"));
  EXPECT_EQ(interval_names.size(), 2u);
  // Set to the entries really read, not the 2000000000 the file claims, so loops up to
  // num_intervals stay inside the lists.
  EXPECT_EQ(num_intervals, 2);

  // A file that cannot be opened must fail before the lists are cleared, leaving the tuning in
  // use.
  EXPECT_FALSE(load_intervals("absent.tuning"));
  EXPECT_EQ(interval_names.size(), 2u);  // unchanged
}

TEST_F(FrameFiles, WindowedFileAddsAndSelectsItsMode) {
  write("window", "view_width 1100\nview_height 700\nfull_screen 0\nmode 0\nwin_left 5\nwin_bottom 7\n");
  load_window();
  EXPECT_EQ(v.width, 1100);  // the screens are set up before the video mode, at this size
  EXPECT_EQ(v.height, 700);
  ASSERT_FALSE(modes.modes.empty());
  // A window's size becomes a mode of its own at the end of the list, and that last entry is the
  // one selected.
  EXPECT_EQ(modes.current_mode, (int)modes.modes.size() - 1);
  EXPECT_EQ(modes.modes.back().width, 1100);
  EXPECT_EQ(win_left, 5);
  EXPECT_EQ(win_bottom, 7);
}

TEST_F(FrameFiles, FullScreenFileKeepsItsModeBesideAWindowedDefault) {
  // Filled before loading, because the mode number in the file is an index into this list: 3 is
  // 1920 by 1080.
  modes.add_fullscreen_modes({{1024, 768, 1}, {1280, 1024, 1}, {1600, 1200, 1}, {1920, 1080, 1}});
  write("window", "view_width 1920\nview_height 1080\nfull_screen 1\nmode 3\nwin_left 0\nwin_bottom 0\n");
  load_window();
  EXPECT_EQ(modes.current_mode, 3);
  // The 800 by 600 windowed mode is added after the full-screen ones, so index 3 still means the
  // same mode.
  EXPECT_EQ(modes.modes.back().width, 800);
  EXPECT_EQ(modes.modes.back().height, 600);
  EXPECT_EQ(full_screen, 1);
}

TEST_F(FrameFiles, BadWindowFilesGiveASaneWindowedSize) {
  const char* cases[] = {
      "",                                                     // empty
      "view_width",                                           // truncated
      "\x01\xff garbage \x7f",                                // garbage
      "view_width -5\nview_height 0\n",                       // nonsense sizes
      "view_width 900\nview_height 600\nfull_screen 1\nmode 999\n",  // a mode that does not exist
  };
  for (const char* text : cases) {
    // Emptied for each text, so that a mode added by an earlier row cannot make this one pass.
    modes.modes.clear();
    modes.current_mode = 0;
    full_screen = 0;
    write("window", text);
    load_window();
    EXPECT_GT(v.width, 0) << text;
    EXPECT_GT(v.height, 0) << text;
    ASSERT_FALSE(modes.modes.empty());
    EXPECT_GE(modes.current_mode, 0);
    // The 999 in the last text must be replaced by an index that exists, since current_mode is
    // used to pick from the list.
    EXPECT_LT(modes.current_mode, (int)modes.modes.size()) << text;
  }
  modes.modes.clear();
  modes.current_mode = 0;
  // The last row left its file behind. With none at all the size must be exactly the default,
  // where the bad texts only have to give something usable.
  std::remove((user_data_dir + "window").c_str());
  load_window();
  EXPECT_EQ(v.width, 800);
  EXPECT_EQ(v.height, 600);
}

TEST_F(FrameFiles, SaveWritesTheSixLinesInOrder) {
  modes.add_windowed_mode(900, 600);
  modes.current_mode = 0;
  v.set_size(900, 600);
  win_left = 3;
  win_bottom = 4;
  save_window();
  // Comparing the whole text fixes the labels, their order and the final newline. The size comes
  // from the viewport and the 0 for full_screen from SetUp.
  EXPECT_EQ(slurp("window"), "view_width 900\nview_height 600\nfull_screen 0\nmode 0\nwin_left 3\nwin_bottom 4\n");
}

}  // namespace
