// Mondrian's slit editing: the size of new slits, the slitting click, the removals by edge, by
// box and all, and a slit's end dragged by the mouse until a click ends it.
#include <algorithm>
#include "mondrian_fixture.h"

namespace {

class MondrianSlits : public mondrian_test::fixture {
 protected:
  // halves: the root split at x = 400 with a slit from 80 to 120 on the inner edge.
  void halves() {
    build();
    at(100, 100);
    m->split_box_at_x(400);
    m->toggle_slit(401, 100, 20, 1);
    ASSERT_EQ(m->slit_list.size(), 1u);
  }
};

TEST_F(MondrianSlits, TheSlitSizeStepsAndStaysAtTheLeast) {
  build();
  struct {
    float d;
    const char* line;
  } steps[] = {{1, "Default slit size = 21.000000"}, {-30, "Default slit size = 2.000000"},
               {std::nanf(""), "Default slit size = 2.000000"}};
  for (auto& s : steps) {
    change_slit_size(s.d);
    EXPECT_EQ(last_line(), s.line) << s.d;
  }
  EXPECT_EQ(half_slit_size, 2);
}

TEST_F(MondrianSlits, TheSlittingClickTogglesASlitAndOpensNoRubberBand) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  press(SDLK_SLASH);
  EXPECT_EQ(m->slitting, 1);
  click(401, 100);
  ASSERT_EQ(m->slit_list.size(), 1u);
  EXPECT_EQ(m->slit_list[0]->lo, 80);
  EXPECT_EQ(m->slit_list[0]->hi, 120);
  EXPECT_EQ(m->selector.selecting, 0);
  EXPECT_EQ(m->editing_edge, 0);
  click(200, 100);  // away from every shared edge: nothing, and still no rubber band
  EXPECT_EQ(m->selector.selecting, 0);
  click(401, 100);
  EXPECT_TRUE(m->slit_list.empty());
}

TEST_F(MondrianSlits, RemovalsByEdgeByBoxAndAll) {
  halves();
  at(100, 100);
  m->remove_slits_on_edge();  // inside the box with slits, far from its edges
  EXPECT_EQ(m->edited_edge, -1);
  EXPECT_EQ(last_line(), "Please get on the edge of this box to remove its slits");
  at(401, 100);
  EXPECT_EQ(m->edited_edge, -1);
  m->remove_slits_on_edge();
  EXPECT_TRUE(m->slit_list.empty());
  EXPECT_EQ(m->root->child2->num_slits(), 0);
  m->remove_slits_on_edge();
  EXPECT_EQ(last_line(), "Please get on an edge of a box that has slits");
  m->edited_edge = -1;
  m->toggle_slit(401, 100, 20, 1);
  m->toggle_slit(401, 300, 20, 1);
  const size_t lines = console.lines.size();
  at(600, 100);
  m->remove_slits_in_box();
  EXPECT_TRUE(m->slit_list.empty());
  m->toggle_slit(401, 300, 20, 1);
  m->remove_all_slits();
  EXPECT_TRUE(m->slit_list.empty());
  EXPECT_EQ(console.lines.size(), lines) << "F10 and F11 print nothing";
  EXPECT_EQ(mondrian_slit_count, 0);
}

// A click on an edge within reach of a slit's end grabs it; the end follows the cursor along the
// edge; the next click ends the drag, closing a slit left too small.
TEST_F(MondrianSlits, ASlitEndFollowsTheMouseUntilTheNextClick) {
  halves();
  slit* s = m->slit_list[0];
  click(400, 118);
  ASSERT_EQ(m->editing_slit, 1);
  EXPECT_EQ(m->editing_edge, 0);
  EXPECT_EQ(console.command_line.first, "Just move mouse to edit slit. ESC to stop.");
  at(400, 148);
  tick();
  EXPECT_EQ(s->hi, 150);
  EXPECT_EQ(s->mid, 115);
  click(400, 148);
  EXPECT_EQ(m->editing_slit, 0);
  EXPECT_EQ(last_line(), "Stopped editing slit.");
  // shrunk to 4 or less: closed at the end of the drag
  click(400, 150);
  ASSERT_EQ(m->editing_slit, 1);
  at(400, 81);
  tick();
  click(400, 81);
  auto t = console_texts();
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
            (std::vector<std::string>{"Stopped editing slit.", "Closed slit because it was too small"}));
  EXPECT_TRUE(m->slit_list.empty());
  // removed while dragged (F11): the drag ends with its own line
  m->toggle_slit(401, 100, 20, 1);
  click(400, 120);
  ASSERT_EQ(m->editing_slit, 1);
  press(SDLK_F11);
  EXPECT_EQ(m->editing_slit, 0);
  EXPECT_TRUE(printed("Stopped editing deleted slit"));
}

}  // namespace
