// Buttons and checkbuttons: click and repeat timing on the UI clock, capture, states, colours,
// and the drawn buttons' squares.
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <vector>
#include "base/clocks.h"
#include "base/input.h"
#include "widget_test_util.h"
#include "widgets/button.h"
#include "widgets/font.h"

namespace {

struct click_log : click_listener {
  std::vector<double> times;
  void clicked(button&) override { times.push_back(ui_clk->now()); }
};

struct state_log : state_listener {
  int calls = 0;
  void changed(checkbutton&) override { ++calls; }
};

struct Buttons : widget_fixture {
  // hold: left button down over (x, y) from 0 to seconds, input ticks every 0.01 s, then up.
  void hold(button& b, double seconds, int x = 5, int y = 5) {
    mouse_x = x;
    mouse_y = y;
    left_button = 1;
    for (int i = 0; i * 0.01 < seconds - 1e-9; ++i) {
      clock->set_manual(i / 100.0);
      b.handle_input();
    }
    left_button = 0;
    clock->set_manual(seconds);
    b.handle_input();
  }
};

TEST_F(Buttons, SetTextSizesTheButtonFromItsText) {
  button b;
  b.set_pos(100, 50);
  b.set_text("ab");
  EXPECT_EQ(b.name, "_ab");
  EXPECT_EQ(b.extents.left, 100);
  EXPECT_EQ(b.extents.right, 100 + get_text_width("ab"));
  EXPECT_EQ(b.extents.top, 50 + 14);
  EXPECT_EQ(b.posx, 100);
}

TEST_F(Buttons, ClickAndRepeatTiming) {
  struct {
    int repeat;
    double held;
    std::vector<double> clicks;
  } cases[] = {
      {0, 0.4, {0}},
      {0, 2.0, {0}},
      {1, 0.2, {0}},
      {1, 0.3, {0, 0.25}},
      {1, 0.4, {0, 0.25, 0.32, 0.39}},
  };
  for (auto& c : cases) {
    button b;
    b.set_extents(0, 0, 10, 10);
    click_log log;
    b.listener = &log;
    b.repeat = c.repeat;
    hold(b, c.held);
    ASSERT_EQ(log.times.size(), c.clicks.size()) << c.repeat << " " << c.held;
    for (size_t i = 0; i < c.clicks.size(); ++i) EXPECT_NEAR(log.times[i], c.clicks[i], 1e-9);
    EXPECT_EQ(b.pressed, 0);
  }
}

TEST_F(Buttons, APressedButtonHoldsTheCaptureUntilReleasedAnywhere) {
  button b;
  b.set_extents(0, 0, 10, 10);
  b.repeat = 1;
  click_log log;
  b.listener = &log;
  left_button = 1;
  mouse_x = 50;  // the button is pressed elsewhere: nothing
  EXPECT_EQ(b.handle_input(), 0);
  EXPECT_EQ(capture_widget, nullptr);
  mouse_x = 5;  // entered with the button held: pressed at once
  EXPECT_EQ(b.handle_input(), 1);
  EXPECT_EQ(capture_widget, &b);
  EXPECT_EQ(log.times.size(), 1u);
  mouse_x = 50;  // dragged off: stays pressed, no repeats
  clock->set_manual(1.0);
  EXPECT_EQ(b.handle_input(), 1);
  EXPECT_EQ(log.times.size(), 1u);
  left_button = 0;  // released off the button
  EXPECT_EQ(b.handle_input(), 0);
  EXPECT_EQ(capture_widget, nullptr);
  widget other;
  capture_widget = &other;  // a release leaves another widget's capture alone
  b.handle_input();
  EXPECT_EQ(capture_widget, &other);
}

TEST_F(Buttons, CheckbuttonStatesColoursAndListener) {
  checkbutton cb;
  state_log log;
  cb.state_listener = &log;
  EXPECT_EQ(cb.state, 0);
  EXPECT_EQ(cb.listener, &cb);
  EXPECT_EQ(cb.r, 1.0f);
  EXPECT_EQ(cb.g, 0.0f);

  cb.turn_on(0);  // changes state and colour, tells nobody
  EXPECT_EQ(cb.state, 1);
  EXPECT_EQ(cb.g, 1.0f);
  EXPECT_EQ(log.calls, 0);
  cb.set_color(0.3f, 0.3f, 0.3f);
  cb.turn_on(1);  // already on: green again, still nobody told
  EXPECT_EQ(cb.r, 0.0f);
  EXPECT_EQ(cb.g, 1.0f);
  EXPECT_EQ(log.calls, 0);
  cb.set_state(0);
  EXPECT_EQ(log.calls, 1);
  cb.set_state(0);
  EXPECT_EQ(log.calls, 1);
  cb.set_state(1);
  EXPECT_EQ(log.calls, 2);
  set_checkbutton(cb, 0);
  EXPECT_EQ(cb.state, 0);
  EXPECT_EQ(log.calls, 2);

  cb.set_extents(0, 0, 10, 10);
  mouse_x = mouse_y = 5;
  left_button = 1;
  cb.handle_input();  // a click toggles
  cb.handle_input();  // held: no second toggle
  EXPECT_EQ(cb.state, 1);
  EXPECT_EQ(log.calls, 3);

  cb.blend_color(0.5f);
  EXPECT_FLOAT_EQ(cb.r, 0.5f);
  EXPECT_FLOAT_EQ(cb.g, 0.5f);
  EXPECT_FLOAT_EQ(cb.b, 0.0f);
  cb.blend_color(1);
  EXPECT_FLOAT_EQ(cb.g, 1.0f);
  cb.colorize = 0;
  cb.set_color(0.2f, 0.2f, 0.2f);
  cb.toggle();
  EXPECT_EQ(cb.state, 0);
  EXPECT_FLOAT_EQ(cb.r, 0.2f);
}

TEST_F(Buttons, ArrowButtonTriangleAndName) {
  arrow_button a;
  EXPECT_EQ(a.size, 10);
  EXPECT_EQ(a.direction, 2);
  EXPECT_EQ(a.name, "_right");
  a.size = 8;
  a.set_pos(100, 50);
  a.set_direction(3);
  EXPECT_EQ(a.name, "_top");
  EXPECT_EQ(std::vector<int>(a.corners, a.corners + 6), (std::vector<int>{100, 50, 104, 58, 108, 50}));
  a.set_direction(1);
  EXPECT_EQ(std::vector<int>(a.corners, a.corners + 6), (std::vector<int>{108, 58, 100, 54, 108, 50}));
  a.set_direction(9);  // only stored
  EXPECT_EQ(a.name, "_left");
  a.set_direction(4);
  a.update();  // the empty text's extents, then the square again
  EXPECT_EQ(a.extents.right, 108);
  EXPECT_EQ(a.extents.top, 58);
  EXPECT_EQ(a.name, "_bottom");
}

TEST_F(Buttons, SquareButtonsKeepTheirSquareWhenMoved) {
  cross_button c(12);
  c.set_pos(10, 10);
  c.update();
  c.move(5, 7);
  c.update();
  EXPECT_EQ(c.extents.left, 15);
  EXPECT_EQ(c.extents.bottom, 17);
  EXPECT_EQ(c.extents.width, 12);
  EXPECT_EQ(c.extents.height, 12);
}

}  // namespace
