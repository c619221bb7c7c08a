// Labels, fields and label_fields: cursor placement, editing keys, what is evaluated on commit,
// failed evaluations, and the pair's layout.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "widget_test_util.h"
#include "widgets/field.h"

namespace {

struct change_log : change_listener<field>, typing_listener {
  std::vector<std::string> changes, typings;
  void changed(field& f) override { changes.push_back(f.text); }
  void typing(field& f) override { typings.push_back(f.text); }
};

struct Fields : widget_fixture {
  fake_evaluator eval;
  change_log log;
  field fld;
  void SetUp() override {
    widget_fixture::SetUp();
    field_evaluator = &eval;
    fld.change_listener = &log;
    fld.typing_listener = &log;
  }
  void TearDown() override {
    field_evaluator = nullptr;
    widget_fixture::TearDown();
  }
  // edit: a field at (100, 100) holding the text, clicked at x (at its right edge by default).
  void edit(const std::string& text, int x = -1) {
    fld.set_text(text);
    fld.set_pos(100, 100);
    click(fld, x < 0 ? fld.extents.right : x, 105);
  }
};

TEST_F(Fields, LabelTakesItsSizeFromItsTextAndKeepsItsPlace) {
  label l("ab");
  EXPECT_EQ(l.name, "_ab");
  l.set_pos(30, 40);
  l.set_text("a");
  EXPECT_EQ(l.posx, 30);
  EXPECT_EQ(l.extents.left, 30);
  EXPECT_EQ(l.extents.width, get_text_width("a"));
  EXPECT_EQ(l.extents.height, get_text_height("a"));
}

TEST_F(Fields, SetTextFormatsNumbersAndTellsNobody) {
  struct {
    std::string shown;
    std::string expected;
  } cases[] = {
      {(fld.set_text(0.5), fld.text), "0.500"},
      {(fld.set_text(-3), fld.text), "-3"},
      {(fld.set_text(2.0f / 3), fld.text), "0.667"},
      {(fld.set_text("7/2"), fld.text), "7/2"},
  };
  for (auto& c : cases) EXPECT_EQ(c.shown, c.expected);
  EXPECT_EQ(fld.cursor, 3);
  EXPECT_EQ(fld.insert, 0);
  EXPECT_EQ(fld.typed, 0);
  EXPECT_TRUE(log.changes.empty());
  // the extents: the text and two average character widths wide, one line high
  EXPECT_EQ(fld.extents.width, get_text_width("7/2") + 2 * f->avg_char_width);
  EXPECT_EQ(fld.extents.height, f->line_height);
}

// Each digit of the small font is a 3-pixel glyph without lines, advancing 7 pixels; the text
// starts one average character width (5) right of the field's left edge.
TEST_F(Fields, ClicksPlaceTheCursorAndTypingGoesInThere) {
  struct {
    int x;
    int cursor, insert;
    const char* after_typing_9;
  } cases[] = {
      {100, 0, 1, "9123"},  // left of the text: before it, inserting
      {105, 0, 1, "9123"},
      {106, 0, 1, "9123"},  // in the left half of the first digit's glyph and gap
      {107, 1, 1, "1923"},  // in its right half
      {116, 2, 1, "1293"},
      {126, 3, 0, "1239"},  // in the last digit, past its middle: at the end, appending
      {130, 3, 0, "1239"},  // beyond the text
  };
  for (auto& c : cases) {
    edit("123", c.x);
    EXPECT_EQ(fld.focus, 1) << c.x;
    EXPECT_EQ(fld.cursor, c.cursor) << c.x;
    EXPECT_EQ(fld.insert, c.insert) << c.x;
    EXPECT_EQ(capture_widget, &fld);
    type(fld, "9");
    EXPECT_EQ(fld.text, c.after_typing_9) << c.x;
    EXPECT_EQ(log.typings.back(), c.after_typing_9);
    press(fld, SDLK_ESCAPE);
  }
  edit("", 100);  // an empty text: append mode
  EXPECT_EQ(fld.cursor, 0);
  EXPECT_EQ(fld.insert, 0);
}

TEST_F(Fields, EditingKeysMoveTheCursorAndDelete) {
  edit("12");
  press(fld, SDLK_RIGHT);  // at the end already: stays, append mode
  EXPECT_EQ(fld.cursor, 2);
  EXPECT_EQ(fld.insert, 0);
  press(fld, SDLK_LEFT);
  EXPECT_EQ(fld.cursor, 1);
  EXPECT_EQ(fld.insert, 1);
  EXPECT_EQ(fld.cursor_x, get_text_width("1") - 2);
  press(fld, SDLK_LEFT);
  press(fld, SDLK_LEFT);  // not below 0
  EXPECT_EQ(fld.cursor, 0);
  press(fld, SDLK_BACKSPACE);  // nothing before the cursor: nothing changes, nobody is told
  EXPECT_EQ(fld.text, "12");
  EXPECT_TRUE(log.typings.empty());
  EXPECT_EQ(fld.typed, 0);
  press(fld, SDLK_RIGHT);
  press(fld, SDLK_BACKSPACE);
  EXPECT_EQ(fld.text, "2");
  EXPECT_EQ(fld.typed, 1);
  EXPECT_EQ(log.typings, std::vector<std::string>{"2"});

  edit("5");  // Backspace on one character empties the text and returns to append mode
  press(fld, SDLK_BACKSPACE);
  EXPECT_EQ(fld.text, "");
  EXPECT_EQ(fld.length, 0);
  EXPECT_EQ(fld.last, 0);
  EXPECT_EQ(fld.insert, 0);
}

TEST_F(Fields, HeldBackspaceRepeatsAfterAThirdOfASecondThenEveryTwentieth) {
  edit("123456789");
  keys[SDLK_BACKSPACE] = 1;
  std::vector<double> deleted_at;
  for (int i = 0; i < 45; ++i) {  // 0.45 s of ticks every 0.01 s
    int before = fld.length;
    tick(fld);
    if (fld.length < before) deleted_at.push_back(now);
  }
  keys[SDLK_BACKSPACE] = 0;
  ASSERT_EQ(deleted_at.size(), 4u);
  EXPECT_NEAR(deleted_at[1] - deleted_at[0], 0.34, 0.011);
  EXPECT_NEAR(deleted_at[2] - deleted_at[1], 0.05, 0.011);
  EXPECT_NEAR(deleted_at[3] - deleted_at[2], 0.05, 0.011);
  EXPECT_EQ(fld.text, "12345");
}

TEST_F(Fields, CommitEvaluatesPrefixTextAndSuffixAsOneWord) {
  eval.answers["{int(7/2)}"] = "3";
  fld.prefix = "{int(";
  fld.suffix = ")}";
  edit("", 100);
  type(fld, "7/2");
  press(fld, SDLK_RETURN);
  EXPECT_EQ(eval.words, std::vector<std::string>{"{int(7/2)}"});
  EXPECT_EQ(fld.text, "3");
  EXPECT_EQ(fld.focus, 0);
  EXPECT_EQ(fld.typed, 0);
  EXPECT_EQ(capture_widget, nullptr);
  EXPECT_EQ(log.changes, std::vector<std::string>{"3"});
  EXPECT_EQ(fld.to_int(), 3);
}

TEST_F(Fields, WhatEndsTheEditingAndWhatIsEvaluated) {
  struct {
    const char* what;
    std::vector<std::string> words;
  } cases[] = {
      {"escape", {"{12}"}},            // Escape keeps the edit and commits it
      {"enter", {"{12}"}},
      {"click elsewhere", {"{12}"}},
      {"click inside, then enter", {"{12}"}},  // what was typed stays typed
      {"no typing, enter", {}},
      {"no typing, click elsewhere", {}},
  };
  for (auto& c : cases) {
    std::string what = c.what;
    eval.words.clear();
    log.changes.clear();
    edit("1");
    if (what.find("no typing") == std::string::npos) type(fld, "2");
    if (what.find("click inside") != std::string::npos) click(fld, 101, 105);
    if (what.find("escape") != std::string::npos) press(fld, SDLK_ESCAPE);
    if (what.find("enter") != std::string::npos) press(fld, SDLK_RETURN);
    if (what.find("elsewhere") != std::string::npos) click(fld, 500, 500);
    EXPECT_EQ(eval.words, c.words) << what;
    EXPECT_EQ(log.changes.size(), c.words.size()) << what;
    EXPECT_EQ(fld.focus, 0) << what;
    EXPECT_EQ(capture_widget, nullptr) << what;
    EXPECT_EQ(fld.text, c.words.empty() ? "1" : "12") << what;
  }
}

TEST_F(Fields, AFailedEvaluationKeepsTheLastGoodTextAndTellsNobody) {
  eval.answers["{4*}"] = "!";
  edit("4");
  type(fld, "*");
  press(fld, SDLK_RETURN);
  EXPECT_EQ(eval.words.size(), 1u);
  EXPECT_EQ(fld.text, "4");
  EXPECT_EQ(fld.cursor, 1);
  EXPECT_TRUE(log.changes.empty());
  // the next good commit is the new last good text
  edit("4");
  type(fld, "0");
  press(fld, SDLK_RETURN);
  edit(fld.text);
  eval.answers["{40*}"] = "!";
  type(fld, "*");
  press(fld, SDLK_RETURN);
  EXPECT_EQ(fld.text, "40");
}

// Fast typing puts several presses, shifted ones among them, into one input tick: each must
// arrive, in order, with the character the window system translated.
TEST_F(Fields, PressesWithinOneTickAllArriveInOrderWithTheirShift) {
  field_evaluator = nullptr;
  edit("", 100);
  add_key_event(SDLK_9, '(', KMOD_LSHIFT);
  add_key_event(SDLK_6, '6', 0);
  add_key_event(SDLK_8, '*', KMOD_LSHIFT);
  add_key_event(SDLK_7, '7', 0);
  add_key_event(SDLK_0, ')', KMOD_LSHIFT);
  add_key_event(SDLK_F1, 0, 0);  // a key that types nothing
  tick(fld);
  press(fld, SDLK_RETURN);
  EXPECT_EQ(fld.text, "(6*7)");
}

TEST_F(Fields, WithoutAnEvaluatorTheTextIsTakenAsTyped) {
  field_evaluator = nullptr;
  edit("", 100);
  type(fld, "2+2");
  press(fld, SDLK_RETURN);
  EXPECT_EQ(fld.text, "2+2");
  EXPECT_EQ(log.changes, std::vector<std::string>{"2+2"});
}

TEST_F(Fields, NumbersOfTexts) {
  struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {{"1.5", true, 1.5}, {"-3", true, -3}, {"Inf", false, 0}, {"-inf", false, 0}, {"NaN", false, 0},
               {"", false, 0},     {"abc", false, 0}, {"1e3", true, 1000}, {"12x", false, 0}};
  for (auto& c : cases) {
    fld.set_text(c.text);
    double v = 0;
    EXPECT_EQ(fld.to_number(v), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  fld.set_text("2.75");
  EXPECT_EQ(fld.to_int(), 2);
  EXPECT_FLOAT_EQ(fld.to_float(), 2.75f);
}

TEST_F(Fields, LabelFieldKeepsItsFieldTenPixelsRightOfTheLabel) {
  for (const char* text : {"a", "ab ab"}) {
    label_field lf;
    lf.label.set_text(text);
    lf.field.set_text("1");
    lf.set_pos(20, 30);
    EXPECT_EQ(lf.field.posx, lf.label.extents.right + 10) << text;
    EXPECT_EQ(lf.field.posy, 30);
    EXPECT_EQ(lf.label.posx, 20);
  }
  label_field lf;
  lf.label.set_text("a");
  lf.set_pos(20, 30);
  lf.label.set_text("abab");  // a longer caption pushes the field on update
  lf.update();
  EXPECT_EQ(lf.field.posx, 20 + get_text_width("abab") + 10);
  lf.label.hide();  // the label carries the pair
  EXPECT_FALSE(lf.visible);
  EXPECT_FALSE(lf.field.visible);
}

TEST_F(Fields, LabelFieldIsPickedUpByItsLabelAndMovesAsOne) {
  label_field lf;
  lf.label.set_text("ab");
  lf.field.set_text("1");
  lf.set_pos(20, 30);
  lf.set_moveable(1, &left_button);
  int dx_field = lf.field.posx - lf.label.posx;
  click(lf, 22, 32);  // picks it up
  mouse_x = 52;
  mouse_y = 42;
  tick(lf);
  tick(lf);
  click(lf, 52, 42);  // drops it
  EXPECT_EQ(lf.posx, 50);
  EXPECT_EQ(lf.posy, 40);
  EXPECT_EQ(lf.label.posx, 50);
  EXPECT_EQ(lf.field.posx - lf.label.posx, dx_field);
  EXPECT_EQ(lf.field.focus, 0);
}

}  // namespace
