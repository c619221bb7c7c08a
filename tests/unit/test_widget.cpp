// The widget base: names, extents, hover, children, move-by-key, and layout files.
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <cstdio>
#include <string>
#include <vector>
#include "base/input.h"
#include "widget_test_util.h"
#include "widgets/widget.h"

namespace {

// Records every set_pos call, to see the order moves reach the widgets and that loading places
// every widget.
std::vector<std::string> placed;
// Logs the name before handing on to the base, so the log holds names as set_name rewrites them,
// with the leading underscore that the expectations below show.
struct recording_widget : widget {
  explicit recording_widget(const std::string& n) { set_name(n); }
  void set_pos(int x, int y) override {
    placed.push_back(name);
    widget::set_pos(x, y);
  }
};

// Puts the global input state into a known idle condition before each test. key_state points into
// the fixture's own array, so TearDown clears it before that array goes away with the fixture.
struct Widgets : ::testing::Test {
  unsigned char keys[SDLK_LAST] = {};
  void SetUp() override {
    user_data_dir = "user/";
    key_state = keys;
    key_count = SDLK_LAST;
    mouse_x = mouse_y = 0;
    left_button = 0;
    capture_widget = nullptr;
    hovered_widgets = 0;
    placed.clear();
  }
  void TearDown() override { key_state = nullptr; }
};

TEST_F(Widgets, NamesHaveNoBlanks) {
  widget w;
  // A run of blanks becomes one underscore, blanks at the ends vanish and an underscore goes in
  // front: " Delay " gives "_Delay".
  struct {
    const char* text;
    const char* name;
  } cases[] = {{"Voice volume", "_Voice_volume"}, {"Voice  volume", "_Voice_volume"}, {" Delay ", "_Delay"},
               {"x", "_x"}};
  for (auto& c : cases) {
    w.set_name(c.text);
    EXPECT_EQ(w.name, c.name) << c.text;
  }
  // A text with nothing but blanks leaves no name, so the widget is named by its own address as %p
  // prints it.
  char address[32];
  std::snprintf(address, sizeof address, "%p", (void*)&w);
  for (const char* empty : {"", "   "}) {
    w.set_name(empty);
    EXPECT_EQ(w.name, address);
  }
}

TEST_F(Widgets, ExtentsAreOrderedAndKeepTheirReciprocalWhenEmpty) {
  // The corners come in the wrong order on purpose: x 10 then 0, y 20 then 5. The box must still
  // have left below right and bottom below top.
  widget w(10, 20, 0, 5);
  const box<int>& e = w.extents;
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.right, 10);
  EXPECT_EQ(e.bottom, 5);
  EXPECT_EQ(e.top, 20);
  EXPECT_EQ(e.width, 10);
  EXPECT_EQ(e.height, 15);
  EXPECT_EQ(e.midx, 5);
  // Integer midpoint: (5 + 20) / 2 is 12, the half dropped.
  EXPECT_EQ(e.midy, 12);
  EXPECT_DOUBLE_EQ(e.width_1, 0.1);
  EXPECT_EQ(w.posx, 0);  // the constructor leaves the position alone
  // Left and right are both 3, so the width is 0 and has no reciprocal; width_1 keeps the 0.1 of
  // the former width 10.
  w.set_extents(3, 3, 3, 9);
  EXPECT_DOUBLE_EQ(w.extents.width_1, 0.1);
  // The box moves whole: its height of 9 - 3 = 6 puts the top at 206.
  w.set_pos(100, 200);
  EXPECT_EQ(w.extents.left, 100);
  EXPECT_EQ(w.extents.top, 206);
}

TEST_F(Widgets, HoverCountsEveryEdgeAsInside) {
  widget w(10, 10, 20, 30);
  struct {
    int x, y, hover;
  } cases[] = {{10, 10, 1}, {20, 30, 1}, {15, 20, 1}, {9, 20, 0}, {21, 20, 0}, {15, 31, 0}, {15, 9, 0}};
  for (auto& c : cases) {
    mouse_x = c.x;
    mouse_y = c.y;
    EXPECT_EQ(w.handle_input(), c.hover) << c.x << "," << c.y;
    EXPECT_EQ(w.hover, c.hover);
  }
  // The counter adds up over the calls, since nothing resets it between cases: three of the seven
  // points are inside.
  EXPECT_EQ(hovered_widgets, 3);
}

