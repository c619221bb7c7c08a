// The western note table, the nearest-note matcher and the notation name.
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <limits>
#include "control/tuning_commands.h"
#include "sound/western_notes.h"

namespace {

// Tables of cases go through the note functions, and each failing check streams the input that
// caused it. nearest_note gets its three arguments by reference: the frequency enters through hz
// and leaves as the matched note's, while name and distance are set to marker values beforehand so
// that an untouched output shows. The notation test changes shared state and puts it back to
// western at its end.
struct nearest_case {
  float hz;
  int index;
  const char* name;
  float out_hz;
  float distance;
};

TEST(NearestNote, NamesTheNoteInTheInputsOctaveWithASignedDistance) {
  // The distance is the input minus the matched note: 446 - 440 = 6, and 430 - 440 = -10.
  const nearest_case cases[] = {
      {446.0f, 9, "A", 440.0f, 6.0f},
      {430.0f, 9, "A", 440.0f, -10.0f},
      {880.0f, 9, "A", 880.0f, 0.0f},
      {220.02f, 9, "A", 220.0f, 0.02f},
      {277.2f, 1, "Db / C#", 277.183f, 0.017f},
      {261.7f, 0, "C", 261.626f, 0.074f},
      {510.0f, 12, "C", 523.251f, -13.251f},  // the upper C wins over B: the index is 12
      {261.626f / 2048, 0, "C", 261.626f / 2048, 0.0f},  // the lowest matchable note
  };
  for (const auto& c : cases) {
    std::string name = "unset";
    float hz = c.hz, distance = 99;
    EXPECT_EQ(nearest_note(name, hz, distance), c.index) << c.hz;
    EXPECT_EQ(name, c.name) << c.hz;
    // The frequency's tolerance is relative, 0.44 Hz at 440, so the lowest note near 0.128 Hz is
    // checked as closely as the others.
    EXPECT_NEAR(hz, c.out_hz, 1e-3f * c.out_hz) << c.hz;
    EXPECT_NEAR(distance, c.distance, 1e-3f) << c.hz;
  }
}

TEST(NearestNote, OutOfRangeOrNonFiniteInputReturnsZeroAndChangesNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  // 0.1 lies just under the lowest matchable note, 261.626 / 2048 = 0.1277.
  for (float in : {0.1f, 0.0f, -5.0f, -inf, inf, std::nanf("")}) {
    std::string name = "unset";
    float hz = in, distance = 99;
    // 0 is also the index of C, so the return value alone does not tell a refusal; the unchanged
    // name does.
    EXPECT_EQ(nearest_note(name, hz, distance), 0) << in;
    EXPECT_EQ(name, "unset") << in;
    // NaN is unequal to itself and needs its own test.
    EXPECT_TRUE(hz == in || (std::isnan(hz) && std::isnan(in))) << in;
    EXPECT_EQ(distance, 99) << in;
  }
}

TEST(NearestNote, TheLargestFloatEndsTheOctaveSearch) {
  std::string name;
  float hz = FLT_MAX, distance = 0;
  int i = nearest_note(name, hz, distance);
  EXPECT_GE(i, 0);
  EXPECT_LE(i, 12);
  EXPECT_FALSE(name.empty());
}

TEST(WesternNotes, LookUpBySharpThenFlatNameExactly) {
  const std::pair<const char*, int> cases[] = {
      {"C", 0}, {"C#", 1}, {"Db", 1}, {"Eb", 3}, {"A#", 10}, {"Bb", 10}, {"B", 11},
      {"db", -1}, {"DB", -1}, {"", -1}, {"H", -1}, {"C ", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(find_western_note(c.first), c.second) << c.first;
}

TEST(WesternNotes, TwelveNoteNamesReduceTheIndexModuloTwelve) {
  const std::tuple<int, const char*, const char*> cases[] = {
      {0, "C", "C"}, {1, "Db", "C#"}, {11, "B", "B"}, {12, "C", "C"}, {13, "Db", "C#"}, {-1, "B", "B"},
      {-11, "Db", "C#"},
  };
  // C++ keeps the sign in a remainder, so -11 % 12 is -11 and must be lifted by 12 to reach 1, Db.
  for (const auto& c : cases) {
    EXPECT_STREQ(western_flat_name(std::get<0>(c)), std::get<1>(c)) << std::get<0>(c);
    EXPECT_STREQ(western_sharp_name(std::get<0>(c)), std::get<2>(c)) << std::get<0>(c);
  }
  EXPECT_EQ(western_note_name(1), "Db / C#");
  EXPECT_EQ(western_note_name(9), "A");
  EXPECT_EQ(western_note_name(12), "C");
}

TEST(Notation, OnlyTheThreeWesternWordsGiveWestern) {
  const std::pair<const char*, const char*> cases[] = {
      {"w", "western"}, {"west", "western"}, {"western", "western"},
      {"W", "numeric"}, {"n", "numeric"}, {"", "numeric"}, {"westerns", "numeric"},
  };
  for (const auto& c : cases) {
    set_notation(c.first);
    EXPECT_EQ(notation_name, c.second) << c.first;
  }
  set_notation("western");
}

}  // namespace
