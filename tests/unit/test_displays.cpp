// The bit display (cells, clicks and sweeps), the tap display (bpm from the audio clock, the
// flash box) and the curve display (its boxes and the points it reads from a real curve).
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "sound/multi_curve.h"
#include "sound_test_support.h"
#include "widget_test_util.h"
#include "widgets/bit_display.h"
#include "widgets/curve_display.h"
#include "widgets/tap_display.h"

namespace {

struct Displays : widget_fixture {
  audio_clock audio;
  void SetUp() override {
    widget_fixture::SetUp();
    audio_clk = &audio;
  }
  void TearDown() override {
    audio_clk = nullptr;
    widget_fixture::TearDown();
  }
  std::string bits_of(const bit_display& d) {
    std::string s;
    for (char b : d.bits) s += b ? '1' : '0';
    return s;
  }
};

struct bits_log : change_listener<bit_display> {
  int calls = 0;
  void changed(bit_display&) override { ++calls; }
};

struct tap_log : change_listener<tap_display> {
  std::vector<float> bpms;
  void changed(tap_display& t) override { bpms.push_back(t.bpm); }
};

TEST_F(Displays, BytesBecomeCellsMostSignificantBitFirst) {
  bit_display d(100, 10);
  const unsigned char two[] = {0x80, 0x01};
  d.set_bytes(two, 2);
  EXPECT_EQ(d.num_bits, 16);
  EXPECT_EQ(bits_of(d), "1000000000000001");
  const unsigned char colour[] = {0xA5, 0x0F, 0xF0};
  d.set_bytes(colour, 3);
  unsigned char out[3] = {};
  d.get_color_bytes(out);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 3), std::vector<unsigned char>(colour, colour + 3));
  d.set_bytes(two, 1);  // fewer than 24 cells: the missing ones read 0
  d.get_color_bytes(out);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 3), (std::vector<unsigned char>{0x80, 0, 0}));
}

TEST_F(Displays, ClicksAndSweepsToggleCells) {
  bit_display d(100, 10);
  d.set_pos(0, 0);
  const unsigned char zero[3] = {};
  d.set_bytes(zero, 3);  // 24 cells of 4 pixels span 96 pixels
  EXPECT_EQ(d.cell_width, 4);
  EXPECT_EQ(d.cells_right, 96);
  bits_log log;
  d.listener = &log;
  click(d, 98, 5);  // right of the last cell: the last cell
  EXPECT_EQ(d.bits[23], 1);
  mouse_y = 5;
  left_button = 1;
  for (int x : {13, 14, 17, 13, 17, 17, 13}) {  // cells 3, 3, 4, 3, 4, 4, 3
    mouse_x = x;
    tick(d);
  }
  // 3 on; 4 on; 3 off; 4 off; 3 on
  EXPECT_EQ(d.bits[3], 1);
  EXPECT_EQ(d.bits[4], 0);
  EXPECT_EQ(log.calls, 6);
  mouse_x = 500;  // released outside: the last toggled cell is remembered
  tick(d);
  left_button = 0;
  tick(d);
  click(d, 13, 5);  // a new press on cell 3 does not toggle it
  EXPECT_EQ(d.bits[3], 1);
  click(d, 17, 5);  // on cell 4 it does; released over the display, the press is forgotten
  click(d, 17, 5);
  EXPECT_EQ(d.bits[4], 0);
  EXPECT_EQ(log.calls, 8);
}

TEST_F(Displays, ADisplayWithoutCellsOrTooNarrowTakesNoClicks) {
  bit_display none(100, 10);
  click(none, 5, 5);
  EXPECT_TRUE(none.bits.empty());
  bit_display narrow(10, 10);
  const unsigned char b[3] = {};
  narrow.set_bytes(b, 3);
  click(narrow, 5, 5);
  EXPECT_EQ(narrow.cell_width, 0);
  EXPECT_EQ(bits_of(narrow), std::string(24, '0'));
}

