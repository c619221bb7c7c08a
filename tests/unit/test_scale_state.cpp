// The scale state: tonic and nearest note, the scale file, the custom tuning, set_notes and the
// listener calls, with missing, short and garbage files.
#include "test_files.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include "base/log.h"
#include "base/paths.h"
#include "frame/frame_files.h"
#include "stage/instrument.h"
#include "sound/intervals.h"
#include "sound/scale_state.h"

namespace {

// Records every call in order, as the instruments' overriders would act on them.
struct recording_listener : scale_listener {
  std::vector<std::string> calls;
  void scale_loaded() override { calls.push_back("loaded"); }
  void scale_changed() override { calls.push_back("changed"); }
  void tonic_changed() override { calls.push_back("tonic"); }
};

const char* const western_names[] = {"1", "2b", "2", "3b", "3", "4", "5b", "5", "6b", "6", "7b", "7", "8"};

// Each test gets a user folder and a log of its own: tests run in parallel in one directory.
struct ScaleState : ::testing::Test {
  std::string dir;
  recording_listener heard;
  void SetUp() override {
    dir = std::string("sst_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    mkdir(dir.c_str(), 0755);
    user_data_dir = dir;
    open_log((dir + "log.txt").c_str());
    // The interval tables are globals, so each test rebuilds them and does not depend on what ran
    // before.
    interval_ratios.clear();
    interval_names.clear();
    interval_index.clear();
    // Thirteen equal-tempered steps, each 2^(1/12) above the last, so index 12 is exactly the
    // octave, 2. An index is not the interval's number: "5" sits at index 7, with a ratio of about
    // 1.498.
    for (int i = 0; i < 13; ++i) {
      interval_names.push_back(western_names[i]);
      interval_ratios[western_names[i]] = std::pow(2.0f, i / 12.0f);
      interval_index[western_names[i]] = i;
    }
    // Must agree with the number of entries in the three tables above.
    num_intervals = 13;
  }
  void TearDown() override {
    close_log();
    user_data_dir = "user/";
  }
  // The stream closes on return, so a load that follows sees the whole text. A second write to the
  // same name replaces the first.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir + name) << text; }
  std::string log() { return read_file(dir + "log.txt"); }
};

TEST_F(ScaleState, SavedScaleReadsBackAndLoadingTwiceGivesTheSameNotes) {
  scale_state s;
  s.name = "tri.scale";
  s.notes = {"1", "3", "5", "8"};
  ASSERT_TRUE(s.save_scale());
  EXPECT_EQ(read_file(dir + "tri.scale"), "num_notes 4\nnotes 1 3 5 8 \n");
  EXPECT_NE(log().find("+++ saved scale into " + dir + "tri.scale +++"), std::string::npos);

  scale_state t;
  t.listener = &heard;
  ASSERT_TRUE(t.load_scale("tri.scale"));
  // The second load must replace the notes; appending would leave eight.
  ASSERT_TRUE(t.load_scale("tri.scale"));
  EXPECT_EQ(t.name, "tri.scale");
  EXPECT_EQ(t.notes, (std::vector<std::string>{"1", "3", "5", "8"}));
  EXPECT_EQ(t.num_notes, 4);
  // Ranges are the gaps between neighbouring notes, so four notes make three, and last_range is
  // the index of the last one, 2.
  EXPECT_EQ(t.num_ranges, 3);
  EXPECT_EQ(t.last_range, 2);
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "loaded"}));
}

