// The curve editor's hit test and picking, its modes with their prompts and messages, and each
// edit operation, driven through the mouse and keys as a user drives them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include "editor_fixture.h"

using namespace editor_test;

namespace {

// Vertex 0 has its right handle 30 window units away, vertex 2 its left handle; vertex 1's
// handles lie a whole object unit away. D is 50 pixels, just under 50 window units here.
multi_curve three() {
  // Each row is a vertex, its left handle and its right handle as x, y pairs: the middle one puts
  // vertex 1 at (3, 3) with handles at (2, 3) and (4, 3).
  return curve_of("test", {{1, 1, 1, 1, 1.3f, 1}, {3, 3, 2, 3, 4, 3}, {5, 1, 4.7f, 1, 5, 1}});
}

// A middle vertex with handles of lengths 0.5 (left) and 0.75 (right).
multi_curve bump() {
  return curve_of("bump", {{0, 0, 0, 0, 0, 0}, {1, 1, 0.5f, 1, 1.75f, 1}, {2, 0, 2, 0, 2, 0}});
}

// With selection_only at 1, folding, unfolding and mirroring wait for a click on a single vertex;
// at 0 they take a whole curve.
struct selection_menu : quiet_host {
  int only = 1;
  int selection_only() override { return only; }
};

class curve_editor_test : public editor_fixture {
 protected:
  // The editor is handed the addresses of these curves, so a test can assign a new shape after add
  // and the editor works on the new points.
  multi_curve a = three(), b = bump(), c = bump();
  recording_listener la, lb, lc;

  void one() {
    make();
    ed->add(&a, &la);
  }
  // Flattens the hits to (item, what, id) tuples, which compare as a whole and print readably when
  // a case fails.
  std::vector<std::tuple<int, int, int>> hit_list() const {
    std::vector<std::tuple<int, int, int>> v;
    for (auto& h : ed->hits) v.emplace_back(h.item, h.what, h.id);
    return v;
  }
  xy vertex(const multi_curve& m, int i) const { return m.vertices[i]; }
};

}  // namespace

TEST_F(curve_editor_test, HitTestTakesTheNearestHandleButNeverTheFreeEndHandles) {
  one();
  using H = std::vector<std::tuple<int, int, int>>;
  const int V = curve_hit::vertex, L = curve_hit::left_tangent, R = curve_hit::right_tangent;
  // One object unit is 100 window units here. The point (1.2, 1) lies 20 from vertex 0 and 10 from
  // its right handle, so the handle wins; at 1.15 both are 15 away and both stay in the list.
  struct { int mode; float x, y; H want; } cases[] = {
      {curve_editor::idle, 3, 3, {{0, V, 1}}},
      {curve_editor::idle, 2, 3, {{0, L, 1}}},
      {curve_editor::idle, 4, 3, {{0, R, 1}}},
      {curve_editor::idle, 1, 1, {{0, V, 0}}},             // its handle 30 units off is farther
      {curve_editor::idle, 1.2f, 1, {{0, R, 0}}},          // and nearer here
      {curve_editor::idle, 1.15f, 1, {{0, V, 0}, {0, R, 0}}},  // right between: the picker asks
      {curve_editor::idle, 0.85f, 1, {{0, V, 0}}},         // vertex 0's left handle never
      {curve_editor::idle, 4.85f, 1, {{0, V, 2}, {0, L, 2}}},
      {curve_editor::idle, 5.15f, 1, {{0, V, 2}}},         // vertex 2's right handle never
      {curve_editor::idle, 6, 6, {}},
      {curve_editor::deleting_vertex, 2, 3, {}},           // a handle alone is no hit there
      {curve_editor::deleting_vertex, 1.2f, 1, {{0, V, 0}}},
  };
  for (auto& k : cases) {
    // The mode is set directly because the hit test depends on it: while deleting, handles are
    // passed over, so (1.2, 1) gives vertex 0 although its handle is nearer.
    ed->mode = k.mode;
    at(k.x, k.y);
    // The picker's counter runs on over all cases, so each one compares against the count before
    // it.
    int opened = picker.opened;
    curve_hit h = ed->hittest();
    EXPECT_EQ(hit_list(), k.want) << k.x << ", " << k.y;
    // A valid hit comes back for exactly one candidate. None and several both return an invalid
    // one, and several also open the picker.
    EXPECT_EQ(h.is_valid(), k.want.size() == 1);
    EXPECT_EQ(picker.opened - opened, k.want.size() > 1 ? 1 : 0);
    if (h.is_valid()) EXPECT_EQ(ed->picked_hit.id, std::get<2>(k.want[0]));
    else EXPECT_FALSE(ed->picked_hit.is_valid());
  }
}

