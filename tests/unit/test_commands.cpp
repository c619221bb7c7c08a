// set-var and get-var through the interpreter, as the scripts use them.
#include "control/set_var.h"
#include "frame/console.h"
#include "frame/frame_vars.h"
#include "sound/scale_state.h"
#include "script_fixture.h"

namespace {
using SetGetVar = script_fixture;

struct script_case {
  const char* script;
  const char* answer;
};

// Each case starts from the start-up values (FPS and IPS 0 until a script sets them).
TEST_F(SetGetVar, AnswersOfScripts) {
  const script_case cases[] = {
      {"sv", ""},
      {"set-var", ""},
      {"gv", ""},
      {"sv fps 60 ips 100; gv fps ips", "60 100"},
      {"gv zoom", "rate 100 amount 0.1"},
      {"gv zoom pan fps", "rate 100 amount 0.1 rate 100 amount 0.1 0"},
      {"sv fps 0; gv fps", "120"},
      {"sv ips -5; gv ips", "100"},
      {"list [sv fps] [gv fps]", "{fps: needs a whole number up to 1000} 0"},
      {"list [sv fps 59.9x] [gv fps]", "{fps: 59.9x is not a whole number up to 1000} 0"},
      {"sv foo 1", "foo: not found."},
      {"list [sv fps 30 foo 1 ips 7] [gv fps ips]", "{foo: not found.} {30 0}"},
      {"gv fps foo ips", "foo: not found."},
      {"sv fps 60 FPS 1", "FPS: not found."},
      {"list [sv zoom rate 50 amount 0.2 pan rate 20] [gv zoom pan]",
       "{} {rate 50 amount 0.2 rate 20 amount 0.1}"},
      {"list [sv z r 10 a 0.5 p a 0.25] [gv zoom pan]", "{} {rate 10 amount 0.5 rate 100 amount 0.25}"},
      {"list [sv zoom rate 5 fps 60] [gv fps zoom]", "{} {60 rate 5 amount 0.1}"},
      {"list [sv zoom rate 5 zoom amount 0.3] [gv zoom]", "{} {rate 5 amount 0.3}"},
      {"sv zoom", ""},
      {"sv zoom rate 5 q 1", "q: not found."},
      {"sv pan rate", "pan rate: needs a whole number from 0 to 1000"},
      {"gv z", "z: not found."},
      {"gv p", "p: not found."},
      {"list [sv det 0.5] [gv det] [gv delta_time]", "{} 0.5 0.5"},
      // a refusal the console shows in red is the answer too
      {"list [sv det 0 fps 60] [gv det fps]", "{bad delta time} {0.025 0}"},
      {"sv zoom det 0", "bad delta time"},
      {"sv zoom det", "det: needs a number from -3600 to 3600"},
      {"list [sv prompt {$ }] [gv prompt]", "{} {prompt: not found.}"},
      {"gv ps1", "ps1: not found."},
      {"list [sv location {home studio}] [gv location]", "{} {location: not found.}"},
      {"list [sv scale 1] [gv scale fps]", "{scale: not found.} {major 0}"},
  };
  for (const auto& c : cases) {
    reset_values();
    current_scale_name = "major";
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    EXPECT_EQ(interp->result_code, 0) << c.script;
  }
}

TEST_F(SetGetVar, RatesSetTheLoopIntervals) {
  eval("sv fps 0 ips -5");
  EXPECT_DOUBLE_EQ(frame_interval, 1.0 / 120);
  EXPECT_DOUBLE_EQ(input_interval, 0.01);
  eval("sv fps 50");
  EXPECT_DOUBLE_EQ(frame_interval, 0.02);
}

TEST_F(SetGetVar, PanAndZoomRatesSetTheKeyRepeatIntervals) {
  eval("sv zoom rate 50 amount 0.2 pan rate 20");
  EXPECT_EQ(zoom_rate, 50);
  EXPECT_FLOAT_EQ(zoom_amount, 0.2f);
  EXPECT_EQ(pan_rate, 20);
  EXPECT_DOUBLE_EQ(zoom_repeat, 0.02);
  EXPECT_DOUBLE_EQ(pan_repeat, 0.05);
  // a rate of 0 is stored but keeps the interval; a negative one is refused
  EXPECT_EQ(eval("sv pan r 0 zoom r -3"), "zoom r: -3 is not a whole number from 0 to 1000");
  EXPECT_EQ(pan_rate, 0);
  EXPECT_EQ(zoom_rate, 50);
  EXPECT_DOUBLE_EQ(pan_repeat, 0.05);
  EXPECT_DOUBLE_EQ(zoom_repeat, 0.02);
}

// What a row cannot take is refused with an answer saying what it wants, and the value stays.
TEST_F(SetGetVar, RowsRefuseWhatTheyCannotTake) {
  struct { const char* set; const char* answer; const char* probe; } cases[] = {
      {"sv det nan", "det: nan is not a number from -3600 to 3600", "gv det"},
      {"sv det inf", "det: inf is not a number from -3600 to 3600", "gv det"},
      {"sv delta_time 1e20", "delta_time: 1e20 is not a number from -3600 to 3600", "gv det"},
      {"sv det soon", "det: soon is not a number from -3600 to 3600", "gv det"},
      {"sv fps 2147483648", "fps: 2147483648 is not a whole number up to 1000", "gv fps"},
      {"sv fps 1001", "fps: 1001 is not a whole number up to 1000", "gv fps"},
      {"sv ips 2.5", "ips: 2.5 is not a whole number up to 1000", "gv ips"},
      {"sv ips nan", "ips: nan is not a whole number up to 1000", "gv ips"},
      {"sv zoom amount nan", "zoom amount: nan is not a number from -10 to 10", "gv zoom"},
      {"sv p a 1e9", "p a: 1e9 is not a number from -10 to 10", "gv pan"},
      {"sv z r x", "z r: x is not a whole number from 0 to 1000", "gv zoom"},
      {"sv ins piano", "ins: unknown instrument piano, one of keyboard_keyboard microtonal_keyboard "
                       "mondrian sounding_board", "gv ins"},
      {"sv instrument", "instrument: needs one of keyboard_keyboard microtonal_keyboard mondrian "
                        "sounding_board", "gv ins"},
      {"sv midi_in -5", "midi_in: -5 is not a whole number from 0 to 0", "gv midi_in"},
      {"sv midi_in port", "midi_in: port is not a whole number from 0 to 0", "gv midi_in"},
      {"sv fc open", "fc: open is not a whole number", "gv fc"},
  };
  for (const auto& c : cases) {
    reset_values();
    std::string before = eval(c.probe);
    EXPECT_EQ(eval(c.set), c.answer) << c.set;
    EXPECT_EQ(eval(c.probe), before) << c.set;
  }
}

TEST_F(SetGetVar, PromptAndLocation) {
  eval("sv prompt {tir> }");
  EXPECT_EQ(console_prompt, "tir> ");
  eval("sv ps1 %");
  EXPECT_EQ(console_prompt, "%");
  EXPECT_EQ(eval("sv ps1"), "ps1: needs a value");  // a missing word is no empty prompt
  EXPECT_EQ(console_prompt, "%");
  eval("sv location {home studio}");
  EXPECT_EQ(location_text, "home studio");
  EXPECT_EQ(caption_text, "| Tirrel 27a home studio");
  EXPECT_EQ(eval("sv fps 30 loc"), "loc: needs a value");
  EXPECT_EQ(location_text, "home studio");
  eval("sv loc {}");  // an empty word is one
  EXPECT_EQ(caption_text, "| Tirrel 27a ");
}

TEST_F(SetGetVar, ARefusedDeltaTimeStopsAndKeepsTheValue) {
  console c;
  cons = &c;
  eval("sv det 0.1 det 0 fps 60");
  cons = nullptr;
  EXPECT_FLOAT_EQ(delta_time, 0.1f);
  EXPECT_EQ(FPS, 0);
  ASSERT_EQ(c.line_count, 1);
  EXPECT_EQ(c.lines.back().text, "bad delta time");
  EXPECT_FLOAT_EQ(c.lines.back().colour.r, console_red.r);
  EXPECT_FLOAT_EQ(c.lines.back().colour.g, console_red.g);
  eval("sv det -1");
  EXPECT_FLOAT_EQ(delta_time, -1);  // only 0 is refused
}

TEST(VarRows, KeysAndAliasesByCommand) {
  add_frame_var_rows();
  struct {
    const char* word;
    bool for_set;
    const char* key;  // nullptr: not found
  } cases[] = {
      {"fps", true, "fps"},       {"fps", false, "fps"},           {"z", true, "zoom"},
      {"z", false, nullptr},      {"ps1", true, "prompt"},         {"prompt", false, nullptr},
      {"loc", true, "location"},  {"det", false, "delta_time"},    {"", true, nullptr},
      {"", false, nullptr},       {"Fps", true, nullptr},          {"fps ", true, nullptr},
      {"scale", false, "scale"},  {"scale", true, nullptr},
  };
  for (const auto& c : cases) {
    const var_row* r = find_var_row(c.word, c.for_set);
    EXPECT_STREQ(r ? r->key : nullptr, c.key) << "\"" << c.word << "\" for " << (c.for_set ? "set" : "get");
  }
}
}  // namespace
