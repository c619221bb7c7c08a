// Mondrian's ball operations: the selection and its report, the target balls, deleting and
// moving, the value changes with their lines and limits, kinds and pitch, the lone-ball envelope
// spinners, the launch, and the edit modes' hints and stop lines.
#include <algorithm>
#include "mondrian_fixture.h"
#include "sound/beat2value.h"

namespace {

using colour = sound_test::captured_console::colour;

// Calls the ball operations of a mondrian instrument directly and checks the balls, the selection
// and the console lines they leave. A test calls build(), places balls with still(), sets the
// cursor with at(), and then runs an operation on m. Many operations work on the selection if
// there is one and otherwise on the balls of the box under the cursor, so both matter before a
// call. The launch and the moving of balls also need tick(), which carries the mouse's state into
// the instrument.
class MondrianBalls : public mondrian_test::fixture {
 protected:
  // still: a frozen ball of the kind at (x, y).
  ball* still(float x, float y, int kind = BOUNCER) {
    ball* b = place(x, y, 1, 0, kind);
    b->frozen = 1;
    return b;
  }
  std::vector<std::string> lines_since(size_t n) const {
    // n is the size of console.lines noted before an operation. The min keeps the start within the
    // list, so an n beyond the end gives an empty result.
    auto t = console.texts();
    return std::vector<std::string>(t.begin() + static_cast<long>(std::min(n, t.size())), t.end());
  }
};

TEST_F(MondrianBalls, TheSelectionIsReportedAndTargetsFollowIt) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  ball* a = still(100, 100);
  ball* b = still(200, 100);
  ball* c = still(600, 100);
  // no selection: the balls of the box under the cursor, else (outside every box) all
  EXPECT_EQ(m->get_target_balls(), (std::vector<ball*>{a, b}));
  at(900, 100);
  EXPECT_EQ(m->get_target_balls(), (std::vector<ball*>{a, b, c}));
  m->select_ball(c, 0);
  // Selecting a ball twice must leave one entry, or a later operation would treat it twice.
  m->select_ball(c, 0);
  EXPECT_EQ(m->selected, std::vector<ball*>{c});
  m->report_selection();
  EXPECT_EQ(last_line(), "Selected 1 balls, attack time = 0.010000, decay time = 2.000000 secs.");
  EXPECT_EQ(console.lines.back().second, colour::cyan);
  EXPECT_EQ(m->get_target_balls(), std::vector<ball*>{c});
  // With 1 as the second argument the call toggles: c, selected before, drops out, and a comes in.
  // With 0 it just adds.
  m->select_ball(c, 1);
  m->select_ball(a, 1);
  EXPECT_EQ(m->selected, std::vector<ball*>{a});
  EXPECT_EQ(c->selected, 0);
  m->invert_ball_selection();
  EXPECT_EQ(m->selected, (std::vector<ball*>{b, c}));
  // The attack and decay times are told for a lone ball; for two the line stops at the count.
  EXPECT_EQ(last_line(), "Selected 2 balls");
  m->select_all_balls();
  EXPECT_EQ(m->selected.size(), 3u);
  m->clear_ball_selection();
  EXPECT_EQ(a->selected + b->selected + c->selected, 0);
  m->report_selection();
  EXPECT_EQ(last_line(), "No balls selected.");
  EXPECT_EQ(console.lines.back().second, colour::red);
  c->set_kind(WRECKER);
  m->select_balls_of_kind(WRECKER);
  EXPECT_EQ(m->selected, std::vector<ball*>{c});
}