TEST_F(curve_editor_test, CoincidingVerticesGoToTheCurveEditedLastElseToTheOneOnTop) {
  make();
  // Vertex 1 of this curve and of the one added after it, and vertex 0 of the third, all lie at
  // (3, 3), while their handles differ.
  multi_curve other = curve_of("other", {{0, 0, 0, 0, 1, 0}, {3, 3, 2, 2, 4, 4}, {6, 0, 5, 0, 6, 0}});
  multi_curve third = curve_of("third", {{3, 3, 3, 3, 4, 3}, {8, 0, 7, 0, 8, 0}});
  ed->add(&other, &lb);
  ed->add(&a, &la);
  using H = std::vector<std::tuple<int, int, int>>;
  at(3, 3);
  curve_hit h = ed->hittest();  // nothing edited yet: the curve drawn last, on top
  EXPECT_EQ(std::make_tuple(h.item, h.what, h.id), std::make_tuple(1, 1, 1));
  EXPECT_EQ(hit_list(), (H{{1, 1, 1}}));
  EXPECT_EQ(picker.opened, 0);
  // With two curves the valid indices are 0 and 1; one outside on either side gives null.
  EXPECT_EQ(ed->get_curve(-1), nullptr);
  EXPECT_EQ(ed->get_curve(2), nullptr);
  EXPECT_EQ(ed->get_curve(1), &a);

  // a point of the curve beneath edited elsewhere: its coinciding vertex takes the press
  drag(6, 0, 6, 0.5f);
  at(3, 3);
  h = ed->hittest();
  EXPECT_EQ(std::make_tuple(h.item, h.what, h.id), std::make_tuple(0, 1, 1));
  drag(5, 1, 5, 1.5f);  // and the other again once it was edited last
  at(3, 3);
  EXPECT_EQ(ed->hittest().item, 1);
  // a third curve laid over both, never edited: the one edited last still wins
  ed->add(&third, &lc);
  at(3, 3);
  EXPECT_EQ(ed->hittest().item, 1);
  EXPECT_EQ(picker.opened, 0);

  // one curve's own vertex and the handles folded onto it still ask
  a.left_tangents[1] = a.right_tangents[1] = a.vertices[1];
  a.evaluate();
  ed->hittest();
  EXPECT_EQ(hit_list(), (H{{1, 1, 1}, {1, 2, 1}, {1, 3, 1}}));
  EXPECT_EQ(picker.opened, 1);
}

TEST(curve_hit, TextNamesTheCurveTheKindAndTheId) {
  multi_curve c;
  c.name = "waveform1";
  // A hit on the whole curve carries the id -1 and reads as "nothing".
  struct { int what, id; const char* text; } cases[] = {
      {curve_hit::whole, -1, "waveform1 nothing -1"}, {curve_hit::vertex, 3, "waveform1 vertex 3"},
      {curve_hit::left_tangent, 0, "waveform1 L-tangent 0"}, {curve_hit::right_tangent, 2, "waveform1 R-tangent 2"},
  };
  for (auto& k : cases) EXPECT_EQ(hit_text(curve_hit(&c, 0, k.what, k.id)), k.text);
}

TEST_F(curve_editor_test, ThePickersChoiceIsReturnedByTheNextHitTestAndDragged) {
  one();
  at(1.15f, 1);  // right between vertex 0 and its handle
  ed->hittest();
  ASSERT_EQ(ed->hits.size(), 2u);
  // The argument is an index into hits, which holds the vertex at 0 and its right handle at 1.
  ed->pick_hit(1);
  EXPECT_TRUE(printed("Picked test R-tangent 0", console_sink::green));
  EXPECT_EQ(la.count("selected"), 1);
  // The choice is used up by this call. The next one tests the cursor's place again, finds the
  // same two candidates and returns an invalid hit.
  EXPECT_EQ(ed->hittest().what, curve_hit::right_tangent);  // once, without a test
  EXPECT_FALSE(ed->hittest().is_valid());
  ed->pick_hit(1);
  // The press is on the vertex, but the chosen handle is what moves. It lands on the cursor at
  // (1.5, 1.5) rather than keeping its old distance, which would have put it at (1.8, 1.5).
  drag(1, 1, 1.5f, 1.5f);
  EXPECT_FLOAT_EQ(a.right_tangents[0].x, 1.5f);
  EXPECT_FLOAT_EQ(a.right_tangents[0].y, 1.5f);
  EXPECT_FLOAT_EQ(vertex(a, 0).x, 1);  // exactly the chosen one moved
  EXPECT_FALSE(ed->picked_from_picker);

  // a choice whose vertex went away while the picker was open is dropped
  at(4.85f, 1);  // right between vertex 2 and its left handle
  ed->hittest();
  // The vertex is removed behind the editor's back, so hits still names id 2 while the ids left
  // are 0 and 1.
  a.remove_vertex(2);
  a.evaluate();
  ed->pick_hit(0);
  EXPECT_FALSE(ed->picked_hit.is_valid());
  EXPECT_FALSE(ed->picked_from_picker);
}

