// Mondrian's three tabs of the menu over a real Mondrian, clicked and typed into as the user does:
// the tabs and editors offered on its screen, every command button with the world it leaves and
// whether the menu stays open, the ball change spinners passing their change since the menu
// opened (and going back to 0 when refused), the steps, counts, checkbuttons and lists, and what
// the keys and scripts change showing on the tabs' controls.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "instruments/mondrian.h"
#include "menu_fixture.h"
#include "mondrian_fixture.h"

namespace {

using words = std::vector<std::string>;

// Each test gets a live Mondrian built by make_mondrian and a known world from fresh_world. The
// helpers below act on both sides: place, select and at change the world directly, while open_at
// and type_step go through the menu, so a test can compare what the menu did with what the world
// holds.
class mondrian_menu_test : public menu_fixture {
 protected:
  // Null until make_mondrian runs. mondrian_instrument holds the same pointer, and TearDown clears
  // only that one.
  mondrian* w = nullptr;

  // The factory files are copied before the constructor runs, and the slit size, ball times and
  // box colours are set to fixed values first, so that nothing an earlier test left in them
  // reaches this one.
  instrument* make_mondrian() override {
    mondrian_test::copy_factory(dir);
    half_slit_size = 20;
    ball_attack_time = 0.01f;
    ball_decay_time = 2;
    restart_box_colours();
    w = new mondrian;
    mondrian_instrument = w;
    return w;
  }
  // The base SetUp has to come first: w is dereferenced right after it, so the instrument must
  // exist by then. fresh_world comes last and leaves the menu closed with the root as the only
  // box.
  void SetUp() override {
    menu_fixture::SetUp();
    w->setup_screen();
    // the scale: the tonic, three notes between it and its octave, the octave
    w->scale.notes = {"1", "2", "3", "4", "8"};
    // The ratios place the walls of a split at the notes linearly between 1 and 2: on a box 800
    // wide, 1.25 falls at (1.25 - 1) * 800 = 200. The three inner notes cut a side into 4 parts,
    // so a vertical split gives 4 leaves and a note grid 4 * 4 = 16.
    w->scale.intervals = {{"1", 1}, {"2", 1.25f}, {"3", 1.5f}, {"4", 1.75f}, {"8", 2}};
    w->scale.num_notes = 5;
    current_instrument = 2;
    current_instrument_name = instrument_names[2];
    activate_instrument();
    fresh_world();
  }
  void TearDown() override {
    // Cleared before the base class tears down, so that the global does not go on pointing at this
    // test's instrument.
    mondrian_instrument = nullptr;
    menu_fixture::TearDown();
  }

