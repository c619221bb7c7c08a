// Mondrian's balls in motion: the direction arithmetic, the step inside a box, the walls, the
// slits that let balls through and the slits wreckers open and healers close, the trail, the
// frozen balls, and moving the selected balls by hand, which must end whatever the position.
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include "mondrian_fixture.h"

namespace {

class MondrianMotion : public mondrian_test::fixture {
 protected:
  void SetUp() override {
    fixture::SetUp();
    build();
  }
};

TEST_F(MondrianMotion, VelocityAndRotationKeepAUnitDirection) {
  ball b;
  b.set_velocity(0, 0);  // no velocity: towards the upper right
  EXPECT_FLOAT_EQ(b.speed, 1.4142135f);
  EXPECT_FLOAT_EQ(b.dx, 0.70710677f);
  EXPECT_FLOAT_EQ(b.dy, 0.70710677f);
  b.set_velocity(0, -3);
  EXPECT_EQ(b.speed, 3);
  EXPECT_EQ(b.vertical, 1);
  EXPECT_EQ(b.slope, 0);
  b.set_velocity(3, 4);
  EXPECT_FLOAT_EQ(b.slope, 4.0f / 3);
  EXPECT_FLOAT_EQ(b.inv_slope, 0.75f);
  b.set_velocity(1, 0);
  b.rotate(90);  // ninety one-degree steps
  EXPECT_NEAR(b.dx, 0, 1e-5);
  EXPECT_NEAR(b.dy, 1, 1e-6);
  EXPECT_EQ(b.rotate_step, 0.017453311f);
  EXPECT_EQ(b.frozen, 1);  // a new ball waits until its creator lets it go
}

TEST_F(MondrianMotion, KindsGiveTheirColoursAndBouncersShowTheirModulation) {
  ball b(WRECKER);
  EXPECT_EQ(b.r, 1);
  EXPECT_EQ(b.g, 0.25f);
  b.set_kind(HEALER);
  EXPECT_EQ(b.r, 0);
  EXPECT_EQ(b.b, 1);
  b.set_kind(BOUNCER);
  EXPECT_EQ(b.r, 0.75f);
  for (auto c : {std::pair<int, float>{2, 1.0f}, {-1, 0.0f}, {0, 0.75f}}) {
    b.mod_step = c.first;
    b.update_colour();
    EXPECT_EQ(b.g, c.second) << c.first;
  }
}

TEST_F(MondrianMotion, ABallInsideMovesAndAStillOneOnlyTrailsAndTurns) {
  ball* b = place(100, 100, 3, 4);
  ticks(2);
  EXPECT_FLOAT_EQ(b->x, 106);
  EXPECT_FLOAT_EQ(b->y, 108);
  EXPECT_EQ(b->trail.num_points, 2);
  ball* still = place(300, 300, 1, 0);
  still->speed = 0;
  still->auto_rotate = 1;
  ticks(3);
  EXPECT_EQ(still->x, 300);
  EXPECT_EQ(still->trail.num_points, 3);
  EXPECT_NEAR(std::atan2(still->dy, still->dx), 3 * 0.017453311, 1e-6);
  still->frozen = 1;
  ticks(2);
  EXPECT_EQ(still->trail.num_points, 3);  // a frozen ball leaves no trail
  EXPECT_NEAR(std::atan2(still->dy, still->dx), 5 * 0.017453311, 1e-6);  // but still turns
}

TEST_F(MondrianMotion, TheTrailKeepsItsLengthAndFollowsANewMaximum) {
  ball* b = place(100, 100, 1, 0);
  ticks(25);
  EXPECT_EQ(b->trail.num_points, 10);
  EXPECT_FLOAT_EQ(b->trail.at(9).x, 124);  // the newest: the position before the last step
  b->trail.set_max_len(4);
  ticks(1);
  EXPECT_EQ(b->trail.num_points, 4);
}

// The walls: which one a step meets, where it is met, which direction component flips.
TEST_F(MondrianMotion, AStepOutOfTheBoxMeetsOneWall) {
  struct {
    float x, y, vx, vy;
    float hit_x, hit_y, dx_sign, dy_sign;
  } cases[] = {
      {795, 200, 10, 0, 800, 200, -1, 0},       // the right wall
      {5, 200, -10, 5, 0, 202.5f, 1, 1},        // the left wall, met on the way
      {100, 3, 0, -5, 100, 0, 0, 1},            // straight down keeps x
      {100, 490, 0, 10, 100, 494.4275f, 0, -1}, // straight up keeps x
      {2, 492, -4, 6, 0, 494.4275f, 1, 1},      // out through the corner: a left-wall hit held to the top
  };
  for (auto& c : cases) {
    ball* b = place(c.x, c.y, c.vx, c.vy);
    float dx = b->dx, dy = b->dy;
    m->bg();
    EXPECT_FLOAT_EQ(b->x, c.hit_x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(b->y, c.hit_y) << c.x << ", " << c.y;
    EXPECT_EQ(b->dx, c.dx_sign ? -dx : dx) << c.x << ", " << c.y;
    EXPECT_EQ(b->dy, c.dx_sign ? dy : -dy) << c.x << ", " << c.y;
    m->drop_ball(b);
  }
}

TEST_F(MondrianMotion, TheCornerBallMeetsTheTopWallAtItsNextStep) {
  ball* b = place(2, 492, -4, 6);
  m->bg();
  ASSERT_GT(b->dx, 0);
  m->bg();
  EXPECT_FLOAT_EQ(b->y, 494.4275f);
  EXPECT_LT(b->dy, 0);
}

TEST_F(MondrianMotion, ASlitLetsABallThroughAndAHealerClosesIt) {
  auto h = split(m->root, 400, true);
  m->toggle_slit(400, 100, 20, 1);
  ball* b = place(395, 100, 10, 0);
  m->bg();
  EXPECT_EQ(b->box, h.second);
  EXPECT_EQ(b->x, 400);
  EXPECT_GT(b->dx, 0);  // the direction stays
  EXPECT_TRUE(h.first->balls.empty());
  EXPECT_EQ(h.second->balls, std::vector<ball*>{b});
  EXPECT_TRUE(m->notes.empty());
  ball* healer = place(395, 110, 10, 0, HEALER);
  m->bg();
  EXPECT_EQ(healer->box, h.second);
  EXPECT_TRUE(m->slit_list.empty());
  ball* next = place(395, 100, 10, 0);
  m->bg();
  EXPECT_EQ(next->box, h.first);  // bounced where the slit was
  EXPECT_LT(next->dx, 0);
}

TEST_F(MondrianMotion, AWreckerOpensASlitOnlyWhereTwoLeavesMeet) {
  ball* outer = place(795, 100, 10, 0, WRECKER);
  m->bg();
  EXPECT_TRUE(m->slit_list.empty());  // the world's boundary stays closed
  EXPECT_LT(outer->dx, 0);
  m->drop_ball(outer);
  auto h = split(m->root, 400, true);
  ball* w = place(395, 200, 10, 0, WRECKER);
  m->bg();
  ASSERT_EQ(m->slit_list.size(), 1u);
  EXPECT_EQ(m->slit_list[0]->lo, 180);
  EXPECT_EQ(m->slit_list[0]->hi, 220);
  EXPECT_EQ(w->box, h.first);  // and still bounces this step
  EXPECT_LT(w->dx, 0);
  ball* b = place(395, 205, 10, 0);
  m->bg();
  EXPECT_EQ(b->box, h.second);
}

TEST_F(MondrianMotion, FreezingAndThawingTellOfTheBallsThatCannotMove) {
  ball* a = place(100, 100, 1, 0);
  ball* b = place(200, 100, 1, 0);
  b->speed = 0;
  std::vector<ball*> both{a, b};
  freeze_balls(both);
  EXPECT_EQ(a->frozen + b->frozen, 2);
  thaw_balls(both);
  EXPECT_EQ(a->frozen + b->frozen, 0);
  toggle_freeze_balls(both);
  toggle_freeze_balls(both);
  char id[16];
  std::snprintf(id, sizeof id, "%x", b->id);
  std::vector<std::string> wanted = {std::string("Ball [") + id + "] cant move already [0 speed]",
                                     std::string("Defrosted ball [") + id + "] cant move [0 speed]",
                                     std::string("Defrosted ball [") + id + "] cant move [0 speed]"};
  std::vector<std::string> got;
  for (auto& l : console.lines)
    if (l.second == sound_test::captured_console::yellow) got.push_back(l.first);
  EXPECT_EQ(got, wanted);
}

TEST_F(MondrianMotion, ClearingModulationsWantsASelection) {
  ball* a = place(100, 100, 1, 0);
  a->pitch_mult = 2;
  a->mod_step = 1;
  m->clear_modulations(m->get_target_balls());
  EXPECT_EQ(console.lines.back().first, "Please select some balls!");
  EXPECT_EQ(a->pitch_mult, 2);
  m->selected.push_back(a);
  a->selected = 1;
  m->clear_modulations(m->get_target_balls());
  EXPECT_EQ(a->pitch_mult, 1);
  EXPECT_EQ(a->mod_step, 0);
  EXPECT_EQ(a->r, 0.75f);
  EXPECT_EQ(console.lines.back().first, "Cleared modulation on 1 balls");
}

// Moving the selected balls by hand: into the leaf reached, held to the root past its edges,
// and back where it was when no leaf can hold it: a move of a position that is not a number used
// to clamp and look again for ever.
TEST_F(MondrianMotion, MovedBallsFindTheirLeafAndTheMoveAlwaysEnds) {
  auto h = split(m->root, 400, true);
  ball* b = place(300, 100, 1, 0);
  m->selected = {b};
  m->move_selected_balls(200, 0);
  EXPECT_EQ(b->box, h.second);
  m->move_selected_balls(1000, 0);
  EXPECT_EQ(b->x, 800);
  EXPECT_EQ(b->box, h.second);
  // a move that never ends fails the run at once instead of hanging it
  std::promise<void> done;
  std::future<void> moved = done.get_future();
  std::thread([&] {
    m->move_selected_balls(std::nanf(""), 0);
    done.set_value();
  }).detach();
  if (moved.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the move never ended";
    std::abort();
  }
  EXPECT_EQ(b->x, 800);
  EXPECT_EQ(b->y, 100);
  EXPECT_EQ(b->box, h.second);
  EXPECT_EQ(h.second->balls, std::vector<ball*>{b});
}

}  // namespace