TEST_F(curve_editor_test, DraggingPrintsItsStartAndEndAndAltMovesTheWholeCurve) {
  one();
  drag(3, 3, 3.5f, 2);
  EXPECT_TRUE(printed("Moving test vertex 1", console_sink::green));
  EXPECT_TRUE(printed("Finished moving test vertex 1", console_sink::red));
  EXPECT_FLOAT_EQ(vertex(a, 1).x, 3.5f);
  EXPECT_FLOAT_EQ(vertex(a, 1).y, 2);
  EXPECT_EQ(ed->mode, curve_editor::idle);
  // A whole drag counts as one undo record.
  EXPECT_EQ(ed->undos.size(), 1u);

  // With Alt held the press on vertex 1 moves all points by the cursor's travel, here (1, 1):
  // vertex 0 goes from (1, 1) to (2, 2). The left handle of vertex 1 goes from 2 to 3, since the
  // first drag had left it behind.
  now_keys[SDLK_LALT] = 1;
  drag(3.5f, 2, 4.5f, 3);
  now_keys[SDLK_LALT] = 0;
  EXPECT_TRUE(printed("Moving whole curve", console_sink::green));
  EXPECT_FLOAT_EQ(vertex(a, 0).x, 2);
  EXPECT_FLOAT_EQ(vertex(a, 0).y, 2);
  EXPECT_FLOAT_EQ(a.left_tangents[1].x, 3);
  EXPECT_FLOAT_EQ(a.right_tangents[2].y, 2);
  EXPECT_EQ(ed->undos.size(), 2u);
  EXPECT_EQ(la.count("selected"), 2);
}

TEST_F(curve_editor_test, MovedPointsFollowTheCarryAndMirrorRules) {
  make();
  ed->add(&b, &lb);
  // Point p is pressed and moved to t; v, lt and rt are where the vertex and its handles must end.
  // A mirrored handle turns to the opposite direction but keeps its own length: with the left one
  // moved to (1, 2), straight above the vertex, the right one, 0.75 long, ends at (1, 0.25). A
  // handle dropped on the vertex has no direction, so the other folds onto the vertex as well.
  struct {
    const char* what; int carry, mirror; float px, py, tx, ty;
    xy v, lt, rt; int changed;
  } cases[] = {
      {"vertex", 0, 0, 1, 1, 1.2f, 1.4f, {1.2f, 1.4f}, {0.5f, 1}, {1.75f, 1}, 1},
      {"vertex carries", 1, 0, 1, 1, 1.2f, 1.4f, {1.2f, 1.4f}, {0.7f, 1.4f}, {1.95f, 1.4f}, 1},
      {"left alone", 0, 0, 0.5f, 1, 0.5f, 1.5f, {1, 1}, {0.5f, 1.5f}, {1.75f, 1}, 1},
      {"left mirrors", 0, 1, 0.5f, 1, 1, 2, {1, 1}, {1, 2}, {1, 0.25f}, 1},
      {"left onto vertex", 0, 1, 0.5f, 1, 1, 1, {1, 1}, {1, 1}, {1, 1}, 1},
      {"right mirrors", 0, 1, 1.75f, 1, 1.5f, 0, {1, 1}, {0.776393f, 1.447214f}, {1.5f, 0}, 1},
      {"nowhere new", 1, 1, 1, 1, 1, 1, {1, 1}, {0.5f, 1}, {1.75f, 1}, 0},
  };
  for (auto& k : cases) {
    // Each case starts from the untouched shape; the editor sees it because it holds the address
    // of b.
    b = bump();
    ed->carry_tangents = k.carry;
    ed->mirror_tangents = k.mirror;
    at(k.px, k.py);
    curve_hit h = ed->hittest();
    ASSERT_TRUE(h.is_valid()) << k.what;
    // A move that changes something tells the listener once; a move to the same place tells it
    // nothing.
    size_t told = lb.calls.size();
    EXPECT_EQ(ed->move_hit(h, k.tx, k.ty), k.changed) << k.what;
    EXPECT_EQ(lb.calls.size() - told, static_cast<size_t>(k.changed)) << k.what;
    EXPECT_NEAR(b.vertices[1].x, k.v.x, 1e-5) << k.what;
    EXPECT_NEAR(b.vertices[1].y, k.v.y, 1e-5) << k.what;
    EXPECT_NEAR(b.left_tangents[1].x, k.lt.x, 1e-5) << k.what;
    EXPECT_NEAR(b.left_tangents[1].y, k.lt.y, 1e-5) << k.what;
    EXPECT_NEAR(b.right_tangents[1].x, k.rt.x, 1e-5) << k.what;
    EXPECT_NEAR(b.right_tangents[1].y, k.rt.y, 1e-5) << k.what;
  }
  // A hit on the whole curve names no point, so move_hit refuses it.
  EXPECT_EQ(ed->move_hit(curve_hit(&b, 0, curve_hit::whole, -1), 3, 3), 0);
  EXPECT_EQ(ed->move_hit(curve_hit(&b, 0, curve_hit::vertex, 7), 3, 3), 0);  // no such vertex
}

