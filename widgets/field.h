// field: the one-line text entry of the toolkit. A click focuses it (and captures the input), the
// keyboard edits the text, and Enter, Escape or a click elsewhere commits it: the text, wrapped in
// the field's prefix and suffix, is handed as one word to the script procedure `eval-expression`,
// whose answer replaces what was typed and is announced to the change listener. So every numeric
// entry accepts whatever the scripts make of it, typically an expression. An evaluation that fails
// leaves the field at its last good text and tells nobody: the error is the evaluator's to show.
//
// The toolkit cannot reach the interpreter itself: the frame installs an expression_evaluator.
// label_field: a label with a field ten pixels to its right, moved and hidden as one.
#pragma once
#include <string>
#include "widgets/composite.h"
#include "widgets/label.h"
#include "widgets/widget.h"

// expression_evaluator: what a field needs from the scripts.
class expression_evaluator {
 public:
  // evaluate: evaluates "eval-expression " + word, the word being one braced Tcl word such as
  // "{int(7/2)}". True with the answer in result; false with the error text in result.
  virtual bool evaluate(const std::string& word, std::string& result) = 0;

 protected:
  ~expression_evaluator() = default;
};

// The evaluator every field commits through; null until the frame installs one, and then a
// typed text is taken as it stands.
extern expression_evaluator* field_evaluator;

class field : public widget {
 public:
  int insert = 0;        // 1: typed characters go in at the cursor; 0: appended at the end
  std::string text;
  int length = 0;        // characters of text
  int last = 0;          // length - 1, or 0 for an empty text
  int cursor = 0;        // the index the cursor stands before, 0 .. length
  int cursor_x = -2;     // width of the first `cursor` characters, minus 2
  int focus = 0;         // takes the keys and shows the cursor
  int click_latch = 0;   // the press being held was handled
  int typed = 0;         // edited since the last evaluation; only a typed field is evaluated
  ::change_listener<field>* change_listener = nullptr;
  ::typing_listener* typing_listener = nullptr;
  int evaluated = 1;         // 0: a commit takes the text as typed (a name, not a number)
  std::string prefix = "{";  // written around the text when it is evaluated
  std::string suffix = "}";
  std::string good_text;     // the text of the last set_text or successful commit

  field();
  field(int x, int y, const std::string& t);

  // set_text: the text, typed flag (owners pass 0), append mode, cursor at the end, extents.
  // No listener is told. Numbers show as "%d" and "%.3f".
  void set_text(const std::string& t, int typed_flag = 0);
  void set_text(int i, int typed_flag = 0);
  void set_text(float f, int typed_flag = 0);
  void set_text(double d, int typed_flag = 0) { set_text((float)d, typed_flag); }

  // The value conversions of the text: atoi and atof, so a text that is not a number reads 0.
  int to_int() const;
  float to_float() const;
  // to_number: the text's number; false when the text is not a number as a whole, or not
  // finite (an expression can answer "Inf" or "NaN"), which numeric owners refuse.
  bool to_number(double& out) const;

  // commit: a typed field is evaluated (see the top of this file), or taken as it stands when
  // it is not evaluated. Side effects: the text, the change listener; nothing when not typed.
  void commit();

  int handle_input() override;
  void draw() override;
  // update: extents from the text: its width plus two average character widths, one line high.
  void update() override;

  // place_cursor: the cursor from a click at x. Result: 1 when the field is hovered (focused).
  int place_cursor(int x);

 private:
  void show_text(const std::string& t);
  void calc_cursor_x();
  void insert_char(char c);
  int edit_keys();
};

class label_field : public composite {
 public:
  ::label label;
  ::field field;

  // label_field: the label is the parent of the pair and of the field.
  label_field();

  // set_pos: the label at (x, y), the field 10 pixels right of the label's right edge.
  void set_pos(int x, int y) override;
  void update() override;
  void draw() override;
  int handle_input() override;
};
