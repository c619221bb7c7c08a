// The curve library: its file written and read back (with and without sustain values), the
// stepping with its console lines and the sustain point it moves, the list operations at their
// edges, and files that are missing, truncated or garbage, which leave the library as it was and
// are never written over.
#include "base/safe_file.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <sstream>
#include "editors/basic_editor.h"
#include "editors/curve_library.h"
#include "scratch_folder.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

// Three vertices, (0, 0), (0.5, y) and (1, 0), so that y alone tells curves of the same shape
// apart. The name goes straight into the field.
multi_curve named(const std::string& name, float y) {
  multi_curve c = polyline({{0, 0}, {0.5f, y}, {1, 0}});
  c.name = name;
  return c;
}

// Member order matters here: dir refers into folder, and saved_sustain copies the global pointer
// while the fixture is being built, before SetUp points it at the local sustain. TearDown puts the
// old pointer back, since the local object dies with the fixture.
struct CurveLibrary : ::testing::Test {
  scratch_folder folder{"lib_"};
  const std::string& dir = folder.dir;
  captured_console console;
  gotog sustain{0.5f, nullptr};
  gotog* saved_sustain = keyboard_keyboard_sustain;

  void SetUp() override { keyboard_keyboard_sustain = &sustain; }
  void TearDown() override { keyboard_keyboard_sustain = saved_sustain; }
  std::string file(const std::string& name) { return folder.read(name); }
  void write(const std::string& name, const std::string& text) { folder.write(name, text); }
  // three: a library of curves a, b, c with sustain values 0.1, 0.2, 0.3 (when it has sustain).
  std::string three(int with_sustain) {
    std::ostringstream s;
    s << "num_curves 3\n";
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      // Curve i has its middle vertex at i + 1, so b, at index 1, is recognised later by y = 2.
      named(names[i], i + 1.0f).write(s);
      // In double, 0.1 * 3 is not exactly 0.3, but the stream's default six digits print it as
      // 0.3, which is the text a saved library has to match.
      if (with_sustain) s << "sustain " << 0.1 * (i + 1) << '\n';
    }
    return s.str();
  }
  // Reads the list in its stored order, so one comparison checks contents, order and count
  // together.
  std::vector<std::string> names(const curve_library& l) {
    std::vector<std::string> v;
    for (auto& c : l.curves) v.push_back(c.name);
    return v;
  }
};

}  // namespace

TEST_F(CurveLibrary, WritesTheCountThenEachCurveWithItsSustainAndReadsItBack) {
  // The flag decides both whether the text has sustain lines and whether the library expects them;
  // the two have to agree for the file to be read.
  for (int sus : {0, 1}) {
    write("t.lib", three(sus));
    {
      // The library lives in a block of its own because its destructor does the saving: the file
      // can be compared only after the closing brace.
      curve_library l("t.lib", sus);
      ASSERT_EQ(names(l), (std::vector<std::string>{"a", "b", "c"}));
      EXPECT_EQ(l.sustains.size(), sus ? 3u : 0u);
      if (sus) {
        EXPECT_FLOAT_EQ(l.sustains[2], 0.3f);
      }
      EXPECT_FLOAT_EQ(l.curves[1].vertices[1].y, 2);
      EXPECT_EQ(l.cur, 0);
    }
    EXPECT_EQ(file("t.lib"), three(sus)) << "saved at destruction exactly as read";
    EXPECT_NE(folder.log_text().find("+++ loaded 3 curves from: t.lib +++"), std::string::npos);
    EXPECT_NE(folder.log_text().find("+++ saved curve library: t.lib +++"), std::string::npos);
  }
  // The last pass ran with sus = 1, so this text has sustain values, each between its curve's
  // shapeform line and the name of the next curve.
  std::string text = file("t.lib");
  EXPECT_EQ(text.substr(0, 13), "num_curves 3\n");
  EXPECT_NE(text.find("shapeform 0\nsustain 0.1\nname b\n"), std::string::npos);
}

TEST_F(CurveLibrary, SteppingWrapsPrintsThePositionAndHandsOnTheSustain) {
  write("t.lib", three(1));
  curve_library l("t.lib", 1);
  // The library starts at index 0: two steps reach c, the third wraps to a, and the first step
  // back wraps from index 0 to 2.
  struct { int next; const char* line; float sustain; } steps[] = {
      {1, "loaded b [2/3]", 0.2f}, {1, "loaded c [3/3]", 0.3f}, {1, "loaded a [1/3]", 0.1f},
      {0, "loaded c [3/3]", 0.3f}, {0, "loaded b [2/3]", 0.2f},
  };
  for (auto& s : steps) {
    const multi_curve* c = s.next ? l.next() : l.prev();
    ASSERT_TRUE(c);
    EXPECT_EQ(console.lines.back().first, s.line);
    EXPECT_EQ(console.lines.back().second, console_sink::current) << "in the console's own colour";
    // "loaded " is seven characters long, so the character at 7 is the one-letter name.
    EXPECT_EQ(c->name, std::string(s.line).substr(7, 1));
    EXPECT_FLOAT_EQ(sustain.g, s.sustain);
  }
}

