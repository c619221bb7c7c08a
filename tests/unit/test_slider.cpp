// Sliders, spinners and label_field_sliders: the clamping rules of every setter, dragging, typed
// and stepped values with limits, refusals of values that are not finite numbers, the step part,
// and the composites' layouts.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "widget_test_util.h"
#include "widgets/slider.h"
#include "widgets/spinner.h"

namespace {

// Sends mouse, key and typed input to sliders, spinners and label_field_sliders through the widget
// fixture, then compares their values, shown text, layout and listener logs. Typed text is wrapped
// in braces, as in {int(7/2)}, and handed to the fake evaluator, which replies from its table of
// answers, so a test puts the reply there before typing. Setters are silent, whereas drags and
// entries are reported, and the logs keep those reports in order.
const float nan_value = std::numeric_limits<float>::quiet_NaN();
const float inf_value = std::numeric_limits<float>::infinity();

template <class T>
struct slider_log : change_listener<slider<T>> {
  // The values are copied at the time of the call, so the log keeps the whole course of a drag and
  // not just its end.
  std::vector<T> values;
  void changed(slider<T>& s) override { values.push_back(s.value); }
};

struct field_log : change_listener<field> {
  // A spinner has a value field and a step field with one listener, so the pointer tells which of
  // them was entered.
  std::vector<field*> fields;
  void changed(field& f) override { fields.push_back(&f); }
};

template <class T>
struct handler_log : val_handler<T> {
  std::vector<T> values;
  void operator()(T& v) override { values.push_back(v); }
};

struct Sliders : widget_fixture {
  fake_evaluator eval;
  void SetUp() override {
    widget_fixture::SetUp();
    field_evaluator = &eval;
  }
  void TearDown() override {
    // The evaluator is a member of this fixture, so the global is cleared before the member is
    // destroyed.
    field_evaluator = nullptr;
    widget_fixture::TearDown();
  }
  // drag: press on the widget at (x0, 5), move to each x in turn, release.
  void drag(widget& w, int x0, std::vector<int> xs) {
    mouse_x = x0;
    mouse_y = 5;
    left_button = 1;
    tick(w);
    for (int x : xs) {
      mouse_x = x;
      tick(w);
    }
    left_button = 0;
    // The release needs a tick of its own, or the widget would still be dragging and hold the
    // capture.
    tick(w);
  }
  // enter: types the text into the field and presses Enter.
  void enter(widget& w, field& f, const std::string& text) {
    click(w, f.extents.right, f.extents.bottom + 1);  // the cursor at the end
    // The bound of 50 turns a field that ignores Backspace into a failed expectation below, where
    // an open loop would hang.
    for (int i = 0; f.length && i < 50; ++i) press(w, SDLK_BACKSPACE);
    EXPECT_EQ(f.length, 0) << "not emptied";
    type(w, text);
    press(w, SDLK_RETURN);
  }
};

TEST_F(Sliders, SettersHoldTheValueBetweenTheLimits) {
  // Rows start from limits 0 to 10 and value 5. With min 2 the value stays and the amount becomes
  // (5 - 2) / 8, which is 3/8; with max 4 the value is pulled down to 4 and the amount is 1. A
  // refused argument returns false and leaves everything as it was.
  struct {
    const char* what;
    bool ok;
    float min, max, value, amount;
  } cases[] = {
      {"min 6", true, 6, 10, 6, 0},    {"min 2", true, 2, 10, 5, 3.0f / 8}, {"max 4", true, 0, 4, 4, 1},
      {"max 20", true, 0, 20, 5, 0.25f}, {"value -1", true, 0, 10, 0, 0},  {"value 11", true, 0, 10, 10, 1},
      {"value 2.5", true, 0, 10, 2.5f, 0.25f}, {"min 12", true, 12, 10, 12, 0},  // crossed: the minimum wins
      {"value nan", false, 0, 10, 5, 0.5f}, {"min inf", false, 0, 10, 5, 0.5f}, {"max nan", false, 0, 10, 5, 0.5f},
  };
  for (auto& c : cases) {
    slider<float> s(100, 10);
    // The maximum comes first because set_value holds its argument to the limits in force at that
    // moment.
    s.set_max(10);
    s.set_value(5);
    slider_log<float> log;
    s.listener = &log;
    std::string what = c.what;
    float arg = what.find("nan") != std::string::npos   ? nan_value
                : what.find("inf") != std::string::npos ? inf_value
                                                        : std::stof(what.substr(what.find(' ') + 1));
    std::string setter = what.substr(0, what.find(' '));
    bool ok = setter == "min" ? s.set_min(arg) : setter == "max" ? s.set_max(arg) : s.set_value(arg);
    EXPECT_EQ(ok, c.ok) << what;
    EXPECT_EQ(s.min, c.min) << what;
    EXPECT_EQ(s.max, c.max) << what;
    EXPECT_EQ(s.value, c.value) << what;
    EXPECT_FLOAT_EQ(s.amount, c.amount) << what;
    // The fill is in whole pixels of the 100 pixel bar, cut off and not rounded: an amount of 3/8
    // gives 37.
    EXPECT_EQ(s.fill, (int)(100 * c.amount)) << what;
    EXPECT_TRUE(log.values.empty()) << what;
  }
}

TEST_F(Sliders, DraggingSetsTheValueFromTheMouse) {
  struct {
    std::vector<int> xs;
    float float_value;
    int int_value;
  } cases[] = {{{35}, 3.5f, 3}, {{150}, 10, 10}, {{50, -20}, 0, 0}, {{100}, 10, 10}, {{0}, 0, 0}};
  for (auto& c : cases) {
    slider<float> fs(100, 10);
    slider<int> is(100, 10);
    fs.set_max(10);
    is.set_max(10);
    drag(fs, 5, c.xs);
    drag(is, 5, c.xs);
    EXPECT_FLOAT_EQ(fs.value, c.float_value) << c.xs.back();
    EXPECT_EQ(is.value, c.int_value) << c.xs.back();
    EXPECT_EQ(fs.dragging, 0);
    // A capture left behind after the release would keep input from other widgets.
    EXPECT_EQ(capture_widget, nullptr);
  }
}

TEST_F(Sliders, ADragTellsTheListenerOnlyWhenTheAmountChanges) {
  slider<float> s(100, 10);
  s.set_min(-1);
  s.set_max(1);
  slider_log<float> log;
  s.listener = &log;
  // The press at 5 reports nothing. Moving to 20 gives -1 + 0.2 * 2 = -0.6 once, the repeats are
  // silent, 70 gives 0.4 and 130 is held at 1. At 140 the amount is still 1, so nothing more is
  // logged.
  drag(s, 5, {20, 20, 20, 70, 130, 140});
  ASSERT_EQ(log.values.size(), 3u);
  EXPECT_NEAR(log.values[0], -0.6f, 1e-6);
  EXPECT_NEAR(log.values[1], 0.4f, 1e-6);
  EXPECT_EQ(log.values[2], 1);
  drag(s, 200, {30});  // a press beside the bar starts no drag
  EXPECT_EQ(log.values.size(), 3u);
}

TEST_F(Sliders, LimitedSpinnerRefusesTypedValuesOutsideItsLimits) {
  spinner<int> sp("Voices");
  sp.set_pos(0, 0);
  sp.set_limits(0, 100);
  sp.set_value(50);
  field_log log;
  sp.set_listener(&log);
  // The spinner is kept from row to row, so a refusal shows the last accepted value: -1 leaves the
  // 100 of the row before.
  struct {
    const char* typed;
    int value;
    const char* shown;
  } cases[] = {{"150", 50, "50"}, {"100", 100, "100"}, {"-1", 100, "100"}, {"0", 0, "0"}, {"7/2", 3, "3"}};
  // The int spinner wraps the text in int(), so the evaluator is asked for a whole number. The
  // fake does no arithmetic and needs the reply prepared.
  eval.answers["{int(7/2)}"] = "3";
  for (auto& c : cases) {
    enter(sp, sp.value_field, c.typed);
    EXPECT_EQ(sp.value, c.value) << c.typed;
    EXPECT_EQ(sp.value_field.text, c.shown) << c.typed;
  }
  EXPECT_EQ(eval.words.back(), "{int(7/2)}");
  // The listener hears of all five entries, the two refused ones included, and finds the kept
  // value when it reads the spinner.
  ASSERT_EQ(log.fields.size(), 5u);
  for (field* f : log.fields) EXPECT_EQ(f, &sp.value_field);
}

TEST_F(Sliders, SpinnersRefuseValuesThatAreNotFiniteNumbers) {
  spinner<float> sp("Hz/pixel");
  sp.set_pos(0, 0);
  sp.set_value(0.25f);
  field_log log;
  sp.set_listener(&log);
  // The same text is typed for all of these, with just the evaluator's reply changing. An
  // infinity, a NaN, a word and an empty reply all restore the old value.
  for (const char* answer : {"Inf", "-Inf", "NaN", "abc", ""}) {
    eval.answers["{double(1/0.0)}"] = answer;
    enter(sp, sp.value_field, "1/0.0");
    EXPECT_FLOAT_EQ(sp.value, 0.25f) << answer;
    EXPECT_EQ(sp.value_field.text, "0.250") << answer;
  }
  EXPECT_EQ(log.fields.size(), 5u);  // told, and reading the kept value
  // This reply makes the fake evaluation fail, which differs from an evaluation that succeeds with
  // an unusable result.
  eval.answers["{double(1/)}"] = "!";
  enter(sp, sp.value_field, "1/");  // a failed evaluation keeps the value and tells nobody
  EXPECT_EQ(log.fields.size(), 5u);
  EXPECT_EQ(sp.value_field.text, "0.250");
  // The setters apply the same rule to values passed in code, returning false and keeping what was
  // there.
  EXPECT_FALSE(sp.set_value(nan_value));
  EXPECT_FALSE(sp.set_delta(inf_value));
  EXPECT_FLOAT_EQ(sp.value, 0.25f);
}

TEST_F(Sliders, ArrowsStepByTheDeltaWithinTheLimitsAndRepeat) {
  spinner<float> sp("x");
  sp.set_pos(0, 0);
  sp.set_delta(0.0001f);
  sp.set_value(0.5f);
  click(sp, sp.decrease.extents.left + 1, sp.decrease.extents.bottom + 1);
  // Stepping works on the stored value and not on the shown text, otherwise rounding to 0.500
  // would swallow the step.
  EXPECT_FLOAT_EQ(sp.value, 0.4999f);  // finer than the field's three decimals, still counted
  EXPECT_EQ(sp.value_field.text, "0.500");

  sp.set_delta(0.5f);
  sp.set_value(0);
  sp.set_limits(0, 2);
  mouse_x = sp.increase.extents.left + 1;
  mouse_y = sp.increase.extents.bottom + 1;
  left_button = 1;
  std::vector<float> values;
  for (int i = 0; i < 40; ++i) {  // held 0.4 s: clicks at 0, 0.25, 0.32 and 0.39 s
    float before = sp.value;
    tick(sp);
    // Most ticks of a held button change nothing, so only those that step are recorded. The fourth
    // step reaches the limit of 2.
    if (sp.value != before) values.push_back(sp.value);
  }
  left_button = 0;
  tick(sp);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 1.5f, 2}));
  // Another step would give 2.5, so the value is held at the maximum.
  click(sp, sp.increase.extents.left + 1, sp.increase.extents.bottom + 1);  // at the maximum
  EXPECT_FLOAT_EQ(sp.value, 2);
  EXPECT_EQ(sp.value_field.text, "2.000");
}

