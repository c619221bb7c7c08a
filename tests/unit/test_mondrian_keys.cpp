// Mondrian's input: the key map's rows and groups (the first key of an else group that fires
// acts alone, the pan and zoom keys end the tick), the modifiers, the typematic repeat, and the
// left button's clicks: the rubber band, the mode a click ends, and the open menu's press.
#include <algorithm>
#include "base/rates.h"
#include "mondrian_fixture.h"
#include "sound/beat2value.h"
#include "stage/menu_face.h"

namespace {

using colour = sound_test::captured_console::colour;

class MondrianKeys : public mondrian_test::fixture {
 protected:
  instrument* saved_instrument = nullptr;
  int saved_current = 0;
  beat2value* saved_shift = nullptr;
  std::unique_ptr<beat2value> shift;

  // current: Mondrian is the current instrument, with an octave shift curve to glide along.
  void current() {
    saved_instrument = instruments[2];
    saved_current = current_instrument;
    instruments[2] = m.get();
    current_instrument = 2;
    saved_shift = octave_shift;
    shift.reset(new beat2value("os", "mondrian_keys_os.crv"));
    shift->sol.endy = 2;
    octave_shift = shift.get();
  }
  void TearDown() override {
    if (shift) {
      instruments[2] = saved_instrument;
      current_instrument = saved_current;
      octave_shift = saved_shift;
      shift.reset();
    }
    mondrian_test::fixture::TearDown();
  }
  ball* still(float x, float y) {
    ball* b = place(x, y, 1, 0);
    b->frozen = 1;
    return b;
  }
};

// One key on a world of the root split at x = 400 and two balls in the left half, the cursor
// there: the line it prints (or how it begins).
TEST_F(MondrianKeys, EachKeyActsAndSaysWhatItDid) {
  struct {
    const char* what;
    int key;
    std::vector<int> modifiers;
    std::string line;
  } cases[] = {
      {"[", SDLK_LEFTBRACKET, {}, "Ball 2, speed = 0.500000"},
      {"]", SDLK_RIGHTBRACKET, {}, "Ball 2, speed = 1.500000"},
      {";", SDLK_SEMICOLON, {}, "Ball 2, attack time = 0.010000 secs."},
      {"'", SDLK_QUOTE, {}, "Ball 2, attack time = 0.020000 secs."},
      {"Shift+;", SDLK_SEMICOLON, {SDLK_LSHIFT}, "delta attack time = 0.010000"},
      {"Shift+'", SDLK_QUOTE, {SDLK_RSHIFT}, "delta attack time = 0.020000"},
      {",", SDLK_COMMA, {}, "Ball 2, decay time = 1.990000 secs."},
      {"Shift+.", SDLK_PERIOD, {SDLK_LSHIFT}, "delta decay time = 0.020000"},
      {"Shift+o", SDLK_o, {SDLK_LSHIFT}, "Ball 2, delta_rotate_velocity = 0.000000"},
      {"l", SDLK_l, {}, "Selected 2 balls"},
      {"keypad +", SDLK_KP_PLUS, {}, "Default slit size = 21.000000"},
      {"keypad -", SDLK_KP_MINUS, {}, "Default slit size = 19.000000"},
      {"=", SDLK_EQUALS, {}, "Ball 2, trail size = 0"},
      {"u", SDLK_u, {}, "Min Voices = 1"},
      {"y", SDLK_y, {}, "Min Voices = 1"},
      {"F3", SDLK_F3, {}, "Please select some balls!"},
      {"m", SDLK_m, {}, "Please select some balls!"},
      {"c", SDLK_c, {}, "Deleted 0 balls"},
      {"9", SDLK_9, {}, "Note polygon radius = 111.24"},
      {"Shift+0", SDLK_0, {SDLK_LSHIFT}, "Note polygon points = 25"},
      {"F9", SDLK_F9, {}, "Please get on an edge of a box that has slits"},
      {"b", SDLK_b, {}, ""},
  };
  for (auto& c : cases) {
    m.reset();
    std::remove((dir + "/mondrian.data").c_str());
    half_slit_size = 20;
    build();
    at(100, 100);
    m->split_box_at_x(400);
    still(100, 100)->speed = 1;
    still(200, 100)->speed = 1;
    console.lines.clear();
    for (int k : c.modifiers) hold(k);
    press(c.key);
    for (int k : c.modifiers) let_go(k);
    if (c.line.empty()) EXPECT_TRUE(console.lines.empty()) << c.what;
    else EXPECT_EQ(last_line().substr(0, c.line.size()), c.line) << c.what;
  }
  EXPECT_EQ(m->adding_balls, 1) << "b starts adding bouncers";
  EXPECT_EQ(console.command_line.first, "Click, drag and release to launch bouncers. ESC to stop.");
}

TEST_F(MondrianKeys, TheSplitKeysTakeTheCursorTheNotesOrTheCount) {
  struct {
    const char* what;
    int key, modifier;
    size_t leaves;
    int split;
  } cases[] = {
      {"r", SDLK_r, 0, 2, SPLIT_VERTICAL},          {"f", SDLK_f, 0, 2, SPLIT_HORIZONTAL},
      {"Ctrl+r", SDLK_r, SDLK_LCTRL, 8, SPLIT_VERTICAL}, {"Shift+f", SDLK_f, SDLK_LSHIFT, 3, SPLIT_HORIZONTAL},
      {"t", SDLK_t, 0, 9, SPLIT_VERTICAL},          {"Shift+t", SDLK_t, SDLK_LSHIFT, 64, SPLIT_VERTICAL},
      {"Ctrl+t", SDLK_t, SDLK_RCTRL, 64, SPLIT_VERTICAL},
  };
  for (auto& c : cases) {
    m.reset();
    std::remove((dir + "/mondrian.data").c_str());
    build();
    m->scale.notes = {"1", "4/3", "3/2", "2"};
    m->scale.intervals = {{"1", 1}, {"4/3", 4.0f / 3}, {"3/2", 1.5f}, {"2", 2}};
    at(300, 123);
    if (c.modifier) hold(c.modifier);
    press(c.key);
    if (c.modifier) let_go(c.modifier);
    EXPECT_EQ(m->leaves.size(), c.leaves) << c.what;
    EXPECT_EQ(m->root->split, c.split) << c.what;
  }
  // r alone: at the cursor's x
  m.reset();
  std::remove((dir + "/mondrian.data").c_str());
  build();
  at(300, 123);
  press(SDLK_r);
  EXPECT_EQ(m->root->child1->extents.right, 300);
}

// z with nothing selected shifts the octave; with a selection it modulates the balls instead;
// z and x in one tick: z alone.
TEST_F(MondrianKeys, ZShiftsTheOctaveOrModulatesTheSelection) {
  build();
  current();
  hold(SDLK_z);
  hold(SDLK_x);
  tick();
  let_go(SDLK_z);
  let_go(SDLK_x);
  tick();
  EXPECT_EQ(m->shifting.active, 1);
  EXPECT_EQ(m->shifting.direction, 0) << "down: z alone acted";
  m->shifting.active = 0;
  ball* b = still(100, 100);
  m->select_ball(b, 0);
  press(SDLK_z);
  EXPECT_EQ(m->shifting.active, 0);
  EXPECT_EQ(b->pitch_mult, 0.5f);
  EXPECT_EQ(last_line(), "ball 1, pitch_multiplier = 0.500000");
}

// [ changes the speed at the press, after a third of a second, then every twentieth.
TEST_F(MondrianKeys, AHeldKeyRepeatsAfterItsFirstDelay) {
  build();
  ball* b = still(100, 100);
  at(100, 100);
  hold(SDLK_RIGHTBRACKET);
  const struct {
    double t;
    float speed;
  } steps[] = {{1.0, 1.5f}, {1.2, 1.5f}, {1.34, 2.0f}, {1.37, 2.0f}, {1.40, 2.5f}, {1.46, 3.0f}};
  for (auto& s : steps) {
    clock.at(s.t);
    tick();
    EXPECT_FLOAT_EQ(b->speed, s.speed) << s.t;
  }
  let_go(SDLK_RIGHTBRACKET);
  // o and p repeat once every input tick after a seventh of a second, at the rate in force (and
  // every hundredth while no script has set one)
  const double saved = input_interval;
  b->set_velocity(1, 0);
  hold(SDLK_o);
  const struct {
    double interval, t;
    int turns;  // degrees turned so far
  } turns[] = {{0.02, 2.0, 1},   {0.02, 2.1, 1}, {0.02, 2.15, 2},  {0.02, 2.16, 2},
               {0.02, 2.175, 3}, {0, 2.2, 4},    {0, 2.205, 4},    {0, 2.211, 5}};
  for (auto& s : turns) {
    input_interval = s.interval;
    clock.at(s.t);
    tick();
    EXPECT_NEAR(std::atan2(b->dy, b->dx), s.turns * one_degree, 1e-5) << s.t;
  }
  let_go(SDLK_o);
  input_interval = saved;
}

// Only the first key of a group acts; a pan or zoom key ends the tick.
TEST_F(MondrianKeys, GroupsActOnceAndThePanKeysEndTheTick) {
  build();
  ball* a = still(100, 100);
  still(200, 100);
  at(100, 100);
  m->select_ball(a, 0);
  hold(SDLK_i);
  hold(SDLK_k);
  tick();
  let_go(SDLK_i);
  let_go(SDLK_k);
  tick();
  EXPECT_EQ(m->selected.size(), 1u) << "inverted only: the box's balls were not added";
  EXPECT_EQ(a->selected, 0);
  const float left = m->win.left, width = m->win.width;
  hold(SDLK_a);
  hold(SDLK_e);
  hold(SDLK_SLASH);  // above a: acts
  tick();
  let_go(SDLK_a);
  let_go(SDLK_e);
  let_go(SDLK_SLASH);
  tick();
  EXPECT_LT(m->win.left, left);
  EXPECT_EQ(m->win.width, width) << "the zoom below the pan was not asked";
  EXPECT_EQ(m->slitting, 1);
}

// A click on empty box space opens the rubber band, whose far corner follows the mouse; the next
// click selects the balls inside. A click that ends the move mode does only that; while the
// menu is open a click is the menu's.
TEST_F(MondrianKeys, ClicksOpenAndCloseTheRubberBandOrEndAMode) {
  build();
  ball* a = still(150, 150);
  ball* b = still(300, 300);
  click(100, 100);
  ASSERT_EQ(m->selector.selecting, 1);
  at(200, 180);
  tick();
  EXPECT_EQ(m->selector.box.right, 200);
  EXPECT_EQ(m->selector.box.top, 180);
  click(200, 180);
  EXPECT_EQ(m->selector.selecting, 0);
  EXPECT_EQ(m->selected, std::vector<ball*>{a});
  EXPECT_EQ(last_line(), "Selected 1 balls, attack time = 0.010000, decay time = 2.000000 secs.");
  press(SDLK_m);
  ASSERT_EQ(m->moving_balls, 1);
  click(50, 50);
  EXPECT_EQ(m->moving_balls, 0);
  EXPECT_EQ(last_line(), "Stopped moving balls");
  EXPECT_EQ(m->selector.selecting, 0) << "the click that ended the mode opens no band";
  struct open_menu : menu_face {
    int is_open() const override { return 1; }
  } menu;
  install_menu(&menu);
  click(400, 100);
  EXPECT_EQ(m->selector.selecting, 0);
  click(0.5f, 100);  // on the root's left edge
  EXPECT_EQ(m->editing_edge, 0);
  install_menu(nullptr);
  (void)b;
}

}  // namespace