TEST_F(ScaleState, UnreadableScaleFilesKeepTheOldScaleNameIncluded) {
  struct bad_case {
    const char* name;
    const char* text;  // null: no file
    const char* logged;  // null: nothing logged
  };
  // The name is judged apart from the contents: "levels" holds a valid scale and is still refused.
  // It must end in .scale with something before it, and have no path in it. A well-named file that
  // does not exist fails without a log line, while a negative count makes the file bad.
  const bad_case cases[] = {
      {"absent.scale", nullptr, nullptr},
      {"empty.scale", "", "!!! bad scale file: "},
      {"garbage.scale", "garbage in here", "!!! bad scale file: "},
      {"negative.scale", "num_notes -3\nnotes 1 8 \n", "!!! bad scale file: "},
      // a file of another kind is no scale, whatever it holds
      {"levels", "num_notes 2\nnotes 1 8 \n", "!!! bad scale name: levels !!!"},
      {".scale", "num_notes 2\nnotes 1 8 \n", "!!! bad scale name: .scale !!!"},
      {"x.scale.bad", "num_notes 2\nnotes 1 8 \n", "!!! bad scale name: x.scale.bad !!!"},
      {"../escape", nullptr, "!!! bad scale name: ../escape !!!"},
      {"a/b", nullptr, "!!! bad scale name: a/b !!!"},
      {"..", nullptr, "!!! bad scale name: .. !!!"},
      {"", nullptr, "!!! bad scale name:  !!!"},
  };
  write("good.scale", "num_notes 3\nnotes 1 5 8 \n");
  for (const auto& c : cases) {
    scale_state s;
    // Loaded before the listener is attached, so calls records just the failing load.
    ASSERT_TRUE(s.load_scale("good.scale"));
    s.listener = &heard;
    heard.calls.clear();
    if (c.text) write(c.name, c.text);
    // Opening the log again empties it. Loading good.scale has already logged its missing custom
    // tuning, which would break the check for an empty log below.
    open_log((dir + "log.txt").c_str());
    EXPECT_FALSE(s.load_scale(c.name)) << c.name;
    // A failed load must leave name, notes and count as they were, so the new values can be stored
    // only once the file has proved good.
    EXPECT_EQ(s.name, "good.scale") << c.name;
    EXPECT_EQ(s.notes, (std::vector<std::string>{"1", "5", "8"})) << c.name;
    EXPECT_EQ(s.num_notes, 3) << c.name;
    EXPECT_TRUE(heard.calls.empty()) << c.name;
    if (c.logged) {
      EXPECT_NE(log().find(c.logged), std::string::npos) << c.name << ": " << log();
    } else {
      EXPECT_EQ(log(), "") << c.name;
    }
  }
}

TEST_F(ScaleState, ShortOrEmptyScalesLoadWhatTheyHold) {
  struct short_case {
    const char* text;
    std::vector<std::string> notes;
    int num_ranges, last_range;
    bool logged;
  };
  // The count is an upper limit, not a size to reserve: two billion with two notes present loads
  // two, and words after the announced number are ignored. With no notes or one there is no gap,
  // so num_ranges is 0 and last_range -1; three notes give 2 and 1.
  const short_case cases[] = {
      {"num_notes 8\nnotes 1 2 3", {"1", "2", "3"}, 2, 1, true},
      {"num_notes 2000000000\nnotes 1 8 \n", {"1", "8"}, 1, 0, true},
      {"num_notes 3\n", {}, 0, -1, true},
      {"num_notes 0\nnotes \n", {}, 0, -1, false},
      {"num_notes 1\nnotes 1 \n", {"1"}, 0, -1, false},
      {"num_notes 2\nnotes 1 8 extra words\n", {"1", "8"}, 1, 0, false},
  };
  for (const auto& c : cases) {
    write("short.scale", c.text);
    open_log((dir + "log.txt").c_str());
    scale_state s;
    s.listener = &heard;
    heard.calls.clear();
    ASSERT_TRUE(s.load_scale("short.scale")) << c.text;
    EXPECT_EQ(s.notes, c.notes) << c.text;
    EXPECT_EQ(s.num_notes, (int)c.notes.size()) << c.text;
    EXPECT_EQ(s.num_ranges, c.num_ranges) << c.text;
    EXPECT_EQ(s.last_range, c.last_range) << c.text;
    EXPECT_EQ(heard.calls, std::vector<std::string>{"loaded"}) << c.text;
    // Just the scales that hold fewer notes than announced are logged as short. The log is
    // searched for that line because the missing custom tuning is logged too.
    EXPECT_EQ(log().find("!!! short scale file: ") != std::string::npos, c.logged) << c.text;
  }
}

