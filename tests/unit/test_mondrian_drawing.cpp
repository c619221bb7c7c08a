// What Mondrian's drawing computes before it reaches GL: the edge segments between slits, the
// batch that holds them (a box with more slits than the batch holds must still draw every segment,
// whole), and its set-var and get-var keys.
#include "base/lifetimes.h"
#include "control/commands.h"
#include "frame/globals.h"
#include "frame/tcl_interp.h"
#include "mondrian_fixture.h"

namespace {

// Equality is exact, with no tolerance, so every coordinate a test expects has to come out as the
// same float.
struct segment {
  float x1, y1, x2, y2;
  bool operator==(const segment& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

// kept: what the batch hands its sink, draw call by draw call
struct kept {
  std::vector<segment> segments;
  std::vector<int> vertices_per_draw;
  // Static, so that it fits the batch's plain function pointer; the kept object comes back through
  // self. The count is in vertices of two floats each, so the segment from vertex i to i + 1 takes
  // floats 2i to 2i + 3. A lone last vertex would be dropped here without a word, which is why the
  // big-batch test checks for even counts itself.
  static void sink(const float* xy, int vertices, void* self) {
    kept& k = *static_cast<kept*>(self);
    k.vertices_per_draw.push_back(vertices);
    for (int i = 0; i + 1 < vertices; i += 2)
      k.segments.push_back({xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]});
  }
};

class MondrianDrawing : public mondrian_test::fixture {
 protected:
  kept k;
  // build() has to come before the sink is set, since it makes the m that owns the batch.
  void SetUp() override {
    fixture::SetUp();
    build();
    m->edges.out = kept::sink;
    m->edges.context = &k;
  }
};

TEST_F(MondrianDrawing, AnEdgeIsDrawnBetweenItsSlits) {
  auto h = split(m->root, 400, true);
  // The slit reaches its half size to both sides of its centre: 100 with 20 opens 80 to 120, and
  // 300 with 10 below opens 290 to 310. What is left of the edge is three segments.
  m->toggle_slit(400, 100, 20, 1);
  m->toggle_slit(400, 300, 10, 1);
  // The edge runs from 0 to 494.4275 at the fixed coordinate 400. The 0 after it makes 400 an x, a
  // vertical edge; the next test passes 1 and gets a horizontal one at y 0.
  m->draw_edge_with_slits(0, 494.4275f, 400, 0, h.first->slits[EDGE_RIGHT]);
  m->edges.flush();
  std::vector<segment> wanted = {{400, 0, 400, 80}, {400, 120, 400, 290}, {400, 310, 400, 494.4275f}};
  EXPECT_EQ(k.segments, wanted);
}

// 600 slits on one edge need 1202 vertices, more than the batch's 1023: it flushes whole segments
// as it fills, and nothing is lost or written past its end.
TEST_F(MondrianDrawing, AnEdgeWithMoreSlitsThanTheBatchHoldsDrawsWhole) {
  std::vector<slit*> many;
  // Slit i opens 1 + i to 1.5 + i, so the last is 600 to 600.5. These halves are exact in a float,
  // which lets the checks below compare with ==. 600 gaps leave 601 segments.
  for (int i = 0; i < 600; ++i) {
    slit* s = new slit();
    s->lo = 1 + 2 * i * 0.5f;
    s->hi = s->lo + 0.5f;
    many.push_back(s);
  }
  m->draw_edge_with_slits(0, 800, 0, 1, many);
  m->edges.flush();
  ASSERT_EQ(k.segments.size(), 601u);
  EXPECT_EQ(k.segments.front(), (segment{0, 0, 1, 0}));
  EXPECT_EQ(k.segments.back(), (segment{many.back()->hi, 0, 800, 0}));
  // Each segment must start where the slit before it ends, so one lost, doubled or out of order at
  // a flush shows up here.
  for (size_t i = 1; i < k.segments.size(); ++i) EXPECT_EQ(k.segments[i].x1, many[i - 1]->hi);
  for (int v : k.vertices_per_draw) {
    // Capacity counts floats, two to a vertex, hence the half.
    EXPECT_LE(v, line_batch::capacity / 2);
    EXPECT_EQ(v % 2, 0);  // whole segments only
  }
  // More than one draw call proves that the batch flushed on its way and not only at the end.
  EXPECT_GT(k.vertices_per_draw.size(), 1u);
  for (slit* s : many) delete s;
}

class MondrianVars : public mondrian_test::fixture {
 protected:
  lifetimes l;
  // The globals and the two commands are made before interp->setup(), and l gathers what undoes
  // them. TearDown runs l first, while the fixture they refer to still stands.
  void SetUp() override {
    fixture::SetUp();
    build();
    make_global(l, "interp", interp);
    make_global(l, "cmdlist", cmdlist);
    for (const char* c : {"set-var", "get-var"}) make_command(l, command_index(c));
    interp->setup();
  }
  void TearDown() override {
    l.run_all();
    fixture::TearDown();
  }
  std::string eval(const std::string& s) { return interp->eval(s).result; }
};

// The cases run in order on one world: draw_boxes goes to 0 by its full name and back to 1 by its
// alias, so both names must reach the same variable.
TEST_F(MondrianVars, EveryKeySetsAndAnswersItsValue) {
  struct {
    const char* set;
    const char* get;
    const char* answer;
  } cases[] = {
      {"sv mondrian.draw_boxes 0", "gv mondrian.draw_boxes", "0"},
      {"sv mon.dx 1", "gv mondrian.draw_boxes", "1"},
      {"sv mon.db 0", "gv mondrian.draw_balls", "0"},
      {"sv mon.dn 0", "gv mondrian.draw_notes", "0"},
      {"sv mon.ln 0", "gv mondrian.label_notes", "0"},
      {"sv mon.fb 0", "gv mondrian.fill_boxes", "0"},
      {"sv mondrian.num_boxes 12", "gv mondrian.num_boxes", "12"},
      {"sv mondrian.added_ball_type 2", "gv mondrian.added_ball_type", "2"},
      {"sv mon.mrs 5", "gv mondrian.min_box_size", "5"},
      {"sv mondrian.delta_velocity 0.25", "gv mondrian.delta_velocity", "0.25"},
      {"sv mondrian.delta_rotate_velocity 3", "gv mondrian.delta_rotate_velocity", "3"},
      {"sv mondrian.cursor 1", "gv mondrian.cursor", "1"},
      {"sv mondrian.auto_adjust_voices 1", "gv mondrian.auto_adjust_voices", "1"},
      {"sv mondrian.min_voices 4", "gv mondrian.min_voices", "4"},
      {"sv mondrian.delta_attack_time 0.05", "gv mondrian.delta_attack_time", "0.05"},
      {"sv mondrian.delta_decay_time 0.5", "gv mondrian.delta_decay_time", "0.5"},
      {"sv mondrian.half_slit_size 12.5", "gv mondrian.half_slit_size", "12.5"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(eval(c.set), "") << c.set;
    EXPECT_EQ(eval(c.get), c.answer) << c.get;
  }
  // Read straight from the variables, so that get-var cannot pass by echoing what set-var was
  // given.
  EXPECT_EQ(m->min_voices, 4);
  EXPECT_EQ(half_slit_size, 12.5f);
  EXPECT_EQ(eval("gv mon.dx"), "mon.dx: not found.");  // the aliases are set-var's only
}

// Each refusal names the key, the value and the range. nan needs a case of its own because it
// compares false with both ends of a range.
TEST_F(MondrianVars, KeysRefuseWhatTheirUseCannotTake) {
  struct {
    const char* set;
    const char* answer;
  } cases[] = {
      {"sv mondrian.num_boxes 0", "mondrian.num_boxes: 0 is not a whole number from 1 to 1048576"},
      {"sv mondrian.added_ball_type 3", "mondrian.added_ball_type: 3 is not a whole number from 0 to 2"},
      {"sv mondrian.min_voices -1", "mondrian.min_voices: -1 is not a whole number from 0 to 1048576"},
      {"sv mondrian.delta_velocity nan", "mondrian.delta_velocity: nan is not a number from -3e+38 to 3e+38"},
      {"sv mondrian.half_slit_size 1", "mondrian.half_slit_size: 1 is not a number from 2 to 1e+06"},
      {"sv ball.vol_mult inf", "ball.vol_mult: inf is not a number from 0 to 10000"},
  };
  for (auto& c : cases) EXPECT_EQ(eval(c.set), c.answer) << c.set;
  EXPECT_EQ(m->num_boxes, 8);
  EXPECT_EQ(half_slit_size, 20);
}

// The world as a script sees it: its counts, the cursor and the modes on; and each ball.
TEST_F(MondrianVars, TheWorldAndItsBallsAnswerScripts) {
  at(10, 20);
  EXPECT_EQ(eval("gv mondrian.world"), "{leaves 1 slits 0 balls 0 selected 0 cursor {10 20} modes none}");
  at(100, 50);
  m->split_box_at_x(400);
  m->toggle_slit(400, 100, 20, 1);
  ball* b = place(100, 50, 2, 0, WRECKER);
  m->select_ball(b, 0);
  m->start_slitting();
  m->start_adding_balls(HEALER);
  EXPECT_EQ(eval("gv mondrian.world"),
            "{leaves 2 slits 1 balls 1 selected 1 cursor {100 50} modes adding_balls+slitting}");
  EXPECT_EQ(eval("gv mondrian.balls"), "{{wreckers 100 50 2 0 1 0.01 2 1 1 0 10}}");
  EXPECT_EQ(eval("dict get [lindex [gv mondrian.world] 0] leaves"), "2");
  EXPECT_EQ(eval("sv mondrian.world 1"), "mondrian.world: not found.");
}

TEST_F(MondrianVars, TheBallVolumeReachesTheTargetBalls) {
  ball* a = place(100, 100, 1, 0);
  ball* b = place(300, 100, 1, 0);
  // The selection is held twice, in m's list and in the ball's own flag; a test that sets it by
  // hand must set both.
  m->selected = {b};
  b->selected = 1;
  EXPECT_EQ(eval("sv b.vm 0.5"), "");
  EXPECT_EQ(a->volume_mult, 1);
  EXPECT_EQ(b->volume_mult, 0.5f);
}

}  // namespace