TEST_F(CurveLibrary, ListOperationsKeepEachSustainWithItsCurve) {
  write("t.lib", three(1));
  curve_library l("t.lib", 1);
  l.next();  // b, 0.2
  // From index 1 a move by 5 stops at the last index, 2; unlike stepping, moving does not wrap.
  l.move(5);
  EXPECT_EQ(names(l), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(l.cur, 2);
  EXPECT_EQ(console.lines.back().first, "move from: 1 to: 2");
  l.move(-5);
  // The two ends change places and nothing shifts between them: b going from 2 to 0 in a, c, b
  // gives b, c, a, where a shift would give b, a, c. The sustain values, now 0.2, 0.3, 0.1, follow
  // the same exchange.
  EXPECT_EQ(names(l), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(l.cur, 0);
  EXPECT_FLOAT_EQ(l.sustains[0], 0.2f);
  EXPECT_FLOAT_EQ(l.sustains[2], 0.1f);

  // A value no curve has yet, so finding it at index 0 proves that insert takes the sustain from
  // the global point.
  sustain.g = 0.9f;
  l.insert(named("new", 5));  // before b, which it becomes
  EXPECT_EQ(console.lines.back().first, "inserted curve 0 (current: new [1/4])");
  EXPECT_EQ(names(l), (std::vector<std::string>{"new", "b", "c", "a"}));
  EXPECT_FLOAT_EQ(l.sustains[0], 0.9f);
  l.add(named("last", 6));
  EXPECT_EQ(console.lines.back().first, "added curve 4 (current: last [5/5])");
  EXPECT_EQ(l.cur, 4) << "the preset added is the current one";
  l.next();  // wraps to "new"
  l.next();
  EXPECT_FLOAT_EQ(sustain.g, 0.2f) << "b's sustain point, handed on by the step";
  sustain.g = 0.7f;
  // Works on the current index, 1, and overwrites the stored 0.2 with the 0.7 just set, leaving
  // the count at five.
  l.replace(named("r", 7));
  EXPECT_EQ(console.lines.back().first, "replaced curve 1 (current: r [2/5])");
  EXPECT_EQ(names(l), (std::vector<std::string>{"new", "r", "c", "a", "last"}));
  EXPECT_FLOAT_EQ(l.sustains[1], 0.7f);
  ASSERT_EQ(l.sustains.size(), l.curves.size());

  for (int i = 0; i < 3; ++i) l.next();  // to "last", at the end
  // Removing index 4 leaves no entry there, so cur drops to 3. The message is built from cur after
  // the removal, hence 3 and [4/4].
  l.erase();
  EXPECT_EQ(console.lines.back().first, "erased curve 3 (current: a [4/4])");
  EXPECT_EQ(l.cur, 3);
  EXPECT_EQ(l.sustains.size(), l.curves.size());
}

TEST_F(CurveLibrary, AnEmptyLibraryIgnoresAllButAddAndInsert) {
  curve_library l("missing.lib", 1);
  EXPECT_EQ(l.num_curves(), 0);
  EXPECT_EQ(folder.log_text().find("missing.lib"), std::string::npos) << "a missing file is no event";
  // With no curves, stepping returns null, and the calls up to the console check neither change
  // nor print anything.
  EXPECT_FALSE(l.next());
  EXPECT_FALSE(l.prev());
  l.replace(named("x", 1));
  l.erase();
  l.move(3);
  EXPECT_TRUE(console.lines.empty());
  l.insert(named("x", 1));
  EXPECT_EQ(console.lines.back().first, "inserted curve 0 (current: x [1/1])");
  // Erasing the only curve brings back the empty state, reported as "none", from which add has to
  // work again.
  l.erase();
  EXPECT_EQ(console.lines.back().first, "erased curve 0 (current: none)");
  l.add(named("y", 1));
  EXPECT_EQ(console.lines.back().first, "added curve 0 (current: y [1/1])");
  EXPECT_EQ(names(l), std::vector<std::string>{"y"});
}

TEST_F(CurveLibrary, DamagedFilesLeaveTheLibraryAsItWasAndAreKeptAside) {
  std::string good = three(0);
  std::string one_curve;
  {
    std::ostringstream s;
    named("a", 1).write(s);
    one_curve = s.str();
  }
  // The last field is the sustain flag given to the library. The text with the missing sustain
  // line is well formed without that flag, so the flag alone makes it fail.
  struct { const char* what; std::string text; int sustain; } cases[] = {
      {"empty", "", 0},
      {"garbage", "\x01\x02 nonsense", 0},
      {"fewer curves than counted", "num_curves 3\n" + one_curve, 0},
      {"a negative count", "num_curves -1\n", 0},
      {"a count past the bound", "num_curves 99999999\n" + one_curve, 0},
      {"a missing sustain line", "num_curves 1\n" + one_curve, 1},
      {"a sustain that is not a number", "num_curves 1\n" + one_curve + "sustain nan\n", 1},
      {"a cut curve", good.substr(0, good.size() / 2), 0},
  };
  for (auto& k : cases) {
    write("t.lib", k.text);
    // Construction reads the file. Every pass expects its own text in t.lib.bad, so a newly
    // damaged file has to replace the copy kept by the pass before.
    curve_library l("t.lib", k.sustain);
    EXPECT_EQ(l.num_curves(), 0) << k.what;
    EXPECT_EQ(l.cur, 0) << k.what;
    EXPECT_EQ(file("t.lib.bad"), k.text) << k.what << ": kept aside, whatever is saved later";

    std::istringstream in(k.text);
    curve_library& same = l;
    // The library needs some content first: an empty one could not show whether a refused read had
    // cleared it.
    same.add(named("kept", 1));
    EXPECT_FALSE(same.read(in)) << k.what;
    EXPECT_EQ(names(same), std::vector<std::string>{"kept"}) << k.what << ": a refused read changes nothing";
  }
  // a good read replaces whatever the library held, to exactly the count of the file
  curve_library l("none.lib", 0);
  // Five curves against three in the file, so entries left over from the old list would show.
  for (int i = 0; i < 5; ++i) l.add(named("old", 1));
  std::istringstream in(good);
  EXPECT_TRUE(l.read(in));
  EXPECT_EQ(names(l), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CurveLibrary, AnUnwritableFileIsLoggedAndTheOldOneStays) {
  write("t.lib", three(0));
  {
    curve_library l("t.lib", 0);
    // Makes the library differ from its file; if the save at the end of the block did get through,
    // the file would hold two curves and the comparison would fail.
    l.erase();
    mkdir(save_temporary_name(dir + "/t.lib").c_str(), 0755);  // the temporary file cannot be made
  }
  EXPECT_EQ(file("t.lib"), three(0));
  EXPECT_NE(folder.log_text().find("!!! cannot save curve library: t.lib !!!"), std::string::npos);
}

// A library holds what a file of it may: a curve that would take it past max_library_points is
// refused with a line, so that every library saved reads back.
TEST_F(CurveLibrary, ACurveBeyondWhatTheFileHoldsIsNotKept) {
  curve_library l("big.lib", 0);
  // tangents thrown far out: every segment splits to its cap, the curve to max_curve_points
  multi_curve big;
  for (int i = 0; i < 80; ++i) {
    big.add_vertex(static_cast<float>(i), 0);
    big.add_left_tangent(static_cast<float>(i), 1e5f);
    big.add_right_tangent(static_cast<float>(i), 1e5f);
  }
  big.set_roughness(0.001f);
  big.evaluate();
  // These two checks pin the size of the curve: two copies fit under the bound and three do not.
  // If either limit changes, the test stops here instead of passing for the wrong reason.
  ASSERT_LE(2LL * big.get_total_points(), max_library_points);
  ASSERT_GT(3LL * big.get_total_points(), max_library_points);
  l.add(big);
  l.add(big);
  ASSERT_EQ(l.num_curves(), 2);
  // Drops the lines of the two accepted adds, so that what is checked next comes from the refused
  // calls.
  console.lines.clear();
  l.add(big);
  l.insert(big);
  EXPECT_EQ(l.num_curves(), 2) << "a third is over the bound";
  ASSERT_FALSE(console.lines.empty());
  EXPECT_NE(console.texts().back().find("points at most"), std::string::npos);
  // The second add left cur at 1. The curve being replaced must not count towards the bound, or
  // the total would come to three copies and be refused.
  l.replace(big);
  EXPECT_EQ(l.num_curves(), 2);
  EXPECT_EQ(console.texts().back().rfind("replaced curve 1", 0), 0u) << "in place of one of its own it fits";
  // and what was kept reads back
  l.save();
  // Reads the file while the first library still exists, which is why it was saved by an explicit
  // call and not left to the destructor.
  curve_library back("big.lib", 0);
  EXPECT_EQ(back.num_curves(), 2);
}
