// Undo and redo with the view they were made in, the bound on their memory, and the listeners
// through which edits reach the sound: which edits crossfade from a snapshot and which are
// heard at once.
#include <gtest/gtest.h>
#include <cstdlib>
#include "editor_fixture.h"
#include "sound/beat2value.h"
#include "sound/play.h"
#include "sound/solver.h"

using namespace editor_test;

namespace {

multi_curve three() {
  return curve_of("test", {{1, 1, 1, 1, 1.3f, 1}, {3, 3, 2, 3, 4, 3}, {5, 1, 4.7f, 1, 5, 1}});
}

class editor_undo : public editor_fixture {
 protected:
  multi_curve a = three();
  recording_listener la;
  void SetUp() override {
    editor_fixture::SetUp();
    make();
    ed->add(&a, &la);
  }
};

}  // namespace

TEST_F(editor_undo, EmptyListsSayNoMore) {
  press(SDLK_z);
  EXPECT_TRUE(printed("no more undos.", console_sink::red));
  press_with(SDLK_LSHIFT, SDLK_z);
  EXPECT_TRUE(printed("no more redos.", console_sink::red));
}

TEST_F(editor_undo, UndoBringsTheCurveAndTheViewOfTheDragBackAndRedoReturns) {
  drag(3, 3, 3.5f, 2);
  float left = ed->win.left, bottom = ed->win.bottom;
  press(SDLK_a);  // the view moves on after the drag
  ASSERT_NE(ed->win.left, left);
  press(SDLK_z);
  EXPECT_FLOAT_EQ(a.vertices[1].x, 3);
  EXPECT_FLOAT_EQ(a.vertices[1].y, 3);
  EXPECT_FLOAT_EQ(ed->win.left, left);
  // fitted to the window's aspect about the middle: 800 wide over 801 by 601 pixels
  EXPECT_NEAR(ed->win.height, 800 * 601 / 801.0, 1e-3);
  EXPECT_NEAR(ed->win.midy, bottom + 300, 1e-3);
  EXPECT_EQ(la.calls.back().snapshot_vertices, 3);  // undo crossfades from the present
  press_with(SDLK_LSHIFT, SDLK_z);
  EXPECT_FLOAT_EQ(a.vertices[1].x, 3.5f);
  EXPECT_FLOAT_EQ(ed->win.left, left - 80);  // the view the undo was made in
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_TRUE(ed->redos.empty());
}

TEST_F(editor_undo, UndoIsRefusedWhileDraggingAndKeepsTheColour) {
  at(3, 3);
  left_button = 1;
  tick();
  at(4, 4);
  tick();
  ed->undo();  // button still held
  EXPECT_FLOAT_EQ(a.vertices[1].x, 4);
  EXPECT_EQ(ed->redos.size(), 0u);
  left_button = 0;
  tick();
  a.set_color(0.2f, 0.4f, 0.6f);
  press(SDLK_z);
  EXPECT_FLOAT_EQ(a.vertices[1].x, 3);
  EXPECT_FLOAT_EQ(a.g, 0.4f);
  EXPECT_FLOAT_EQ(a.hb, 0.3f);
}

TEST_F(editor_undo, AHitChosenBeforeAnUndoIsNotDraggedAfterIt) {
  ed->start_insert_vertex();
  at(2, 1.5f);
  click();
  ed->clear_todo();
  at(2, 1.5f);
  ed->hittest();  // the new vertex and its two handles on it: the picker opens
  ASSERT_EQ(ed->hits.size(), 3u);
  ed->pick_hit(0);
  ASSERT_TRUE(ed->picked_from_picker);
  press(SDLK_z);  // vertex 1 of four goes away
  ASSERT_EQ(a.num_vertices(), 3);
  EXPECT_FALSE(ed->picked_from_picker);
  drag(2, 1.5f, 2, 2);  // nothing under the cursor now
  EXPECT_FLOAT_EQ(a.vertices[1].x, 3);
  EXPECT_EQ(ed->hits.size(), 0u);
}