TEST_F(curve_editor_test, ModesStartWithTheirPromptsAndEscEndsThem) {
  make();
  ed->add(&a, &la);
  struct { void (curve_editor::*start)(); int mode, todo; const char* prompt; const char* next; } several[] = {
      {&curve_editor::start_pick_curve, 3, 0, " Click to pick curve item, ESC to abort!", ""},
      {&curve_editor::start_insert_vertex, 3, 4, " Pick curve to insert vertex. ESC to abort!",
       " Click to insert vertex. ESC to stop!"},
      {&curve_editor::start_delete_vertex, 5, 0, " Click on vertex to delete. ESC to stop!", ""},
      {&curve_editor::start_fold_tangents, 3, 8, " Pick curve to fold tangents. ESC to stop!", ""},
      {&curve_editor::start_unfold_tangents, 3, 9, " Pick curve to unfold tangents. ESC to stop!", ""},
      {&curve_editor::start_mirror, 3, 11, " Pick the curve to mirror about X. ESC to stop!", ""},
      {&curve_editor::start_copy, 3, 12, " Pick the curve to copy.  ESC to stop!", ""},
      {&curve_editor::start_paste, 3, 13, " Pick the curve to paste.  ESC to stop!", ""},
      {&curve_editor::start_draw_replace, 3, 14, " Pick curve to replace. ESC to abort!",
       " Click to add vertex. ESC to abort!"},
      {&curve_editor::start_remove_mocap, 3, 17, " Pick curve item to remove mouse capture. ESC to stop!", ""},
      {&curve_editor::start_mouse_capture, 15, 0, " Capturing mouse. Click or ESC to finish!", ""},
  };
  // The second curve makes the choice ambiguous. With a single item several of these operations
  // skip the pick and start at once.
  ed->add(&b, &lb);
  for (auto& k : several) {
    (ed.get()->*k.start)();
    EXPECT_EQ(ed->mode, k.mode) << k.prompt;
    EXPECT_EQ(ed->todo, k.todo) << k.prompt;
    EXPECT_EQ(ed->prompt, k.prompt);
    EXPECT_EQ(ed->next_prompt, k.next) << k.prompt;
    ed->clear_todo();
    EXPECT_EQ(ed->mode, 0);
    EXPECT_EQ(ed->prompt, "");
  }
  EXPECT_TRUE(printed("Captured mouse!", console_sink::green));  // ESC also ends a capture
  ed->start_assign_mocap();
  EXPECT_TRUE(printed("No mouse capture available!", console_sink::red));
  EXPECT_EQ(ed->mode, 0);

  // Now the menu restricts the work to a selection, so the same three operations skip the curve
  // pick even with two items and ask for a vertex.
  selection_menu menu;
  set_editor_host(&menu);
  struct { void (curve_editor::*start)(); int mode; const char* prompt; } selected[] = {
      {&curve_editor::start_fold_tangents, 6, " Click on vertex to fold tangents. ESC to stop!"},
      {&curve_editor::start_unfold_tangents, 7, " Click on vertex to unfold tangents. ESC to stop!"},
      {&curve_editor::start_mirror, 10, " Click on vertex/tangent to mirror about X. ESC to stop!"},
  };
  for (auto& k : selected) {
    (ed.get()->*k.start)();
    EXPECT_EQ(ed->mode, k.mode);
    EXPECT_EQ(ed->prompt, k.prompt);
    ed->clear_todo();
  }
  // The menu is local to this test, so the global pointer must not keep its address.
  set_editor_host(nullptr);
}

