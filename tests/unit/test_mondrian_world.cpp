// Mondrian's world: the fresh root and its file, the box colours, finding the leaf at a point,
// and making, clamping, finding and removing slits, with the slit drag's bounds.
#include <algorithm>
#include "mondrian_fixture.h"

namespace {

using mondrian_test::lines_of;

class MondrianWorld : public mondrian_test::fixture {};

TEST_F(MondrianWorld, FreshRootLogsItsLinesAndQuitWritesTheThreeLines) {
  build();
  ASSERT_TRUE(m->root);
  const box<float>& e = m->root->extents;
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.bottom, 0);
  EXPECT_EQ(e.right, 800);
  EXPECT_FLOAT_EQ(e.top, 494.4275f);
  EXPECT_EQ(m->leaves, std::vector<rect*>{m->root});
  EXPECT_EQ(m->poly.points, 24);
  EXPECT_FLOAT_EQ(m->poly.radius, 123.6069f);
  EXPECT_NEAR(m->poly.radius_step, 12.36f, 0.001f);
  auto texts = console_texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Note polygon points = 24"), texts.end());
  m.reset();
  std::vector<std::string> log = lines_of(folder->log_text());
  const std::string failed = "!!! Failed loading boxes & balls from file: " + dir + "/mondrian.data !!!";
  std::vector<std::string> wanted = {"*** setting up Mondrian ***", failed, "+++ Mondrian setup complete +++",
                                     "--- destroyed Mondrian --"};
  auto at = log.begin();
  for (auto& w : wanted) {
    at = std::find(at, log.end(), w);
    EXPECT_NE(at, log.end()) << "in order: " << w;
  }
  EXPECT_EQ(data_file(),
            "box 0 R 0 0 800 494.427 0 0.548814 0.592845 0.715189 - -  leaf 1 slits 0 \n"
            "poly radius 123.607 points 24\n"
            "slits 0\n");
  EXPECT_EQ(mondrian_box_count, 0);
}

// A run that ends before the screen was set up keeps nothing of its own; a curve that did not
// load leaves no empty file behind.
TEST_F(MondrianWorld, OnlyWhatWasSetUpAndLoadedIsSaved) {
  const std::string view = folder->read("mondrian.ed");
  m.reset(new mondrian());
  m.reset();
  EXPECT_EQ(folder->read("mondrian.ed"), view);
  EXPECT_FALSE(exists("mondrian.data"));
  std::remove((dir + "/mondrian_decay.crv").c_str());
  build();
  m.reset();
  EXPECT_TRUE(exists("mondrian.data"));
  EXPECT_FALSE(exists("mondrian_decay.crv"));
  EXPECT_TRUE(exists("mondrian_attack.crv"));
}

// The box colours come from a generator of their own seeded with 0: the root, then the next box.
TEST_F(MondrianWorld, BoxColoursFollowTheirOwnSeededGenerator) {
  build();
  EXPECT_NEAR(m->root->r, 0.548814f, 1e-6);
  EXPECT_NEAR(m->root->g, 0.592845f, 1e-6);
  EXPECT_NEAR(m->root->b, 0.715189f, 1e-6);
  rect next;
  EXPECT_NEAR(next.r, 0.844266f, 1e-6);
  EXPECT_NEAR(next.g, 0.602763f, 1e-6);
  EXPECT_NEAR(next.b, 0.857946f, 1e-6);
}

TEST_F(MondrianWorld, PointsOnBoundariesBelongToTheirBoxChildOneFirst) {
  build();
  auto halves = split(m->root, 400, true);
  auto quarters = split(halves.second, 200, false);
  struct {
    float x, y;
    rect* leaf;
  } cases[] = {
      {0, 0, halves.first},          {400, 100, halves.first},       // the shared edge: child1 wins
      {400.5f, 100, quarters.first}, {800, 200, quarters.first},     // the right half's lower quarter
      {800, 200.01f, quarters.second}, {600, 494.4275f, quarters.second},
      {-0.01f, 100, nullptr},        {801, 100, nullptr},
  };
  for (auto& c : cases) EXPECT_EQ(find_leaf_box(m->root, c.x, c.y), c.leaf) << c.x << ", " << c.y;
  rect *leaf = nullptr, *sibling = nullptr;
  ASSERT_TRUE(find_leaf_box(m->root, 100, 100, leaf, sibling));
  EXPECT_EQ(sibling, halves.second);
  ASSERT_TRUE(find_leaf_box(m->root, 600, 100, leaf, sibling));
  EXPECT_EQ(sibling, quarters.second);
}