  // fresh_world: the root alone, no balls, the cursor in its middle, the menu closed.
  void fresh_world() {
    // toggle flips the state, so it is called only when the menu is open; on a closed menu it
    // would open it.
    if (m->open) m->toggle();
    // A change spinner that was typed into stays alone on the screen after the menu has closed, so
    // closing the menu is not enough to get rid of it.
    m->remove_edited_widget();
    w->make_root();
    // The button cases change both the number of boxes and the kind to add, and the next case must
    // not inherit them. The split modes and the slit size are not reset here; the loops that need
    // them do that themselves.
    w->num_boxes = 8;
    w->added_ball_type = BOUNCER;
    at(400, 200);
  }
  // Writes the position straight into Mondrian's window in world coordinates. The root spans x
  // from 0 to 800, so (-50, -50) lies outside every box.
  void at(float x, float y) {
    w->win.mousex = x;
    w->win.mousey = y;
  }
  // The point must lie inside the root, because the ball goes into the leaf found there. A split
  // that is to separate balls therefore has to be made before they are placed. Both velocity
  // components are positive, which lets a flip show in both signs, and frozen is cleared because a
  // new ball starts frozen.
  ball* place(float x, float y, int kind = BOUNCER) {
    ball* b = new ball(kind);
    b->x = x;
    b->y = y;
    b->set_velocity(1, 0.5f);
    b->frozen = 0;
    w->add_ball(b, find_leaf_box(w->root, x, y));
    return b;
  }
  // Adds to the selection instead of replacing it: the wrecker toggle case selects two balls in a
  // row and expects both to change.
  void select(ball* b) { w->select_ball(b, 0); }
  // tab_of: the Mondrian tab that lists the item.
  int tab_of(int id) {
    // The tab is looked up by widget pointer, so a test names only the item. An item found on none
    // of the three fails the test but still yields a valid tab, and the run goes on.
    for (int t : {tab_mondrian_tools, tab_mondrian_parameters, tab_mondrian_misc})
      for (widget* x : m->tab_items[t])
        if (x == m->items[id]) return t;
    ADD_FAILURE() << "item " << id << " is on no tab of Mondrian's";
    return tab_mondrian_tools;
  }
  // open_at: the menu open on the item's tab, the cursor (frozen while the menu is open) at (x, y).
  void open_at(int id, float x, float y) {
    // The tab is opened first and the cursor set last, so the position given here is the one that
    // stands when a button is clicked.
    open_on(tab_of(id));
    at(x, y);
  }
  // Types into the field that holds the step, not the one that holds the value. It works for float
  // spinners only.
  void type_step(int id, const std::string& text) { type(item<spinner<float>>(id).delta_field, text); }
  // Tries the float spinner, then the int one, and widens the int to float so that one table can
  // check both sorts. It reads the stored value, not the text of the field.
  float value_shown(int id) {
    widget* x = m->items[id];
    if (auto* s = dynamic_cast<spinner<float>*>(x)) return s->value;
    if (auto* s = dynamic_cast<spinner<int>*>(x)) return (float)s->value;
    ADD_FAILURE() << "no spinner";
    return 0;
  }
  // mark is the number of console lines noted before an action, so only what came after it is
  // returned. It serves to explain a failure.
  std::vector<std::string> lines_since(size_t mark) const {
    std::vector<std::string> out;
    for (size_t i = mark; i < the_console->lines.size(); ++i) out.push_back(the_console->lines[i].text);
    return out;
  }
  // The text must match exactly and the colour must agree on the same line; the right words in
  // another colour do not count.
  bool red_since(size_t mark, const std::string& text) const {
    for (size_t i = mark; i < the_console->lines.size(); ++i)
      if (the_console->lines[i].text == text && the_console->lines[i].colour.g == console_red.g) return true;
    return false;
  }
  // Looks the ball up at each call. The lambdas of a table are built before any world of the loop
  // exists, so a pointer captured there would be of no use.
  ball* first() { return w->balls.empty() ? nullptr : w->balls[0]; }
};

TEST_F(mondrian_menu_test, MondriansScreenOffersParametersToolsAndMiscAndItsEditors) {
  EXPECT_EQ(tab_names(), (words{"File", "Instrument", "Editors", "Parameters", "Tools", "Misc"}));
  EXPECT_EQ(m->current_tab, tab_mondrian_tools);
  std::vector<widget*>& editors = m->tab_items[tab_editors];
  // Guards the iterator arithmetic below: with fewer than three entries, end() - 3 would point
  // before the beginning.
  ASSERT_GE(editors.size(), 3u);
  EXPECT_EQ(std::vector<widget*>(editors.end() - 3, editors.end()),
            (std::vector<widget*>{m->items[mi_edit_mondrian_waveform], m->items[mi_edit_mondrian_attack],
                                  m->items[mi_edit_mondrian_decay]}));
  // an editor reached from Mondrian offers Mondrian's Parameters before the editors' Tools
  m->set_tabs(&w->waveform_editor);
  EXPECT_EQ(tab_names(), (words{"File", "Instrument", "Editors", "Parameters", "Tools"}));
  // The name alone would not tell whose Parameters tab is shown, so the tab at index 3, the
  // fourth, is compared by its id as well.
  EXPECT_EQ(m->shown_tabs[3], tab_mondrian_parameters);
  // the controls show Mondrian's values
  EXPECT_EQ(item<options_list>(mi_ball_type).option.text, "bouncers");
  EXPECT_EQ(item<options_list>(mi_split_horizontal_mode).option.text, " into 2 boxes");
  EXPECT_EQ(item<spinner<int>>(mi_split_n).value, 8);
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_ball_speed).delta, w->delta_velocity);
  EXPECT_EQ(item<checkbutton>(mi_draw_boxes).state, 1);
  EXPECT_EQ(item<checkbutton>(mi_auto_adjust_voices).state, 0);
}

