// Mondrian's notes: the pitch of a wall, the volumes shared among the voices, the notes rendered
// on the struck ball's envelope and dropped when done, the balls that wait for their last note,
// the note list that never moves a note, what the drawing is given of the notes, the polygon, the
// note markers, the edited curves reaching the notes, and a buffer size change.
#include <set>
#include "mondrian_fixture.h"

namespace {

class MondrianNotes : public mondrian_test::fixture {
 protected:
  void SetUp() override {
    fixture::SetUp();
    build();
  }
  // bounce: a ball struck against the root's right wall (or left, or an inner wall at x)
  triggered_note& bounce(float from_x, float vx, ball** striker = nullptr) {
    ball* b = place(from_x, 100, vx, 0);
    m->bg();
    if (striker) *striker = b;
    return m->notes.back().tone;
  }
  // crossings: the frequency of a buffer's samples by their upward zero crossings
  static float crossings(const std::vector<float>& s, int rate = 44100) {
    int first = -1, last = -1, count = 0;
    for (size_t i = 1; i < s.size(); ++i)
      if (s[i - 1] <= 0 && s[i] > 0) {
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
        ++count;
      }
    return count > 1 ? (count - 1) * static_cast<float>(rate) / static_cast<float>(last - first) : 0;
  }
};

TEST_F(MondrianNotes, AWallSoundsWhereItStandsInTheRoot) {
  const float tonic = get_instrument_tonic(m.get());
  EXPECT_FLOAT_EQ(bounce(795, 10).tone.hz, 2 * tonic);  // the right wall: the octave
  EXPECT_FLOAT_EQ(bounce(5, -10).tone.hz, tonic);       // the left wall: the tonic
  auto h = split(m->root, 400, true);
  EXPECT_FLOAT_EQ(bounce(395, 10).tone.hz, 1.5f * tonic);  // halfway across
  ball* b = place(405, 100, -10, 0);
  b->pitch_mult = 2;
  m->bg();
  EXPECT_FLOAT_EQ(m->notes.back().tone.tone.hz, 3 * tonic);
  EXPECT_EQ(m->notes.back().striker, b);
  (void)h;
}

TEST_F(MondrianNotes, BottomAndTopWallsSoundTheTonicAndTheOctave) {
  const float tonic = get_instrument_tonic(m.get());
  place(100, 3, 0, -5);
  place(100, 492, 0, 5);
  m->bg();
  ASSERT_EQ(m->notes.size(), 2u);
  EXPECT_FLOAT_EQ(m->notes.front().tone.tone.hz, tonic);
  EXPECT_FLOAT_EQ(m->notes.back().tone.tone.hz, 2 * tonic);
}

TEST_F(MondrianNotes, VolumesAreSharedByTheVoiceRule) {
  struct {
    int auto_adjust, min_voices;
    float volume_mult;
    std::vector<float> volumes;  // of three notes struck one after the other
    const char* label;
  } cases[] = {
      {0, 4, 1, {0.25f, 0.25f, 0.25f}, "Voices: 3/4"},
      {0, 4, 0.5f, {0.125f, 0.125f, 0.125f}, "Voices: 3/4"},
      {1, 2, 1, {1 / 3.0f, 1 / 4.0f, 1 / 5.0f}, "Voices: 3/5"},
      {0, 0, 1, {1, 1, 1}, "Voices: 3/1"},  // a divisor of 0 counts as 1
  };
  for (auto& c : cases) {
    rebuild();
    m->auto_adjust_voices = c.auto_adjust;
    m->min_voices = c.min_voices;
    std::vector<float> got;
    for (int i = 0; i < 3; ++i) {
      ball* b = place(795, 100 + 10 * i, 10, 0);
      b->volume_mult = c.volume_mult;
      m->bg();
      got.push_back(m->notes.back().tone.volume);
    }
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.volumes[i]) << c.label << " note " << i;
    EXPECT_EQ(m->voices, 3);
    EXPECT_EQ(m->voices_label.text, c.label);
    EXPECT_EQ(m->live_count(), 3);
  }
}

