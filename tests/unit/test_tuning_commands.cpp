// The tuning and keyboard commands through a real interpreter, as scripts call them.
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "test_files.h"
#include "base/input.h"
#include "frame/frame_files.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "sound/western_notes.h"
#include "script_fixture.h"
#include "control/tuning_commands.h"
#include "sound/intervals.h"

namespace {

// Swaps the global instrument slots, tonics, notation and interval table for known values before
// each test, so that every expected answer can be a literal string.
struct TuningCommands : script_fixture {
  placeholder_instrument mkb{"microtonal-keyboard"};
  placeholder_instrument kkb{"keyboard-keyboard"};
  // Borrowed pointers: the slots are only parked here, and TearDown puts them back so that no
  // global still points at mkb or kkb once the fixture is gone.
  instrument* saved[NUM_INSTRUMENTS];

  void SetUp() override {
    script_fixture::SetUp();
    for (int i = 0; i < NUM_INSTRUMENTS; ++i) saved[i] = instruments[i];
    instruments[0] = &kkb;
    instruments[1] = &mkb;
    // Two empty slots beside the two filled ones, so the commands also have to cope with null
    // entries in the array.
    instruments[2] = instruments[3] = nullptr;
    // Slot 1 is mkb, which is why a bare "key" or an unknown instrument name answers with mkb's
    // 261.626 Hz.
    current_instrument = 1;
    mkb.scale.set_tonic(261.626f);
    kkb.scale.set_tonic(440);
    notation_name = "western";
    // Three ratios with exact short decimals, so "get-intervals" without an instrument prints "1 1
    // 3 1.25 5 1.5 " with no rounding to allow for.
    interval_ratios = {{"1", 1}, {"3", 1.25f}, {"5", 1.5f}};
    set_us_layout();
  }
  void TearDown() override {
    for (int i = 0; i < NUM_INSTRUMENTS; ++i) instruments[i] = saved[i];
    current_instrument = 0;
    set_us_layout();
    script_fixture::TearDown();
  }
};

// One row of a table: a script, which may chain commands with semicolons, and the exact text its
// last command answers.
struct script_case {
  const char* script;
  const char* answer;
};

TEST_F(TuningCommands, Answers) {
  // The octave argument doubles or halves the frequency: "440 1" gives 440 * 2 = 880, and "a# -1"
  // gives 466.164 / 2 = 233.082. A dot in place of the frequency keeps the present one, so "key
  // mkb . 1" after 440 also ends at 880. Chord answers hold the flat spelling first and the sharp
  // one after "or".
  const script_case cases[] = {
      {"key", "Key @ 261.626 Hz, nearest note is C @ distance 0.000 Hz"},
      {"key kkb", "Key @ 440.000 Hz, nearest note is A @ distance 0.000 Hz"},
      {"key piano", "Key @ 261.626 Hz, nearest note is C @ distance 0.000 Hz"},  // unknown: the current one
      {"key mkb value", "261.626"},
      {"key mkb v", "261.626"},
      {"key mkb n", "C"},
      {"key mkb 440 1; key mkb v", "880.000"},
      {"key mkb 440; key mkb . 1; key mkb v", "880.000"},
      {"key mkb a# -1; key mkb v", "233.082"},
      {"key mkb db; key mkb v", "277.183"},
      {"key mkb DB", "invalid-note"},
      {"key mkb h", "invalid-note"},
      {"key mkb 440 100000", "key: 100000 is not an octave from -64 to 64"},
      {"notation", "western"},
      {"notation n; notation", "numeric"},
      {"notation W; notation", "western"},  // not a mode word: answers and keeps it
      {"notation numeric; notation west; notation", "western"},
      {"chord C", "C E G  or C E G "},
      {"chord E", "E Ab B  or E G# B "},
      {"chord a m7", "A C E G  or A C E G "},
      {"chord C maj13", "maj13: bad chord type"},
      {"chord", "chord: needs a root note"},
      {"chord x", "x: bad note"},
      {"chord bb +", "Bb D Gb  or A# D F# "},
      {"note-distance C C", "8"},
      {"note-distance E C x", "6b minor_sixth"},
      {"note-distance C E", "3"},
      {"note-distance C", "note-distance: needs two notes"},
      {"note-distance", "note-distance: needs two notes"},
      {"note-distance C Q", "Q: bad note"},
      {"note-distance H C", "H: bad note"},
      {"get-intervals", "1 1 3 1.25 5 1.5 "},
      {"get-intervals piano",
       "C 261.626 Db 277.183 D 293.665 Eb 311.127 E 329.628 F 349.228 Gb 369.994 G 391.995 Ab 415.305 "
       "A 440 Bb 466.164 B 493.883 "},
      {"load-scale mkb", ": not found"},
      {"set-kb-layout", "us"},
      {"set-kb-layout gb; set-kb-layout", "gb"},
      {"set-kb-layout uk; set-kb-layout", "uk"},
      {"set-kb-layout fr", "us"},
  };
  for (const auto& c : cases) {
    // Rows retune mkb and change the notation, so both are reset for each row. The "notation W"
    // row needs this: it expects "western" to be kept, right after a row that left "numeric".
    mkb.scale.set_tonic(261.626f);
    notation_name = "western";
    // Writes the command object's own field rather than running the command. The "fr" row expects
    // the refused name to leave "us", while the row before it left "uk".
    static_cast<cmd::set_kb_layout*>(script_commands[command_index("set-kb-layout")])->layout = "us";
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    // A refusal is an ordinary answer, not a script error, so the result code stays 0 for the bad
    // rows too.
    EXPECT_EQ(interp->result_code, 0) << c.script;
  }
}

TEST_F(TuningCommands, ShortNamesReachTheSameCommands) {
  EXPECT_EQ(eval("ch C"), eval("chord C"));
  EXPECT_EQ(eval("nd E C x"), "6b minor_sixth");
  EXPECT_EQ(eval("gint piano"), eval("get-intervals piano"));
  // Zero octaves is raised to the minimum of 1 instead of being refused.
  eval("noct 0");
  EXPECT_EQ(NUM_OCTAVES, 1);
  eval("num-octaves 4");
  EXPECT_EQ(NUM_OCTAVES, 4);
}

TEST_F(TuningCommands, LoadScaleAnswersWhetherTheScaleLoaded) {
  // The result is ignored, so a folder already made by another test or an earlier run will do.
  mkdir("tuning_cmd", 0755);
  user_data_dir = "tuning_cmd/";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // command reads it.
  std::ofstream("tuning_cmd/triad.scale") << "num_notes 3\nnotes 1 3 5 \n";
  EXPECT_EQ(eval("load-scale mkb triad.scale"), "scale is triad.scale");
  EXPECT_EQ(eval("gv scale"), "triad.scale");
  EXPECT_EQ(mkb.scale.num_notes, 3);
  // A different instrument and a missing file: the script variable "scale" must go on naming the
  // last scale that did load.
  EXPECT_EQ(eval("los kkb nowhere.scale"), "nowhere.scale: not found");
  EXPECT_EQ(eval("gv scale"), "triad.scale");
  // The fixture's own TearDown does not touch this path, so it is put back here. EXPECT failures
  // do not end the test, so the line is still reached after one.
  user_data_dir = "user/";
}

// The keys, octaves and names these commands cannot take are refused with an answer, and the
// key, the octaves, the scale and the last scale name stay as they were.
TEST_F(TuningCommands, RefusalsChangeNothing) {
  mkdir("tuning_cmd", 0755);
  user_data_dir = "tuning_cmd/";
  std::ofstream("tuning_cmd/triad.scale") << "num_notes 3\nnotes 1 3 5 \n";
  std::ofstream("tuning_cmd/triad") << "num_notes 3\nnotes 1 3 5 \n";  // the right text, not the kind
  // The file really exists and holds a tuning, so the refusal of "los mkb western.tuning" below
  // comes from its kind and not from its absence.
  std::ofstream("tuning_cmd/western.tuning") << "num_intervals 1\n1 1\n";
  intervals_file = "western.tuning";
  // Gives the refusals something to disturb: a loaded scale and an octave count of 3, both
  // compared after every row.
  eval("los mkb triad.scale");
  eval("num-octaves 3");
  // The octave bound and the frequency bound are separate checks. 118 fails the first; 60 passes
  // it, but 440 * 2^60 is about 5.07e20 Hz and fails the second, as does c with 12 octaves,
  // 261.626 * 4096. A refused "noct" answers under the long name "num-octaves".
  const script_case cases[] = {
      {"key mkb nan", "invalid-note"},
      {"key mkb 440x", "key: 440x is not a frequency"},
      {"key mkb 1e400", "key: 1e400 is not a frequency"},
      {"key mkb 440 118", "key: 118 is not an octave from -64 to 64"},
      {"key mkb 440 60", "key: 5.07285e+20 Hz is not a key from 1 to 20000 Hz"},
      {"key mkb 440 1.5", "key: 1.5 is not an octave from -64 to 64"},
      {"key mkb 0.5", "key: 0.5 Hz is not a key from 1 to 20000 Hz"},
      {"key mkb c 12", "key: 1.07162e+06 Hz is not a key from 1 to 20000 Hz"},
      {"num-octaves 125", "num-octaves: 125 is not a whole number of octaves up to 16"},
      {"num-octaves many", "num-octaves: many is not a whole number of octaves up to 16"},
      {"noct 2.5", "num-octaves: 2.5 is not a whole number of octaves up to 16"},
      {"los mkb ../x", "bad scale name: ../x"},
      {"los mkb /etc/passwd", "bad scale name: /etc/passwd"},
      {"los mkb western.tuning", "bad scale name: western.tuning"},
      {"los mkb waveform1.crv", "bad scale name: waveform1.crv"},
      {"los mkb settings.tcl", "bad scale name: settings.tcl"},
      {"los mkb d_menu", "bad scale name: d_menu"},
      {"los mkb tir_info", "bad scale name: tir_info"},
      {"los mkb triad.ranges", "bad scale name: triad.ranges"},
      {"los mkb triad", "bad scale name: triad"},
      {"los mkb triad.scale.bad", "bad scale name: triad.scale.bad"},
  };
  for (const auto& c : cases) {
    // Key, scale name and octave count in one string, taken anew for each row, so a row that did
    // change something is blamed alone.
    std::string before = eval("key mkb v") + " " + eval("gv scale") + " " + std::to_string(NUM_OCTAVES);
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
    EXPECT_EQ(eval("key mkb v") + " " + eval("gv scale") + " " + std::to_string(NUM_OCTAVES), before)
        << c.script;
    // The instrument keeps its own scale name besides the script variable, and both must survive
    // the refusal.
    EXPECT_EQ(mkb.scale.name, "triad.scale") << c.script;
  }
  intervals_file.clear();
  user_data_dir = "user/";
}

// Every file the factory ships, and so every file added there later: only a file of the scale
// kind is taken as a scale, each other one is refused by its name and changes nothing, and the
// scale saves of the quit write none of them.
TEST_F(TuningCommands, LoadScaleTakesOnlyTheScaleFilesOfTheFactory) {
  std::string factory = std::string(TIRREL_SOURCE_DIR) + "/factory/", dir = "tuning_factory/";
  // Starts from an empty folder, because copy_file below throws when its target already exists.
  std::system(("rm -rf " + dir + " && mkdir " + dir).c_str());
  user_data_dir = dir;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(factory))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting makes the loads run in the same order everywhere.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) std::filesystem::copy_file(factory + n, dir + n);
  // The size test comes first, so the subtraction cannot wrap for short names, and a file called
  // just ".scale" does not count as a scale.
  auto is_scale = [](const std::string& n) { return n.size() > 6 && n.compare(n.size() - 6, 6, ".scale") == 0; };
  int scales = 0;
  for (const std::string& n : names) {
    std::string before = eval("list [gv scale] [gv microtonal_keyboard.scale]");
    // The braces pass the name as one word, whatever spaces or special characters it holds.
    std::string answer = eval("load-scale mkb {" + n + "}");
    if (is_scale(n)) {
      ++scales;
      EXPECT_EQ(answer, "scale is " + n);
    } else {
      EXPECT_EQ(answer, "bad scale name: " + n);
      EXPECT_EQ(eval("list [gv scale] [gv microtonal_keyboard.scale]"), before) << n;
    }
  }
  // Guards against an empty or wrong factory folder, where the loops would pass without checking
  // anything.
  EXPECT_GE(scales, 4);
  EXPECT_GT(names.size() - scales, 40u);
  // what the quit saves of the scales
  for (instrument* i : {static_cast<instrument*>(&mkb), static_cast<instrument*>(&kkb)}) {
    // Both saves run on both instruments after all the loads, so a wrongly remembered file name
    // would show up as an overwritten file below.
    i->scale.save_scale();
    i->scale.save_custom_tuning();
  }
  // Scale files are skipped, since the saves may rewrite them. Every other copy must match the
  // factory's text and have gained neither a ".bad" nor an ".intervals" neighbour.
  for (const std::string& n : names) {
    if (is_scale(n)) continue;
    EXPECT_EQ(read_file(dir + n), read_file(factory + n)) << n;
    EXPECT_FALSE(std::filesystem::exists(dir + n + ".bad")) << n;
    EXPECT_FALSE(std::filesystem::exists(dir + n + ".intervals")) << n;
  }
  user_data_dir = "user/";
}

TEST_F(TuningCommands, GbLayoutTypesItsOwnCharacters) {
  eval("set-kb-layout gb");
  // The gb layout has one key more than the us one, 49 against 48. ASSERT stops here on a
  // mismatch, as the lookups below rely on the layout.
  ASSERT_EQ(key_layout.length, 49);
  // The two strings run in parallel: a key's place in normal is its place in shifted. The
  // character must be in normal, or find returns npos and the index is out of range.
  auto shifted = [](char c) { return key_layout.shifted[key_layout.normal.find(c)]; };
  EXPECT_EQ(shifted('2'), '"');
  EXPECT_EQ(shifted('\''), '@');
  EXPECT_EQ(shifted('#'), '~');
  EXPECT_EQ(shifted('3'), '#');
  eval("set-kb-layout us");
  EXPECT_EQ(key_layout.length, 48);
  // The same key gave a double quote under gb, so this shows the whole table was replaced on the
  // way back.
  EXPECT_EQ(shifted('2'), '@');
}

}  // namespace