// The rubber band's and the box's selection by the modifiers held: none replaces, Shift adds,
// Ctrl toggles the balls inside; the balls outside keep their state.
TEST_F(MondrianBalls, SelectingInARectangleFollowsTheModifiers) {
  build();
  ball* in1 = still(100.9f, 100);  // truncated to 100: inside
  ball* in2 = still(150, 150);
  ball* out = still(300, 300);
  const box<int> r(100, 100, 200, 200);
  mondrian_test::key_input& k = input();
  struct {
    int modifier;
    std::vector<ball*> before, after;
  } cases[] = {
      {0, {out}, {in1, in2}},
      {SDLK_LSHIFT, {out}, {out, in1, in2}},
      {SDLK_LCTRL, {in1, out}, {out, in2}},
  };
  for (auto& c : cases) {
    m->clear_ball_selection();
    for (ball* b : c.before) m->select_ball(b, 0);
    if (c.modifier) k.now[c.modifier] = 1;
    m->select_balls_in_rect(r);
    // The key is let go here, or the next case and the box selection after the loop would run with
    // it still held.
    if (c.modifier) k.now[c.modifier] = 0;
    EXPECT_EQ(m->selected, c.after) << c.modifier;
  }
  at(50, 50);
  m->select_balls_in_box();
  EXPECT_EQ(m->selected.size(), 3u);
}

TEST_F(MondrianBalls, DeletingTellsHowManyWentAndASoundingBallWaitsForItsNotes) {
  build();
  const size_t n = console.lines.size();
  m->delete_selected_balls();
  EXPECT_EQ(lines_since(n), std::vector<std::string>{"Deleted 0 balls"});
  ball* quiet = still(100, 100);
  ball* sounding = still(200, 100);
  sounding->sounding = 1;
  m->select_ball(quiet, 0);
  m->select_ball(sounding, 0);
  const int alive = mondrian_ball_count;
  // The quiet ball is destroyed in this call, so its pointer must not be read afterwards. The
  // sounding one leaves the lists and is marked deleted but stays in memory, which is why the
  // count drops by one and its fields can still be checked.
  m->delete_selected_balls();
  EXPECT_EQ(last_line(), "Deleted 2 balls");
  EXPECT_TRUE(m->balls.empty());
  EXPECT_TRUE(m->selected.empty());
  EXPECT_TRUE(m->root->balls.empty());
  EXPECT_EQ(mondrian_ball_count, alive - 1) << "the sounding one lives on";
  EXPECT_EQ(sounding->deleted, 1);
  still(300, 100);
  m->delete_all_balls();
  // One, not two: the sounding ball has already left the list and is not counted again.
  EXPECT_EQ(last_line(), "Deleted 1 balls");
}

// The family of value changes: a line per target ball, numbered within the operation.
TEST_F(MondrianBalls, ValueChangesHoldTheirLimitsAndNumberTheirLines) {
  build();
  ball* a = still(100, 100);
  ball* b = still(200, 100);
  ball* c = still(300, 100);
  at(50, 50);
  a->speed = 2;
  m->select_ball(a, 0);
  size_t n = console.lines.size();
  // 2 - 5 would be negative, so the speed is held at 0. The selection has one ball, so b and c
  // keep their values and a single line is printed.
  m->change_ball_speed(-5);
  EXPECT_EQ(a->speed, 0);
  EXPECT_EQ(lines_since(n), std::vector<std::string>{"Ball 1, speed = 0.000000"});
  m->change_ball_volume(-3);
  EXPECT_EQ(a->volume_mult, 0);
  EXPECT_EQ(last_line(), "Ball 1, volume multiplier = 0.000000");
  a->trail.set_max_len(10);
  m->change_ball_trail_size(-20);
  EXPECT_EQ(a->trail.max_len, 1);
  // The line tells the number of points the trail holds, not the limit that was just changed.
  EXPECT_EQ(last_line(), "Ball 1, trail size = " + std::to_string(a->trail.num_points));
  a->trail.set_max_len(max_ball_trail);
  m->change_ball_trail_size(1);
  EXPECT_EQ(a->trail.max_len, max_ball_trail) << "a held key cannot grow a trail without bound";
  m->change_ball_rotate_step(-5);
  EXPECT_EQ(a->rotate_step, 0);
  EXPECT_EQ(last_line(), "Ball 1, delta_rotate_velocity = 0.000000");
  EXPECT_EQ(console.lines.back().second, colour::current);
  m->clear_ball_selection();
  // all three (the box under the cursor): attack held at 0.01, and a new ball takes it
  ball_attack_time = 0.5f;
  n = console.lines.size();
  m->change_target_attack_time(-1);
  EXPECT_EQ(lines_since(n), (std::vector<std::string>{"Ball 1, attack time = 0.010000 secs.",
                                                       "Ball 2, attack time = 0.010000 secs.",
                                                       "Ball 3, attack time = 0.010000 secs."}));
  // The global started at 0.5 to show that the change writes the held value back to it. The ball
  // made on the next line then begins with 0.01.
  EXPECT_EQ(ball_attack_time, 0.01f);
  EXPECT_EQ(ball().attack, 0.01f);
  m->change_target_decay_time(0.5f);
  EXPECT_EQ(c->decay, 2.5f);
  EXPECT_EQ(ball_decay_time, 2.5f);
  EXPECT_EQ(last_line(), "Ball 3, decay time = 2.500000 secs.");
  // Comparisons with a NaN are false, so a plain test against a lower limit would not stop it, and
  // the decay would stay NaN through later additions.
  m->change_target_decay_time(std::nanf(""));
  EXPECT_EQ(c->decay, 2.5f) << "a delta that is not a number changes nothing";
  m->toggle_auto_rotate(1);
  // Toggling the other way while rotating stops the rotation at 0 instead of reversing it.
  // set_auto_rotate gives the direction outright.
  m->toggle_auto_rotate(-1);
  EXPECT_EQ(b->auto_rotate, 0);
  m->set_auto_rotate(-1);
  EXPECT_EQ(b->auto_rotate, -1);
}