// One table drives all the buttons. The lambdas capture b and left_before by reference, so they
// see what the current round of the loop stored there.
TEST_F(mondrian_menu_test, EveryButtonActsOnMondrianAndClosesTheMenuUnlessItSelectsOrMovesTheView) {
  std::vector<ball*> b;  // the balls a case placed
  // b[0] is a bouncer, b[1] a wrecker and b[2] a healer. The first two stand left of x = 400 and
  // the third right of it, so split_at_400 puts them in different boxes.
  auto three = [&] {
    b = {place(100, 100), place(200, 100, WRECKER), place(600, 300, HEALER)};
  };
  // Cases that use both call this before three(), so that each ball is put into its half as it is
  // placed.
  auto split_at_400 = [&] { w->split_box(SPLIT_VERTICAL, 400, w->root); };
  // Holds the window's left, bottom or width, whichever the case compares. Panning moves the world
  // and not the window: pan left raises win.left and pan right lowers it.
  float left_before = 0;
  struct button_case {
    const char* what;
    // Runs with the menu already open, since some cases click the arrows of its lists.
    std::function<void()> before;
    int item;
    float x, y;  // the cursor
    std::function<void()> check;
    bool stays_open;
  } cases[] = {
      {"split horizontally in two at the cursor's y", [] {}, mi_split_box_horizontally, 400, 150,
       [&] {
         // An ASSERT inside a lambda leaves only the lambda. It keeps the lines below from
         // following a child that does not exist, and the loop still goes on to the next case.
         ASSERT_EQ(w->leaves.size(), 2u);
         EXPECT_EQ(w->root->split, SPLIT_HORIZONTAL);
         // child1 is the lower part, so its top edge is the cut itself.
         EXPECT_FLOAT_EQ(w->root->child1->extents.top, 150);
       }, false},
      {"split vertically in two at the cursor's x", [] {}, mi_split_box_vertically, 300, 150,
       [&] {
         ASSERT_EQ(w->leaves.size(), 2u);
         EXPECT_EQ(w->root->split, SPLIT_VERTICAL);
         EXPECT_FLOAT_EQ(w->root->child1->extents.right, 300);
       }, false},
      {"split horizontally into N = 3",
       [&] {
         // One step left from the first mode wraps round to the last, the split into N boxes.
         click(item<options_list>(mi_split_horizontal_mode).left);
         w->num_boxes = 3;
       },
       mi_split_box_horizontally, 400, 150,
       [&] {
         ASSERT_EQ(w->leaves.size(), 3u);
         for (rect* l : w->leaves) {
           // A third of the height need not be exact in floats, so the heights are compared with a
           // tolerance, while the width must stay that of the root.
           EXPECT_NEAR(l->extents.height, w->root->extents.height / 3, 0.01);
           EXPECT_FLOAT_EQ(l->extents.width, 800);
         }
       }, false},
      {"split vertically at the notes", [&] { click(item<options_list>(mi_split_vertical_mode).right); },
       mi_split_box_vertically, 400, 150,
       [&] {
         ASSERT_EQ(w->leaves.size(), 4u) << "the three notes between the tonic and its octave";
         EXPECT_EQ(w->root->split, SPLIT_VERTICAL);
         EXPECT_FLOAT_EQ(w->leaves[0]->extents.right, 200);
       }, false},
      {"a split outside every box splits nothing", [] {}, mi_split_box_vertically, -50, -50,
       [&] { EXPECT_EQ(w->leaves.size(), 1u); }, false},
      {"add the kind of the list",
       [&] { click(item<options_list>(mi_ball_type).right); }, mi_add_balls, 400, 150,
       [&] {
         // The button adds no ball by itself; it starts the adding mode with the kind the list
         // shows, here one step right of bouncers.
         EXPECT_EQ(w->adding_balls, 1);
         EXPECT_EQ(w->added_ball_type, WRECKER);
       }, false},
      {"add / remove slits", [] {}, mi_add_remove_slits, 400, 150, [&] { EXPECT_EQ(w->slitting, 1); }, false},
      {"modulate up with no balls selected", three, mi_modulate_balls_up, 400, 150,
       [&] {
         // Modulation does not fall back on all the balls when none is selected: nothing changes,
         // and the loop below looks for the red message.
         for (ball* x : b) EXPECT_FLOAT_EQ(x->pitch_mult, 1);
       }, false},
      {"modulate up", [&] { three(); select(b[1]); }, mi_modulate_balls_up, 400, 150,
       [&] {
         EXPECT_GT(b[1]->pitch_mult, 1);
         EXPECT_EQ(b[1]->mod_step, 1);
         EXPECT_FLOAT_EQ(b[0]->pitch_mult, 1);
       }, false},
      {"modulate down", [&] { three(); select(b[1]); }, mi_modulate_balls_down, 400, 150,
       [&] {
         EXPECT_LT(b[1]->pitch_mult, 1);
         EXPECT_EQ(b[1]->mod_step, -1);
       }, false},
      {"select all balls", three, mi_select_all_balls, 400, 150, [&] { EXPECT_EQ(w->selected.size(), 3u); }, true},
      {"invert the selection", [&] { three(); select(b[0]); }, mi_invert_ball_selection, 400, 150,
       [&] { EXPECT_EQ(w->selected, (std::vector<ball*>{b[1], b[2]})); }, true},
      {"select the balls in the box under the cursor", [&] { split_at_400(); three(); }, mi_select_balls_in_box,
       100, 50, [&] { EXPECT_EQ(w->selected, (std::vector<ball*>{b[0], b[1]})); }, true},
      {"delete the box under the cursor", split_at_400, mi_delete_box, 100, 50,
       [&] { EXPECT_EQ(w->leaves.size(), 1u); }, false},
      {"delete all boxes", [&] { w->make_box_grid(); }, mi_delete_all_boxes, 100, 50,
       [&] { EXPECT_EQ(w->leaves.size(), 1u); }, false},
      {"freeze: no selection and the cursor outside every box freezes all", three, mi_freeze_balls, -50, -50,
       [&] {
         // Freezing picks its balls in order: the selection if there is one, else the balls of the
         // box under the cursor, else all. This case reaches the last choice, the next one the
         // second.
         for (ball* x : b) EXPECT_EQ(x->frozen, 1);
       }, false},
      {"freeze the balls of the box under the cursor", [&] { split_at_400(); three(); }, mi_freeze_balls, 600, 300,
       [&] {
         EXPECT_EQ(b[0]->frozen, 0);
         EXPECT_EQ(b[2]->frozen, 1);
       }, false},
      {"thaw the selected balls",
       [&] {
         three();
         freeze_balls(b);
         select(b[2]);
       },
       mi_thaw_balls, 100, 100,
       [&] {
         // The cursor is in the same box as all three balls, yet only the selected one thaws: a
         // selection goes before the box.
         EXPECT_EQ(b[0]->frozen, 1);
         EXPECT_EQ(b[2]->frozen, 0);
       }, false},
      {"delete all balls", three, mi_delete_all_balls, 400, 150, [&] { EXPECT_TRUE(w->balls.empty()); }, false},
      {"delete the selected balls", [&] { three(); select(b[0]); }, mi_delete_selected_balls, 400, 150,
       [&] { EXPECT_EQ(w->balls.size(), 2u); }, false},
      {"move the selected balls", [&] { three(); select(b[0]); }, mi_move_balls, 400, 150,
       [&] { EXPECT_EQ(w->moving_balls, 1); }, false},
      {"toggle wreckers", [&] { three(); select(b[0]); select(b[1]); }, mi_toggle_wreckers, 400, 150,
       [&] {
         // The toggle works both ways: a ball that is not of the kind becomes it, and one that
         // already is goes back to a bouncer.
         EXPECT_EQ(b[0]->kind, WRECKER);
         EXPECT_EQ(b[1]->kind, BOUNCER);
       }, false},
      {"toggle healers", [&] { three(); select(b[0]); }, mi_toggle_healers, 400, 150,
       [&] { EXPECT_EQ(b[0]->kind, HEALER); }, false},
      {"toggle bouncers", [&] { three(); select(b[1]); }, mi_toggle_bouncers, 400, 150,
       [&] { EXPECT_EQ(b[1]->kind, BOUNCER); }, false},
      {"healers <> wreckers", three, mi_swap_healers_wreckers, 400, 150,
       [&] {
         // Nothing is selected and the cursor is in the root, so all three balls are concerned.
         // The bouncer is neither kind and keeps its own.
         EXPECT_EQ(b[1]->kind, HEALER);
         EXPECT_EQ(b[2]->kind, WRECKER);
         EXPECT_EQ(b[0]->kind, BOUNCER);
       }, false},
      {"select wreckers", three, mi_select_wreckers, 400, 150,
       [&] { EXPECT_EQ(w->selected, (std::vector<ball*>{b[1]})); }, false},
      {"select healers", three, mi_select_healers, 400, 150,
       [&] { EXPECT_EQ(w->selected, (std::vector<ball*>{b[2]})); }, false},
      {"remove the slits in the box under the cursor",
       [&] {
         // The slit needs the wall at x = 400 to sit in. That wall also bounds the left box, where
         // the cursor is, so the slit counts as one of that box.
         split_at_400();
         w->toggle_slit(400, 200, 20, 0);
       },
       mi_remove_slits_in_box, 100, 50, [&] { EXPECT_TRUE(w->slit_list.empty()); }, false},
      {"remove all slits",
       [&] {
         // Two slits are cut into the same wall, and the cursor is outside every box, which shows
         // that this button does not depend on it.
         split_at_400();
         w->toggle_slit(400, 200, 20, 0);
         w->toggle_slit(400, 400, 20, 0);
       },
       mi_remove_all_slits, -50, -50, [&] { EXPECT_TRUE(w->slit_list.empty()); }, false},
      {"clear the modulations of the selected balls",
       [&] {
         three();
         select(b[0]);
         // Modulating needs the selection made just before. Without it the ball would still be at
         // 1 and 0, and the check would pass with nothing cleared.
         w->modulate_balls(1);
       },
       mi_clear_modulations, 400, 150,
       [&] {
         EXPECT_FLOAT_EQ(b[0]->pitch_mult, 1);
         EXPECT_EQ(b[0]->mod_step, 0);
       }, false},
      {"auto-rotate clockwise", three, mi_auto_rotate_clockwise, -50, -50,
       [&] {
         // Positive turns are anti-clockwise, as angles grow with y pointing up, so clockwise is
         // -1.
         for (ball* x : b) EXPECT_EQ(x->auto_rotate, -1);
       }, false},
      {"auto-rotate anti-clockwise", three, mi_auto_rotate_anticlockwise, -50, -50,
       [&] { EXPECT_EQ(b[2]->auto_rotate, 1); }, false},
      {"stop auto-rotating", [&] { three(); w->set_auto_rotate(1); }, mi_stop_auto_rotate, -50, -50,
       [&] { EXPECT_EQ(b[0]->auto_rotate, 0); }, false},
      {"flip the direction", three, mi_flip_ball_direction, -50, -50,
       [&] {
         EXPECT_LT(b[0]->dx, 0);
         EXPECT_LT(b[0]->dy, 0);
       }, false},
      {"randomize the colour of the box under the cursor",
       [&] { w->root->r = w->root->g = w->root->b = -1; }, mi_randomize_box_color, 400, 150,
       [&] { EXPECT_GE(w->root->r, 0); }, false},
      {"make a note grid", [] {}, mi_make_note_grid, 400, 150, [&] { EXPECT_EQ(w->leaves.size(), 16u); }, false},
      {"make an N x N grid", [&] { w->num_boxes = 3; }, mi_make_box_grid, 400, 150,
       [&] { EXPECT_EQ(w->leaves.size(), 9u); }, false},
      {"pan left", [&] { left_before = w->win.left; }, mi_view_pan_left, 400, 150,
       [&] { EXPECT_GT(w->win.left, left_before); }, true},
      {"pan right", [&] { left_before = w->win.left; }, mi_view_pan_right, 400, 150,
       [&] { EXPECT_LT(w->win.left, left_before); }, true},
      {"pan up", [&] { left_before = w->win.bottom; }, mi_view_pan_up, 400, 150,
       [&] { EXPECT_GT(w->win.bottom, left_before); }, true},
      {"pan down", [&] { left_before = w->win.bottom; }, mi_view_pan_down, 400, 150,
       [&] { EXPECT_LT(w->win.bottom, left_before); }, true},
      {"zoom in", [&] { left_before = w->win.width; }, mi_view_zoom_in, 400, 150,
       [&] { EXPECT_LT(w->win.width, left_before); }, true},
      {"zoom out", [&] { left_before = w->win.width; }, mi_view_zoom_out, 400, 150,
       [&] { EXPECT_GT(w->win.width, left_before); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_world();
    // make_root has emptied the world, so the pointers to the previous case's balls must not be
    // used again.
    b.clear();
    // the list picks of a case start from the first mode
    w->menu_listener.horizontal_split_mode = w->menu_listener.vertical_split_mode = 0;
    open_at(c.item, c.x, c.y);
    c.before();
    // Set once more after the preparation, so that the button acts at the case's position whatever
    // before() did.
    at(c.x, c.y);
    // Taken after the preparation, so that messages from it are not credited to the button.
    size_t mark = the_console->lines.size();
    click(m->as<button>(c.item));
    c.check();
    EXPECT_EQ((bool)m->open, c.stays_open);
    // Two cases click this button; the empty selection picks out the one that must be refused with
    // a message.
    if (c.item == mi_modulate_balls_up && w->selected.empty()) {
      EXPECT_TRUE(red_since(mark, "Please select some balls!")) << testing::PrintToString(lines_since(mark));
    }
  }
}

// The spinner shows the whole change since the menu opened, but passes on only the difference from
// its last value: 0.1 and then 0.2 pass 0.1 twice, which makes 0.2 in all and not 0.3.
TEST_F(mondrian_menu_test, TheBallChangeSpinnersPassTheirChangeSinceTheMenuOpened) {
  ball* a = place(100, 100);
  ball* c = place(600, 300);
  // With no selection and the cursor outside the boxes, the change goes to both balls.
  open_at(mi_ball_speed, -50, -50);
  const float speed = a->speed;
  spinner<float>& s = item<spinner<float>>(mi_ball_speed);
  type(mi_ball_speed, "0.1");
  EXPECT_NEAR(a->speed, speed + 0.1f, 1e-5);
  type(mi_ball_speed, "0.2");
  EXPECT_NEAR(a->speed, speed + 0.2f, 1e-5) << "0.1 passed again, not 0.2";
  EXPECT_NEAR(c->speed, speed + 0.2f, 1e-5) << "all balls: none selected, the cursor outside the boxes";
  // the spinner stays alone on the screen with the red Close one line under it
  EXPECT_FALSE(m->open);
  EXPECT_EQ(m->edited_widget, &s);
  EXPECT_TRUE(m->close_button.visible);
  EXPECT_EQ(m->close_button.posy, s.posy - line_step());
  // a step there changes on from where it stands
  click(s.increase);
  // The step adds to the 0.2 already shown, so the ball gains just one delta_velocity more.
  EXPECT_NEAR(a->speed, speed + 0.2f + w->delta_velocity, 1e-5);
  // opening the menu again starts the spinner at 0
  right_click();
  EXPECT_FLOAT_EQ(s.value, 0);
  EXPECT_EQ(m->edited_widget, nullptr);
  type(mi_ball_speed, "-0.1");
  // Counted from the new zero: the ball stood at speed + 0.2 + delta_velocity, and -0.1 brings it
  // to speed + 0.1 + delta_velocity.
  EXPECT_NEAR(a->speed, speed + 0.1f + w->delta_velocity, 1e-5);
}

// Attack and decay times want exactly one selected ball. A change that meets a limit is refused
// and the spinner shows 0, even if part of it was made: a radius of 3 steps with -5 typed ends at
// 0, a change of -3 steps, with 0 shown.
TEST_F(mondrian_menu_test, EachChangeSpinnerChangesItsValueAndARefusalShowsItAtZero) {
  struct change_case {
    const char* what;
    std::function<void()> before;
    int item;
    const char* typed;
    std::function<float()> value;  // what it changes, read before and after
    // 0 for a change refused outright. For the radius it is given in steps, since one unit typed
    // moves it by radius_step.
    float change;                  // what it should have changed by
    float shown;                   // the spinner after
  } cases[] = {
      {"attack time of the one selected ball", [&] { select(first()); }, mi_ball_attack_time, "0.5",
       [&] { return first()->attack; }, 0.5f, 0.5f},
      {"attack time with no ball selected: refused", [] {}, mi_ball_attack_time, "0.5",
       [&] { return first()->attack; }, 0, 0},
      {"attack time already at its least: refused", [&] { select(first()); first()->attack = 0.01f; },
       mi_ball_attack_time, "-1", [&] { return first()->attack; }, 0, 0},
      {"decay time of the one selected ball", [&] { select(first()); }, mi_ball_decay_time, "-0.5",
       [&] { return first()->decay; }, -0.5f, -0.5f},
      {"decay time with two balls selected: refused", [&] { w->select_all_balls(); }, mi_ball_decay_time, "1",
       [&] { return first()->decay; }, 0, 0},
      {"volume", [] {}, mi_ball_volume, "0.25", [&] { return first()->volume_mult; }, 0.25f, 0.25f},
      {"trail length", [] {}, mi_ball_trail_length, "3", [&] { return (float)first()->trail.max_len; }, 3, 3},
      {"slit size", [] {}, mi_slit_size, "2.5", [] { return half_slit_size; }, 2.5f, 2.5f},
      {"polygon points", [] {}, mi_note_polygon_points, "4", [&] { return (float)w->poly.points; }, 4, 4},
      {"polygon points held at 2: refused", [&] { w->change_note_polygon_points(-100); }, mi_note_polygon_points,
       "-1", [&] { return (float)w->poly.points; }, 0, 0},
      {"polygon radius", [] {}, mi_note_polygon_radius, "2", [&] { return w->poly.radius; },
       2 * w->poly.radius_step, 2},
      {"polygon radius below 0: refused, held at 0", [&] { w->poly.radius = 3 * w->poly.radius_step; },
       mi_note_polygon_radius, "-5", [&] { return w->poly.radius; }, -3 * w->poly.radius_step, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_world();
    // Two balls, so that first() is never null in a case and selecting all of them gives the two
    // that the decay time refuses.
    place(100, 100);
    place(600, 300);
    // This is a global that fresh_world leaves alone, and the slit size case changes it.
    half_slit_size = 20;
    open_at(c.item, -50, -50);
    c.before();
    // Read after c.before(), which may itself move the value, as when it sets the attack to its
    // least or drives the polygon points down to 2.
    const float before = c.value();
    type(c.item, c.typed);
    EXPECT_NEAR(c.value() - before, c.change, 1e-4);
    EXPECT_FLOAT_EQ(value_shown(c.item), c.shown);
    EXPECT_EQ(m->edited_widget, m->items[c.item]) << "alone on the screen, refused or not";
    EXPECT_FALSE(m->open);
  }
}

TEST_F(mondrian_menu_test, DirectionStepsAddUpAndTheStepsAreMondriansSteps) {
  ball* a = place(100, 100);
  // Along the x axis the angle is 0, so the turn can be read straight from atan2.
  a->set_velocity(1, 0);
  open_at(mi_ball_direction, -50, -50);
  spinner<float>& s = item<spinner<float>>(mi_ball_direction);
  // the direction's step is Mondrian's, and its held arrows repeat at a pace that follows it
  type_step(mi_ball_direction, "0.5");
  EXPECT_FLOAT_EQ(w->delta_rotate_velocity, 0.5f);
  // The pace is the step times 0.005: a step of 0.5 gives 0.0025, so smaller steps repeat faster.
  EXPECT_DOUBLE_EQ(s.increase.repeat_interval, 0.5 * 0.005);
  EXPECT_DOUBLE_EQ(s.decrease.first_delay, 0.5 * 0.005);
  EXPECT_TRUE(m->open) << "a step leaves the menu open";
  // half steps: the first turns nothing, the second one whole step
  click(s.increase);
  // Only whole steps reach the ball. The first click brings the sum to 0.5 and turns nothing; the
  // second brings it to 1 and turns the ball by one degree.
  EXPECT_FLOAT_EQ(a->dx, 1);
  click(s.increase);
  EXPECT_NEAR(std::atan2(a->dy, a->dx), one_degree, 1e-4);
  // a step or a count typed elsewhere leaves the speed's change as it was
  right_click();
  right_click();
  open_at(mi_ball_speed, -50, -50);
  type_step(mi_ball_speed, "0.25");
  EXPECT_FLOAT_EQ(w->delta_velocity, 0.25f);
  type(item<spinner<int>>(mi_split_n).value_field, "3");
  EXPECT_EQ(w->num_boxes, 3);
  type(item<spinner<int>>(mi_min_voices).value_field, "5");
  EXPECT_EQ(w->min_voices, 5);
  EXPECT_TRUE(m->open);
  // Read after the other fields were typed into, so that the next click must add exactly one step
  // of 0.25 and nothing left over from them.
  const float speed = a->speed;
  click(item<spinner<float>>(mi_ball_speed).increase);
  EXPECT_NEAR(a->speed, speed + 0.25f, 1e-5);
  // steps Mondrian would not take, and no split into no parts
  open_at(mi_ball_attack_time, -50, -50);
  type_step(mi_ball_attack_time, "0.2");
  EXPECT_FLOAT_EQ(w->delta_attack_time, 0.2f);
  // A negative step is refused: Mondrian keeps the 0.2 accepted before, and the spinner goes back
  // to it too.
  type_step(mi_ball_attack_time, "-1");
  EXPECT_FLOAT_EQ(w->delta_attack_time, 0.2f);
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_ball_attack_time).delta, 0.2f) << "shown back";
  type_step(mi_ball_decay_time, "0.05");
  EXPECT_FLOAT_EQ(w->delta_decay_time, 0.05f);
  type(item<spinner<int>>(mi_split_n).value_field, "0");
  // The 3 typed earlier in this test stands, because 0 parts is refused.
  EXPECT_EQ(w->num_boxes, 3);
}

TEST_F(mondrian_menu_test, TheCheckbuttonsAndListsSetMondrianAndKeepTheMenuOpen) {
  open_on(tab_mondrian_misc);
  struct flag_case {
    int item;
    // A pointer to member lets one loop read each flag from the live Mondrian.
    int mondrian::*flag;
  } flags[] = {{mi_draw_boxes, &mondrian::draw_boxes}, {mi_fill_boxes, &mondrian::fill_boxes},
               {mi_draw_notes, &mondrian::draw_notes}, {mi_label_notes, &mondrian::label_notes},
               {mi_draw_balls, &mondrian::draw_balls}, {mi_auto_adjust_voices, &mondrian::auto_adjust_voices}};
  for (const flag_case& f : flags) {
    // The flags need not share a tab, so the right one is opened for each.
    open_on(tab_of(f.item));
    const int was = w->*f.flag;
    click(item<checkbutton>(f.item));
    // The second click below restores the flag, so no case depends on another. Comparing with !was
    // relies on the flags being 0 or 1.
    EXPECT_EQ(w->*f.flag, !was) << m->items[f.item]->name;
    click(item<checkbutton>(f.item));
    EXPECT_EQ(w->*f.flag, was) << m->items[f.item]->name;
  }
  open_on(tab_mondrian_tools);
  // The picks build on one another: each starts from the entry the one before left in the same
  // list, so their order matters. The lists wrap at both ends.
  struct pick {
    int item;
    int right;
    const char* shown;
  } picks[] = {
      {mi_ball_type, 1, "wreckers"},
      {mi_ball_type, 1, "healers"},
      {mi_ball_type, 1, "bouncers"},
      {mi_ball_type, 0, "healers"},
      {mi_split_horizontal_mode, 1, " at notes"},
      {mi_split_horizontal_mode, 1, " into N boxes"},
      {mi_split_horizontal_mode, 1, " into 2 boxes"},
      {mi_split_horizontal_mode, 0, " into N boxes"},
      {mi_split_vertical_mode, 0, " into N boxes"},
      {mi_split_vertical_mode, 0, " at notes"},
  };
  for (const pick& p : picks) {
    options_list& o = item<options_list>(p.item);
    // The casts give both arms of the conditional the same type, so that it yields a reference to
    // the button itself.
    click(p.right ? (button&)o.right : (button&)o.left);
    EXPECT_EQ(o.option.text, p.shown);
  }
  EXPECT_EQ(w->added_ball_type, HEALER);
  // The modes count in list order: 0 is into 2 boxes, 1 at notes, 2 into N boxes. The horizontal
  // list ended one step left of the first entry, the vertical one two steps left.
  EXPECT_EQ(w->menu_listener.horizontal_split_mode, 2);
  EXPECT_EQ(w->menu_listener.vertical_split_mode, 1);
  EXPECT_TRUE(m->open);
}

TEST_F(mondrian_menu_test, OpeningTheMenuEndsTheModesAndZeroesTheChangeSpinners) {
  place(100, 100);
  open_at(mi_ball_volume, -50, -50);
  type(mi_ball_volume, "0.5");
  // Started after the typed change has closed the menu, so that a single right click must both end
  // the mode and set the spinner back.
  w->start_slitting();
  right_click();
  EXPECT_TRUE(m->open);
  EXPECT_EQ(w->slitting, 0);
  for (int id : {mi_ball_speed, mi_ball_attack_time, mi_ball_decay_time, mi_ball_volume, mi_ball_direction,
                 mi_ball_trail_length, mi_slit_size, mi_note_polygon_points, mi_note_polygon_radius})
    EXPECT_FLOAT_EQ(value_shown(id), 0) << m->items[id]->name;
  // The text is checked apart from the value, as a field could go on showing the old number.
  // Floats show three decimals, ints none.
  EXPECT_EQ(item<spinner<float>>(mi_ball_volume).value_field.text, "0.000");
  EXPECT_EQ(item<spinner<int>>(mi_ball_trail_length).value_field.text, "0");
}

// Here the change starts outside the menu, and the controls must follow without being clicked.
TEST_F(mondrian_menu_test, WhatKeysAndScriptsChangeShowsOnTheTabsControls) {
  struct show_case {
    const char* key;
    const char* value;
    std::function<std::string()> shown;
    // Not always the text that was set: draw_balls at 2 shows as 1, since a checkbutton is on for
    // any value but 0, and floats show three decimals.
    const char* want;
  } cases[] = {
      {"mondrian.draw_boxes", "0", [&] { return std::to_string(item<checkbutton>(mi_draw_boxes).state); }, "0"},
      {"mondrian.fill_boxes", "0", [&] { return std::to_string(item<checkbutton>(mi_fill_boxes).state); }, "0"},
      {"mondrian.draw_notes", "0", [&] { return std::to_string(item<checkbutton>(mi_draw_notes).state); }, "0"},
      {"mondrian.label_notes", "0", [&] { return std::to_string(item<checkbutton>(mi_label_notes).state); }, "0"},
      {"mondrian.draw_balls", "2", [&] { return std::to_string(item<checkbutton>(mi_draw_balls).state); }, "1"},
      {"mondrian.auto_adjust_voices", "1",
       [&] { return std::to_string(item<checkbutton>(mi_auto_adjust_voices).state); }, "1"},
      {"mondrian.added_ball_type", "2", [&] { return item<options_list>(mi_ball_type).option.text; }, "healers"},
      {"mondrian.min_voices", "7", [&] { return item<spinner<int>>(mi_min_voices).value_field.text; }, "7"},
      {"mondrian.num_boxes", "5", [&] { return item<spinner<int>>(mi_split_n).value_field.text; }, "5"},
      {"mondrian.delta_velocity", "0.75", [&] { return item<spinner<float>>(mi_ball_speed).delta_field.text; },
       "0.750"},
      {"mondrian.delta_rotate_velocity", "4",
       [&] { return item<spinner<float>>(mi_ball_direction).delta_field.text; }, "4.000"},
      {"mondrian.delta_attack_time", "0.3",
       [&] { return item<spinner<float>>(mi_ball_attack_time).delta_field.text; }, "0.300"},
      {"mondrian.delta_decay_time", "0.4",
       [&] { return item<spinner<float>>(mi_ball_decay_time).delta_field.text; }, "0.400"},
  };
  for (auto& c : cases) {
    set_var(c.key, c.value);
    EXPECT_EQ(c.shown(), c.want) << c.key;
  }
  // The step of 4 set in the table also has to reach the pace of the arrows: 4 * 0.005 = 0.02.
  EXPECT_DOUBLE_EQ(item<spinner<float>>(mi_ball_direction).increase.repeat_interval, 4 * 0.005);
  // what Mondrian's keys change: the voices, the kind to add
  w->change_min_voices(+1);
  // The table left min_voices at 7, so one more makes 8; this has to come after the loop.
  EXPECT_EQ(item<spinner<int>>(mi_min_voices).value, 8);
  w->start_adding_balls(WRECKER);
  // The list stood at healers after the loop, so it must have followed the call.
  EXPECT_EQ(item<options_list>(mi_ball_type).option.text, "wreckers");
}

}  // namespace
