// Mondrian's files: a world written box by box and read back as it was, the view file, and every
// kind of damage to the world file refused as a whole with a log line, the file kept aside as
// ".bad" and a fresh root made, so the quit's save never writes over the user's world.
#include "mondrian_fixture.h"

namespace {

using mondrian_test::lines_of;

// Has no newline, so users add one. The numbers after the name are left, bottom, right and top;
// the 0 after them is the split, and the dashes stand for no children.
const char* const root_line = "box 0 R 0 0 800 494.427 0 0.548814 0.592845 0.715189 - -  leaf 1 slits 0 ";
// After the position come the speed and a unit direction, here 5 and (1, 0), and then the name of
// the ball's box.
const char* const bouncer_line = "ball 400 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1";

class MondrianFile : public mondrian_test::fixture {
 protected:
  // a root split at x 400 with a slit on the inner edge, as a player would have left it
  void make_split_world() {
    build();
    auto h = split(m->root, 400, true);
    m->toggle_slit(400, 100, 20, 1);
    ball* a = place(100, 100, 3, 4, WRECKER);
    a->trail.set_max_len(25);
    a->attack = 0.5f;
    ball* b = place(600, 300, 0, 0);
    b->speed = 0;
    b->frozen = 1;
    b->pitch_mult = 1.5f;
    b->mod_step = -1;
    b->auto_rotate = -1;
    (void)h;
  }
  // refused: the file is not read; it is kept aside as ".bad"; the world is a fresh root.
  void expect_refused(const std::string& text, const std::string& why) {
    write_data(text);
    rebuild();
    EXPECT_EQ(folder->read("mondrian.data.bad"), text) << why;
    EXPECT_EQ(m->leaves.size(), 1u) << why;
    EXPECT_TRUE(m->balls.empty()) << why;
    EXPECT_TRUE(m->slit_list.empty()) << why;
    EXPECT_EQ(m->root->extents.right, 800) << why;
    std::string log = folder->log_text();
    EXPECT_NE(log.find("!!! bad Mondrian world file: " + dir + "/mondrian.data !!!"), std::string::npos) << why;
    EXPECT_NE(log.find(why), std::string::npos) << "the log tells why: " << why;
    // Ending m saves the fresh root as mondrian.data, the very write that must leave the damaged
    // text in the .bad file alone.
    m.reset();
    EXPECT_EQ(folder->read("mondrian.data.bad"), text) << "never overwritten: " << why;
    // The counts span all worlds, so boxes, balls or slits left over from the refused read would
    // keep them above zero.
    EXPECT_EQ(mondrian_box_count + mondrian_ball_count + mondrian_slit_count, 0) << why;
  }
};

TEST_F(MondrianFile, AWorldIsWrittenEachSubtreeFirstAndReadBackAsItWas) {
  make_split_world();
  m.reset();
  std::vector<std::string> lines = lines_of(data_file());
  ASSERT_EQ(lines.size(), 8u);
  // After the slit total each edge gives its count and then that many slit indices. Here "1 0 1 0
  // 0 0" reads as one slit in all, none on the first edge, one on the second (right) edge with
  // index 0, and none on the last two.
  EXPECT_EQ(lines[0], "box R RL 0 0 400 494.427 0 0.844266 0.602763 0.857946 - -  leaf 1 slits 1 0 1 0 0 0 ");
  EXPECT_EQ(lines[1].substr(0, 26), "box R RR 400 0 800 494.427");
  // Only the two ends of this line are compared, which leaves out the split and the three numbers
  // after it. The slit sits on the fourth edge, the left one.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 30), "- -  leaf 1 slits 1 0 0 0 1 0 ");
  EXPECT_EQ(lines[2], "box 0 R 0 0 800 494.427 2 0.548814 0.592845 0.715189 RL RR  leaf 0 ");
  // The velocity (3, 4) is written as its length 5 and the direction (0.6, 0.8).
  EXPECT_EQ(lines[3], "ball 100 100 5 0.6 0.8 RL 0 1 0 1 0.25 0.25 0.5 2 25 0 0.0174533 1 1");
  EXPECT_EQ(lines[4], "ball 600 300 0 0.707107 0.707107 RR 1 1.5 -1 0.75 0.75 0.75 0.01 2 10 -1 0.0174533 0 1");
  EXPECT_EQ(lines[5], "poly radius 123.607 points 24");
  EXPECT_EQ(lines[6], "slits 1");
  // Both boxes are named with the edge the slit is on, 1 for right and 3 for left; the slit's low
  // end, high end and centre close the line.
  EXPECT_EQ(lines[7], "RL 1 RR 3 0 80 120 100");
  build();
  ASSERT_EQ(m->leaves.size(), 2u);
  EXPECT_EQ(m->root->split, SPLIT_VERTICAL);
  EXPECT_EQ(m->root->child1, m->leaves[0]);
  EXPECT_EQ(m->leaves[0]->parent, m->root);
  ASSERT_EQ(m->slit_list.size(), 1u);
  // Vectors of pointers are compared, so both leaves must share the one slit in slit_list and not
  // hold copies.
  EXPECT_EQ(m->leaves[0]->slits[EDGE_RIGHT], m->slit_list);
  EXPECT_EQ(m->leaves[1]->slits[EDGE_LEFT], m->slit_list);
  EXPECT_EQ(m->leaves[1]->num_slits(), 1);
  ASSERT_EQ(m->balls.size(), 2u);
  EXPECT_EQ(m->balls[0]->box, m->leaves[0]);
  EXPECT_EQ(m->balls[0]->trail.max_len, 25);
  EXPECT_EQ(m->balls[0]->kind, WRECKER);
  // written at speed 0, a ball comes back at 45 degrees up and right at the fallback speed
  EXPECT_FLOAT_EQ(m->balls[1]->speed, 1.4142135f);
  EXPECT_EQ(m->leaves[1]->balls, std::vector<ball*>{m->balls[1]});
  m.reset();
  // written again as read, but for the ball that now moves
  std::vector<std::string> again = lines_of(data_file());
  ASSERT_EQ(again.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != 4) {
      EXPECT_EQ(again[i], lines[i]);
    }
  // The fallback speed is the square root of 2, written to six digits; the direction stays as it
  // was.
  EXPECT_EQ(again[4], "ball 600 300 1.41421 0.707107 0.707107 RR 1 1.5 -1 0.75 0.75 0.75 0.01 2 10 -1 0.0174533 0 1");
}

TEST_F(MondrianFile, TrailLengthsComeBackAtLeastOne) {
  for (auto c : {std::pair<const char*, int>{"10", 10}, {"0", 1}}) {
    std::string ball = bouncer_line;
    // The long search text finds the trail length and not some other 10; only its first three
    // characters, the blank and the 10, are replaced.
    ball.replace(ball.find(" 10 0 0.0174533"), 3, std::string(" ") + c.first);
    write_data(std::string(root_line) + "\n" + ball + "\npoly radius 100 points 24\nslits 0\n");
    build();
    ASSERT_EQ(m->balls.size(), 1u) << c.first;
    EXPECT_EQ(m->balls[0]->trail.max_len, c.second) << c.first;
  }
}

// Were reading to go on past "the end", the last ball's box NOWHERE would have the whole file
// refused.
TEST_F(MondrianFile, ReadingStopsAtTheFirstUnknownWordAndTheRootNeedNotBeLast) {
  write_data(
      "box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \n"
      "box R RR 400 0 800 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n"
      "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n"
      "ball 100 100 5 1 0 RL 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n"
      "poly radius 90 points 7\n"
      "the end\n"
      "ball 100 100 5 1 0 NOWHERE 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n");
  build();
  EXPECT_EQ(m->leaves.size(), 2u);
  // Leaves keep the file's order, so the right half, written first, is leaves[0].
  EXPECT_EQ(m->root->child2, m->leaves[0]);
  EXPECT_EQ(m->balls.size(), 1u);
  EXPECT_EQ(m->poly.points, 7);
  EXPECT_EQ(m->poly.radius, 90);
  EXPECT_FALSE(exists("mondrian.data.bad"));
}

// Six digits can leave a ball just outside its box: it starts in the leaf it is in, and its
// first step strikes no note of a wall it never met.
TEST_F(MondrianFile, ABallJustOutsideItsBoxStartsInTheLeafItIsIn) {
  write_data(
      "box R RL 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n"
      "box R RR 400 0 800 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n"
      "box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \n"
      "ball 400.001 100 1 1 0 RL 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n"
      "ball 200 600 1 1 0 RL 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n");
  build();
  ASSERT_EQ(m->balls.size(), 2u);
  // The line names RL, but x 400.001 lies past its right edge at 400, so the ball belongs to RR.
  // The second ball, at y 600, is above every box and is moved down to the root's top.
  EXPECT_EQ(m->balls[0]->box, m->leaves[1]);
  EXPECT_EQ(m->balls[1]->box, m->leaves[0]);
  EXPECT_FLOAT_EQ(m->balls[1]->y, 494.427f);  // held to the root
  ticks(1);
  EXPECT_TRUE(m->notes.empty());
  EXPECT_EQ(m->poly.points, 24);  // no polygon line: the default one
}

// Every kind of damage: each refused whole, with what refused it in the log.
TEST_F(MondrianFile, DamagedWorldsAreRefusedKeptAsideAndReplacedByAFreshRoot) {
  const std::string root = root_line;
  const std::string split_root = "box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \n";
  const std::string left = "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n";
  const std::string right = "box R RR 400 0 800 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n";
  // In the slit cases one number is at odds with the rest: "slits 3 5 0 0 0" claims five on the
  // first edge out of three, and "slits 4 0 1 0 0 0" lists one index for a total of four. The
  // latter cuts the eight characters "slits 0 " off the root line to put its own list there.
  struct {
    std::string text, why;
  } cases[] = {
      {split_root + left, "a child that is no box"},
      {split_root + left + right + "box NOPE RL2 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n",
       "its parent NOPE is no box"},
      {split_root + left + right + "box R RLX 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n",
       "a box that the root's tree does not hold"},
      {left + right, "no root box"},
      {root + "\n" + root + "\n", "two boxes named R"},
      {"box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 R R  leaf 0 \n", "a child that is no box"},
      {split_root + "box RR RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n" + right,
       "box RL does not name R as its parent"},
      {"ball 1 1 1 1 0 R 0 1 0 1 1 1 0.01 2 10 0 0.01 0 1\n" + root + "\n", "which no line before it names"},
      {root + "\nball nan 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n",
       "position or velocity is not a finite number"},
      {root + "\nball 400 200 inf 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n",
       "position or velocity is not a finite number"},
      {root + "\nball 400 200 201 65536 0.8 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n",
       "a ball whose velocity is out of its bounds"},  // found by the fuzzer: it would not read back
      {root + "\nball 400 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 999999999 0 0.0174533 0 1\n",
       "with a value out of its bounds"},
      {root + "\nball 400 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 7 1\n",
       "with a value out of its bounds"},
      {"box 0 R 0 0 nan 494.427 0 0.5 0.5 0.5 - -  leaf 1 slits 0 \n", "an extent that is not a finite number"},
      {"box 0 R 0 0 0 494.427 0 0.5 0.5 0.5 - -  leaf 1 slits 0 \n", "a root box of no area"},
      {root + "\npoly radius 100 points 2000000000\n", "radius or points are out of bounds"},
      {root + "\npoly radius nan points 24\n", "radius or points are out of bounds"},
      {root + "\nslits 3\nR 1 R 1 0 1 2 1.5\n", "slit 0: its edges"},
      {root + "\nslits 1000000\n", "slit 0 of 1000000 is missing"},
      {split_root + "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 1 0 1 5 0 0 \n" + right,
       "slit index 5 names no slit"},
      {split_root + "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 1 0 1 0 0 0 \n" + right +
           "slits 1\nRL 1 GONE 3 0 80 120 100\n",
       "box GONE is no leaf"},
      {split_root + "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 1 0 1 0 0 0 \n" + right +
           "slits 1\nRL 1 RR 3 0 80 120 100\n",
       "a slit that one of its boxes does not list"},
      {split_root + "box R RL 0 0 400 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 2 0 2 0 0 0 0 \n" + right +
           "slits 1\nRL 1 RR 3 0 80 120 100\n",
       "slit 0 is not its slit there"},
      {root.substr(0, root.size() - 8) + "slits 4 0 1 0 0 0 \n", "do not add up to its count"},
      {"box 0 R 0 0 800 494.427 0 0.5 0.5 0.5 - -  leaf 1 slits 3 5 0 0 0 \n", "an edge's slit count past its slits"},
      {"box 0 R 0 0 800 494.427 0 0.5 0.5 0.5 - -  leaf 1 slits 1000000000 0 0 \n", "no slit count"},
      {"box 0 R 0 0 800 494.427 1 0.5 0.5 0.5 - -  leaf 1 slits 0 \n", "its leaf flag, split and children disagree"},
      {"box 0 R 0 0 800 494.427\n", "an extent that is not a finite number"},
  };
  // All cases share one folder, so the .bad file must hold the text of this case and not that of
  // the one before.
  for (auto& c : cases) expect_refused(c.text, c.why);
}

TEST_F(MondrianFile, TheViewIsKeptAndAViewOfZeroChunksIsRefused) {
  folder->write("mondrian.ed", "window -10 -20 810 600\nwin_chunk 2 2\nobj_chunk 1 4\nwin_resolution 3\n");
  build();
  EXPECT_EQ(m->win.left, -10);
  EXPECT_EQ(m->win.top, 600);
  // The scale is the window chunk over the object chunk, 2 / 1 across and 2 / 4 up; the resolution
  // 3 over the 2 across gives 1.5.
  EXPECT_EQ(m->win_per_obj_x, 2);
  EXPECT_EQ(m->win_per_obj_y, 0.5f);
  EXPECT_EQ(m->obj_resolution, 1.5f);
  m->win.panx(1);
  m.reset();
  // One pan step moved the view by a tenth of its width: 82 of 820, so -10 becomes 72 and 810
  // becomes 892.
  EXPECT_EQ(lines_of(folder->read("mondrian.ed"))[0], "window 72 -20 892 600");
  // An object chunk of 0 would be a divisor, a window from 0 to 0 has no width, and nan is no
  // edge.
  for (const char* bad : {"window 0 0 800 600\nwin_chunk 1 1\nobj_chunk 0 1\nwin_resolution 1\n",
                          "window 0 0 0 600\nwin_chunk 1 1\nobj_chunk 1 1\nwin_resolution 1\n",
                          "window 0 0 800 nan\nwin_chunk 1 1\nobj_chunk 1 1\nwin_resolution 1\n"}) {
    folder->write("mondrian.ed", bad);
    build();
    EXPECT_EQ(m->win.left, -80) << bad;  // the default view
    EXPECT_EQ(m->win_per_obj_x, 1) << bad;
    EXPECT_EQ(folder->read("mondrian.ed.bad"), bad);
    // Ending m saves the view, so it has to happen before the next case writes its own
    // mondrian.ed.
    m.reset();
  }
}

}  // namespace
