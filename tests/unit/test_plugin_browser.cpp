// The plug-in browser's current plug-in, folding and list, and the sin/cos/radius chooser: its
// rows, its choice file and the files of a chooser without a radius row.
#include <gtest/gtest.h>
#include <memory>
#include "plugin_fixture.h"
#include "plugins/plugin_browser.h"
#include "plugins/ui_sin_cos_radius.h"

using namespace plugin_test;

namespace {

// Twelve plug-ins, P0 to P11, are owned here, while the browser gets plain pointers to them and so
// has to go before they do.
class Browser : public plugin_fixture {
 protected:
  std::vector<std::unique_ptr<note_plugin>> owned;
  std::vector<plugin*> list;
  std::unique_ptr<plugin_browser> owned_browser{new plugin_browser};
  // The reference is valid only until TearDown resets owned_browser.
  plugin_browser& b = *owned_browser;
  void TearDown() override {
    owned_browser.reset();  // writes its layout into the test's folder
    plugin_fixture::TearDown();
  }
  void SetUp() override {
    plugin_fixture::SetUp();
    for (int i = 0; i < 12; ++i) {
      owned.emplace_back(new note_plugin("P" + std::to_string(i)));
      owned.back()->setup();
      if (i == 0) owned.back()->hide_ctrls();  // the others start shown, as a plug-in is built
      list.push_back(owned.back().get());
    }
    b.setup(list);
  }
  int shown(int i) const { return !owned[i]->ctrls_hidden; }
};

TEST_F(Browser, SetUpShowsTheFirstControlsUnderAnEmptyFoldedTitle) {
  EXPECT_EQ(b.cur, 0);
  // SetUp left it the other way round, P0 hidden and the rest shown, so the browser's setup must
  // have switched all twelve.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(shown(i), i == 0) << i;
  EXPECT_EQ(b.is_folded(), 1);
  EXPECT_EQ(b.title.text, "");
  EXPECT_FALSE(b.plugin_list.visible);
  EXPECT_EQ(b.plugin_list.items.size(), 12u);
}

TEST_F(Browser, TheCurrentPluginWrapsToTheOtherEndWithoutAModulo) {
  // The out of range rows are chosen to differ from a modulo: -7 would give 5 and 100 would give
  // 4, but they go to the last and the first plug-in.
  struct {
    int asked, current;
  } cases[] = {{-1, 11}, {-7, 11}, {12, 0}, {100, 0}, {5, 5}, {11, 11}};
  for (auto& c : cases) {
    // Folding again before each pick makes sure the unfolding checked below is this pick's work.
    b.set_fold(1);
    b.set_current(c.asked);
    EXPECT_EQ(b.cur, c.current) << c.asked;
    EXPECT_EQ(b.title.text, "P" + std::to_string(c.current));
    EXPECT_EQ(b.is_folded(), 0) << "picking unfolds";
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shown(i), i == c.current) << c.asked << " " << i;
  }
}

TEST_F(Browser, FoldingAndTheList) {
  b.set_current(3);
  b.clicked(b.list_button);
  EXPECT_TRUE(b.plugin_list.visible);
  EXPECT_FALSE(shown(3)) << "the list covers the controls";
  b.clicked(b.list_button);
  EXPECT_TRUE(shown(3)) << "open: closing the list shows them again";

  // The list is closed by now, so the arrow alone hides the controls. Opening and closing the list
  // afterwards must respect the fold rather than show them.
  b.clicked(b.fold_arrow);
  EXPECT_EQ(b.is_folded(), 1);
  EXPECT_FALSE(shown(3));
  b.clicked(b.list_button);
  b.clicked(b.list_button);
  EXPECT_FALSE(shown(3)) << "folded: closing the list leaves them hidden";

  b.clicked(b.list_button);
  // hovered is set by hand in place of a mouse position; -1 means no item lies under the click.
  b.plugin_list.hovered = -1;
  b.clicked(b.plugin_list);
  EXPECT_TRUE(b.plugin_list.visible) << "a click beside the items changes nothing";
  EXPECT_EQ(b.cur, 3);
  // The browser is still folded here, so picking item 7 has to close the list, change the plug-in
  // and unfold in one click.
  b.plugin_list.hovered = 7;
  b.clicked(b.plugin_list);
  EXPECT_FALSE(b.plugin_list.visible);
  EXPECT_EQ(b.cur, 7);
  EXPECT_EQ(b.is_folded(), 0);
  EXPECT_TRUE(shown(7));

  // Two clicks fold and unfold, and the same plug-in comes back.
  b.clicked(b.fold_arrow);
  b.clicked(b.fold_arrow);
  EXPECT_EQ(b.is_folded(), 0);
  EXPECT_TRUE(shown(7));
}

TEST_F(Browser, TheTitleCarriesEveryPluginsControls) {
  b.set_current(2);
  // P9 is not the current plug-in and its controls are hidden, yet they must move by the same 10
  // and -5, or they would appear in the old place when picked.
  int x = owned[9]->note.posx, y = owned[9]->note.posy;
  b.title.move(10, -5);
  EXPECT_EQ(owned[9]->note.posx, x + 10);
  EXPECT_EQ(owned[9]->note.posy, y - 5);
  owned[2]->set_color(0.5f, 0.5f, 0.5f);
  // Picking the plug-in again makes the title take over its new colour; the other plug-ins keep
  // theirs at 1.
  b.set_current(2);
  EXPECT_FLOAT_EQ(b.title.r, 0.5f);
  EXPECT_FLOAT_EQ(owned[5]->note.r, 1.0f) << "the title's colour is its own, not its children's";
}