TEST_F(MondrianWorld, ASlitOnASharedEdgeIsMadeAndRemovedAtThePoint) {
  build();
  auto h = split(m->root, 400, true);
  EXPECT_EQ(m->toggle_slit(401, 100, 20, 1), 1);
  ASSERT_EQ(m->slit_list.size(), 1u);
  slit* s = m->slit_list[0];
  EXPECT_EQ(s->lo, 80);
  EXPECT_EQ(s->hi, 120);
  EXPECT_EQ(s->mid, 100);
  EXPECT_EQ(s->horizontal, 0);
  EXPECT_EQ(h.first->slits[EDGE_RIGHT], std::vector<slit*>{s});
  EXPECT_EQ(h.second->slits[EDGE_LEFT], std::vector<slit*>{s});
  EXPECT_EQ(h.first->num_slits() + h.second->num_slits(), 2);
  EXPECT_EQ(m->toggle_slit(401, 100, 20, 1), 1);
  EXPECT_TRUE(m->slit_list.empty());
  EXPECT_EQ(h.first->num_slits() + h.second->num_slits() + h.first->num_edge_slits(EDGE_RIGHT), 0);
  EXPECT_EQ(mondrian_slit_count, 0);
}

// What toggle_slit refuses or bounds: the world's outer boundary, three leaves meeting, a point
// away from every shared edge, and a slit clamped between its neighbours or left too small.
TEST_F(MondrianWorld, SlitsKeepOffTheBoundaryAndBetweenTheirNeighbours) {
  build();
  auto h = split(m->root, 400, true);
  // within 2 units of the root's top and of the inner edge: the first box's chosen edge is its top
  EXPECT_EQ(m->toggle_slit(401, 493.5f, 20, 1), 1);
  EXPECT_TRUE(m->slit_list.empty());
  EXPECT_EQ(m->toggle_slit(200, 100, 20, 1), 0);  // inside one leaf only
  EXPECT_TRUE(m->slit_list.empty());
  m->toggle_slit(400, 100, 10, 1);  // 90 to 110
  ASSERT_EQ(m->slit_list.size(), 1u);
  m->toggle_slit(400, 120, 20, 1);  // would span 100 to 140: clamped to 110 to 140
  ASSERT_EQ(m->slit_list.size(), 2u);
  EXPECT_EQ(m->slit_list[1]->lo, 110);
  EXPECT_EQ(m->slit_list[1]->hi, 140);
  EXPECT_EQ(m->slit_list[1]->mid, 125);
  EXPECT_EQ(h.first->slits[EDGE_RIGHT][1], m->slit_list[1]);  // in order along the edge
  // wholly inside a neighbour's span: too small, taken out of both boxes again
  rect* pair[2] = {h.first, h.second};
  slit* inside = new slit(pair, 400, 95, 3);
  EXPECT_EQ(h.first->add_slit(inside, EDGE_RIGHT, *m), 0);
  EXPECT_LE(inside->hi, inside->lo);
  m->remove_slit(inside);
  EXPECT_EQ(h.first->num_edge_slits(EDGE_RIGHT), 2);
  // three leaves within 2 units of the point: nothing
  auto q = split(h.second, 200, false);
  EXPECT_EQ(m->toggle_slit(401, 201, 20, 1), 0);
  EXPECT_EQ(m->slit_list.size(), 2u);
  (void)q;
}

TEST_F(MondrianWorld, ClampingAnEdgeRemovesTheSlitsItLeavesTooSmall) {
  build();
  auto h = split(m->root, 400, true);
  m->toggle_slit(400, 100, 20, 1);  // 80 to 120
  m->toggle_slit(400, 300, 20, 1);  // 280 to 320
  h.first->clamp_slits(EDGE_RIGHT, 110, 290, *m);
  ASSERT_EQ(m->slit_list.size(), 2u);
  EXPECT_EQ(m->slit_list[0]->lo, 110);
  EXPECT_EQ(m->slit_list[0]->mid, 115);
  EXPECT_EQ(m->slit_list[1]->hi, 290);
  h.first->clamp_slits(EDGE_RIGHT, 117, 283, *m);  // 117..120 and 280..283 are too small
  EXPECT_TRUE(m->slit_list.empty());
  EXPECT_TRUE(h.second->slits[EDGE_LEFT].empty());
}