TEST_F(ScaleState, CustomTuningOverlaysItsRatiosOrFallsBackToTheGlobalMap) {
  write("s.scale", "num_notes 3\nnotes 1 5 8 \n");
  scale_state s;
  // 1.25 differs from the global ratio of "5", so the comparison after the load fails if the old
  // value survives.
  s.intervals["5"] = 1.25f;  // left over from an earlier scale
  ASSERT_TRUE(s.load_scale("s.scale"));
  EXPECT_EQ(s.intervals, interval_ratios);
  EXPECT_NE(log().find("!!! couldnt load custom tuning from: " + dir + "s.scale.intervals; will use defaults. +++"),
            std::string::npos);

  // The tuning file is named after the scale file with .intervals added, and load_scale picks it
  // up by itself.
  write("s.scale.intervals", "num_intervals 2\n5 1.5\nx 3\n");
  ASSERT_TRUE(s.load_scale("s.scale"));
  EXPECT_FLOAT_EQ(s.intervals["5"], 1.5f);
  EXPECT_FLOAT_EQ(s.intervals["x"], 3.0f);
  EXPECT_FLOAT_EQ(s.intervals["3"], interval_ratios["3"]);  // not in the file: kept
  // The 13 global intervals plus the new "x"; "5" was already there and just changed its ratio.
  EXPECT_EQ(s.intervals.size(), 14u);

  // a short file sets the pairs it has; a garbage one counts as missing
  write("s.scale.intervals", "num_intervals 900000000\n3 1.2\n");
  ASSERT_TRUE(s.load_scale("s.scale"));
  EXPECT_FLOAT_EQ(s.intervals["3"], 1.2f);
  // A huge announced count ends with the text, as with notes, and what was read still applies.
  EXPECT_NE(log().find("!!! short custom tuning: "), std::string::npos);
  write("s.scale.intervals", "what is this");
  ASSERT_TRUE(s.load_scale("s.scale"));
  // Equality of the whole map shows that "x" and the altered ratios of the earlier loads are gone
  // too, not just that the garbage was ignored.
  EXPECT_EQ(s.intervals, interval_ratios);
}

TEST_F(ScaleState, CustomTuningIsWrittenInNameOrderWithSixDigitsAndReadsBack) {
  scale_state s;
  s.name = "j.scale";
  // Names sort as text, so "10" comes after "1" and before "2b". Six significant digits turn
  // 1.0594631 into 1.05946, which is why the value read back is compared with the shorter number.
  s.intervals = {{"8", 2.0f}, {"1", 1.0f}, {"2b", 1.0594631f}, {"10", 2.5f}};
  ASSERT_TRUE(s.save_custom_tuning());
  EXPECT_EQ(read_file(dir + "j.scale.intervals"), "num_intervals 4\n1 1\n10 2.5\n2b 1.05946\n8 2\n");
  EXPECT_EQ(log(), "");  // success is silent

  scale_state t;
  t.name = "j.scale";
  // A new state starts with the global intervals; clearing them makes the size of 4 count the
  // file's pairs alone.
  t.intervals.clear();
  ASSERT_TRUE(t.load_custom_tuning());
  EXPECT_EQ(t.intervals.size(), 4u);
  EXPECT_FLOAT_EQ(t.intervals["2b"], 1.05946f);

  // The folder does not exist, so neither file can be opened for writing. The tuning logs its
  // failure, the scale just returns false.
  user_data_dir = dir + "no/such/folder/";
  EXPECT_FALSE(s.save_custom_tuning());
  EXPECT_NE(log().find("!!! could not save custom tuning in " + dir + "no/such/folder/j.scale.intervals !!!"),
            std::string::npos);
  EXPECT_FALSE(s.save_scale());
  EXPECT_EQ(log().find("saved scale"), std::string::npos);  // a failed scale save is silent
}