// The fixture is itself the choosers' listener and counts the two kinds of call.
class Chooser : public plugin_fixture, public ui_sin_cos_radius_listener {
 protected:
  int optioned = 0, edited_count = 0;
  void sin_cos_radius_optioned() override { ++optioned; }
  void sin_cos_radius_edited() override { ++edited_count; }
  // All file names follow the owner except the radius curve and its editor file, which every
  // chooser made here shares. With radius 0 the chooser has no radius row, curve or editor.
  std::unique_ptr<ui_sin_cos_radius> make_chooser(const std::string& owner, int radius) {
    return std::unique_ptr<ui_sin_cos_radius>(new ui_sin_cos_radius(
        this, owner + ".scr", owner + "_sin.crv", owner + "_cos.crv", "circler_radius.crv", owner + "_sin.ed",
        owner + "_cos.ed", "circler_radius.ed", radius));
  }
};

TEST_F(Chooser, RowsFlipBetweenStandardAndDrawnAndTheChoicesAreKept) {
  // The flags stand for sin, cos and radius in that order, so only the cosine starts as a drawn
  // one.
  write("circler.scr", "0 1 0");
  {
    auto c = make_chooser("circler", 1);
    c->refresh();
    c->set_pos(100, 200);
    EXPECT_EQ(c->cos_row.option.text, " Custom cos");
    EXPECT_EQ(c->cos_fn, &c->custom_cos);
    EXPECT_TRUE(c->edit_cos.visible);
    EXPECT_EQ(c->edit_cos.posx, c->cos_row.option.extents.right + 10) << "beside its row";
    EXPECT_FALSE(c->edit_sin.visible);
    EXPECT_EQ(c->radius_fn, &c->std_radius);

    // The second argument is the arrow's direction. With two choices both directions lead to the
    // other one, so -1 and then 1 end where they began.
    c->picked(c->sin_row.option, -1);
    EXPECT_EQ(c->sin_fn, &c->custom_sin);
    EXPECT_EQ(c->sin_row.option.text, " Custom sin");
    c->picked(c->sin_row.option, 1);
    EXPECT_EQ(c->sin_fn, &c->std_sine) << "either arrow flips";
    c->picked(c->radius_row.option, 1);
    EXPECT_EQ(c->radius_fn, c->custom_radius.get());
    EXPECT_EQ(optioned, 3);

    c->move(20, 0);
    EXPECT_EQ(c->edit_cos.posx, c->cos_row.option.extents.right + 10) << "moved with the panel";
    c->clicked(c->edit_radius);
    EXPECT_EQ(host.shown, c->radius_editor.get());

    // The curve is replaced behind the editor's back, so notify_edited is needed to pass the
    // change on. The line from (0, 0) to (1, 1) is stretched over one turn, and half a turn reads
    // 0.5.
    c->custom_cos.curve.create_polyline({{0, 0}, {1, 1}});
    c->cos_editor.notify_edited(0);
    EXPECT_EQ(edited_count, 1);
    EXPECT_FLOAT_EQ(c->cos_fn->value(TWO_PI / 2), 0.5f) << "its solver reads the edit";
  }
  // Sin was flipped twice and is back at 0, cos was never touched, and radius was flipped once to
  // 1.
  EXPECT_EQ(read("circler.scr"), "0 1 1") << "three flags, no newline";
}

TEST_F(Chooser, WithoutARadiusRowTheCirclersRadiusFilesAreNotTouched) {
  // The shared file starts with a radius of 1, so the 0.5 checked at the end can only come from
  // the circler's edit.
  sound_test::polyline({{0, 1}, {1, 1}}).save("circler_radius.crv");
  write("rose_milker.scr", "1 0 1");
  auto circlers = make_chooser("circler", 1);
  auto roses = make_chooser("rose_milker", 0);
  roses->refresh();
  EXPECT_EQ(roses->radius_fn, nullptr);
  EXPECT_EQ(roses->radius_editor, nullptr);
  EXPECT_EQ(roses->editors().size(), 2u);
  // The unused row is moved under the mouse on purpose; if input were passed to it, its arrow
  // would report the hover and the press.
  roses->radius_row.set_pos(0, 0);
  roses->radius_row.left.set_pos(0, 0);
  mouse_x = mouse_y = 2;
  left_button = 1;
  roses->handle_input();
  left_button = 0;
  EXPECT_EQ(roses->radius_row.left.hover, 0) << "no radius row to feed";
  EXPECT_EQ(roses->radius_row.left.pressed, 0);

  circlers->custom_radius->curve.create_polyline({{0, 0.5f}, {1, 0.5f}});
  // The order matters: if the chooser without a row wrote the shared file as it goes, it would do
  // so last and replace the 0.5.
  circlers.reset();  // the circler's chooser goes first at exit, the rose milker's after it
  roses.reset();
  multi_curve kept;
  ASSERT_TRUE(kept.load("circler_radius.crv"));
  EXPECT_FLOAT_EQ(kept.vertices[0].y, 0.5f) << "the circler's change survives the rose milker";
  // The third flag comes back as it was read, although this chooser has no row to show it.
  EXPECT_EQ(read("rose_milker.scr"), "1 0 1") << "the radius flag is still kept";
}

TEST_F(Chooser, AMissingOrDamagedChoiceFileIsStandard) {
  // The first flag is readable, but the damaged second one discards the whole file, so sin is
  // standard too and the text is kept in a .bad file.
  write("circler.scr", "1 x");
  auto c = make_chooser("circler", 1);
  EXPECT_EQ(c->is_custom_sin, 0);
  EXPECT_EQ(read("circler.scr.bad"), "1 x");
  // No choice file was written for this owner, which also gives three standard rows.
  auto d = make_chooser("spiraler", 1);
  EXPECT_EQ(d->is_custom_sin + d->is_custom_cos + d->is_custom_radius, 0);
}

}  // namespace