TEST_F(Sliders, TheStepPartOpensClosesAndTakesInputOnlyWhileOpen) {
  spinner<int> sp("Octave");
  sp.set_pos(0, 0);
  field_log log;
  sp.set_listener(&log);
  EXPECT_FALSE(sp.delta_open());
  EXPECT_FALSE(sp.delta_label.visible);
  // The hidden step field already has a position, which makes it possible to click there and show
  // that it takes no focus while closed.
  int fx = sp.delta_field.extents.left + 1, fy = sp.delta_field.extents.bottom + 1;
  click(sp, fx, fy);
  EXPECT_EQ(sp.delta_field.focus, 0);
  click(sp, sp.delta_arrow.extents.left + 1, sp.delta_arrow.extents.bottom + 1);
  EXPECT_TRUE(sp.delta_open());
  EXPECT_TRUE(sp.delta_label.visible);
  EXPECT_TRUE(sp.delta_field.visible);
  EXPECT_EQ(sp.delta_label.text, "by");
  enter(sp, sp.delta_field, "5");
  EXPECT_EQ(sp.delta, 5);
  ASSERT_EQ(log.fields.size(), 1u);
  // The listener is told through the step field this time, which sets this entry apart from one in
  // the value field.
  EXPECT_EQ(log.fields[0], &sp.delta_field);
  click(sp, sp.increase.extents.left + 1, sp.increase.extents.bottom + 1);
  // The value starts at 0 and moves by the step just entered, so one click gives 5.
  EXPECT_EQ(sp.value, 5);
  click(sp, sp.delta_arrow.extents.left + 1, sp.delta_arrow.extents.bottom + 1);
  EXPECT_FALSE(sp.delta_open());
  EXPECT_FALSE(sp.delta_field.visible);
  sp.set_delta_shown(0);  // taken away: the arrow is not fed either
  click(sp, sp.delta_arrow.extents.left + 1, sp.delta_arrow.extents.bottom + 1);
  EXPECT_FALSE(sp.delta_open());
}

