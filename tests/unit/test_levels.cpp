// The levels bar graph: its settings file (defaults, round trip, broken files left alone),
// setting bars from code, the caption, and drawing bars with the mouse.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include "widget_test_util.h"
#include "widgets/levels.h"

namespace {

struct levels_log : change_listener<levels> {
  int calls = 0;
  void changed(levels&) override { ++calls; }
};

// The base fixture is set up first and torn down last, so the log is opened and closed while the
// fixture is in place.
struct Levels : widget_fixture {
  std::string log_path;
  void SetUp() override {
    widget_fixture::SetUp();
    log_path = test_file_name(".log");
    open_log(log_path.c_str());
  }
  void TearDown() override {
    close_log();
    widget_fixture::TearDown();
  }
  // Reads the log while it is still open, so a message has to be on disk as soon as it is logged.
  std::string log_text() { return read_file(log_path); }
};

// Four bars 20 wide and 50 high from corner 10, 20 cover x 10 to 90 and y 20 to 70. The first
// number after savings is the count of values that follow.
const char* const sine_text =
    "num_levels 4\n"
    "lower_corner 10 20\n"
    "element_width 20\n"
    "height 50\n"
    "color 0.5 1 0.25 0.8\n"
    "editable 1\n"
    "saveable 1\n"
    "savings 4 0.5 0 1 0.25 \n";

TEST_F(Levels, AMissingFileGivesTheDefaultsAndIsWrittenAtExit) {
  std::string name = test_file_name("");
  // A file left by an earlier run would be loaded in place of the defaults.
  std::remove((user_data_dir + name).c_str());
  {
    levels l(name);
    EXPECT_EQ(l.num_levels, 10);
    EXPECT_EQ(l.extents.right, 100);
    EXPECT_EQ(l.extents.top, 100);
    EXPECT_EQ(l.editable, 0);
    // Bars are numbered from 1 in the caption, so 0 with the value -1 stands for no bar under the
    // mouse.
    EXPECT_EQ(l.caption, "0/-1.000");
    EXPECT_NE(log_text().find("!!! cant read settings for " + name + ", using defaults. !!!\n"), std::string::npos);
  }
  // The settings are written when l is destroyed, so the file can only be checked after the inner
  // block.
  EXPECT_EQ(read_user_file(name),
            "num_levels 10\nlower_corner 0 0\nelement_width 10\nheight 100\ncolor 1 1 1 1\n"
            "editable 0\nsaveable 0\nsavings 0\n");
}

TEST_F(Levels, ASavedFileRestoresEveryValueAndHeight) {
  std::string name = test_file_name("");
  write_user_file(name, sine_text);
  {
    levels l(name);
    EXPECT_NE(log_text().find("+++ loaded " + name + " +++"), std::string::npos);
    EXPECT_EQ(l.extents.left, 10);
    EXPECT_EQ(l.extents.right, 10 + 4 * 20);
    EXPECT_EQ(l.extents.top, 70);
    EXPECT_EQ(l.values, (std::vector<float>{0.5f, 0, 1, 0.25f}));
    // A height is the value times 50 cut to a whole number: 0.25 gives 12.5, stored as 12.
    EXPECT_EQ(l.heights, (std::vector<int>{25, 0, 50, 12}));
    EXPECT_FLOAT_EQ(l.back_alpha, 0.2f);
    EXPECT_FLOAT_EQ(l.g, 1);
    // Changed just before l is destroyed, so the second load shows that the current values are
    // saved and not those first read.
    l.set(1, 0.75f);
  }
  levels again(name);
  EXPECT_EQ(again.values, (std::vector<float>{0.5f, 0.75f, 1, 0.25f}));
}

TEST_F(Levels, BrokenFilesGiveTheDefaultsAndAreKeptAside) {
  std::string full = sine_text;
  // The cases cover missing or meaningless text, bar counts that are zero, negative or huge, empty
  // sizes, values that are not numbers or lie outside 0 to 1, a negative savings count, and a
  // number with a letter stuck to it.
  const char* broken[] = {
      "",
      "garbage",
      "num_levels 0\nlower_corner 0 0\nelement_width 10\nheight 100\ncolor 1 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
      "num_levels -5\nlower_corner 0 0\nelement_width 10\nheight 100\ncolor 1 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
      "num_levels 99999999\nlower_corner 0 0\nelement_width 10\nheight 100\ncolor 1 1 1 1\neditable 0\nsaveable 0\n",
      "num_levels 4\nlower_corner 0 0\nelement_width 0\nheight 100\ncolor 1 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
      "num_levels 4\nlower_corner 0 0\nelement_width 10\nheight 0\ncolor 1 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
      "num_levels 4\nlower_corner 0 0\nelement_width 10\nheight 9\ncolor nan 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
      "num_levels 4\nlower_corner 0 0\nelement_width 10\nheight 9\ncolor 1 1 1 1\neditable 1\nsaveable 1\nsavings 4 0.5 nan 1 1\n",
      "num_levels 4\nlower_corner 0 0\nelement_width 10\nheight 9\ncolor 1 1 1 1\neditable 1\nsaveable 1\nsavings -1\n",
      "num_levels 2\nlower_corner 0 0\nelement_width 10\nheight 10\ncolor 1 1 1 1\neditable 1\nsaveable 1\nsavings 2 2 -1\n",
      "num_levels 4x\nlower_corner 0 0\nelement_width 10\nheight 9\ncolor 1 1 1 1\neditable 0\nsaveable 0\nsavings 0\n",
  };
  std::vector<std::string> cases(std::begin(broken), std::end(broken));
  // Cuts fall at 1, 8, 15 and so on up to 120 of the 126 characters. The last one leaves three of
  // the four values that savings promises, so even a nearly whole file is refused.
  for (size_t cut = 1; cut < full.size(); cut += 7) cases.push_back(full.substr(0, cut));  // truncations
  std::string name = test_file_name("");
  for (const std::string& text : cases) {
    write_user_file(name, text);
    {
      levels l(name);
      // No broken text asks for 10 bars, so this count can only come from the defaults.
      EXPECT_EQ(l.num_levels, 10) << text;
      EXPECT_EQ(l.values.size(), 10u) << text;
    }
    if (!text.empty()) {  // an empty file is a missing one
      EXPECT_EQ(read_user_file(name + ".bad"), text) << "kept aside";
      EXPECT_NE(log_text().find("!!! bad levels file: " + user_data_dir + name + " !!!"), std::string::npos);
    }
    EXPECT_NE(log_text().find("!!! cant read settings for " + name + ", using defaults. !!!"), std::string::npos);
    // Leaving the block has overwritten the bad file with defaults, so the .bad copy is by now the
    // only place its text survives.
    EXPECT_NE(read_user_file(name).find("num_levels 10\n"), std::string::npos) << "the defaults written at exit";
  }
}

TEST_F(Levels, ExtraSavedValuesAreIgnored) {
  std::string name = test_file_name("");
  write_user_file(name,
                  "num_levels 2\nlower_corner 0 0\nelement_width 10\nheight 10\ncolor 1 1 1 1\n"
                  "editable 1\nsaveable 1\nsavings 5 1 0 0.5 0.5 0.5\n");
  levels l(name);
  // Five values are saved for two bars: the first two are used and the count does not make the
  // file bad.
  EXPECT_EQ(l.values, (std::vector<float>{1, 0}));
}

TEST_F(Levels, SetStoresHeightAndTellsTheListenerOncePerChange) {
  std::string name = test_file_name("");
  std::remove((user_data_dir + name).c_str());
  levels l(name);
  levels_log log;
  l.listener = &log;
  l.set(3, 0.5f);
  EXPECT_EQ(l.heights[3], 50);
  EXPECT_EQ(log.calls, 1);
  l.set(3, 0.5f);
  EXPECT_EQ(log.calls, 1);
  // The value is the same as before, so the listener stays silent although the height changes from
  // 50 to 7.
  l.set(3, 0.5f, 7);  // the height as given
  EXPECT_EQ(l.heights[3], 7);
  // The indices just outside 0 to 9 are ignored, as is a value that is not a number: the count of
  // calls stays at 1.
  for (int bad : {-1, 10}) l.set(bad, 0.25f);
  l.set(2, std::nanf(""));
  EXPECT_EQ(log.calls, 1);
  l.set(2, 5);  // held to 1
  EXPECT_EQ(l.values[2], 1);
  l.clear();
  EXPECT_EQ(l.values[2], 0);
  // One call came from set(3, 0.5f) and one from set(2, 5), which leaves none for clear.
  EXPECT_EQ(log.calls, 2);
}

TEST_F(Levels, CaptionShowsTheHoveredBar) {
  std::string name = test_file_name("");
  write_user_file(name, sine_text);
  levels l(name);
  struct {
    int x, y;
    const char* caption;
  } cases[] = {{500, 500, "0/-1.000"}, {15, 30, "1/0.500"}, {89, 30, "4/0.250"}, {50, 30, "3/1.000"}, {5, 30, "0/-1.000"}};
  // The bar is (x - 10) / 20 rounded down, plus 1 for the caption: x 89 gives 3, shown as 4. The
  // last case lies left of the graph and shows that the caption goes back to no bar.
  for (auto& c : cases) {
    mouse_x = c.x;
    mouse_y = c.y;
    tick(l);
    EXPECT_EQ(l.caption, c.caption) << c.x;
  }
}

TEST_F(Levels, DraggingDrawsTheBarWhereTheDragBegan) {
  std::string name = test_file_name("");
  write_user_file(name, sine_text);  // bars 20 wide from x 10, 50 high from y 20
  levels l(name);
  levels_log log;
  l.listener = &log;
  struct {
    int modifier;
    std::vector<float> values;
    int calls;
  } cases[] = {
      {0, {0.5f, 0.2f, 1, 0.25f}, 1},
      {SDLK_LSHIFT, {0, 0.2f, 0, 0}, 1},  // one bar left standing
      {SDLK_LCTRL, {0.5f, 0, 1, 0.25f}, 0},
  };
  // Height 30 is 10 above the base of 50-high bars, hence 0.2. With Shift the other three bars
  // drop to 0 yet the listener is told once; with Ctrl bar 1 stays at 0 and nothing is reported.
  for (auto& c : cases) {
    // Assigned directly and not through set, so restoring the bars does not reach the listener.
    l.values = {0.5f, 0, 1, 0.25f};
    log.calls = 0;
    // The previous case leaves its modifier held, so both are released first.
    keys[SDLK_LSHIFT] = keys[SDLK_LCTRL] = 0;
    if (c.modifier) keys[c.modifier] = 1;
    mouse_x = 35;  // bar 1
    mouse_y = 30;
    left_button = 1;
    tick(l);  // the press starts the drag
    mouse_x = 75;  // over bar 3 now: bar 1 is still the one edited
    tick(l);
    EXPECT_EQ(l.edited, 1);
    // The release needs a tick of its own to end the drag, or the next case would begin in the
    // middle of it.
    left_button = 0;
    tick(l);
    EXPECT_EQ(l.editing, 0);
    EXPECT_EQ(l.values, c.values) << c.modifier;
    EXPECT_EQ(log.calls, c.calls) << c.modifier;
  }
  keys[SDLK_LSHIFT] = 1;  // Shift at the baseline: every bar falls, and the listener hears of it
  l.values = {0.5f, 0, 1, 0.25f};
  mouse_x = 35;
  mouse_y = 20;
  left_button = 1;
  tick(l);
  left_button = 1;
  tick(l);
  // Bar 1, the one being edited, was already 0, so the report has to come from the other bars
  // falling.
  EXPECT_EQ(l.values, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(log.calls, 1);
  left_button = 0;
  tick(l);
}

TEST_F(Levels, AGraphThatIsNotEditableOnlyShows) {
  std::string name = test_file_name("");
  std::remove((user_data_dir + name).c_str());
  levels l(name);
  // The point lies inside bar 0, where an editable graph would start a drag on the first tick and
  // draw on the second.
  mouse_x = mouse_y = 5;
  left_button = 1;
  tick(l);
  tick(l);
  EXPECT_EQ(l.editing, 0);
  EXPECT_EQ(l.values[0], 0);
}

}  // namespace