TEST_F(Displays, TapsTurnIntervalsOnTheAudioClockIntoBpm) {
  tap_display t(50);
  t.set_pos(100, 100);
  EXPECT_EQ(t.flash_box.left, 105);
  EXPECT_EQ(t.flash_box.bottom, 105);
  EXPECT_EQ(t.flash_box.right, 145);
  EXPECT_EQ(t.flash_box.top, 145);
  tap_log log;
  t.set_listener(&log);
  audio.secs = 2;
  click(t, 110, 110);  // the first tap measures from 0
  EXPECT_FLOAT_EQ(t.bpm, 30);
  audio.secs = 2.5;
  click(t, 110, 110);
  EXPECT_FLOAT_EQ(t.bpm, 120);
  EXPECT_FLOAT_EQ(t.secs_per_beat, 0.5f);
  EXPECT_EQ(t.flash, 1);
  mouse_x = 110;
  mouse_y = 110;
  press(t, SDLK_RETURN);  // Enter taps too; same audio buffer: nothing changes
  EXPECT_EQ(log.bpms, (std::vector<float>{30, 120}));
  audio.secs = 3;
  left_button = 1;
  for (int i = 0; i < 5; ++i) tick(t);  // a held press taps once
  left_button = 0;
  tick(t);
  EXPECT_EQ(log.bpms, (std::vector<float>{30, 120, 120}));
  mouse_x = 0;  // Enter elsewhere does nothing
  audio.secs = 4;
  press(t, SDLK_RETURN);
  EXPECT_EQ(log.bpms.size(), 3u);
}

TEST_F(Displays, SetBpmRefusesTemposThatAreNotPositiveNumbers) {
  tap_display t(50);
  tap_log log;
  t.set_listener(&log);
  audio.secs = 7;
  EXPECT_TRUE(t.set_bpm(90, 1));
  EXPECT_FLOAT_EQ(t.secs_per_beat, 60.0f / 90);
  EXPECT_FLOAT_EQ(t.start, 7);
  for (float bad : {0.0f, -5.0f, std::nanf(""), INFINITY}) EXPECT_FALSE(t.set_bpm(bad, 0)) << bad;
  EXPECT_FLOAT_EQ(t.bpm, 90);
  EXPECT_EQ(log.bpms, std::vector<float>{90});
}

TEST_F(Displays, CurveDisplayBoxesAndPointsOfARealCurve) {
  curve_display d(96, 96);
  EXPECT_FLOAT_EQ(d.bbox.left, -0.01f);
  EXPECT_FLOAT_EQ(d.bbox.right, 1.01f);
  EXPECT_FLOAT_EQ(d.bbox.bottom, -1.01f);
  EXPECT_FLOAT_EQ(d.bbox.top, 1.01f);
  EXPECT_FLOAT_EQ(d.bbox.width, 1.02f);
  EXPECT_EQ(d.fetch_points(), 0);
  multi_curve c;
  c.add_vertex(0, 0);
  c.add_left_tangent(0, 0);
  c.add_right_tangent(0.25f, 0.5f);
  c.add_vertex(0.5f, 0.5f);
  c.add_left_tangent(0.4f, 0.5f);
  c.add_right_tangent(0.6f, 0.5f);
  c.add_vertex(1, 0.5f);
  c.add_left_tangent(0.75f, 0.5f);
  c.add_right_tangent(1, 0.5f);
  c.evaluate();
  curve_shape_of<multi_curve> shape(&c);
  d.curve = &shape;
  d.calc_bbox();
  EXPECT_FLOAT_EQ(d.bbox.left, -0.01f);
  EXPECT_FLOAT_EQ(d.bbox.right, 1.01f);
  EXPECT_FLOAT_EQ(d.bbox.bottom, -0.01f);
  EXPECT_NEAR(d.bbox.top, 0.51f, 1e-6);
  int n = d.fetch_points();
  ASSERT_EQ(n, c.get_total_points());  // the two segments' shared point counted once
  ASSERT_GT(n, 3);
  EXPECT_FLOAT_EQ(d.points[0], 0);
  EXPECT_FLOAT_EQ(d.points[2 * n - 2], 1);
  EXPECT_FLOAT_EQ(d.points[2 * n - 1], 0.5f);
  size_t capacity = d.points.size();
  multi_curve small = sound_test::polyline({{0, 0}, {1, 1}});
  shape.curve = &small;
  d.fetch_points();
  EXPECT_EQ(d.points.size(), capacity);  // the buffer never shrinks
  multi_curve empty;
  shape.curve = &empty;
  box<float> before = d.bbox;
  d.calc_bbox();  // no points: the box shown stays
  EXPECT_EQ(d.bbox.top, before.top);
}

}  // namespace
