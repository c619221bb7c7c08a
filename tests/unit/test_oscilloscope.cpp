// The oscilloscope's view without drawing: its per-instrument records and file, the layout, the
// traces built from the ring (red beyond full scale), the min/max texts and dragging.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "base/input.h"
#include "base/rates.h"
#include "editors/oscilloscope.h"
#include "sound_test_support.h"
#include "test_name.h"

using namespace sound_test;

namespace {

// The scope is checked through its state alone: the records it reads, the vertices and texts it
// builds, and its answers to the mouse. It reads its file when it is constructed, so a test must
// seed that file first. Load and save then move a view between the live scope and one instrument's
// record. This helper builds the text of one record, six lines of label and number, and serves
// both as input and as the expected output.
std::string record(int left, int base, int height, int n, int visible, int folded) {
  std::ostringstream o;
  o << "left " << left << "\nbase " << base << "\nheight " << height << "\nnum_samples " << n
    << "\nvisible " << visible << "\nfolded " << folded << "\n";
  return o.str();
}

struct Oscilloscope : ::testing::Test {
  // The name has to be declared before the folder, which is built from it.
  std::string name = test_name("osc_");
  own_user_dir dir{name};
  int saved_fps = FPS;
  // The frame rate and the mouse button are globals, so they are put back for the tests that
  // follow.
  void TearDown() override {
    FPS = saved_fps;
    left_button = 0;
  }
  void seed(const std::string& text) { spit(name + "/scope.osc", text); }
  // seed_all: the same record for every instrument
  void seed_all(const std::string& r) { seed(r + r + r + r); }
};

TEST_F(Oscilloscope, RecordsSurviveAndAreHeldToWhatCanBeDrawn) {
  std::string four;
  four += record(10, 300, 40, 2000, 1, 0);
  four += record(20, 200, 30, 300, 0, 1);
  // This record's 0 samples are raised to 1. In the next, the height of -9 becomes 0 and a visible
  // of 7 becomes 1, while the first one's 2000 samples come down to 1024.
  four += record(30, 100, 20, 0, 1, 1);
  four += record(-5, -7, -9, 1024, 7, 0);
  struct file_case {
    std::string text;
    int whole;
  };
  // The four records are 247 characters long, so half is 123. That is two short of the second
  // record's end at 125, which leaves its last label without a number, so one record counts as
  // whole.
  const file_case cases[] = {
      {four, 4},
      {"", 0},
      {four.substr(0, four.size() / 2), 1},
      {"left ten\nbase 3\n", 0},
      {record(1, 2, 3, 4, 5, 6) + "garbage", 1},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<scope_view> v;
    EXPECT_EQ(read_scope_views(in, v, 4), c.whole);
    // The list has four views however few could be read; the rest are filled in and must obey the
    // same limits.
    ASSERT_EQ(v.size(), 4u);
    for (const scope_view& s : v) {
      EXPECT_GE(s.num_samples, 1);
      EXPECT_LE(s.num_samples, 1024);
      EXPECT_GE(s.height, 0);
    }
  }
  std::istringstream in(four);
  std::vector<scope_view> v;
  read_scope_views(in, v, 4);
  EXPECT_EQ(v[0].num_samples, 1024);
  EXPECT_EQ(v[2].num_samples, 1);
  EXPECT_EQ(v[3].visible, 1);
  EXPECT_EQ(v[3].height, 0);
  std::ostringstream out;
  write_scope_views(out, v);
  std::string text = out.str();
  // Four records of six lines each.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
  EXPECT_EQ(text.substr(0, record(10, 300, 40, 1024, 1, 0).size()), record(10, 300, 40, 1024, 1, 0));
}

TEST_F(Oscilloscope, EachInstrumentKeepsItsOwnViewAcrossRuns) {
  seed(record(10, 300, 40, 2000, 1, 0) + record(20, 200, 30, 300, 0, 1) +
       record(1, 2, 3, 4, 0, 0) + record(1, 2, 3, 4, 0, 0));
  {
    oscilloscope s("scope.osc");
    EXPECT_EQ(s.num_samples, 1024);  // record 0 is taken up at first
    EXPECT_EQ(s.visible, 1);
    s.load_params(1);
    EXPECT_EQ(s.num_samples, 300);
    EXPECT_EQ(s.folded, 1);
    EXPECT_EQ(s.fold.direction, 2);
    EXPECT_EQ(s.visible, 0);
    s.set_height(64);
    // The new height belongs to the live view only until it is saved; loading another instrument
    // first would lose it.
    s.save_params(1);
    s.load_params(0);
    EXPECT_EQ(s.height, 40);
    s.load_params(1);
    EXPECT_EQ(s.height, 64);
    // The live view is still that of instrument 1, with height 64, so instrument 2 gets a copy of
    // it. That is why the same record is looked for twice in a row below.
    s.save_params(2);  // an instrument the file had no record for
  }
  std::string text = read_file(name + "/scope.osc");
  EXPECT_NE(text.find(record(20, 200, 64, 300, 0, 1)), std::string::npos);
  EXPECT_NE(text.find(record(20, 200, 64, 300, 0, 1) + record(20, 200, 64, 300, 0, 1)),
            std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
}

TEST_F(Oscilloscope, ADamagedFileIsKeptAsideNotOverwritten) {
  std::string damaged = record(10, 300, 40, 512, 1, 0) + "left 7\nbase";
  seed(damaged);
  {
    oscilloscope s("scope.osc");
    // The first record was whole, with 512 samples, but nothing of a damaged file is used: the
    // view has its default count.
    EXPECT_EQ(s.num_samples, scope_view().num_samples);
  }
  EXPECT_EQ(read_file(name + "/scope.osc.bad"), damaged);
  std::string text = read_file(name + "/scope.osc");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
}

TEST_F(Oscilloscope, LaysOutBothTracesSideBySide) {
  seed_all(record(100, 300, 40, 256, 1, 0));
  oscilloscope s("scope.osc");
  EXPECT_EQ(s.extents.left, 100);
  // Each trace is 256 pixels wide, one for each sample pair, so the right edge is 100 + 512 - 1 =
  // 611 and the right trace starts at 356.
  EXPECT_EQ(s.extents.right, 100 + 2 * 256 - 1);
  EXPECT_EQ(s.extents.bottom, 260);
  EXPECT_EQ(s.extents.top, 340);
  EXPECT_EQ(s.right_x, 356);
  // 256 pairs, with two lines each and two ends to a line, make 1024 vertices.
  EXPECT_EQ(s.num_vertices, 1024);
  // The band for grabbing reaches 5 pixels above the base line at 300.
  EXPECT_TRUE(s.grab.inside(200, 305));
  EXPECT_FALSE(s.grab.inside(200, 306));
  EXPECT_EQ(s.fold.extents.left, 85);
  EXPECT_EQ(s.fold.extents.bottom, 290);
}

TEST_F(Oscilloscope, TracesRiseFromTheBaseAndGoRedBeyondFullScale) {
  // A sample of 1 rises by twice the height, 100 pixels here, so the expected ends are 100 +
  // trunc(100 x sample + 0.5). The right trace starts at x 4.
  seed_all(record(0, 100, 50, 4, 1, 0));
  oscilloscope s("scope.osc");
  std::vector<float> l = {0.5f, -0.25f, 1.2f, 0}, r = {0, 1, -1.5f, 0.01f};
  s.samples.add_samples(l.data(), r.data(), 4);
  s.build_traces();
  // pair i: left line (4 ints), right line (4 ints)
  auto line = [&](int i, int ch) { return std::vector<int>(s.vertices.begin() + 8 * i + 4 * ch,
                                                           s.vertices.begin() + 8 * i + 4 * ch + 4); };
  // the ring is full after 4 pairs: the oldest first
  EXPECT_EQ(line(0, 0), (std::vector<int>{0, 100, 0, 150}));     // 0.5 x 100 + 0.5
  EXPECT_EQ(line(1, 0), (std::vector<int>{1, 100, 1, 76}));      // trunc(-25 + 0.5) = -24
  EXPECT_EQ(line(2, 0), (std::vector<int>{2, 100, 2, 220}));     // trunc(120.5)
  EXPECT_EQ(line(2, 1), (std::vector<int>{6, 100, 6, -49}));     // trunc(-150 + 0.5)
  EXPECT_EQ(line(3, 1), (std::vector<int>{7, 100, 7, 101}));
  auto red = [&](int i, int ch) {
    // A pair has four vertices of four floats each, and the right channel's two come after the
    // left's.
    const float* c = s.colors.data() + (4 * i + 2 * ch) * 4;
    return c[0] == 1 && c[1] == 0 && c[2] == 0;
  };
  EXPECT_TRUE(red(2, 0));
  EXPECT_TRUE(red(2, 1));
  EXPECT_FALSE(red(1, 1));  // exactly full scale is not beyond it
  EXPECT_FALSE(red(0, 0));
  EXPECT_EQ(s.samples.clip, 1);
}

TEST_F(Oscilloscope, TextsShowTheExtremesAboutOnceASecond) {
  oscilloscope s("scope.osc");
  // A rate of 3 makes the texts due again after three calls, so the two calls in the middle must
  // leave them as they were.
  FPS = 3;
  std::vector<float> l = {0.5f, -0.25f}, r = {0.2f, -0.9f};
  s.samples.add_samples(l.data(), r.data(), 2);
  s.update_texts();  // the first draw writes them
  EXPECT_EQ(s.left_text, "min -0.25, max 0.50");
  EXPECT_EQ(s.right_text, "min -0.90, max 0.20");
  std::vector<float> q = {0.1f, 0.1f};
  s.samples.add_samples(q.data(), q.data(), 2);
  s.update_texts();
  s.update_texts();
  EXPECT_EQ(s.left_text, "min -0.25, max 0.50");
  s.update_texts();  // FPS draws later, the extremes since the last texts, which include 0
  EXPECT_EQ(s.left_text, "min 0.00, max 0.10");
}

TEST_F(Oscilloscope, APressOnTheBaseLinePicksItUpAndTheNextDropsIt) {
  seed_all(record(100, 300, 40, 256, 1, 0));
  oscilloscope s("scope.osc");
  struct step {
    int x, y, button, took, left, base;
  };
  // The press at 302 is 2 above the base, and that offset is kept: with the mouse at 290 the base
  // goes to 288, and the 30 pixels sideways move the left edge to 130. The releases in between
  // matter, since the line is carried with the button up and the next press drops it.
  const step steps[] = {
      {200, 320, 1, 0, 100, 300},  // off the band: nothing
      {200, 320, 0, 0, 100, 300},
      {200, 302, 1, 1, 100, 300},  // picked up
      {200, 302, 0, 0, 100, 300},
      {230, 290, 0, 1, 130, 288},  // follows the mouse
      {230, 290, 1, 1, 130, 288},  // dropped
      {260, 250, 0, 0, 130, 288},
  };
  for (const step& t : steps) {
    mouse_x = t.x;
    mouse_y = t.y;
    left_button = t.button;
    EXPECT_EQ(s.handle_input(), t.took) << t.x << "," << t.y;
    EXPECT_EQ(s.extents.left, t.left);
    EXPECT_EQ(s.base, t.base);
  }
  s.clicked(s.fold);
  EXPECT_EQ(s.folded, 1);
  EXPECT_EQ(s.fold.direction, 2);
  s.clicked(s.fold);
  EXPECT_EQ(s.fold.direction, 3);
}

}  // namespace
