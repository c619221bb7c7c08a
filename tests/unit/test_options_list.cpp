// Option lists and item lists: which arrow picks which way, the hidden Apply button, the row's
// layout, and the item under the mouse.
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "widget_test_util.h"
#include "widgets/options_list.h"

namespace {

// The tests drive the widgets with simulated mouse input and look at what reaches the listeners. A
// click on an arrow goes through the list to its option_listener as the label plus a direction, -1
// or +1, while a button or an item list reports to a click_listener. This log keeps the picks in
// order, so both their number and their direction can be checked.
struct pick_log : option_listener {
  std::vector<std::pair<label*, int>> picks;
  void picked(label& l, int dir) override { picks.push_back({&l, dir}); }
};

struct click_count : click_listener {
  int clicks = 0;
  void clicked(button&) override { ++clicks; }
};

using OptionLists = widget_fixture;

TEST_F(OptionLists, ArrowsPickLeftAndRightOncePerClick) {
  options_list ol;
  ol.set_text("Style = loop");
  ol.set_pos(10, 10);
  // The points lie two pixels inside each arrow, taken after set_pos has placed them.
  int ly = ol.left.extents.bottom + 2, lx = ol.left.extents.left + 2, rx = ol.right.extents.left + 2;
  click(ol, lx, ly);  // no listener: nothing happens, nothing breaks
  pick_log log;
  ol.option_listener = &log;
  click(ol, lx, ly);
  click(ol, rx, ly);
  mouse_x = rx;
  left_button = 1;
  // The button stays down for 50 ticks over the right arrow and gives one pick, the third in the
  // log.
  for (int i = 0; i < 50; ++i) tick(ol);  // held: the arrows do not repeat
  left_button = 0;
  tick(ol);
  ASSERT_EQ(log.picks.size(), 3u);
  EXPECT_EQ(log.picks[0], std::make_pair(&ol.option, -1));
  EXPECT_EQ(log.picks[1], std::make_pair(&ol.option, +1));
  EXPECT_EQ(log.picks[2], std::make_pair(&ol.option, +1));
  // The name comes from the text, with a leading underscore and underscores for the blanks.
  EXPECT_EQ(ol.name, "_Style_=_loop");
}

TEST_F(OptionLists, RowLayoutAndTheApplyButtonFollowTheText) {
  options_list ol;
  ol.set_text("ab");
  ol.set_pos(100, 50);
  EXPECT_EQ(ol.left.extents.left, 100);
  EXPECT_EQ(ol.left.extents.bottom, 50 + f->lift);
  EXPECT_EQ(ol.right.extents.left, 100 + 10 + 4);
  EXPECT_EQ(ol.option.posx, 100 + 10 + 10 + 9);
  // The button follows the text at a gap of 16 pixels, so a longer text must push it on by the
  // added width, without another set_pos.
  EXPECT_EQ(ol.apply.posx, ol.option.posx + get_text_width("ab") + 16);
  int apply_x = ol.apply.posx;
  ol.set_text("abab");
  EXPECT_EQ(ol.apply.posx - apply_x, get_text_width("abab") - get_text_width("ab"));
}

TEST_F(OptionLists, AHiddenApplyButtonIsNotFed) {
  options_list ol;
  ol.set_text("x");
  ol.set_pos(0, 0);
  click_count applied;
  ol.apply.listener = &applied;
  // A hidden button still has its place, so this click hits where it would be.
  click(ol, ol.apply.extents.left + 1, ol.apply.extents.bottom + 1);
  EXPECT_EQ(applied.clicks, 0);
  EXPECT_FALSE(ol.apply.visible);
  ol.apply.show();
  click(ol, ol.apply.extents.left + 1, ol.apply.extents.bottom + 1);
  EXPECT_EQ(applied.clicks, 1);
}

TEST_F(OptionLists, TheLabelCarriesTheWholeList) {
  options_list ol;
  ol.set_text("ab");
  ol.set_pos(100, 50);
  ol.set_moveable(1, nullptr);  // always the left mouse button
  int label_x = ol.option.posx;
  // The first click picks the label up, the mouse then moves by 30 and 20, and the second click
  // drops it. The list goes from 100 to 130 and the label from 50 to 70.
  click(ol, label_x + 1, 51);
  mouse_x = label_x + 31;
  mouse_y = 71;
  tick(ol);
  click(ol, label_x + 31, 71);
  EXPECT_EQ(ol.posx, 130);
  EXPECT_EQ(ol.left.extents.left, 130);
  EXPECT_EQ(ol.option.posx, label_x + 30);
  EXPECT_EQ(ol.option.posy, 70);
  ol.option.hide();
  EXPECT_FALSE(ol.visible);
  EXPECT_FALSE(ol.right.visible);
}

TEST_F(OptionLists, ItemListRowsAndTheHoveredItem) {
  f->line_height = 16;  // a row of 16 + 4 pixels
  item_list il;
  for (const char* t : {"a", "abab", "b"}) il.append_item(t);
  il.set_pos(10, 20);
  EXPECT_EQ(il.extents.bottom, 20);
  EXPECT_EQ(il.extents.top, 80);
  EXPECT_EQ(il.extents.right, 10 + get_text_width("abab"));
  struct {
    // Rows count upwards from the bottom edge, 20 pixels each. A height of 40, right on the
    // border, still belongs to row 0, and a point outside the list gives -1.
    int x, y, hovered;
  } cases[] = {{12, 45, 1}, {12, 40, 0}, {12, 20, 0}, {12, 79, 2}, {12, 81, -1}, {9, 45, -1}};
  for (auto& c : cases) {
    mouse_x = c.x;
    mouse_y = c.y;
    tick(il);
    EXPECT_EQ(il.hovered, c.hovered) << c.x << "," << c.y;
  }
  click_count clicks;
  il.listener = &clicks;
  click(il, 12, 45);
  EXPECT_EQ(clicks.clicks, 1);
  il.set_pos(0, 20);  // a smaller x shrinks the right edge to the widest item there
  EXPECT_EQ(il.extents.right, get_text_width("abab"));
}

}  // namespace