TEST_F(Sliders, SpinnerPartsLieInARowWithTheirNudges) {
  spinner<float> sp("ab");
  sp.set_value(1);
  sp.set_delta(1);
  sp.set_pos(10, 20);
  // A running position for the row: parts are 5 pixels apart and the arrows 10 wide. A nudge that
  // shifts a part also shifts those after it, which is why the -1 is carried into the next sum.
  int x = 10;
  EXPECT_EQ(sp.name_label.posx, x);
  x += get_text_width("ab") + 5;
  EXPECT_EQ(sp.decrease.posx, x);
  // The arrows sit higher than the text by the font's lift, while the value field keeps the
  // spinner's own y.
  EXPECT_EQ(sp.decrease.posy, 20 + f->lift);
  x += 10 + 5;
  EXPECT_EQ(sp.increase.posx, x - 1);
  x += -1 + 10 + 5;
  EXPECT_EQ(sp.value_field.posx, x);
  EXPECT_EQ(sp.value_field.posy, 20);
  x += sp.value_field.extents.width + 5;
  EXPECT_EQ(sp.delta_arrow.posx, x - 1);
  x += -1 + 10 + 5;
  EXPECT_EQ(sp.delta_label.posx, x + 5);
  x += 5 + sp.delta_label.extents.width + 5;
  EXPECT_EQ(sp.delta_field.posx, x + 1);
  // the name carries the spinner
  sp.name_label.hide();
  EXPECT_FALSE(sp.visible);
  EXPECT_FALSE(sp.value_field.visible);
  // A float spinner asks for a double, where the int spinner wraps its text in int().
  EXPECT_EQ(sp.value_field.prefix, "{double(");
  EXPECT_EQ(sp.value_field.suffix, ")}");
}

