// set-var and get-var through the interpreter, as the scripts use them.
#include "control/set_var.h"
#include "frame/console.h"
#include "frame/frame_vars.h"
#include "sound/intervals.h"
#include "sound/scale_state.h"
#include "script_fixture.h"
#include "sound_test_support.h"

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
      // an unknown key is reported and the keys after it still count; its value words are
      // skipped up to the next key
      {"list [sv fps 30 foo 1 ips 7] [gv fps ips]", "{foo: not found.} {30 7}"},
      {"list [sv foo 1 2 3 fps 40 bar ips 8] [gv fps ips]", "{foo: not found. bar: not found.} {40 8}"},
      {"list [sv fps 30 foo] [gv fps]", "{foo: not found.} 30"},
      {"list [sv mixt 3 fps 60 hz 440 ips 90] [gv mixt fps ips]", "{440: not found.} {3 60 90}"},
      {"list [sv foo 1 det 0 fps 60] [gv fps]", "{bad delta time} 0"},  // a refusal still stops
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
      // rows that answer nothing leave nothing to strip: no character of another goes
      {"gv nperiods", ""},
      {"gv nperiods nperiods", ""},
      {"gv fps nperiods", "0"},
      {"gv nperiods fps", "0"},
      {"list [gv keyboard_keyboard.scale] [gv keyboard_keyboard.scale fps]", "{} { 0}"},
      // the curve mixing time: one not above 0 is shown and skipped, the keys after it count
      {"list [sv mixing_time 2.5] [gv mixing_time mixt]", "{} {2.5 2.5}"},
      {"list [sv mixt 0 fps 50] [gv mixt fps]", "{Bad mix time ie <= 0} {5 50}"},
      {"list [sv mixt -1] [gv mixt]", "{Bad mix time ie <= 0} 5"},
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
      {"sv mixt nan", "mixt: nan is not a number from -3600 to 3600", "gv mixt"},
      {"sv mixing_time inf", "mixing_time: inf is not a number from -3600 to 3600", "gv mixt"},
      {"sv mixt 4000", "mixt: 4000 is not a number from -3600 to 3600", "gv mixt"},
      {"sv mixt", "mixt: needs a number from -3600 to 3600", "gv mixt"},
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

// tuning reads NAME.tuning of the user folder; what does not read as a tuning is refused with
// the tables as they were, and a tuning taken runs list2var in the console.
TEST_F(SetGetVar, TuningReadsTheIntervalsFileAndRunsList2var) {
  sound_test::own_user_dir user("tuning_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::string saved_file = intervals_file;
  auto saved_ratios = interval_ratios;
  auto saved_names = interval_names;
  sound_test::spit(user_data_dir + "western.tuning", "intervals 3\n1 1\n5 1.5\n2 2\n");
  sound_test::spit(user_data_dir + "just.tuning", "intervals 3\n1 1\n5 1.49\n2 2\n");
  sound_test::spit(user_data_dir + "none.tuning", "intervals 0\n");
  sound_test::spit(user_data_dir + "nothing.tuning", "intervals 2\n1 nan\n");
  sound_test::spit(user_data_dir + "garbage.tuning", "\x01\x02");
  ASSERT_TRUE(load_intervals("western.tuning"));
  current_tuning_name.clear();
  console c;
  cons = &c;
  eval("proc list2var {args} {set ::list2var_got $args}");
  struct { const char* script; const char* answer; const char* tuning; float fifth; } cases[] = {
      {"gv tuning", "western", "western", 1.5f},  // the tuning in use before any is set
      {"list [sv tuning just fps 30] [gv tu fps]", "{} {just 30}", "just", 1.49f},
      {"sv tu nosuch fps 40", "bad tuning", "just", 1.49f},
      {"sv tu none", "bad tuning", "just", 1.49f},
      {"sv tu nothing", "bad tuning", "just", 1.49f},
      {"sv tu garbage", "bad tuning", "just", 1.49f},
      {"sv tu ../just", "bad tuning", "just", 1.49f},
      {"sv tu {}", "bad tuning", "just", 1.49f},
      {"sv tu", "tu: needs a value", "just", 1.49f},
      {"sv tu western", "", "western", 1.5f},
  };
  for (auto& cs : cases) {
    EXPECT_EQ(eval(cs.script), cs.answer) << cs.script;
    EXPECT_EQ(eval("gv tuning"), cs.tuning) << cs.script;
    EXPECT_FLOAT_EQ(interval_ratios["5"], cs.fifth) << cs.script;
    EXPECT_EQ(interval_names.size(), 3u) << cs.script;
  }
  EXPECT_EQ(eval("set ::list2var_got"), "{1 1 2 2 5 1.5 }");  // the intervals, from get-intervals
  // the tuning in use is not read again (a scale's custom ratios stay), list2var still runs
  sound_test::spit(user_data_dir + "western.tuning", "intervals 3\n1 1\n5 1.4\n2 2\n");
  eval("set ::list2var_got {}");
  EXPECT_EQ(eval("sv tuning western"), "");
  EXPECT_FLOAT_EQ(interval_ratios["5"], 1.5f);
  EXPECT_EQ(eval("set ::list2var_got"), "{1 1 2 2 5 1.5 }");
  EXPECT_EQ(FPS, 30);
  cons = nullptr;
  load_intervals(saved_file);
  interval_ratios = saved_ratios;
  interval_names = saved_names;
  current_tuning_name.clear();
}

// A get-var whose rows answered nothing has no last blank to take away: taking a character of
// the empty answer throws out of the command (or worse), which the interpreter would swallow.
TEST(VarRows, GetVarOfRowsAnsweringNothingAnswersNothing) {
  cmd::get_var gv("get-var", "gv");
  const std::vector<std::vector<std::string>> calls = {{}, {"nperiods"}, {"nperiods", "nperiods"}};
  for (const auto& words : calls) {
    tokenizer t(words);
    command_result = "stale";
    EXPECT_NO_THROW(gv(t)) << words.size();
    EXPECT_EQ(command_result, "") << words.size();
  }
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