TEST_F(curve_editor_test, InsertAddsAtTheCursorAndARefusalLeavesNoRecord) {
  one();
  // There is one item, so no pick is asked for and the click prompt comes up straight away.
  ed->start_insert_vertex();
  EXPECT_EQ(ed->prompt, " Click to insert vertex. ESC to stop!");
  at(2, 1.5f);
  click();
  ASSERT_EQ(a.num_vertices(), 4);
  EXPECT_FLOAT_EQ(vertex(a, 1).x, 2);
  EXPECT_FLOAT_EQ(vertex(a, 1).y, 1.5f);
  EXPECT_EQ(ed->undos.size(), 1u);
  ASSERT_EQ(la.calls.back().what, "edited");
  EXPECT_EQ(la.calls.back().snapshot_vertices, 3);  // the shape before the insert
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);       // dropped once told
  at(7, 1);  // beyond the last vertex
  click();
  EXPECT_EQ(a.num_vertices(), 4);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);
  // The refused click does not end the mode, so the user can try another place.
  EXPECT_EQ(ed->mode, curve_editor::inserting_vertex);
}

TEST_F(curve_editor_test, InsertingIntoAPickedItemKeepsToItForEveryClick) {
  make();
  ed->add(&a, &la);
  ed->add(&b, &lb);
  // The shape is moved so that its middle vertex at (1.5, 2) is clear of the other curve. As first
  // built, it would lie on the other curve's vertex 0 at (1, 1).
  b = curve_of("bump", {{0, 0, 0, 0, 0, 0}, {1.5f, 2, 1, 2, 2, 2}, {2.5f, 0, 2.5f, 0, 2.5f, 0}});
  ed->start_insert_vertex();
  at(1.5f, 2);  // picks b
  click();
  EXPECT_EQ(ed->mode, curve_editor::inserting_vertex);
  // The first curve spans 1 to 5, so a click at 2.2 could go into either. Both clicks must add to
  // the picked one, taking it from 3 vertices to 5.
  for (float x : {0.5f, 2.2f}) {  // the second lies inside a's span too
    at(x, 0.2f);
    click();
  }
  EXPECT_EQ(b.num_vertices(), 5);
  EXPECT_EQ(a.num_vertices(), 3);
}

TEST_F(curve_editor_test, DeleteStopsAtTwoVerticesAndTheRefusalKeepsTheUndoList) {
  one();
  // The two inner vertices lie on the diagonal, so one number in the loop below gives both
  // coordinates. Four vertices allow two deletions before the limit of two is reached.
  a = curve_of("test", {{0, 0, 0, 0, 1, 0}, {2, 2, 1, 2, 3, 2}, {4, 4, 3, 4, 5, 4}, {6, 0, 5, 0, 6, 0}});
  for (float x : {2, 4}) {
    at(x, x);
    press(SDLK_v);
  }
  EXPECT_EQ(a.num_vertices(), 2);
  EXPECT_EQ(ed->undos.size(), 2u);
  at(6, 0);
  press(SDLK_v);
  EXPECT_TRUE(printed("cant delete curve: test", console_sink::red));
  EXPECT_EQ(a.num_vertices(), 2);
  EXPECT_EQ(ed->undos.size(), 2u);
  // Undo brings back the second deleted vertex. Had the refusal left a record of its own, this
  // would restore the two-vertex curve and the count would stay at 2.
  press(SDLK_z);
  EXPECT_EQ(a.num_vertices(), 3);
}

TEST_F(curve_editor_test, VOverAHandleDeletesItsVertexAndOverSeveralStartsTheDeleteMode) {
  one();
  at(2, 3);  // vertex 1's left handle
  press(SDLK_v);
  EXPECT_EQ(a.num_vertices(), 2);
  at(1.15f, 1);  // right between vertex 0 and its right handle: the picker opens
  press(SDLK_v);
  // With several candidates nothing is deleted yet.
  EXPECT_EQ(a.num_vertices(), 2);
  // Handles are no hits in this mode, so a further click near vertex 0 finds the vertex alone.
  EXPECT_EQ(ed->mode, curve_editor::deleting_vertex);
  EXPECT_EQ(ed->prompt, " Click on vertex to delete. ESC to stop!");
}

