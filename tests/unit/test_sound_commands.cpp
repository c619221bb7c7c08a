// set-scope and get-scope through a real interpreter, and the scope colours they set.
#include <memory>
#include "control/sound_commands.h"
#include "editors/oscilloscope.h"
#include "script_fixture.h"
#include "sound_test_support.h"
#include "test_name.h"

namespace {

struct SoundCommands : script_fixture {
  void SetUp() override {
    script_fixture::SetUp();
    for (auto& side : cmd::scope_values)
      for (float& v : side) v = 0;
  }
};

TEST_F(SoundCommands, ScopeValuesAnswerOnATableOfCases) {
  struct script_case {
    const char* script;
    const char* answer;
  };
  const script_case cases[] = {
      {"get-scope left", "0.000000 0.000000 0.000000"},
      {"get-scope r", "0.000000 0.000000 0.000000"},
      {"set-scope l {1 0.5 0.25}", ""},
      {"set-scope l {1 0.5 0.25}; get-scope left", "1.000000 0.500000 0.250000"},
      {"set-scope right {0.2}; gsco r", "0.200000 0.000000 0.000000"},
      {"ssco l {1 2 3 4}; get-scope l", "1.000000 2.000000 3.000000"},
      {"set-scope up {1 1 1}; get-scope l", "0.000000 0.000000 0.000000"},
      {"get-scope up", ""},
      {"set-scope l {0.5 nan 1}", "set-scope: nan is not a number"},
      {"set-scope l {0.5 nan 1}; get-scope l", "0.000000 0.000000 0.000000"},
      {"get-scope", ""},
  };
  for (const auto& c : cases) {
    for (auto& side : cmd::scope_values)
      for (float& v : side) v = 0;
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
  }
}

TEST_F(SoundCommands, SetScopeColoursTheTraces) {
  sound_test::own_user_dir dir{test_name("scope_")};
  auto s = std::make_unique<oscilloscope>("scope.osc");
  scope = s.get();
  eval("set-scope left {0.1 0.2 0.3}; set-scope right {0.9 0.8}");
  EXPECT_FLOAT_EQ(s->left_color[2], 0.3f);
  EXPECT_FLOAT_EQ(s->right_color[0], 0.9f);
  EXPECT_FLOAT_EQ(s->right_color[2], 0);  // the place not given keeps what the command kept
  scope = nullptr;
}

}  // namespace
