// Mondrian's box editing: splits at a coordinate, into equal parts and at the notes, the grids,
// deletions with their balls and slits, the slits made again after a change, and the edge drag
// with its bounds and its end (a deletion during a drag among them).
#include <algorithm>
#include "mondrian_fixture.h"

namespace {

using mondrian_test::lines_of;

class MondrianBoxes : public mondrian_test::fixture {
 protected:
  // notes: the Mondrian's scale plays these ratios, in this order.
  void notes(const std::vector<float>& ratios) {
    m->scale.notes.clear();
    m->scale.intervals.clear();
    for (size_t i = 0; i < ratios.size(); ++i) {
      std::string name = "n" + std::to_string(i);
      m->scale.notes.push_back(name);
      m->scale.intervals[name] = ratios[i];
    }
    m->scale.num_notes = static_cast<int>(ratios.size());
  }
  // fresh: a new instrument on a fresh root (the old one's world is not read back).
  mondrian& fresh() {
    m.reset();
    std::remove((dir + "/mondrian.data").c_str());
    restart_box_colours();
    return build();
  }
  std::vector<float> lefts() const {
    std::vector<float> x;
    for (rect* l : m->leaves) x.push_back(l->extents.left);
    std::sort(x.begin(), x.end());
    return x;
  }
  int box_lines() {
    m.reset();
    int n = 0;
    for (auto& l : lines_of(data_file())) n += l.compare(0, 4, "box ") == 0;
    return n;
  }
};

TEST_F(MondrianBoxes, ASplitAtXMakesTwoLeavesDrawnLastAndSharesTheBalls) {
  build();
  ball* on_line = place(200, 100, 1, 0);
  ball* right = place(500, 100, 1, 0);
  at(200, 50);
  rect* root = m->root;
  EXPECT_EQ(m->split_box_at_x(200), root);
  ASSERT_FALSE(root->is_leaf());
  rect *a = root->child1, *b = root->child2;
  EXPECT_EQ(m->leaves, (std::vector<rect*>{a, b}));
  EXPECT_EQ(a->extents.left, 0);
  EXPECT_EQ(a->extents.right, 200);
  EXPECT_EQ(b->extents.left, 200);
  EXPECT_EQ(b->extents.right, 800);
  EXPECT_FLOAT_EQ(b->extents.top, 494.4275f);
  EXPECT_EQ(on_line->box, a) << "bounds count as inside, child1 first";
  EXPECT_EQ(right->box, b);
  EXPECT_TRUE(root->balls.empty());
  // a split on the box's own edge would leave a child without width: refused
  at(200, 50);
  EXPECT_EQ(m->split_box_at_x(200, b), nullptr);
  EXPECT_TRUE(b->is_leaf());
  at(900, 50);
  EXPECT_EQ(m->split_box_at_x(900), nullptr);
  EXPECT_EQ(last_line(), "Sorry cant split because you are outside all boxes!");
}

TEST_F(MondrianBoxes, EqualSplitsKeepThePartSizeOrRefuse) {
  build();
  at(50, 50);
  m->split_box_at_x(100);
  rect* box = m->root->child1;  // 0 to 100
  std::vector<rect*> parts;
  m->split_box_equally(3, SPLIT_VERTICAL, box, &parts);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->extents.right, 33.333332f);
  EXPECT_EQ(parts[1]->extents.left, 33.333332f);
  EXPECT_EQ(parts[1]->extents.right, 66.666664f);
  EXPECT_EQ(parts[2]->extents.right, 100);
  // 150 wide in 100 parts of at least 2: refused, nothing split, the list as it was
  at(200, 50);
  m->split_box_at_x(250);  // 100 to 250 stays under the cursor
  rect* wide = find_leaf_box(m->root, 200, 50);
  ASSERT_FLOAT_EQ(wide->extents.width, 150);
  const size_t leaves = m->leaves.size();
  parts.clear();
  m->split_box_equally(100, SPLIT_VERTICAL, nullptr, &parts);
  EXPECT_EQ(last_line(), "Cannot split as the boxes will be too small [1.500000 < 2 ] :(");
  EXPECT_EQ(console.lines.back().second, sound_test::captured_console::red);
  EXPECT_TRUE(parts.empty());
  EXPECT_EQ(m->leaves.size(), leaves);
  // outside every box: both refusals
  at(-10, 50);
  m->split_box_equally(2, SPLIT_HORIZONTAL);
  auto t = console_texts();
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
            (std::vector<std::string>{"Sorry cant split because you are outside all boxes!",
                                      "Cant split as you are outside all boxes :("}));
}