TEST_F(curve_editor_test, FoldingAndUnfoldingOneVertexOrAllTangents) {
  one();
  selection_menu menu;
  set_editor_host(&menu);
  ed->start_fold_tangents();
  at(3, 3);
  click();
  // Folding lays both handles on the vertex: from x 2 and 4 they come to 3.
  EXPECT_FLOAT_EQ(a.left_tangents[1].x, 3);
  EXPECT_FLOAT_EQ(a.right_tangents[1].x, 3);
  // Folding one vertex ends the mode by itself, without ESC.
  EXPECT_EQ(ed->mode, 0);
  EXPECT_EQ(la.calls.back().snapshot_vertices, 3);
  ed->start_unfold_tangents();
  int opened = picker.opened;
  click();  // the folded handles lie on the vertex: the picker chooses, and the mode goes on
  EXPECT_EQ(picker.opened, opened + 1);
  // Index 0 is the vertex. Choosing it also carries out the unfolding that was waiting, with no
  // further click.
  ed->pick_hit(0);
  EXPECT_FLOAT_EQ(a.left_tangents[1].x, 2);  // one object chunk to either side, level
  EXPECT_FLOAT_EQ(a.left_tangents[1].y, 3);
  EXPECT_FLOAT_EQ(a.right_tangents[1].x, 4);
  EXPECT_EQ(ed->mode, 0);

  // Without the restriction the single curve is taken as a whole, with no click.
  menu.only = 0;
  ed->start_fold_tangents();  // one item: at once, no snapshot
  EXPECT_EQ(ed->mode, 0);
  EXPECT_FLOAT_EQ(a.right_tangents[0].x, 1);
  EXPECT_EQ(la.calls.back().snapshot_vertices, 0);
  ed->start_unfold_tangents();
  // The end vertex has one neighbour: from (1, 1) to (3, 3) the difference in x is 2, which added
  // to the vertex gives 3.
  EXPECT_FLOAT_EQ(a.right_tangents[0].x, 1 + 2.0f);  // catmull-rom with factor 1
  // One record for each of the four steps: fold and unfold a vertex, then fold and unfold the
  // whole curve.
  EXPECT_EQ(ed->undos.size(), 4u);
  set_editor_host(nullptr);
}

TEST_F(curve_editor_test, FoldingSeveralItemsPicksEachUntilEsc) {
  make();
  ed->add(&a, &la);
  ed->add(&b, &lb);
  ed->add(&c, &lc);
  // The two bumps are alike as built, so each is moved to a place of its own: this one around (1,
  // 5), the other around (5, 5), both clear of the first curve.
  c = curve_of("bump", {{0, 4, 0, 4, 0, 4}, {1, 5, 0.5f, 5, 1.5f, 5}, {2, 4, 2, 4, 2, 4}});
  ed->start_fold_tangents();
  b = curve_of("bump", {{4, 4, 4, 4, 4, 4}, {5, 5, 4.5f, 5, 5.5f, 5}, {6, 4, 6, 4, 6, 4}});
  at(5, 5);
  click();
  // The mode outlasts the pick, so the next click can fold another curve.
  EXPECT_EQ(ed->mode, curve_editor::picking);
  at(1, 5);
  click();
  EXPECT_FLOAT_EQ(b.left_tangents[1].x, 5);
  EXPECT_FLOAT_EQ(c.left_tangents[1].x, 1);
  // The curve that was not picked keeps its handle.
  EXPECT_FLOAT_EQ(a.left_tangents[1].x, 2);
  EXPECT_TRUE(printed("Picked bump vertex 1", console_sink::green));
  ed->clear_todo();
  EXPECT_EQ(ed->mode, 0);
}

TEST_F(curve_editor_test, MirroringAPointOrTheCurveAboutX) {
  one();
  // Mirroring negates every y, handles included: vertex 1 goes from (3, 3) to (3, -3).
  ed->start_mirror();  // one item: the whole curve at once
  EXPECT_FLOAT_EQ(vertex(a, 1).y, -3);
  EXPECT_FLOAT_EQ(a.right_tangents[0].y, -1);
  EXPECT_EQ(la.calls.back().snapshot_vertices, 3);
  EXPECT_FLOAT_EQ(la.last_snapshot.vertices[1].y, 3);  // crossfades from the shape before
  EXPECT_FLOAT_EQ(la.last_snapshot.segments[0].vpts.back().y, 3);
  selection_menu menu;
  set_editor_host(&menu);
  ed->start_mirror();
  at(3, -3);
  click();
  // Just the picked vertex flips back to 3. Its left handle stays at -3, as carrying is off.
  EXPECT_FLOAT_EQ(vertex(a, 1).y, 3);
  EXPECT_FLOAT_EQ(a.left_tangents[1].y, -3);  // not carried
  // Unlike folding a single vertex, mirroring a point leaves its mode on for the next click.
  EXPECT_EQ(ed->mode, curve_editor::mirroring_point);
  EXPECT_EQ(ed->undos.size(), 2u);
  set_editor_host(nullptr);
}