TEST_F(Widgets, ColourAndDimColour) {
  widget w;
  EXPECT_EQ(w.r, 1.0f);
  w.set_color((unsigned char)255, (unsigned char)0, (unsigned char)51);
  // Bytes are scaled by 255, so 51 becomes 0.2, and the dim colour is half of that, 0.1.
  EXPECT_FLOAT_EQ(w.b, 0.2f);
  EXPECT_FLOAT_EQ(w.dr, 0.5f);
  EXPECT_FLOAT_EQ(w.db, 0.1f);
  // Fractions are taken as they are, without the scaling by 255; dim green is 0.25 / 2.
  w.set_color(1.0, 0.25, 0.5);
  EXPECT_FLOAT_EQ(w.dg, 0.125f);
}

TEST_F(Widgets, MoveCarriesEveryDescendantDeepestFirstAndHideShow) {
  recording_widget panel("panel"), child("child"), grandchild("grandchild"), other("other");
  panel.add_child(&child);
  child.add_child(&grandchild);
  panel.add_child(&other);
  grandchild.set_pos(5, 5);
  // Drops the entry that the set_pos above made, so the log holds just what move causes.
  placed.clear();
  panel.move(10, -2);
  // Children come before their parent and siblings in the order they were added, so panel, where
  // the move started, is placed last.
  EXPECT_EQ(placed, (std::vector<std::string>{"_grandchild", "_child", "_other", "_panel"}));
  EXPECT_EQ(grandchild.posx, 15);
  EXPECT_EQ(grandchild.posy, 3);
  EXPECT_EQ(panel.extents.left, 10);

  // The argument 1 spares the panel itself and hides just its descendants; without it the panel
  // goes too.
  panel.hide(1);
  EXPECT_EQ(panel.visible, 1);
  EXPECT_EQ(child.visible + grandchild.visible + other.visible, 0);
  panel.hide();
  EXPECT_EQ(panel.visible, 0);
  // Showing works downwards from the widget it is called on: the parent and the sibling stay
  // hidden.
  child.show();
  EXPECT_EQ(child.visible + grandchild.visible, 2);
  EXPECT_EQ(panel.visible + other.visible, 0);
}

TEST_F(Widgets, MoveKeyPicksUpCarriesAndDropsThePanel) {
  widget panel(0, 0, 100, 50), handle(0, 40, 100, 50), part(10, 10, 20, 20);
  panel.add_child(&part);
  part.set_pos(10, 10);
  int key = 0;
  handle.set_moveable(1, &key);
  handle.move_target = &panel;
  // Feeds the panel before the handle, so the panel's hover already matches this mouse position
  // when the handle looks at the key.
  auto tick = [&](int x, int y, int k) {
    mouse_x = x;
    mouse_y = y;
    key = k;
    panel.handle_input();
    return handle.handle_input();
  };
  EXPECT_EQ(tick(50, 45, 0), 1);  // hovering only
  EXPECT_EQ(tick(50, 45, 1), 1);  // press over the target: picked up
  EXPECT_EQ(capture_widget, &panel);
  // y 55 is above the handle's top edge at 50, so the handle is no longer hovered.
  EXPECT_EQ(tick(60, 55, 1), 0);  // held: nothing moves
  EXPECT_EQ(panel.posx, 0);
  // The press was at (50, 45), so the first step is (10, 10), including the motion made while the
  // key was held.
  tick(60, 55, 0);  // released: follows the mouse from where it was at the press
  EXPECT_EQ(panel.posx, 10);
  EXPECT_EQ(panel.posy, 10);
  EXPECT_EQ(part.posx, 20);  // children move with it
  EXPECT_EQ(part.extents.left, 20);
  keys[SDLK_LSHIFT] = 1;  // Shift: vertical only
  // The mouse went by (10, 5) since the last tick; just the 5 upwards counts, taking posy from 10
  // to 15.
  tick(70, 60, 0);
  EXPECT_EQ(panel.posx, 10);
  EXPECT_EQ(panel.posy, 15);
  keys[SDLK_LSHIFT] = 0;
  keys[SDLK_RCTRL] = 1;  // Ctrl: horizontal only
  // The step is (5, 10), measured from the last tick. posx becomes 15, not 25: the 10 held back
  // under Shift is not made up later.
  tick(75, 70, 0);
  EXPECT_EQ(panel.posx, 15);
  EXPECT_EQ(panel.posy, 15);
  keys[SDLK_RCTRL] = 0;
  // The mouse stays where it was, so the drop itself adds no motion to the position checked below.
  EXPECT_EQ(tick(75, 70, 1), 1);  // the next press drops it
  EXPECT_EQ(capture_widget, nullptr);
  tick(90, 90, 0);
  EXPECT_EQ(panel.posx, 15);
  EXPECT_EQ(tick(300, 300, 1), 0);  // a press away from the target picks nothing up
  EXPECT_EQ(handle.moving, 0);
}

