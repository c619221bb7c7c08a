// The microtonal keyboard's state files: the ranges file named after the scale and "tir_info",
// including files that do not fit, lie about their counts or cannot be written.
#include <fstream>
#include "sound/effects.h"
#include "tir_fixture.h"

namespace {

using tir_files = tir_fixture;

// Saves a layout of two octaves and loads it into a keyboard set to three. This scale has seven
// ranges an octave, so two octaves make 14. The width of 77 given to range 2 must survive both the
// new layout by setup_ranges and the trip through the file.
TEST_F(tir_files, RangesRoundTripAndTheirOctavesHoldForTheWholeProgram) {
  load_major(440);
  k->set_range_width(2, 77);
  NUM_OCTAVES = 2;
  k->setup_ranges(0);
  ASSERT_TRUE(k->save_ranges());
  EXPECT_NE(log_text().find("+++ saved ranges in " + dir + "/microtonal_keyboard.scale.ranges +++"), std::string::npos);
  // The 38 characters stop inside the line of range 1: 14 for the octaves line, 14 for the ranges
  // line, 6 for "0 128" and its line end, then the 4 of "1 12".
  EXPECT_EQ(read_file(dir + "/microtonal_keyboard.scale.ranges").substr(0, 38),
            "num_octaves 2\nnum_ranges 14\n0 128\n1 12");
  // The count is changed before the load, so the 2 expected below can only have come from the
  // file.
  NUM_OCTAVES = 3;
  k->setup(1);
  EXPECT_EQ(NUM_OCTAVES, 2);
  ASSERT_EQ(k->num_ranges, 14);
  EXPECT_EQ(k->ranges[2].extents.width, 77);
  // Ranges lie edge to edge from 0: two of 128 and the one of 77 put range 3 at 333.
  EXPECT_EQ(k->ranges[3].extents.left, 2 * 128 + 77);
  EXPECT_NE(log_text().find("<< loading ranges from: " + dir + "/microtonal_keyboard.scale.ranges, done >>>"),
            std::string::npos);
}

TEST_F(tir_files, AMissingRangesFileLaysOutDefaultWidths) {
  load_major(440);
  EXPECT_NE(log_text().find("!!! couldnt load range pos from " + dir +
                            "/microtonal_keyboard.scale.ranges, will use defaults +++"),
            std::string::npos);
  EXPECT_EQ(k->num_ranges, 21);
  // Were the default 0, the loop below would pass with the ranges all piled up at one place.
  ASSERT_GT(default_range_width, 0);
  // x hands the right edge of one range to the next, so a gap or an overlap anywhere in the row
  // fails.
  int x = board_left;
  for (const range& r : k->ranges) {
    EXPECT_EQ(r.extents.left, x);
    EXPECT_EQ(r.extents.width, default_range_width);
    x = r.extents.right;
  }
}

// Files that must not be used as they are: each case's text, the ranges expected, their width.
TEST_F(tir_files, RangesFilesThatDoNotFitTheScaleFallBackToDefaults) {
  // A file fits when its range count is seven times its octaves and a width follows for each
  // range. The first case claims 3 octaves but 5 ranges; the second has the right count of 7 but
  // only three widths. The last fits: its 0 octaves are taken as 1, and its widths of 0 and -4 for
  // ranges 1 and 2 become 1.
  struct { const char* text; int octaves; int ranges; int width2; bool fits; } cases[] = {
      {"num_octaves 3\nnum_ranges 5\n0 10\n1 10\n2 10\n3 10\n4 10\n", 3, 21, 128, false},
      {"num_octaves 1\nnum_ranges 7\n0 10\n1 10\n2 10\n", 3, 21, 128, false},           // short
      {"num_octaves 1000000000\nnum_ranges 2000000000\n0 5\n", 3, 21, 128, false},     // huge
      {"garbage", 3, 21, 128, false},
      {"num_octaves 0\nnum_ranges 7\n0 10\n1 0\n2 -4\n3 10\n4 10\n5 10\n6 10\n", 1, 7, 1, true},
  };
  for (auto& c : cases) {
    std::ofstream(dir + "/microtonal_keyboard.scale.ranges") << c.text;
    // Loading may change this global, as the last case does, so each case starts again from three
    // octaves.
    NUM_OCTAVES = 3;
    load_major(440);
    EXPECT_EQ(NUM_OCTAVES, c.octaves) << c.text;
    ASSERT_EQ(k->num_ranges, c.ranges) << c.text;
    EXPECT_EQ(k->ranges[2].extents.width, c.width2) << c.text;
    EXPECT_EQ(k->ranges[1].extents.width, c.fits ? 1 : 128) << c.text;  // widths floored at 1
  }
  // The log is read once after the loop, so this asks for the refusal line at least once, not once
  // per case.
  EXPECT_NE(log_text().find("does not fit the scale, will use defaults !!!"), std::string::npos);
}

TEST_F(tir_files, TirInfoRoundTripsAllButTheScrollValues) {
  k->info.voice = 1;
  k->info.gater = 1;
  delay_on = 1;
  compress_on = 0;
  k->info.vel = 1;
  k->info.mesh_rows = 3;
  k->info.mesh_columns = 5;
  k->info.gravity.tip_y = 20;
  k->info.bounces = 7;
  k->info.rebound = 40;
  // The scroll values are set away from what a fresh tir_info holds after a load (80, 15, 1 and
  // 0), so finding those below shows that 10 and 99 did not travel.
  k->info.set_scroll_rate(10);
  k->info.scroll_x = 99;
  board_bottom = 70;
  set_board_height(222);
  board_left = -5;
  board_height_fraction = 0.375f;
  fade_time = 2.5f;
  ASSERT_TRUE(k->info.save());
  EXPECT_NE(log_text().find("+++ saved tir_info +++"), std::string::npos);
  // everything the load must bring back is set apart from what was saved
  board_bottom = 0;
  set_board_height(1);
  board_left = 0;
  board_height_fraction = 0.5f;
  fade_time = 1;
  tir_info back;
  delay_on = 0;  // the file, not what the keyboard left, must bring it back
  back.load();
  EXPECT_EQ(back.voice, 1);
  EXPECT_EQ(back.gater, 1);
  EXPECT_EQ(delay_on, 1);
  EXPECT_EQ(back.vel, 1);
  EXPECT_EQ(back.mesh_rows, 3);
  EXPECT_EQ(back.mesh_columns, 5);
  EXPECT_EQ(back.gravity.tip_y, 20);
  EXPECT_EQ(back.bounces, 7);
  EXPECT_EQ(back.rebound, 40);
  EXPECT_EQ(back.scroll_rate, 80);
  EXPECT_EQ(back.scroll_x, 15);
  EXPECT_EQ(back.scroll_y, 1);
  EXPECT_EQ(back.scroll_repeat, 0);
  EXPECT_EQ(board_bottom, 70);
  EXPECT_EQ(board_height, 222);
  // The top follows from the other two, 70 + 222 = 292, so the load has to bring it up to date
  // along with bottom and height.
  EXPECT_EQ(board_top, 292);
  EXPECT_EQ(board_left, -5);
  EXPECT_FLOAT_EQ(board_height_fraction, 0.375f);
  EXPECT_FLOAT_EQ(fade_time, 2.5f);
  // fade_time outlives the test, so it is put back to 1 for the tests that follow.
  fade_time = 1;
}

TEST_F(tir_files, ABoardHeightThatIsNotPositiveIsNotTaken) {
  set_board_height(150);
  board_height_fraction = 0.25f;
  // After the first number the board line holds bottom, fraction, height and left. Here the
  // fraction of -3 and the height of 0 are refused one by one, while the bottom of 10 on the same
  // line is still taken.
  std::ofstream(dir + "/tir_info") << "board 0 10 -3 0 0\ndelay 0\n";
  tir_info i;
  i.load();
  EXPECT_EQ(board_height, 150);
  EXPECT_FLOAT_EQ(board_height_fraction, 0.25f);
  EXPECT_EQ(board_bottom, 10);
  EXPECT_GT(inv_board_height, 0);
}

// A board dragged taller than the window comes back as tall as the window; a fraction that is
// not a positive number keeps the one in force.
TEST_F(tir_files, ABoardFractionAboveTheWindowIsClampedNotRefused) {
  std::string factory = read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/tir_info");
  // The rest begins with the line end itself, so it can be joined straight onto the board line
  // written below. If the factory text had no line end, find would give npos and substr would
  // throw, which fails the test.
  std::string rest = factory.substr(factory.find('\n'));
  struct { const char* fraction; float back; } cases[] = {
      {"0.4", 0.4f}, {"1", 1}, {"1.6", 1}, {"250", 1}, {"0", 0.25f}, {"-0.5", 0.25f},
  };
  for (auto& c : cases) {
    // 0.25 is in none of the files, so getting it back for "0" and "-0.5" shows a refusal, while
    // 1.6 and 250 come back as 1.
    board_height_fraction = 0.25f;
    std::ofstream(dir + "/tir_info") << "board 0 10 " << c.fraction << " 150 0" << rest;
    tir_info i;
    i.load();
    EXPECT_FLOAT_EQ(board_height_fraction, c.back) << c.fraction;
    EXPECT_FALSE(std::ifstream(dir + "/tir_info.bad").good()) << c.fraction << ": the file was good";
  }
}

// A value that does not read leaves the setting as it was, not at 0.
// Board values that read as ints but would overflow the board's edges are not taken, and the
// file is kept aside before the quit could write over it.
TEST_F(tir_files, TirInfoBoardValuesPastTheBoundsAreKeptAside) {
  // 2147483647 is the largest 32-bit int, so adding any positive height to such a bottom would
  // overflow. The last text fails on its first number instead, and then the good values after it
  // are not taken either.
  const char* texts[] = {
      "board 0 2147483647 0.5 150 0\n",
      "board 0 10 0.5 2147483647 0\n",
      "board 0 10 0.5 150 -2147483647\n",
      "board nan 10 0.5 150 0\n",
  };
  for (const char* t : texts) {
    board_bottom = 70;
    set_board_height(222);
    board_left = -5;
    // A copy left by the case before would hide a load that kept nothing aside.
    std::remove((dir + "/tir_info.bad").c_str());
    std::ofstream(dir + "/tir_info") << t;
    tir_info i;
    i.load();
    EXPECT_EQ(board_bottom, 70) << t;
    EXPECT_EQ(board_height, 222) << t;
    EXPECT_EQ(board_left, -5) << t;
    EXPECT_EQ(read_file(dir + "/tir_info.bad"), t) << t;
  }
}

TEST_F(tir_files, TirInfoValuesThatDoNotReadKeepTheirSettings) {
  fade_time = 1.5f;
  // drone_mesh is taken as a pair: the 4 reads but the y does not, so rows stay at 2 along with
  // columns.
  std::ofstream(dir + "/tir_info") << "board 0 10 0.5 150 0\ndelay 1\ngater 0\ncompress 0\nvoice 1\n"
                                      "anchor 0\nvel 0\naccel 0\nfade_time x\ndrone_mesh 4 y\n";
  tir_info i;
  i.load();
  EXPECT_FLOAT_EQ(fade_time, 1.5f);
  EXPECT_EQ(i.mesh_rows, 2);
  EXPECT_EQ(i.mesh_columns, 2);
  // The same file with a fade_time that reads: one line is taken while the bad mesh line is still
  // refused.
  std::ofstream(dir + "/tir_info") << "board 0 10 0.5 150 0\ndelay 1\ngater 0\ncompress 0\nvoice 1\n"
                                      "anchor 0\nvel 0\naccel 0\nfade_time 3\ndrone_mesh 4 y\n";
  tir_info j;
  j.load();
  EXPECT_FLOAT_EQ(fade_time, 3);
  EXPECT_EQ(j.mesh_rows, 2);
  fade_time = 1;
}

TEST_F(tir_files, SavesThatCannotBeWrittenSayNothingOfSuccess) {
  load_major(440);
  // Opening a file for writing does not create its folders, so both saves fail at the open.
  user_data_dir = dir + "/no/such/folder/";
  EXPECT_FALSE(k->info.save());
  EXPECT_FALSE(k->save_ranges());
  std::string t = log_text();
  EXPECT_EQ(t.find("+++ saved tir_info +++"), std::string::npos);
  EXPECT_EQ(t.find("+++ saved ranges in"), std::string::npos);
  EXPECT_NE(t.find("!!! couldnt save tir_info in " + dir + "/no/such/folder/tir_info !!!"), std::string::npos);
  EXPECT_NE(t.find("!!! couldnt save ranges in "), std::string::npos);
  user_data_dir = dir + "/";
}

TEST_F(tir_files, SaveWritesRangesWaveformScaleAndTuning) {
  load_major(440);
  k->save();
  std::string t = log_text();
  // A braced list in a range for needs one element type, hence the std::string around the plain
  // literal in the middle.
  for (std::string line : {"+++ saved ranges in " + dir + "/microtonal_keyboard.scale.ranges +++",
                           std::string("+++ saved curve into: waveform1.crv +++"),
                           "+++ saved scale into " + dir + "/microtonal_keyboard.scale +++"})
    EXPECT_NE(t.find(line), std::string::npos) << line;
  EXPECT_EQ(read_file(dir + "/microtonal_keyboard.scale"), "num_notes 8\nnotes 1 2 3 4 5 6 7 8 \n");
  EXPECT_NE(read_file(dir + "/microtonal_keyboard.scale.intervals").find("num_intervals 13"),
            std::string::npos);
}

TEST_F(tir_files, AFailedScaleLoadKeepsTheOldNameAndRanges) {
  load_major(440);
  // The ranges file is named after the scale, so a name changed by a failed load would send the
  // next save of the ranges to the wrong file.
  EXPECT_FALSE(k->scale.load_scale("no_such_scale"));
  EXPECT_EQ(k->scale.name, "microtonal_keyboard.scale");
  EXPECT_EQ(k->num_ranges, 21);
}

}  // namespace
