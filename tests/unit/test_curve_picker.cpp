// The curve picker over a real editor: it opens at the mouse with the first candidate and takes
// the input, its arrows step through the candidates with wrap, Pick hands the one shown to the
// editor (whose next hit test returns it), Cancel and ESC choose none, the title carries the
// dialog, and the layout is saved and read back.
#include <gtest/gtest.h>
#include <memory>
#include "editor_fixture.h"
#include "editors/curve_picker.h"

using namespace editor_test;

namespace {

class curve_picker_test : public editor_fixture {
 protected:
  // vertex 1 with both handles on it: a click there finds three hits
  multi_curve a = curve_of("test", {{0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2}, {4, 0, 4, 0, 4, 0}});
  recording_listener la;
  std::unique_ptr<curve_picker_t> p;

  void SetUp() override {
    editor_fixture::SetUp();
    write("d_curve_picker", "title 0 56\npick 0 0\ncancel 56 0\noptions 0 28\n");
    make();
    ed->add(&a, &la);
    p.reset(new curve_picker_t());
    p->setup();
    p->hide();
    capture_widget = nullptr;
  }
  void TearDown() override {
    p.reset();
    capture_widget = nullptr;
    editor_fixture::TearDown();
  }
  void open_at_vertex() {
    at(2, 2);
    ASSERT_FALSE(ed->hittest().is_valid());
    ASSERT_EQ(ed->hits.size(), 3u);
  }
};

}  // namespace

TEST_F(curve_picker_test, OpensAtTheMouseWithTheFirstCandidateAndTakesTheInput) {
  open_at_vertex();
  EXPECT_TRUE(p->is_open());
  EXPECT_EQ(capture_widget, p.get());
  EXPECT_EQ(p->title.extents.left, 200);
  EXPECT_EQ(p->title.extents.bottom, 200);
  EXPECT_EQ(p->pick.extents.bottom, 144);   // the layout below the title moved with it
  EXPECT_EQ(p->cancel.extents.left, 256);
  EXPECT_EQ(p->options.option.text, " test vertex 1");
  EXPECT_EQ(p->bg_left, 198);
  EXPECT_EQ(p->bg_bottom, 142);
  EXPECT_EQ(p->bg_top, p->title.extents.top + 2);
  EXPECT_EQ(p->bg_right, std::max(p->cancel.extents.right, p->options.option.extents.right) + 2);
}

TEST_F(curve_picker_test, ArrowsStepThroughTheCandidatesWithWrap) {
  open_at_vertex();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(p->shown_hit());
    p->picked(p->options.option, +1);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  p->picked(p->options.option, -1);
  EXPECT_EQ(p->shown_hit(), 0);
  p->picked(p->options.option, -1);
  EXPECT_EQ(p->shown_hit(), 2);
  EXPECT_EQ(p->options.option.text, " test R-tangent 1");
}

TEST_F(curve_picker_test, PickHandsTheShownCandidateToTheEditor) {
  open_at_vertex();
  p->picked(p->options.option, +1);
  p->clicked(p->pick);
  EXPECT_FALSE(p->is_open());
  EXPECT_EQ(capture_widget, nullptr);
  EXPECT_TRUE(printed("Picked test L-tangent 1", console_sink::green));
  curve_hit h = ed->hittest();
  EXPECT_EQ(h.what, curve_hit::left_tangent);
  EXPECT_EQ(h.id, 1);
}

TEST_F(curve_picker_test, CancelAndEscChooseNothing) {
  for (int by_key = 0; by_key < 2; ++by_key) {
    open_at_vertex();
    if (by_key) {
      now_keys[SDLK_ESCAPE] = 1;
      p->handle_input();
      now_keys[SDLK_ESCAPE] = 0;
    } else {
      p->clicked(p->cancel);
    }
    EXPECT_FALSE(p->is_open());
    EXPECT_EQ(capture_widget, nullptr);
    EXPECT_FALSE(ed->picked_hit.is_valid());
    EXPECT_FALSE(ed->picked_from_picker);
  }
  EXPECT_EQ(la.count("selected"), 0);
}

TEST_F(curve_picker_test, TheTitleCarriesTheDialogAndTheLayoutIsKept) {
  open_at_vertex();
  p->title.move(30, -20);
  EXPECT_EQ(p->pick.extents.left, 230);
  EXPECT_EQ(p->options.option.extents.bottom, 200 - 28 - 20);
  p.reset();  // saved at exit
  std::string saved = read("d_curve_picker");
  p.reset(new curve_picker_t());
  p->setup();
  EXPECT_EQ(p->title.posx, 230);
  EXPECT_EQ(p->title.posy, 180);
  EXPECT_EQ(p->cancel.posx, 286);
  EXPECT_EQ(read("d_curve_picker"), saved);

  write("d_curve_picker", "kept\n");
  { curve_picker_t never_set_up; }  // gone before the screens were set up: writes nothing
  EXPECT_EQ(read("d_curve_picker"), "kept\n");
}

TEST_F(curve_picker_test, OpenedAtAnyCornerTheDialogStaysInsideTheWindow) {
  open_at_vertex();
  const int w = view->xmax, h = view->ymax;
  struct { int x, y; } corners[] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}};
  for (auto& k : corners) {
    p->hide();
    mouse_x = k.x;
    mouse_y = k.y;
    p->open(*ed);
    p->picked(p->options.option, +1);  // another candidate, another width
    for (const box<int>* b : {&p->pick.extents, &p->cancel.extents, &p->title.extents}) {
      EXPECT_GE(b->left, 0) << k.x << ", " << k.y;
      EXPECT_GE(b->bottom, 0) << k.x << ", " << k.y;
      EXPECT_LE(b->right, w) << k.x << ", " << k.y;
      EXPECT_LE(b->top, h) << k.x << ", " << k.y;
    }
    EXPECT_GE(p->bg_left, 0);
    EXPECT_GE(p->bg_bottom, 0);
    EXPECT_LE(p->bg_right, w);
    EXPECT_LE(p->bg_top, h);
  }
  // in the middle it opens at the mouse, as ever
  EXPECT_EQ(p->title.extents.left, w / 2);
  EXPECT_EQ(p->title.extents.bottom, h / 2);
}