TEST_F(Widgets, LayoutFileRoundTripInListOrder) {
  recording_widget a("Voice volume"), b("b"), c("c");
  a.set_pos(10, 20);
  b.set_pos(-5, 7);
  c.set_pos(300, 400);
  save_widgets("d_test_panel", {&a, &b, &c});
  // One line for each widget, name then x and y. The underscores keep a name with blanks a single
  // word.
  EXPECT_EQ(read_user_file("d_test_panel"), "_Voice_volume 10 20\n_b -5 7\n_c 300 400\n");

  recording_widget x("x"), y("y"), z("z");
  placed.clear();
  std::vector<widget*> list{&x, &y, &z};
  load_widgets("d_test_panel", list);
  EXPECT_EQ(placed, (std::vector<std::string>{"_x", "_y", "_z"}));  // names are ignored
  EXPECT_EQ(x.posx, 10);
  EXPECT_EQ(y.posy, 7);
  EXPECT_EQ(z.extents.left, 300);
  // The overload taking a pointer and a count. z and x carry the positions just loaded, and the
  // lines follow the array's order.
  widget* array[] = {&z, &x};
  save_widgets("d_test_array", array, 2);
  EXPECT_EQ(read_user_file("d_test_array"), "_z 300 400\n_x 10 20\n");
}

TEST_F(Widgets, ShortMissingOrBadLayoutFilesKeepPositionsButPlaceEveryWidget) {
  // The starting positions 70, 71 and 72 tell an untouched widget from a loaded one. In the third
  // case the bad number in the second record also keeps the sound third record from being applied;
  // in the last, a record without its y does not even apply its x.
  struct {
    const char* text;
    int x0, x1, x2;
  } cases[] = {
      {"a 1 2\nb 3 4\n", 1, 3, 72},              // fewer records than widgets
      {"a 1 2\nb 3 4\nc 5 6\nd 7 8\n", 1, 3, 5},  // more: applied by order
      {"a 1 2\nb x 4\nc 5 6\n", 1, 71, 72},       // a malformed number ends the reading
      {"a 1", 70, 71, 72},                        // truncated
  };
  for (auto& c : cases) {
    write_user_file("d_short", c.text);
    recording_widget a("a"), b("b"), cw("c");
    a.set_pos(70, 0);
    b.set_pos(71, 0);
    cw.set_pos(72, 0);
    placed.clear();
    load_widgets("d_short", {&a, &b, &cw});
    // Widgets that got no record are placed too, at the position they already had, so a set_pos
    // that lays out parts still runs.
    EXPECT_EQ(placed.size(), 3u) << c.text;
    EXPECT_EQ(a.posx, c.x0) << c.text;
    EXPECT_EQ(b.posx, c.x1) << c.text;
    EXPECT_EQ(cw.posx, c.x2) << c.text;
    EXPECT_EQ(cw.extents.left, c.x2) << c.text;
  }
  // A file left by an earlier run would defeat the check of a missing one.
  std::remove("user/d_absent");
  recording_widget a("a");
  a.set_pos(9, 9);
  placed.clear();
  load_widgets("d_absent", {&a});
  EXPECT_EQ(placed.size(), 1u);
  EXPECT_EQ(a.posx, 9);
}

}  // namespace