TEST_F(editor_undo, HoursOfDraggingKeepOnlyTheNewestRecords) {
  // drag i moves vertex 1 from pixel 300 + i % 43 to the next one (clear of its handles)
  auto px = [](int i) { return 300 + i % 43; };
  const int drags = max_undo_records + 44;
  for (int i = 0; i < drags; ++i) {
    mouse(px(i), 300);
    left_button = 1;
    tick();
    mouse(px(i + 1), 300);
    tick();
    left_button = 0;
    tick();
  }
  EXPECT_EQ(static_cast<int>(ed->undos.size()), max_undo_records);
  for (int i = 0; i < max_undo_records; ++i) ed->undo();
  // the oldest record kept is the one taken when drag 44 started
  EXPECT_NEAR(a.vertices[1].x, px(44) / 100.0, 1e-4);
  ed->undo();
  EXPECT_TRUE(printed("no more undos.", console_sink::red));
  EXPECT_EQ(static_cast<int>(ed->redos.size()), max_undo_records);
  for (auto& r : ed->redos)
    for (auto& s : r.curve.segments) EXPECT_TRUE(s.pts.empty());
}

TEST_F(editor_undo, ListenersAreToldInOrderAndOnlyOneStepEditsCarryASnapshot) {
  struct { const char* what; int snapshot; } want[] = {
      {"selected", -1}, {"edited", 0},   // a drag: heard at once
      {"edited", 3},                     // insert
      {"edited", 4},                     // undo of the insert
  };
  drag(3, 3, 3, 2);
  ed->start_insert_vertex();
  at(2, 1);
  click();
  ed->clear_todo();
  press(SDLK_z);
  ASSERT_EQ(la.calls.size(), sizeof want / sizeof want[0]);
  for (size_t i = 0; i < la.calls.size(); ++i) {
    EXPECT_EQ(la.calls[i].what, want[i].what) << i;
    if (la.calls[i].what == "edited") {
      EXPECT_EQ(la.calls[i].snapshot_vertices, want[i].snapshot) << i;
    }
  }
  EXPECT_EQ(la.calls[2].curve_vertices, 4);  // told after the change
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);
}

TEST_F(editor_undo, TheVoicesWaveformListenerCrossfadesOnlyOneStepEdits) {
  solver sol(a);
  play voice(&sol, 64);
  wave_listener wl(&sol, &voice);
  ed->items[0].listener = &wl;
  float y_before = sol.value(3);
  drag(3, 3, 3, 2);
  EXPECT_NE(sol.value(3), y_before);  // the solver reads the dragged curve at once
  EXPECT_FALSE(voice.mixer.active);
  ed->start_insert_vertex();
  at(2, 1);
  click();
  ed->clear_todo();
  EXPECT_TRUE(voice.mixer.active);
  EXPECT_EQ(voice.mixer.old_curve.num_vertices(), 3);
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);
}

TEST_F(editor_undo, AModulatorsListenerRereadsItsPatternAndCrossfades) {
  std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/gater.crv " + dir + "/").c_str());
  beat2value gater("gr", "gater.crv");
  beat2value_listener bl(&gater);
  ed->items.clear();
  ed->add(&gater.curve, &bl);
  ASSERT_GE(gater.curve.num_vertices(), 3);
  ed->start_mirror();  // one item: the whole pattern at once, with a snapshot
  EXPECT_TRUE(gater.mixer.active);
  EXPECT_EQ(gater.sol.curve, &gater.curve);
  const xy v = gater.curve.vertices[1];
  EXPECT_NEAR(gater.sol.value(v.x), v.y, 1e-4);
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);

  beat2value_listener unbound;  // not bound yet: only the editor's own part
  ed->items[0].listener = &unbound;
  ed->take_snapshot(0);
  ed->notify_edited(0);
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0);
}