TEST_F(MondrianBalls, TheLoneBallSpinnersWantOneBallAndTellWhenTheyStay) {
  build();
  ball* a = still(100, 100);
  ball* b = still(200, 100);
  m->select_all_balls();
  EXPECT_EQ(m->change_ball_attack_time(0.1f), 0);
  EXPECT_EQ(last_line(), "Please select 1 ball at a time to use this menu item");
  EXPECT_EQ(a->attack, 0.01f);
  m->clear_ball_selection();
  m->select_ball(a, 0);
  // The result tells whether the value changed. At the limit nothing moves and it is 0; from 0.05
  // the same step is cut short at 0.01 and still counts as a change.
  EXPECT_EQ(m->change_ball_attack_time(-0.05f), 0) << "already at 0.01";
  a->attack = 0.05f;
  EXPECT_EQ(m->change_ball_attack_time(-0.05f), 1);
  EXPECT_EQ(a->attack, 0.01f);
  EXPECT_EQ(m->change_ball_decay_time(1), 1);
  EXPECT_EQ(a->decay, 3);
  EXPECT_EQ(last_line(), "Ball's decay time = 3.000000 secs.");
  EXPECT_EQ(b->decay, 2);
}

TEST_F(MondrianBalls, KindsToggleAndSwap) {
  build();
  ball* w1 = still(100, 100, WRECKER);
  ball* w2 = still(110, 100, WRECKER);
  ball* h = still(120, 100, HEALER);
  ball* unselected = still(130, 100, HEALER);
  m->toggle_ball_kind(WRECKER);
  EXPECT_EQ(last_line(), "Please select some balls!");
  for (ball* b : {w1, w2, h}) m->select_ball(b, 0);
  // A ball of the named kind becomes a bouncer, another becomes the named kind: w1 and w2 turn
  // into bouncers and h into a wrecker. With BOUNCER both ways lead to the same kind, so the line
  // below names bouncers twice.
  m->toggle_ball_kind(WRECKER);
  EXPECT_EQ(last_line(), "Made 1 wreckers and 2 bouncers ");
  EXPECT_EQ(w1->kind, BOUNCER);
  EXPECT_EQ(h->kind, WRECKER);
  m->toggle_ball_kind(BOUNCER);
  EXPECT_EQ(last_line(), "Made 1 bouncers and 2 bouncers ");
  // The swap ignores the selection: the unselected healer becomes a wrecker, while bouncers stay
  // as they are.
  m->swap_healers_and_wreckers();
  EXPECT_EQ(unselected->kind, WRECKER);
  EXPECT_EQ(h->kind, BOUNCER);
}

