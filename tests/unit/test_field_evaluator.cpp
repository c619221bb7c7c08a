// Field texts through a real interpreter and the factory's eval-expression: answers, errors, and
// words that would end early and run a command of their own.
#include <string>
#include "frame/console.h"
#include "frame/field_evaluator.h"
#include "script_fixture.h"
#include "test_files.h"

namespace {

struct FieldEvaluator : script_fixture {
  tcl_field_evaluator evaluator;
  void SetUp() override {
    script_fixture::SetUp();
    // the procedure as the factory's init.tcl defines it, to its closing brace
    std::string init = read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/init.tcl");
    size_t at = init.find("proc eval-expression");
    ASSERT_NE(at, std::string::npos);
    size_t end = init.find("\n}\n", at);  // the procedure's closing brace, alone on its line
    ASSERT_NE(end, std::string::npos);
    eval(init.substr(at, end + 2 - at));
    eval("unset -nocomplain hacked");
  }
};

TEST_F(FieldEvaluator, AnswersOfWords) {
  struct {
    const char* word;
    bool ok;
    const char* answer;
  } cases[] = {
      {"{int(7/2)}", true, "3"},
      {"{double(1.5*2)}", true, "3"},   // a whole answer without its ".0"
      {"{440*3/2}", true, "660"},
      // division in floating point, and the whole numbers an operator then needs
      {"{1/4}", true, "0.25"},
      {"{double(1/4)}", true, "0.25"},
      {"{7/2%2}", true, "1"},
      {"{1/0}", false, nullptr},
      {"{1e999}", false, nullptr},
      // words come back as typed: names for the fields that take them
      {"{Italy}", true, "Italy"},
      {"{United Kingdom}", true, "United Kingdom"},
      {"{tir.wav}", true, "tir.wav"},
      {"{3 little pigs}", true, "3 little pigs"},
      {"{int(Italy)}", false, nullptr},
      {"{0.5}", true, "0.5"},
      {"{1/4}", true, "0.25"},          // in floating point, not 0
      {"{round(7/2)}", true, "4"},
      {"{1e-3*2}", true, "0.002"},
      {"{0x10/4}", true, "4"},
      {"{7%3}", true, "1"},             // the operators of whole numbers as typed
      {"{1<<3}", true, "8"},
      {"{1+}", false, nullptr},
      {"{double(abc)}", false, nullptr},
      {"{1} {2}", false, "bad value: {1} {2}"},
      {"{1", false, "bad value: {1"},
      {"{}", false, nullptr},
  };
  for (auto& c : cases) {
    std::string result;
    EXPECT_EQ(evaluator.evaluate(c.word, result), c.ok) << c.word;
    if (c.answer) {
      EXPECT_EQ(result, c.answer) << c.word;
    }
    if (!c.ok) {
      EXPECT_FALSE(result.empty()) << c.word;
    }
  }
}

TEST_F(FieldEvaluator, AnErrorIsShownByItsFirstLine) {
  console c;
  cons = &c;
  std::string result;
  EXPECT_FALSE(evaluator.evaluate("{int(abc)}", result));  // a bare word alone would be a name
  EXPECT_NE(result.find('\n'), std::string::npos) << "Tcl's error has several lines: " << result;
  ASSERT_EQ(c.lines.size(), 1u) << "one line, which the folded console shows";
  EXPECT_EQ(c.lines[0].text, result.substr(0, result.find('\n')));
  EXPECT_EQ(c.lines[0].colour.r, console_red.r);
  cons = nullptr;
}

TEST_F(FieldEvaluator, ATypedTextCannotEndTheWordAndRunACommand) {
  for (const char* typed : {"1}; set hacked 1; {", "1} [set hacked 1] {", "1}\nset hacked 1\n{"}) {
    std::string result;
    EXPECT_FALSE(evaluator.evaluate(std::string("{") + typed + "}", result)) << typed;
    EXPECT_EQ(eval("info exists hacked"), "0") << typed;
  }
}

TEST_F(FieldEvaluator, InstalledForEveryField) {
  install_field_evaluator();
  field f;
  f.prefix = "{int(";
  f.suffix = ")}";
  f.set_text("7/2", 1);
  f.commit();
  EXPECT_EQ(f.text, "3");
  field_evaluator = nullptr;
}

}  // namespace