TEST_F(ScaleState, SetTonicSnapsWithinATenthOfAHertzAndDerivesTheOctaves) {
  struct tonic_case {
    float hz, tonic;
    const char* nearest;
    int index, key;
  };
  // Within 0.1 Hz of a note the tonic becomes that note, otherwise it stays as asked: 261.7 is
  // 0.074 from 261.626 and snaps, 262.0 is 0.374 away and does not. The index is a place in the
  // octave, so 220 and 446 both give 9. The upper C has index 12, and key_index brings it back to
  // 0.
  const tonic_case cases[] = {
      {261.7f, 261.626f, "C", 0, 0},  // 0.074 Hz from C: snaps
      {262.0f, 262.0f, "C", 0, 0},
      {446.0f, 446.0f, "A", 9, 9},
      {220.02f, 220.0f, "A", 9, 9},
      {277.2f, 277.183f, "Db / C#", 1, 1},
      {520.0f, 520.0f, "C", 12, 0},  // the upper C: a twelve-note key of 0
      {0.1f, 0.1f, "A", 0, 0},       // below the matcher: kept as asked, the name unchanged
  };
  scale_state s;
  s.listener = &heard;
  for (const auto& c : cases) {
    // Starting each case from 440 gives the 0.1 Hz case a known name to keep, "A", and an index of
    // 9 that it must bring down to 0.
    ASSERT_EQ(s.set_tonic(440), 1);
    // Drops the call made by the set_tonic(440) just above.
    heard.calls.clear();
    EXPECT_EQ(s.set_tonic(c.hz), 1) << c.hz;
    EXPECT_FLOAT_EQ(s.tonic, c.tonic) << c.hz;
    EXPECT_FLOAT_EQ(s.lower_tonic, c.tonic / 2) << c.hz;
    EXPECT_FLOAT_EQ(s.upper_tonic, c.tonic * 2) << c.hz;
    EXPECT_EQ(s.nearest_name, c.nearest) << c.hz;
    EXPECT_EQ(s.nearest_index, c.index) << c.hz;
    EXPECT_EQ(s.key_index(), c.key) << c.hz;
    EXPECT_EQ(heard.calls, std::vector<std::string>{"tonic"}) << c.hz;
  }
  // Reads the state the loop ended in, so the 0.1 Hz row has to stay last in the table.
  EXPECT_FLOAT_EQ(s.nearest_distance, 0.0f);  // the 0.1 Hz case
}

TEST_F(ScaleState, SetTonicRefusesAFrequencyThatIsNotFinitePositive) {
  const float inf = std::numeric_limits<float>::infinity();
  scale_state s;
  s.set_tonic(446);
  s.listener = &heard;
  // 3e38 is itself a finite float, but its upper octave, 6e38, is beyond the largest float of
  // about 3.4e38 and would become infinite, so it is refused as well.
  for (float hz : {0.0f, -5.0f, inf, -inf, std::nanf(""), 3e38f}) {
    EXPECT_EQ(s.set_tonic(hz), 0) << hz;
    // A refusal changes nothing: the tonic, its octaves and the nearest name all still belong to
    // 446, and the listener is not called.
    EXPECT_FLOAT_EQ(s.tonic, 446.0f) << hz;
    EXPECT_FLOAT_EQ(s.upper_tonic, 892.0f) << hz;
    EXPECT_EQ(s.nearest_name, "A") << hz;
  }
  EXPECT_TRUE(heard.calls.empty());
}

const scale_state* hooked = nullptr;
// Keeps the address, not a copy, so the test can check that the hook was given the very state that
// was shown.
void remember(const scale_state& s) { hooked = &s; }

TEST_F(ScaleState, ShowTonicKeepsWhatTheSettingsScreenShowsAndTellsNoListener) {
  scale_state s;
  s.set_tonic(446);
  s.listener = &heard;
  // With no hook set, show_tonic must still fill shown_tonic.
  show_tonic_hook = nullptr;
  s.show_tonic();
  // The note text gives the frequency of the nearest note, 440, while the key text gives the tonic
  // itself, 446. After a snap, as with 277.2 below, the two agree.
  EXPECT_EQ(shown_tonic.nearest_note_text, " nearest note = A @ 440.000 Hz");
  EXPECT_EQ(shown_tonic.key_text, "446.000");
  EXPECT_FLOAT_EQ(shown_tonic.key_value, 446.0f);

  show_tonic_hook = remember;
  s.set_tonic(277.2f);
  s.show_tonic();
  // The hook is global, so it is cleared before the checks and cannot reach later tests.
  show_tonic_hook = nullptr;
  EXPECT_EQ(hooked, &s);
  EXPECT_EQ(shown_tonic.nearest_note_text, " nearest note = Db / C# @ 277.183 Hz");
  EXPECT_EQ(shown_tonic.key_text, "277.183");
  EXPECT_EQ(heard.calls, std::vector<std::string>{"tonic"});  // from set_tonic only
}