TEST_F(MondrianBoxes, TheBoxGridMakes64LeavesColumnsFirstAndIsWrittenAs127Boxes) {
  build();
  m->make_box_grid();
  ASSERT_EQ(m->leaves.size(), 64u);
  EXPECT_EQ(m->root->split, SPLIT_VERTICAL);
  rect* column = m->root->child1;
  EXPECT_FLOAT_EQ(column->extents.width, 100);
  EXPECT_EQ(column->split, SPLIT_HORIZONTAL);
  m->make_box_grid();
  m->make_note_grid();
  auto t = console_texts();
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
            (std::vector<std::string>{"Please delete all boxes, cannot create box grid :(",
                                      "Please delete all boxes, cannot create note grid :("}));
  EXPECT_EQ(m->leaves.size(), 64u);
  EXPECT_EQ(box_lines(), 127);
  // a grid whose parts would be too small makes nothing
  fresh();
  m->num_boxes = 1000;
  m->make_box_grid();
  EXPECT_EQ(last_line(), "Cannot split as the boxes will be too small [0.800000 < 2 ] :(");
  EXPECT_EQ(m->leaves.size(), 1u);
}

TEST_F(MondrianBoxes, NoteSplitsFallWhereTheRatiosLieOnTheRoot) {
  build();
  std::vector<float> twelve;
  for (int i = 0; i <= 12; ++i) twelve.push_back(std::pow(2.0f, i / 12.0f));
  notes(twelve);
  at(400, 100);
  m->split_box_at_notes(SPLIT_VERTICAL);
  ASSERT_EQ(m->leaves.size(), 12u);
  std::vector<float> x = lefts();
  for (int i = 1; i < 12; ++i) EXPECT_FLOAT_EQ(x[i], (twelve[i] - 1) * 800) << i;
  // the note grid: the columns at the notes, each at the notes upwards
  fresh();
  notes({1, 1.5f, 2});
  m->make_note_grid();
  EXPECT_EQ(m->leaves.size(), 4u);
  // a box with no note strictly inside
  fresh();
  notes({1, 2});
  std::vector<rect*> parts;
  m->split_box_at_notes(SPLIT_HORIZONTAL, m->root, &parts);
  EXPECT_EQ(parts, std::vector<rect*>{m->root});
  EXPECT_EQ(last_line(), "No notes found to make splits :(");
  // a scale not in ascending order: a line outside what is left of the box is skipped
  notes({1, 1.5f, 1.25f, 2});
  m->split_box_at_notes(SPLIT_VERTICAL, m->root);
  EXPECT_EQ(m->leaves.size(), 2u);
}

TEST_F(MondrianBoxes, DeletingALeafGivesItsPlaceAndItsBallsToTheSibling) {
  build();
  at(100, 100);
  m->split_box_at_x(200);
  rect* right = m->root->child2;
  ball* b = place(100, 100, 1, 0);
  EXPECT_EQ(m->delete_box(), 1);
  EXPECT_EQ(m->root, right);
  EXPECT_EQ(right->parent, nullptr);
  EXPECT_EQ(right->extents.left, 0);
  EXPECT_EQ(right->extents.right, 800);
  EXPECT_EQ(m->leaves, std::vector<rect*>{right});
  EXPECT_EQ(b->box, right);
  EXPECT_EQ(right->balls, std::vector<ball*>{b});
  const size_t lines = console.lines.size();
  EXPECT_EQ(m->delete_box(), 0) << "the root stays";
  EXPECT_EQ(console.lines.size(), lines) << "silently";
  at(900, 100);
  EXPECT_EQ(m->delete_box(), 0);
  EXPECT_EQ(last_line(), "Cant delete. You are outside all boxes.");
  m.reset();
  EXPECT_EQ(mondrian_box_count, 0);
}

// A ball outside its own leaf (left there frozen while an edge moved, or by hand) goes to a leaf
// of the sibling when its leaf is deleted, never to the sibling when that is split: a later
// deletion destroys the inner box as a parent, under the ball.
TEST_F(MondrianBoxes, ABallOutsideTheDeletedLeafStillLandsInALeaf) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  at(600, 100);
  m->split_box_at_y(200);
  ball* stray = place(100, 100, 1, 0);
  stray->x = -10;  // outside the leaf, and outside the sibling that takes the root's place
  at(100, 100);
  ASSERT_EQ(m->delete_box(), 1);
  ASSERT_TRUE(stray->box);
  EXPECT_TRUE(stray->box->is_leaf());
  at(100, 100);
  ASSERT_EQ(m->delete_box(), 1);
  EXPECT_EQ(stray->box, m->root);
}