TEST_F(MondrianNotes, NotesSoundTheirPitchInBothHalvesAndAreDroppedWhenDone) {
  ball* b = nullptr;
  triggered_note& t = bounce(795, 10, &b);  // 2 x 261.626 Hz
  b->attack = 0.01f;
  b->decay = 0.05f;
  b->frozen = 1;
  auto first = render(4410);
  EXPECT_NEAR(crossings(first.left), 2 * get_instrument_tonic(m.get()), 2);
  EXPECT_EQ(first.left, first.right);
  EXPECT_EQ(t.state, triggered_note::decay);  // past its ball's attack time
  for (int i = 0; i < 20 && m->notes.front().tone.state != triggered_note::done; ++i) render(4410);
  EXPECT_EQ(m->notes.front().tone.state, triggered_note::done);
  EXPECT_EQ(b->sounding, 1);
  m->bg();
  EXPECT_TRUE(m->notes.empty());
  EXPECT_EQ(b->sounding, 0);
  EXPECT_EQ(m->voices, 0);
  EXPECT_EQ(m->voices_label.text, "Voices: 0/1");
}

TEST_F(MondrianNotes, WhileQuittingNoNoteStartsButTheSoundingOnesEnd) {
  ball* b = nullptr;
  bounce(795, 10, &b);
  b->decay = 0.01f;
  quit_state = QUITTING;
  place(5, 200, -10, 0);
  m->bg();
  EXPECT_EQ(m->notes.size(), 1u);
  for (int i = 0; i < 10; ++i) render(4410);
  m->bg();
  EXPECT_TRUE(m->notes.empty());
  EXPECT_EQ(m->live_count(), 0);
}

TEST_F(MondrianNotes, ABallDeletedWhileItsNotesSoundGoesWithTheLast) {
  ball* b = place(795, 100, 10, 0);
  m->bg();
  b->x = 5;
  b->dx = -1;
  b->calc_slope();
  m->bg();
  ASSERT_EQ(b->sounding, 2);
  b->decay = 0.01f;
  const int alive = mondrian_ball_count;
  m->drop_ball(b);
  EXPECT_EQ(mondrian_ball_count, alive);
  EXPECT_TRUE(m->balls.empty());
  // the first note ends, then the second
  m->notes.front().tone.state = triggered_note::done;
  m->bg();
  EXPECT_EQ(mondrian_ball_count, alive);
  for (int i = 0; i < 10; ++i) render(4410);
  m->bg();
  EXPECT_EQ(mondrian_ball_count, alive - 1);
  EXPECT_TRUE(m->dying.empty());
}

// The note list never moves a note: its oscillator reads the note's own solver, and a crossfade
// it runs belongs to it. In a container that moves its elements the first note would be
// somewhere else (or its crossfade dropped) after the others were struck.
TEST_F(MondrianNotes, ANoteStaysWhereItWasStruckWhileOthersAreStruck) {
  triggered_note* first = &bounce(795, 10);
  multi_curve before = m->waveform;
  m->waveform.set_vertex(1, 0.2f, 0.5f);
  m->waveform.evaluate();
  m->update_waveform(before);
  ASSERT_TRUE(first->crossfading());
  for (int i = 0; i < 100; ++i) bounce(795, 10);
  EXPECT_EQ(&m->notes.front().tone, first);
  EXPECT_EQ(first->player.sol, &first->wave_solver);
  EXPECT_TRUE(first->crossfading());
  std::set<const solver*> solvers;
  for (auto& n : m->notes) solvers.insert(n.tone.player.sol);
  EXPECT_EQ(solvers.size(), m->notes.size());  // every note reads a solver of its own
}

