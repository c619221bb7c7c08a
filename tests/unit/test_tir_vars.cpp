// The microtonal keyboard through scripts and the main loop: its set-var and get-var keys on a
// real interpreter, the linked volume, and the octave shift that the render step advances.
#include "base/lifetimes.h"
#include "control/commands.h"
#include "frame/globals.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "stage/octave_shifts.h"
#include "tir_fixture.h"

namespace {

// Feeds script lines to the interpreter and checks both the text they answer and the keyboard
// state behind them, since a key could echo a value that never reached the voice or the board.
// SetUp starts the script commands after the base fixture, and eval hands back the result text,
// which is empty when a set succeeds. Several tests write globals that outlive the fixture, so
// they put them back in their last lines; a new test that touches such a global has to do the
// same.
class tir_scripts : public tir_fixture {
 protected:
  lifetimes l;
  void SetUp() override {
    tir_fixture::SetUp();
    start_script_commands(l, {"set-var", "get-var"});
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while what the base fixture built still stands.
    l.run_all();
    tir_fixture::TearDown();
  }
  std::string eval(const std::string& s) { return interp->eval(s).result; }
};

TEST_F(tir_scripts, VoiceKeysSetAndAnswer) {
  // The rows share one keyboard and run in order. The last one sets only x and fps, so its answer
  // still carries rate 20 and y 2 from the row before. Several rows set by one name and read by
  // another, which shows both reach the same value.
  struct { const char* set; const char* get; const char* answer; } cases[] = {
      {"sv fm_depth 12.5", "gv fm_depth", "12.5"},
      {"sv fmd 3", "gv fmd", "3"},
      {"sv am_depth 0.25", "gv amd", "0.25"},
      {"sv voice_volume 0.3", "gv vv", "0.3"},
      {"sv spv 1", "gv show_pitch_volume", "1"},
      {"sv scroll rate 20 x 4 y 2", "gv scroll", "rate 20 x 4 y 2"},
      {"sv sc x 9 fps 60", "gv sc fps", "rate 20 x 9 y 2 60"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(eval(c.set), "") << c.set;
    EXPECT_EQ(eval(c.get), c.answer) << c.get;
  }
  // The voice holds the FM depth divided by the sample rate, here from the fmd 3 row.
  EXPECT_FLOAT_EQ(k->voice.fm_step, 3.0f / 44100);
  // The rate is kept as its reciprocal: 20 becomes 0.05.
  EXPECT_DOUBLE_EQ(k->info.scroll_repeat, 1.0 / 20);
  EXPECT_EQ(eval("sv scroll q"), "q: not found.");
}

// Each refusal answers what it wants and leaves the value as it was: a non-finite depth or volume
// would drive the output to full scale, a huge scroll step would overflow the board's edges.
TEST_F(tir_scripts, VoiceAndScrollKeysRefuseWhatTheyCannotTake) {
  // Starts from values inside the limits, so a refused value that got through would show as a
  // difference.
  eval("sv fmd 3 amd 0.5 vv 0.2 spv 0 scroll rate 20 x 4 y 2");
  struct { const char* set; const char* answer; } cases[] = {
      {"sv fmd nan", "fmd: nan is not a number from -20000 to 20000"},
      {"sv fm_depth inf", "fm_depth: inf is not a number from -20000 to 20000"},
      {"sv fmd 1e20", "fmd: 1e20 is not a number from -20000 to 20000"},
      {"sv fmd deep", "fmd: deep is not a number from -20000 to 20000"},
      {"sv fmd", "fmd: needs a number from -20000 to 20000"},
      {"sv amd nan", "amd: nan is not a number from -10 to 10"},
      {"sv amd -inf", "amd: -inf is not a number from -10 to 10"},
      {"sv vv nan", "vv: nan is not a number from 0 to 1"},
      {"sv vv 2", "vv: 2 is not a number from 0 to 1"},
      {"sv vv -0.1", "vv: -0.1 is not a number from 0 to 1"},
      {"sv vv 0x1p-1", "vv: 0x1p-1 is not a number from 0 to 1"},
      {"sv spv 2", "spv: 2 is not a whole number from 0 to 1"},
      {"sv scroll x 2147483647", "scroll x: 2147483647 is not a whole number from -4096 to 4096"},
      {"sv sc rate 2147483648", "sc rate: 2147483648 is not a whole number from 0 to 1000"},
      {"sv scroll r fast", "scroll r: fast is not a whole number from 0 to 1000"},
      {"sv scroll y 1.5", "scroll y: 1.5 is not a whole number from -4096 to 4096"},
  };
  for (auto& c : cases) {
    // All five keys are compared, not just the refused one, so a refusal that disturbs a neighbour
    // fails too.
    std::string before = eval("gv fmd amd vv spv scroll");
    EXPECT_EQ(eval(c.set), c.answer) << c.set;
    EXPECT_EQ(eval("gv fmd amd vv spv scroll"), before) << c.set;
  }
  // the key before a refused one is taken
  std::string others = eval("gv amd vv spv scroll");
  // Keys are taken from left to right, so fmd is already 5 when vv is refused, and it is not
  // rolled back.
  EXPECT_EQ(eval("sv fmd 5 vv nan"), "vv: nan is not a number from 0 to 1");
  EXPECT_EQ(eval("gv amd vv spv scroll"), others);
  EXPECT_EQ(eval("gv fmd"), "5");
  EXPECT_FLOAT_EQ(k->voice.fm_step, 5.0f / 44100);
}

TEST_F(tir_scripts, TheDroneMasterVolumeStepIsANumberOfAtMostTheWholeRange) {
  EXPECT_EQ(eval("gv delta_drone_master_volume"), "0.01");
  EXPECT_EQ(eval("sv ddmv 0.1"), "");
  EXPECT_EQ(eval("gv ddmv"), "0.1");
  EXPECT_EQ(eval("sv ddmv nan"), "ddmv: nan is not a number from -1 to 1");
  EXPECT_EQ(eval("sv delta_drone_master_volume 2"), "delta_drone_master_volume: 2 is not a number from -1 to 1");
  EXPECT_EQ(eval("gv ddmv"), "0.1");
  // The step is a global; the first check above relies on finding 0.01.
  delta_drone_master_volume = 0.01f;
}

TEST_F(tir_scripts, OctavesAndScaleNamesAreAnsweredNotSet) {
  fill_instrument_table();
  load_major(440);
  NUM_OCTAVES = 3;
  EXPECT_EQ(eval("gv num_octaves no"), "3 3");
  EXPECT_EQ(eval("gv microtonal_keyboard.scale"), "microtonal_keyboard.scale");
  EXPECT_EQ(eval("sv num_octaves 4"), "num_octaves: not found.");
  // A count below 1 is raised to 1. The major scale gives 7 ranges per octave, hence 7 here and 14
  // for two octaves.
  set_num_octaves(0);
  EXPECT_EQ(NUM_OCTAVES, 1);
  EXPECT_EQ(k->num_ranges, 7);
  set_num_octaves(2);
  EXPECT_EQ(k->num_ranges, 14);
  set_num_octaves(2000000000);  // a script's huge count neither overflows nor exhausts memory
  EXPECT_EQ(NUM_OCTAVES, max_octaves);
  EXPECT_EQ(k->num_ranges, 7 * max_octaves);
  instruments[1] = nullptr;
}

// A tuning set by script retunes the board's notes; the tuning in use is not read again.
TEST_F(tir_scripts, TheBoardTakesATuningSetByScript) {
  fill_instrument_table();
  load_major(200);
  std::string just = "num_intervals 8\n1 1\n2 1.125\n3 1.25\n4 1.3333333\n5 1.5\n6 1.6666667\n7 1.875\n8 2\n";
  sound_test::spit(dir + "/just.tuning", just);
  ASSERT_EQ(k->ranges[3].intervals[1], "5");
  // the board's first octave starts an octave below the key
  EXPECT_NEAR(k->ranges[3].notes[1].hz, 100 * 1.498307, 0.01);
  EXPECT_EQ(eval("sv tuning just"), "");
  // Range 3 starts its octave at 100 Hz, half the key of 200, so the just fifth is 100 x 1.5 =
  // 150. Range 0 gives 100 x 1.125 = 112.5, and range 10 is range 3 an octave up, 300.
  EXPECT_NEAR(k->ranges[3].notes[1].hz, 150, 0.01);
  EXPECT_NEAR(k->ranges[0].notes[1].hz, 112.5, 0.01);
  EXPECT_NEAR(k->ranges[10].notes[1].hz, 300, 0.01);
  EXPECT_FLOAT_EQ(k->scale.intervals["5"], 1.5f);
  EXPECT_EQ(eval("sv tuning western"), "");
  EXPECT_NEAR(k->ranges[3].notes[1].hz, 100 * 1.498307, 0.01);
  instruments[1] = nullptr;
  current_tuning_name.clear();
}

TEST_F(tir_scripts, TheTclVariableVolumeFollowsTheCursor) {
  load_major(440);
  // Both points fit the cursor's height above board_bottom divided by 200: 50 gives 0.25, and 100
  // below gives -0.5.
  play_at(500, board_bottom + 50);
  EXPECT_EQ(eval("set volume"), "0.25");
  play_at(500, board_bottom - 100);
  EXPECT_EQ(eval("set volume"), "-0.5");
}

TEST_F(tir_scripts, AnOctaveShiftUpDoublesTheKeyAlongTheCurve) {
  fill_instrument_table();
  load_major(220);
  beat2value shift("os", "octave-shift.crv");
  // The curve is copied into the test's directory before the load, which asks for it by bare file
  // name.
  std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/octave-shift.crv " + dir).c_str());
  ASSERT_TRUE(shift.curve.load("octave-shift.crv"));
  shift.reset();
  octave_shift = &shift;
  current_instrument = 1;
  octave_shift_up();
  EXPECT_EQ(k->shifting.active, 1);
  // Ignored while a shift is active; if it counted, the tonic would not end at 440, one octave
  // above 220.
  octave_shift_up();  // one at a time
  int buffers = 0;
  float last = k->scale.tonic;
  // The cap ends the loop if the shift never finishes.
  while (k->shifting.active && buffers < 10000) {
    advance_octave_shifts(1024);
    EXPECT_GE(k->scale.tonic, last);
    last = k->scale.tonic;
    ++buffers;
  }
  EXPECT_NEAR(k->scale.tonic, 440, 0.01);
  // Range 7 opens the second octave, and the first starts at half the tonic, so its first note
  // equals the new tonic.
  EXPECT_NEAR(k->ranges[7].notes[0].hz, 440, 0.01);
  // 44100 x 60 / 45 is 58800 samples, about 57.4 buffers of 1024.
  EXPECT_NEAR(buffers, 44100 * 60 / 45.0 / 1024, 2);  // one pass of the curve at 45 bpm
  // The global points at a local of this test and must be cleared before that goes out of scope.
  octave_shift = nullptr;
  current_instrument = 0;
  instruments[1] = nullptr;
}

}  // namespace