TEST_F(Sliders, LabelFieldSliderHoldsTypedValuesToItsSlider) {
  handler_log<float> handled;
  label_field_slider<float> lfs("Attack Time", 70, 15, &handled);
  lfs.slider.set_max(100);
  lfs.set_pos(0, 0);
  enter(lfs, lfs.field, "250");
  // Unlike a limited spinner, which refuses 250, this control accepts the entry and holds it at
  // the slider's maximum of 100.
  EXPECT_FLOAT_EQ(lfs.slider.value, 100);
  EXPECT_EQ(lfs.slider.fill, 70);
  EXPECT_EQ(handled.values, std::vector<float>{100});
  EXPECT_EQ(lfs.field.text, "250");  // not rewritten with the held value
  enter(lfs, lfs.field, "25");
  // 25 of 100 on a bar 70 pixels wide is 17.5, cut to 17.
  EXPECT_EQ(lfs.slider.fill, 17);
  // These replies are no finite numbers, so the slider stays at 25 and the text is rewritten from
  // it. The handler is not told, which leaves its count at 2.
  for (const char* answer : {"Inf", "NaN", "x"}) {
    eval.answers["{1/0}"] = answer;
    enter(lfs, lfs.field, "1/0");
    EXPECT_FLOAT_EQ(lfs.slider.value, 25) << answer;
    EXPECT_EQ(lfs.field.text, "25.000") << answer;
  }
  EXPECT_EQ(handled.values.size(), 2u);
  // The drag ends 35 pixels into the 70 pixel bar, which is half of 0 to 100. It updates the
  // field's text as well as calling the handler.
  drag(lfs, lfs.slider.extents.left + 2, {lfs.slider.extents.left + 35});
  EXPECT_FLOAT_EQ(handled.values.back(), 50);
  EXPECT_EQ(lfs.field.text, "50.000");
}

TEST_F(Sliders, LabelFieldSliderLayout) {
  label_field_slider<int> lfs("ab", 70, 15);
  lfs.set_pos(10, 20);
  EXPECT_EQ(lfs.min_max_button.extents.left, 10);
  EXPECT_EQ(lfs.min_max_button.extents.bottom, 20 + f->lift);
  EXPECT_EQ(lfs.min_max_button.extents.width, 8);
  // The button starts at 10, is 8 wide and is followed by a gap of 10, so the label lies at 28.
  // The same gap separates the label, the slider and the field.
  EXPECT_EQ(lfs.label.posx, 10 + 8 + 10);
  EXPECT_EQ(lfs.slider.extents.left, 28 + get_text_width("ab") + 10);
  EXPECT_EQ(lfs.field.posx, lfs.slider.extents.left + 70 + 10);
  // Hiding the label hides the whole control, as the name label does for a spinner.
  lfs.label.hide();
  EXPECT_FALSE(lfs.visible);
  EXPECT_FALSE(lfs.slider.visible);
  EXPECT_FALSE(lfs.min_max_button.visible);
}

}  // namespace