// The pitch of the selected balls steps by the octave shift's ratio; a curve whose end is 0
// would make the multiplier infinite: that step leaves it.
TEST_F(MondrianBalls, ModulationStepsThePitchByTheOctaveShiftsRatio) {
  build();
  beat2value os("os", "mondrian_test_os.crv");
  beat2value* saved = octave_shift;
  octave_shift = &os;
  os.sol.endy = 2;
  ball* a = still(100, 100);
  ball* b = still(200, 100);
  // With nothing selected the result is 0 and no pitch moves; there is no fallback to the balls
  // under the cursor here.
  EXPECT_EQ(m->modulate_balls(1), 0);
  EXPECT_EQ(a->pitch_mult, 1);
  m->select_ball(a, 0);
  m->select_ball(b, 0);
  EXPECT_EQ(m->modulate_balls(1), 2);
  EXPECT_EQ(a->pitch_mult, 2);
  EXPECT_EQ(b->mod_step, 1);
  EXPECT_EQ(a->r, 1) << "a bouncer modulated up shows white";
  EXPECT_EQ(last_line(), "ball 2, pitch_multiplier = 2.000000");
  os.sol.endy = 0;
  // The result still counts both balls, although the pitch stays at 2 because the step's ratio
  // cannot be used.
  EXPECT_EQ(m->modulate_balls(-1), 2);
  EXPECT_EQ(a->pitch_mult, 2);
  // The global must be put back before os goes out of scope, or it would point to a destroyed
  // curve. The checks above are EXPECTs, which carry on after a failure, so this line is reached.
  octave_shift = saved;
}

TEST_F(MondrianBalls, MinVoicesAndThePolygonRadiusHoldTheirLeast) {
  build();
  m->min_voices = 3;
  m->change_min_voices(-10);
  EXPECT_EQ(m->min_voices, 1);
  EXPECT_EQ(last_line(), "Min Voices = 1");
  m->poly.radius = 10;
  m->poly.radius_step = 4;
  EXPECT_EQ(m->change_note_polygon_radius(-1), 1);
  EXPECT_EQ(last_line(), "Note polygon radius = 6.000000");
  // The step is the argument times radius_step: 10 - 4 = 6 gave 1 above. Here 6 - 8 falls below
  // zero, so the radius is held at 0 and the result is 0.
  EXPECT_EQ(m->change_note_polygon_radius(-2), 0);
  EXPECT_EQ(m->poly.radius, 0);
}

// flip: each target reverses; an auto-rotating one also reverses its rotation and turns every
// target back by its former rotation.
TEST_F(MondrianBalls, FlippingReversesTheBallsAndTheirRotation) {
  build();
  ball* a = still(100, 100);
  ball* b = still(200, 100);
  a->set_velocity(1, 0);
  b->set_velocity(0, 1);
  b->auto_rotate = 1;
  at(50, 50);
  m->flip_ball_direction();
  EXPECT_EQ(b->auto_rotate, -1);
  const float s = std::sin(one_degree), c = std::cos(one_degree);
  // a is first reversed to (-1, 0), then turned by minus one degree to (-cos, sin), though it does
  // not rotate itself. b goes from (0, 1) to (0, -1) and by the same turn to (-sin, -cos).
  EXPECT_NEAR(a->dx, -c, 1e-6);
  EXPECT_NEAR(a->dy, s, 1e-6);
  EXPECT_NEAR(b->dx, -s, 1e-6);
  EXPECT_NEAR(b->dy, -c, 1e-6);
}

TEST_F(MondrianBalls, MovedBallsStayInsideTheRootAndFindTheirLeaf) {
  build();
  at(100, 100);
  m->split_box_at_x(400);
  ball* b = still(300, 100);
  m->select_ball(b, 0);
  m->move_selected_balls(700, 0);
  // 300 + 700 = 1000 lies outside the root, so x is held at its right edge, 800. The ball must
  // also change lists, from the left leaf to the right one.
  EXPECT_EQ(b->x, 800);
  EXPECT_EQ(b->box, m->root->child2);
  EXPECT_EQ(m->root->child2->balls, std::vector<ball*>{b});
  EXPECT_TRUE(m->root->child1->balls.empty());
}