TEST_F(MondrianWorld, ASlitEndIsGrabbedWithinReachAndDraggedBetweenItsBounds) {
  build();
  auto h = split(m->root, 400, true);
  m->toggle_slit(400, 100, 20, 1);  // 80 to 120
  m->toggle_slit(400, 140, 16, 1);  // 124 to 156
  slit_drag d;
  // within 4 units of the first slit's hi and of the second's lo: the first slit's hi
  ASSERT_EQ(pick_slit_end(d, h.first, EDGE_RIGHT, 122), 1);
  EXPECT_EQ(d.s, m->slit_list[0]);
  EXPECT_EQ(d.end, &m->slit_list[0]->hi);
  EXPECT_EQ(d.min, 80);
  EXPECT_EQ(d.max, 124);
  float prev = 0, cur = 50;
  d.prev = &prev;
  d.cur = &cur;
  d.drag();
  EXPECT_EQ(m->slit_list[0]->hi, 124);  // held to the next slit
  EXPECT_EQ(m->slit_list[0]->mid, 102);
  EXPECT_EQ(pick_slit_end(d, h.first, EDGE_RIGHT, 60), 0);
}

TEST_F(MondrianWorld, RemovingTheSlitBeingDraggedEndsTheSlitEdit) {
  build();
  split(m->root, 400, true);
  m->toggle_slit(400, 100, 20, 1);
  m->drag.s = m->slit_list[0];
  m->editing_slit = 1;
  m->remove_slit(m->slit_list[0]);
  EXPECT_EQ(m->editing_slit, 0);
  EXPECT_EQ(m->drag.s, nullptr);
  ASSERT_FALSE(console.lines.empty());
  EXPECT_EQ(console.lines.back().first, "Stopped editing deleted slit");
  EXPECT_EQ(console.lines.back().second, sound_test::captured_console::red);
}

// A box edge that moved takes its sibling and ancestors along; the dividing lines below stay.
TEST_F(MondrianWorld, AMovedEdgeRefitsTheSiblingAndTheParents) {
  build();
  auto h = split(m->root, 400, true);
  auto q = split(h.second, 200, false);
  q.first->set_extents(400, 0, 800, 250);  // the lower right box grows up to 250
  m->propagate_box_change(q.first);
  EXPECT_EQ(q.second->extents.bottom, 250);
  EXPECT_EQ(q.second->extents.left, 400);
  EXPECT_FLOAT_EQ(q.second->extents.top, 494.4275f);
  EXPECT_EQ(q.second->horizontal_edges[0], 250);
  h.second->set_extents(300, 0, 800, 494.4275f);  // the right half reaches left to 300
  m->propagate_box_change(h.second);
  EXPECT_EQ(h.first->extents.right, 300);
  EXPECT_EQ(q.first->extents.left, 300);
  EXPECT_EQ(q.first->extents.top, 250);  // the split inside stays where it was
  EXPECT_EQ(q.second->vertical_edges[0], 300);
}

TEST_F(MondrianWorld, DestroyingTheInstrumentFreesEveryBoxBallAndSlit) {
  build();
  auto h = split(m->root, 400, true);
  split(h.first, 100, false);
  m->toggle_slit(400, 300, 20, 1);
  place(100, 50, 1, 1);
  ball* sounding = place(600, 300, 5, 0);
  sounding->sounding = 1;
  m->drop_ball(sounding);  // waits for a note that will never be dropped: freed at exit
  m->new_ball = new ball(WRECKER);
  EXPECT_GT(mondrian_ball_count, 0);
  m.reset();
  EXPECT_EQ(mondrian_box_count, 0);
  EXPECT_EQ(mondrian_ball_count, 0);
  EXPECT_EQ(mondrian_slit_count, 0);
}

}  // namespace
