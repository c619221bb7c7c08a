// The scale-notes row: one checkbutton per interval of the tuning whatever its size, on for the
// scale's notes, captioned by interval or western name, laid out in lines that keep to the
// screen, the unison and the octave fixed, and a switched note changing the instrument's scale.
#include <algorithm>
#include "control/tuning_commands.h"
#include "settings_fixture.h"

namespace {

// What the stand-in instrument hears of its scale.
struct heard_scale : scale_listener {
  int changes = 0;
  void scale_loaded() override {}
  void scale_changed() override { ++changes; }
  void tonic_changed() override {}
};

struct ScaleNotes : settings_fixture {
  scale_notes& w() { return s->notes; }
  std::vector<int> on() { return w().states(); }
  int count_on() {
    std::vector<int> v = on();
    return (int)std::count(v.begin(), v.end(), 1);
  }
  void scale_of(std::vector<std::string> names) { ins->scale.notes = std::move(names); }
  // click_note: a press and release over checkbutton i, fed through the row.
  void click_note(int i) {
    const box<int>& e = w().notes.at(i)->extents;
    click(w(), e.midx, e.midy);
  }
};

TEST_F(ScaleNotes, TheScalesNotesAreOnAndTheUnisonAndOctaveCannotBeSwitched) {
  scale_of({"1", "3", "5", "8"});
  w().refresh();
  ASSERT_EQ(w().notes.size(), 13u);
  std::vector<int> expected(13, 0);
  for (int i : {0, 2, 4, 7}) expected[i] = 1;
  EXPECT_EQ(on(), expected);
  EXPECT_EQ(w().notes[0]->text, "1");
  EXPECT_EQ(w().notes[12]->text, "13");

  heard_scale heard;
  ins->scale.listener = &heard;
  click_note(0);
  click_note(12);
  EXPECT_EQ(on(), expected);
  EXPECT_EQ(heard.changes, 0);
  // a middle one joins the scale, and the instrument hears of it
  click_note(5);
  EXPECT_EQ(heard.changes, 1);
  EXPECT_EQ(ins->scale.notes, (std::vector<std::string>{"1", "3", "5", "6", "8"}));
  EXPECT_EQ(on()[5], 1);
  ins->scale.listener = nullptr;
}

TEST_F(ScaleNotes, WesternCaptionsStartAtTheKeysNearestNote) {
  notation_name = "western";
  set_instrument_tonic(ins.get(), 293.0f);  // nearest D
  w().refresh();
  std::vector<std::string> captions;
  for (auto& cb : w().notes) captions.push_back(cb->text);
  EXPECT_EQ(captions, (std::vector<std::string>{"D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B", "C",
                                                  "Db", "D"}));
  // a tuning of another size keeps its own names: a western name would name another pitch
  use_tuning(19);
  w().refresh();
  EXPECT_EQ(w().notes[18]->text, "19");
}

TEST_F(ScaleNotes, ANoteThatIsNoIntervalTurnsOnTheFirst) {
  scale_of({"3", "x9"});
  w().refresh();
  EXPECT_EQ(on()[0], 1);
  EXPECT_EQ(on()[2], 1);
  EXPECT_EQ(count_on(), 2);
}

// Tunings of many sizes, the large ones after small ones and back: one checkbutton each, every
// one inside the screen, in lines that do not overlap, the row as high as its lines.
TEST_F(ScaleNotes, EveryTuningSizeGetsACheckbuttonPerIntervalLaidOutInsideTheScreen) {
  for (int n : {13, 19, 22, 31, 64, 5, 31, 3}) {
    SCOPED_TRACE(n);
    use_tuning(n);
    scale_of({"1", std::to_string(n), std::to_string((n + 1) / 2)});
    s->layout();
    w().refresh();
    s->layout();
    ASSERT_EQ((int)w().notes.size(), n);
    EXPECT_EQ(w().caption.children.size(), (size_t)n + 1);
    EXPECT_EQ(on()[n - 1], 1);
    EXPECT_EQ(on()[(n + 1) / 2 - 1], 1);
    int lines = 1;
    for (int i = 0; i < n; ++i) {
      const box<int>& e = w().notes[i]->extents;
      EXPECT_LE(e.right, 1024 - 10) << i;
      EXPECT_GT(e.left, w().caption.extents.right) << i;
      if (i == 0) continue;
      const box<int>& p = w().notes[i - 1]->extents;
      if (e.bottom == p.bottom) {
        EXPECT_GE(e.left, p.right + 10) << i;
      } else {
        EXPECT_EQ(e.bottom, p.bottom - w().line_step) << i;
        ++lines;
      }
    }
    EXPECT_EQ(w().lines, lines);
    // the row under it starts below its last line
    EXPECT_EQ(s->octaves.posy, w().posy - w().line_step * lines);
    // every checkbutton but the first and last can be switched, and the scale follows
    click_note(n / 2);
    EXPECT_EQ((int)ins->scale.notes.size(), count_on());
  }
  use_tuning(64);
  w().refresh();
  s->layout();
  EXPECT_GT(w().lines, 1);  // 64 captions do not fit one line of a 1024-pixel screen
}

// A tuning read while the screen shows (a script's, or the tuning list's) moves the rows under the
// notes as their lines change.
TEST_F(ScaleNotes, ANewTuningsLinesMoveTheRowsUnderIt) {
  const int one_line = s->octaves.posy;
  use_tuning(64);
  refresh_scale_notes();
  ASSERT_GT(w().lines, 1);
  EXPECT_EQ(s->octaves.posy, one_line - (w().lines - 1) * w().line_step);
  use_tuning(13);
  set_notation("numeric");  // a notation change refreshes the row too
  EXPECT_EQ(w().lines, 1);
  EXPECT_EQ(s->octaves.posy, one_line);
}

TEST_F(ScaleNotes, AnEmptyTuningShowsTheLabelAlone) {
  use_tuning(0);
  scale_of({"1"});
  w().refresh();
  EXPECT_TRUE(w().notes.empty());
  EXPECT_EQ(w().handle_input(), 0);
  w().changed(s->show_midi);
  EXPECT_TRUE(ins->scale.notes.empty());
}

}  // namespace