TEST_F(curve_editor_test, CopyInOneEditorPasteInAnotherKeepsTheTargetsNameAndColour) {
  one();
  // These two values differ from the target's, to show that a paste brings roughness and shape
  // form along with the points.
  a.curve_roughness = 0.01f;
  a.shapeform = 1;
  press_with(SDLK_LCTRL, SDLK_c);
  EXPECT_TRUE(printed("Copied test", console_sink::green));
  EXPECT_EQ(clipboard.name, "test");

  std::unique_ptr<curve_editor> other(new curve_editor("test.ed", "curve_editor.hlp"));
  b.set_color(0.1f, 0.2f, 0.3f);
  other->add(&b, &lb);
  // The fixture sends its keys to the editor held in ed, so the two trade places for this one key
  // press and back again.
  std::swap(ed, other);  // the keys go to the other editor
  press_with(SDLK_RCTRL, SDLK_v);
  std::swap(ed, other);
  EXPECT_TRUE(printed("Pasted into bump", console_sink::green));
  EXPECT_EQ(b.name, "bump");
  EXPECT_FLOAT_EQ(b.r, 0.1f);
  EXPECT_FLOAT_EQ(b.hb, 0.15f);
  EXPECT_EQ(b.num_vertices(), 3);
  EXPECT_FLOAT_EQ(b.vertices[1].x, 3);
  EXPECT_FLOAT_EQ(b.curve_roughness, 0.01f);
  EXPECT_EQ(b.shapeform, 1);
  // The record belongs to the editor pasted into; the one copied from has none, as checked below.
  EXPECT_EQ(other->undos.size(), 1u);
  EXPECT_EQ(lb.calls.back().snapshot_vertices, 3);

  clipboard.clear();
  ed->start_paste();
  EXPECT_TRUE(printed("Nothing to paste!", console_sink::red));
  EXPECT_EQ(ed->undos.size(), 0u);
  // The null argument means no curve was picked, which is refused with its own message even before
  // the clipboard matters.
  ed->paste_curve(0);  // nothing picked
  EXPECT_TRUE(printed("Pick a curve to paste.", console_sink::red));
}

TEST_F(curve_editor_test, DrawAndReplaceTakesTheStrokeAndKeepsAShapeAShape) {
  one();
  ed->start_draw_replace();
  EXPECT_TRUE(printed("Replacing the viewed curve", console_sink::green));
  at(1, 1);
  click();
  // After one click ESC still means abort: a single point is dropped and the old curve stays.
  // After the four clicks further down the prompt offers to complete instead.
  EXPECT_EQ(ed->prompt, "Click to add vertex. ESC to abort!");
  ed->clear_todo();
  EXPECT_TRUE(printed("Aborted drawn curve!", console_sink::red));
  EXPECT_EQ(a.num_vertices(), 3);
  EXPECT_FLOAT_EQ(vertex(a, 1).x, 3);

  // Set before the stroke to show that replacing the points keeps the flag, and the name as well.
  a.set_shapeform(1);
  ed->start_draw_replace();
  for (auto p : {xy{0, 0}, xy{1, 2}, xy{2, 0}, xy{3, 1}}) {
    at(p.x, p.y);
    click();
  }
  EXPECT_EQ(ed->prompt, "Click to add vertex. ESC to complete.");
  ed->clear_todo();
  EXPECT_TRUE(printed("Replaced curve.", console_sink::green));
  ASSERT_EQ(a.num_vertices(), 4);
  EXPECT_FLOAT_EQ(vertex(a, 1).y, 2);
  // The drawn vertex has its left handle at its own height.
  EXPECT_FLOAT_EQ(a.left_tangents[1].y, 2);
  EXPECT_EQ(a.shapeform, 1);
  EXPECT_EQ(a.name, "test");
  EXPECT_EQ(la.calls.back().snapshot_vertices, 3);
  EXPECT_FALSE(ed->drawing);
}

TEST_F(curve_editor_test, AFinishedCaptureDrivesTheHitItIsAssignedTo) {
  one();
  // The same key starts a capture and, pressed again below, finishes it.
  press(SDLK_F7);
  at(3, 3);
  press(SDLK_F8);  // still recording: window units cannot drive a point
  EXPECT_TRUE(ed->captures.empty());
  // At 100 window units to the object unit this is the point (3.1, 3.2), which the replay must
  // pass through.
  mouse(310, 320);
  tick();
  press(SDLK_F7);
  ASSERT_TRUE(ed->capture.is_finished());
  at(3, 3);
  press(SDLK_F8);
  ASSERT_EQ(ed->captures.size(), 1u);
  EXPECT_TRUE(printed("Assigned mouse capture to test vertex 1", console_sink::green));
  EXPECT_EQ(ed->undos.size(), 1u);
  std::vector<xy> path;
  // Each bg call replays a step of the capture, so as many calls as it has points run through it
  // once. The path is then searched, since the place of the point in the recording is not fixed
  // here.
  for (int i = 0; i < ed->capture.size(); ++i) {
    ed->bg();
    path.push_back(vertex(a, 1));
  }
  EXPECT_NE(std::find_if(path.begin(), path.end(),
                         [](xy p) { return std::fabs(p.x - 3.1f) < 1e-5 && std::fabs(p.y - 3.2f) < 1e-5; }),
            path.end());
  // The replay has moved the vertex, so the cursor must follow it for the key to hit it.
  at(path.back().x, path.back().y);
  press(SDLK_F9);
  EXPECT_TRUE(printed("Removed mouse capture from test vertex 1", console_sink::green));
  EXPECT_TRUE(ed->captures.empty());
  press(SDLK_F9);
  EXPECT_TRUE(printed("No mouse capture found!", console_sink::red));

  // a capture on a vertex that went away replays onto nothing
  ed->captures.emplace_back(ed->capture, curve_hit(&a, 0, curve_hit::vertex, 9));
  ed->bg();
  EXPECT_EQ(a.num_vertices(), 3);
}