// Launching with the button: created at the press, given the mouse's motion while held, added
// and selected alone at the release; released outside every box it is gone.
TEST_F(MondrianBalls, ALaunchedBallMovesAsTheMouseDidAndIsSelectedAlone) {
  build();
  ball* old = still(700, 100);
  m->select_ball(old, 0);
  m->start_adding_balls(WRECKER);
  EXPECT_EQ(console.command_line.first, "Click, drag and release to launch wreckers. ESC to stop.");
  EXPECT_EQ(console.command_line.second, colour::green);
  at(100, 100);
  left_button = 1;
  tick();
  ASSERT_TRUE(m->new_ball);
  EXPECT_EQ(m->new_ball->x, 100);
  EXPECT_TRUE(m->new_ball->frozen);
  for (float x : {103.0f, 106.0f}) {
    at(x, 100);
    tick();
  }
  left_button = 0;
  tick();
  ASSERT_EQ(m->balls.size(), 2u);
  ball* b = m->balls.back();
  EXPECT_EQ(m->new_ball, nullptr);
  EXPECT_EQ(b->kind, WRECKER);
  EXPECT_EQ(b->frozen, 0);
  // The cursor moved 3 to the right between ticks, which becomes speed 3 and the unit direction
  // (1, 0).
  EXPECT_FLOAT_EQ(b->speed, 3);
  EXPECT_FLOAT_EQ(b->dx, 1);
  EXPECT_EQ(m->selected, std::vector<ball*>{b});
  EXPECT_EQ(old->selected, 0);
  EXPECT_EQ(m->adding_balls, 1) << "the mode goes on";
  // released outside: nothing added
  at(100, 100);
  left_button = 1;
  tick();
  at(-50, 100);
  tick();
  left_button = 0;
  tick();
  EXPECT_EQ(m->balls.size(), 2u);
  // a launch under way when the mode stops is destroyed
  const int alive = mondrian_ball_count;
  at(100, 100);
  left_button = 1;
  tick();
  EXPECT_EQ(m->stop_adding_balls(), 1);
  EXPECT_EQ(last_line(), "Stopped adding wreckers");
  EXPECT_EQ(mondrian_ball_count, alive);
  EXPECT_EQ(console.command_line.first, "");
  left_button = 0;
  tick();
}

TEST_F(MondrianBalls, ModesShowTheirHintsAndEndWithTheirStopLines) {
  build();
  EXPECT_EQ(m->stop_all_modes(), 0);
  m->toggle_move_balls();
  EXPECT_EQ(last_line(), "Please select some balls!");
  EXPECT_EQ(m->moving_balls, 0);
  m->start_slitting();
  EXPECT_EQ(console.command_line.first, "Click on edge of a box to add or remove slit. ESC to stop.");
  size_t n = console.lines.size();
  EXPECT_NE(m->stop_all_modes(), 0);
  EXPECT_EQ(lines_since(n), std::vector<std::string>{"Stopped slitting"});
  EXPECT_EQ(console.lines.back().second, colour::red);
  EXPECT_EQ(console.command_line, std::make_pair(std::string(), colour::current));
  // moving the selection, then the screen left: every mode on ends with its line
  ball* b = still(100, 100);
  m->select_ball(b, 0);
  m->start_adding_balls(BOUNCER);
  m->toggle_move_balls();
  EXPECT_EQ(m->adding_balls, 0) << "moving ends adding";
  EXPECT_EQ(console.command_line.first, "Just move your mouse to move the balls. ESC to stop.");
  at(100, 100);
  at(100, 100);
  tick();
  at(130, 90);
  tick();
  // The ball moves by the mouse's motion, 30 across and -10 down the axis, from (100, 100) to
  // (130, 90).
  EXPECT_EQ(b->x, 130);
  EXPECT_EQ(b->y, 90);
  // Slitting does not end the moving, so both modes are on when the screen is left and both stop
  // lines are due.
  m->start_slitting();
  n = console.lines.size();
  m->leave();
  EXPECT_EQ(lines_since(n), (std::vector<std::string>{"Stopped moving balls", "Stopped slitting"}));
}

}  // namespace