// The slits on a changed box's edges come back between the leaves that now meet at their places.
TEST_F(MondrianBoxes, SlitsAreMadeAgainAfterASplitAndADeletion) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  rect* left = m->root->child1;
  m->toggle_slit(400, 100, 20, 1);
  ASSERT_EQ(m->slit_list.size(), 1u);
  at(600, 100);
  m->split_box_at_y(300);  // the right half in two: the slit lies along its lower part
  rect* lower = m->root->child2->child1;
  rect* upper = m->root->child2->child2;
  ASSERT_EQ(m->slit_list.size(), 1u);
  slit* s = m->slit_list[0];
  EXPECT_EQ(s->lo, 80);
  EXPECT_EQ(s->hi, 120);
  EXPECT_TRUE((s->box[0] == left && s->box[1] == lower) || (s->box[0] == lower && s->box[1] == left));
  EXPECT_EQ(lower->slits[EDGE_LEFT], std::vector<slit*>{s});
  EXPECT_TRUE(m->root->child2->slits[EDGE_LEFT].empty()) << "the split box keeps none";
  // the lower box deleted: the upper takes the whole right half and meets the left at the slit
  at(600, 100);
  ASSERT_EQ(m->delete_box(), 1);
  ASSERT_EQ(m->slit_list.size(), 1u);
  s = m->slit_list[0];
  EXPECT_TRUE((s->box[0] == left && s->box[1] == upper) || (s->box[0] == upper && s->box[1] == left));
  EXPECT_EQ(s->mid, 100);
  EXPECT_EQ(upper->num_slits() + left->num_slits(), 2);
  m.reset();
  EXPECT_EQ(mondrian_slit_count, 0);
}

TEST_F(MondrianBoxes, AnEdgeFollowsTheCursorWithinTheBoxesAlongItsLine) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  at(600, 100);
  m->split_box_at_x(600);  // right half: 400 to 600 and 600 to 800
  rect* left = m->root->child1;
  rect* middle = m->root->child2->child1;
  click(400, 100);  // on the left box's right edge: the edge drag
  ASSERT_EQ(m->editing_edge, 1);
  EXPECT_EQ(m->edited_box, left);
  EXPECT_EQ(m->edited_edge, EDGE_RIGHT);
  EXPECT_EQ(console.command_line.first, "Just move mouse to move edge. ESC or click to stop.");
  at(450, 100);
  tick();
  EXPECT_EQ(left->extents.right, 450);
  EXPECT_EQ(middle->extents.left, 450);
  // never past the far edge of the box on the other side of the line, nor past its own
  for (float x : {600.0f, 700.0f, 0.0f, -50.0f}) {
    at(x, 100);
    tick();
    EXPECT_GT(middle->extents.width, 0) << x;
    EXPECT_GT(left->extents.width, 0) << x;
  }
  at(300, 100);
  tick();
  EXPECT_EQ(left->extents.right, 300);
  left_button = 1;
  tick();
  left_button = 0;
  tick();
  EXPECT_EQ(m->editing_edge, 0);
  EXPECT_EQ(m->edited_box, nullptr);
  EXPECT_TRUE(printed("Stopped editing edge."));
  EXPECT_EQ(console.command_line.first, "");
  at(350, 100);
  tick();
  EXPECT_EQ(left->extents.right, 300) << "the drag ended";
}

// v or Shift+v during an edge drag: the leaf whose edge is dragged is the one under the cursor,
// and deleting it must end the drag, or the drag's next tick writes into the freed box.
TEST_F(MondrianBoxes, DeletingBoxesDuringAnEdgeDragEndsTheDrag) {
  for (bool all : {false, true}) {
    fresh();
    at(100, 100);
    m->split_box_at_x(400);
    click(400, 100);
    ASSERT_EQ(m->editing_edge, 1);
    ASSERT_EQ(m->edited_box, m->root->child1);
    at(401, 100);
    tick();
    at(400, 100);
    press(SDLK_v, all ? std::initializer_list<int>{SDLK_LSHIFT} : std::initializer_list<int>{});
    EXPECT_EQ(m->editing_edge, 0) << all;
    EXPECT_EQ(m->edited_box, nullptr) << all;
    EXPECT_TRUE(printed("Stopped editing edge.")) << all;
    EXPECT_EQ(m->leaves.size(), 1u) << all;
    for (float x : {420.0f, 440.0f}) {
      at(x, 100);
      tick();
    }
    EXPECT_EQ(m->root->extents.left, 0);
    EXPECT_EQ(m->root->extents.right, 800);
  }
}

// Shift+v puts the cursor on the root's middle itself, so it deletes every box wherever the
// cursor was (a pointer that cannot be moved, a cursor held by the open menu).
TEST_F(MondrianBoxes, DeletingAllBoxesLeavesTheRootWhereverTheCursorWas) {
  build();
  m->make_box_grid();
  ball* b = place(790, 490, 1, 0);
  at(-300, -300);
  press(SDLK_v, {SDLK_LSHIFT});
  EXPECT_EQ(m->leaves, std::vector<rect*>{m->root});
  EXPECT_TRUE(m->root->is_leaf());
  EXPECT_EQ(m->root->extents.right, 800);
  EXPECT_EQ(b->box, m->root);
  EXPECT_EQ(last_line(), "Deleted all boxes (except root :)");
  EXPECT_FLOAT_EQ(m->cursor_x(), 400);
  m.reset();
  EXPECT_EQ(mondrian_box_count, 0);
}

}  // namespace