TEST_F(curve_editor_test, ToggleKeysPrintTheirStates) {
  one();
  struct { int key; const char* on; const char* off; console_sink::colour on_c, off_c; } cases[] = {
      {SDLK_m, "tangents are mirrored", "tangents are not mirrored", console_sink::yellow, console_sink::yellow},
      {SDLK_c, "vertices carry their tangents", "vertices desert their tangents", console_sink::yellow,
       console_sink::yellow},
      {SDLK_o, "Overlay is ON", "Overlay is OFF", console_sink::green, console_sink::red},
  };
  // The first press turns a toggle on and the second off, so all three end where they began, which
  // the last lines check.
  for (auto& k : cases) {
    press(k.key);
    EXPECT_TRUE(printed(k.on, k.on_c)) << k.on;
    press(k.key);
    EXPECT_TRUE(printed(k.off, k.off_c)) << k.off;
  }
  EXPECT_EQ(ed->mirror_tangents, 0);
  EXPECT_EQ(ed->carry_tangents, 0);
  EXPECT_EQ(ed->overlay, 0);
}

// A frame draws what the window has room for: a curve of fifty thousand vertices over a period of
// a sine across 800 pixels, 200 up and down (1600 pixels of travel), gathers at most a diamond
// every two pixels of it, its handles likewise and its profile a point a pixel, from its first
// point to its last; a curve whose vertices lie wider apart keeps them all.
TEST_F(curve_editor_test, AFrameDrawsAsManyHandlesAsTheWindowHasRoomFor) {
  struct room_case {
    int vertices;
    int most_diamonds, least_diamonds;
  };
  // A diamond every two pixels over 1600 pixels of travel makes 800, and one more for the far end
  // gives 801. With 200 vertices the gaps are about 8 pixels, so all 200 must be drawn.
  const room_case cases[] = {{50000, 801, 400}, {200, 200, 200}};
  for (const room_case& rc : cases) {
    std::vector<vertex_row> rows;
    for (int i = 0; i < rc.vertices; ++i) {
      // Dividing by one less than the count puts the last vertex at x = 8, a full period; y runs
      // between 1 and 5.
      float x = 8.0f * i / (rc.vertices - 1), y = 3 + 2 * std::sin(6.2831853f * x / 8);
      rows.push_back({x, y, x, y, x, y});
    }
    multi_curve many = curve_of("many", rows);
    make();
    ed->add(&many, &la);
    curve_editor::item_drawing d;
    ed->gather_item(0, d);
    // Four lines of two points with two coordinates each make 16 numbers a diamond.
    const int diamonds = static_cast<int>(d.vertices.size() / 16);  // four lines of two points
    EXPECT_LE(diamonds, rc.most_diamonds) << rc.vertices;
    EXPECT_GE(diamonds, rc.least_diamonds) << rc.vertices;
    // A handle takes 4 numbers for its line and 16 for its diamond, and a vertex can have two
    // handles, hence twice the limit.
    EXPECT_LE(d.tangents.size() / 20, static_cast<size_t>(2 * rc.most_diamonds)) << "a line and a diamond a handle";
    const size_t points = d.profile.size() / 2;
    EXPECT_LE(points, 1601u) << rc.vertices;
    float fx, fy, lx, ly;
    // The gathered points are in window units, so the first and last vertices are converted before
    // they are compared.
    ed->obj2win(rows.front().vx, rows.front().vy, fx, fy);
    ed->obj2win(rows.back().vx, rows.back().vy, lx, ly);
    EXPECT_FLOAT_EQ(d.profile[0], fx);
    EXPECT_FLOAT_EQ(d.profile[1], fy);
    EXPECT_FLOAT_EQ(d.profile[2 * points - 2], lx) << "the last point is always drawn";
    EXPECT_FLOAT_EQ(d.profile[2 * points - 1], ly);
    // The editor holds the address of a curve that ends with this round of the loop, so it has to
    // go first.
    ed.reset();
  }
}