// The drawing is given each note's polygon radius at the last buffer: the full radius where the
// envelope is 1, shrinking with it; a note of volume 0 has none instead of a radius that is not a
// number.
TEST_F(MondrianNotes, TheDrawingGetsEachNotesRadiusAndNoneForASilentNote) {
  ball* loud = nullptr;
  bounce(795, 10, &loud);
  loud->attack = 0.001f;
  ball* silent = place(5, 300, -10, 0);
  silent->volume_mult = 0;
  m->bg();
  render(4410);
  m->update_widgets();
  ASSERT_EQ(m->shown_notes.size(), 1u);
  EXPECT_EQ(m->shown_notes[0].x, 800);
  EXPECT_EQ(m->shown_notes[0].y, 100);
  EXPECT_GT(m->shown_notes[0].radius, 0.5f * m->poly.radius);
  EXPECT_LE(m->shown_notes[0].radius, m->poly.radius * 1.0001f);
  EXPECT_EQ(m->polygon_radius(0, 0), 0);
  EXPECT_EQ(m->polygon_radius(0.5f, 0), 0);
  EXPECT_FLOAT_EQ(m->polygon_radius(0.25f, 0.5f), 0.5f * m->poly.radius);
  for (auto& s : m->shown_notes) EXPECT_TRUE(std::isfinite(s.radius));
}

TEST_F(MondrianNotes, ThePolygonKeepsAtLeastTwoPointsFromTheTop) {
  EXPECT_EQ(m->change_note_polygon_points(-100), 0);
  EXPECT_EQ(m->poly.points, 2);
  EXPECT_EQ(console.lines.back().first, "Note polygon points = 2");
  EXPECT_FLOAT_EQ(m->poly.sin_table[0], 1);
  EXPECT_NEAR(m->poly.sin_table[1], -1, 1e-5);
  EXPECT_EQ(m->change_note_polygon_points(2), 1);
  EXPECT_EQ(m->poly.cos_table.size(), 4u);
  EXPECT_EQ(m->change_note_polygon_points(1 << 30), 0);  // a count no array should take
  EXPECT_EQ(m->poly.points, max_polygon_points);
}

TEST_F(MondrianNotes, MarkersNameTheTuningsNotesAroundTheRoot) {
  ASSERT_EQ(num_intervals, 13);
  EXPECT_EQ(m->num_marker_vertices, 8 * 13);
  // the fifth's tick below the root's bottom edge, then its names at the four sides
  const float x = 800 * 0.498307f;
  EXPECT_NEAR(m->markers[16 * 7], x, 1e-3);
  EXPECT_EQ(m->markers[16 * 7 + 3], -10);
  std::vector<std::string> names;
  for (auto& l : m->labels) names.push_back(l.text);
  ASSERT_EQ(names.size(), 4u * 13);
  EXPECT_EQ(names[4 * 7], "G");   // key C: the eighth interval is G
  EXPECT_EQ(names[4 * 12], "C");  // and the octave C again
  notation_name = "numeric";
  m->update_view();
  EXPECT_EQ(m->labels.size(), 4u * 13);  // the old labels went
  EXPECT_EQ(m->labels.front().text, "1");
}

// A pan or zoom places the markers' labels on the moved view without making them again: where a
// full update of the view would put them.
TEST_F(MondrianNotes, APanOrZoomPlacesTheMarkersLabelsAsAFullUpdateDoes) {
  auto places = [&] {
    std::vector<std::pair<int, int>> p;
    for (auto& l : m->labels) p.push_back({l.px, l.py});
    return p;
  };
  const auto before = places();
  ASSERT_FALSE(before.empty());
  m->pan_x(3);
  m->zoom(-2);
  const auto moved = places();
  EXPECT_NE(moved, before);
  m->update_view();
  EXPECT_EQ(places(), moved);
}

TEST_F(MondrianNotes, AnEditedDecayAndABufferSizeReachTheSoundingNotes) {
  triggered_note& t = bounce(795, 10);
  m->decay.set_vertex(m->decay.num_vertices() - 1, 2, 0);
  m->decay.evaluate();
  m->update_decay();
  EXPECT_EQ(t.decay_end_x, 2);
  m->buffer_size_changed(2048);
  EXPECT_EQ(t.player.num_samples, 2048);
}

}  // namespace