TEST_F(ScaleState, SetNotesNamesTheScaleByItsIntervalsInFileOrder) {
  struct notes_case {
    std::vector<int> on;
    const char* name;
    std::vector<std::string> notes;
    int num_ranges, last_range;
  };
  // Flag i switches interval i, and the name strings together the names of those that are on:
  // flags 0, 4, 7 and 12 give 1, 3, 5, 8 and so "1358.scale". A list shorter than the tuning
  // leaves the rest off, and a longer one must not index past the 13 names. With none on the name
  // is empty, without the ending.
  const notes_case cases[] = {
      // named as scale files are, so the save at quit writes a scale file and nothing else
      {{1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1}, "1358.scale", {"1", "3", "5", "8"}, 3, 2},
      {{1, 0, 0, 0, 0, 0, 0, 1, 1}, "156b.scale", {"1", "5", "6b"}, 2, 1},  // fewer flags than intervals
      {std::vector<int>(20, 0), "", {}, 0, -1},                             // more flags; none on
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "8.scale", {"8"}, 0, -1},
  };
  // One state serves all cases, so the row with no notes also shows that the notes of the row
  // before are cleared.
  scale_state s;
  s.listener = &heard;
  for (const auto& c : cases) {
    heard.calls.clear();
    s.set_notes(c.on);
    EXPECT_EQ(s.name, c.name);
    EXPECT_EQ(s.notes, c.notes) << c.name;
    EXPECT_EQ(s.num_notes, (int)c.notes.size()) << c.name;
    EXPECT_EQ(s.num_ranges, c.num_ranges) << c.name;
    EXPECT_EQ(s.last_range, c.last_range) << c.name;
    // The global name follows the scale, even when it becomes empty.
    EXPECT_EQ(current_scale_name, c.name);
    // Switching notes is reported as "changed", where reading a file is reported as "loaded"; a
    // listener can tell the two apart.
    EXPECT_EQ(heard.calls, std::vector<std::string>{"changed"}) << c.name;
  }
}

TEST_F(ScaleState, ANewScaleStateStartsOnMiddleCWithTheGlobalIntervals) {
  scale_state s;
  EXPECT_FLOAT_EQ(s.tonic, 261.626f);
  EXPECT_EQ(s.nearest_name, "C");
  EXPECT_EQ(s.intervals, interval_ratios);
  EXPECT_EQ(s.num_notes, 0);
  EXPECT_EQ(s.num_ranges, 0);
  EXPECT_EQ(s.last_range, -1);
}

}  // namespace


namespace {

// An instrument that rebuilds itself from its scale, as the keyboards and Mondrian do.
struct listening_instrument : instrument, scale_listener {
  std::vector<int> setups;
  int tonic_moves = 0;
  // Registered in the constructor, so the first load after construction is already heard.
  listening_instrument() { scale.listener = this; }
  // Keeps the argument of each rebuild: 1 after a scale was loaded, 0 after its notes were
  // changed.
  void setup(int reload) override { setups.push_back(reload); }
  void scale_loaded() override { setup(1); }
  void scale_changed() override { setup(0); }
  void tonic_changed() override { ++tonic_moves; }
};

TEST_F(ScaleState, AnInstrumentRebuildsFromItsScaleThroughItsListener) {
  write("i.scale", "num_notes 2\nnotes 1 8 \n");
  listening_instrument inst;
  instrument& base = inst;
  base.update_attack();  // the base operations do nothing
  base.update_decay();
  EXPECT_EQ(inst.shifting.active, 0);
  ASSERT_TRUE(inst.scale.load_scale("i.scale"));
  inst.scale.set_notes({1, 0, 0, 0, 1});
  EXPECT_FALSE(inst.scale.load_scale("absent.scale"));
  inst.scale.set_tonic(330);
  // One rebuild for the load and one for set_notes, in that order. The failed load adds none, and
  // the new tonic is counted apart without a rebuild.
  EXPECT_EQ(inst.setups, (std::vector<int>{1, 0}));
  EXPECT_EQ(inst.tonic_moves, 1);
}

}  // namespace
