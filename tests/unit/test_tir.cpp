// The microtonal keyboard's board and voice: ranges built from the scale, the range search, the
// pitch between a range's notes, the volume from the cursor's height, and the rendered sound.
#include <cmath>
#include <fstream>
#include "stage/stage.h"
#include "stage/instrument.h"
#include "tir_fixture.h"
#include "control/commands.h"
#include "control/tuning_commands.h"
#include "frame/globals.h"
#include "instruments/keyboard_keyboard.h"
#include "sound/delay.h"

namespace {

using tir_board = tir_fixture;
using tir_voice_render = tir_fixture;

// The eight notes of the scale bound seven ranges, and three octaves of them make 21.
TEST_F(tir_board, ThreeOctavesOfTheScaleStartAnOctaveBelowTheKey) {
  load_major(440);
  ASSERT_EQ(k->num_ranges, 21);
  EXPECT_EQ(k->last_range, 20);
  // Follows the right edge from range to range, which proves that there are no gaps and no
  // overlaps.
  int x = board_left;
  for (int i = 0; i < k->num_ranges; ++i) {
    const range& r = k->ranges[i];
    EXPECT_EQ(r.extents.left, x) << i;
    EXPECT_EQ(r.extents.width, 128) << i;
    EXPECT_EQ(r.extents.bottom, board_bottom);
    EXPECT_EQ(r.extents.top, board_top);
    x = r.extents.right;
  }
  // octave i is built on half the key times 2^i
  EXPECT_FLOAT_EQ(k->ranges[0].notes[0].hz, 220);
  // Neighbours share a note: the upper note of range 6 is the lower note of range 7, both 440.
  EXPECT_FLOAT_EQ(k->ranges[6].notes[1].hz, 440);
  EXPECT_FLOAT_EQ(k->ranges[7].notes[0].hz, 440);
  EXPECT_FLOAT_EQ(k->ranges[14].notes[0].hz, 880);
  // The ratio is two equal-tempered semitones, 2^(2/12), which puts the second note at about
  // 493.88 Hz.
  EXPECT_NEAR(k->ranges[7].notes[1].hz, 440 * 1.122462f, 1e-3);
  // A step is the pitch as cycles per sample.
  EXPECT_FLOAT_EQ(k->ranges[7].notes[0].step, 440.0f / 44100);
  // Octave number plus frequency ratio minus one: range 8 lies in octave 1 at ratio 1.122462,
  // which gives 1.122462.
  EXPECT_FLOAT_EQ(k->ranges[8].notes[0].octave_position, 1 + 1.122462f - 1);
  EXPECT_EQ(k->ranges[0].label, "1/3");
  // Range 10 lies in octave 10 / 7 = 1 counted from zero, so it is labelled the second of three.
  EXPECT_EQ(k->ranges[10].label, "2/3");
  EXPECT_EQ(k->ranges[20].label, "3/3");
  for (int i : {0, 7, 14}) EXPECT_EQ(k->ranges[i].tonic_flag, 0) << i;
  EXPECT_EQ(k->ranges[1].tonic_flag, -1);
}

TEST_F(tir_board, NotesAreNamedFromTheKeyInWesternNotationAndByIntervalInNumeric) {
  load_major(440);
  const char* western[] = {"A", "B", "Db", "D", "E", "Gb", "Ab"};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(k->ranges[7 + j].notes[0].name, western[j]) << j;
  EXPECT_EQ(k->ranges[13].notes[1].name, "A");  // "8" is position 12: modulo 12 gives the key
  notation_name = "numeric";
  // The name was assigned directly, so the labels have to be rebuilt by hand; set_notation does
  // both in one call.
  k->update_note_labels();
  EXPECT_EQ(k->ranges[7].notes[0].name, "1");
  EXPECT_EQ(k->ranges[13].notes[1].name, "8");
}

TEST_F(tir_board, ChangingTheNotationRelabelsTheBoard) {
  load_major(440);
  // The cases run in sequence on one board, so each differs from the label before it and a call
  // without effect would show. Case matters: "w" gives western names, but "W" gives numbers.
  const std::pair<const char*, const char*> cases[] = {
      {"n", "1"}, {"w", "A"}, {"numeric", "1"}, {"west", "A"}, {"W", "1"}, {"western", "A"},
  };
  for (const auto& c : cases) {
    set_notation(c.first);
    EXPECT_EQ(k->ranges[7].notes[0].name, c.second) << c.first;
  }
}

TEST_F(tir_board, TheNamedCurvesAreTheVoicesTheOctaveShiftsAndTheDronesInOrder) {
  beat2value shift("os", "octave-shift.crv");
  // The list takes in curves whose owner exists at the time, and the octave shift is found through
  // this global.
  octave_shift = &shift;
  named_curves.clear();
  list_named_curves();
  tir_voice& v = k->voice;
  // Compares addresses, so each entry has to be the owner's own curve and not a copy of it.
  EXPECT_EQ(named_curves, (std::vector<multi_curve*>{&v.waveform, &v.fm.curve, &v.am.curve, &v.gr.curve, &shift.curve,
                                                      &k->drones.waveform}));
  // The modulator is local to this test, so both the global and the list that points into it are
  // cleared before it is destroyed.
  octave_shift = nullptr;
  named_curves.clear();
}

// curve-value finds the curves by name: all eleven, in their order, once every owner exists.
TEST_F(tir_board, TheNamedCurvesAreElevenOnceEveryOwnerExists) {
  // The curve files are copied first because the objects below load them by name when they are
  // made.
  std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
  for (const char* f : {"waveform2.crv", "octave-shift.crv", "feedback-l.crv", "volume-l.crv", "feedback-r.crv",
                        "volume-r.crv"})
    std::system(("cp " + src + f + " " + dir + "/").c_str());
  keyboard_keyboard kkb;
  beat2value shift("os", "octave-shift.crv");
  delay left(1000, "feedback-l.crv", "volume-l.crv"), right(1000, "feedback-r.crv", "volume-r.crv");
  keyboard_keyboard_instrument = &kkb;
  octave_shift = &shift;
  left_delay = &left;
  right_delay = &right;
  named_curves.clear();
  list_named_curves();
  std::vector<std::string> names;
  for (multi_curve* c : named_curves) names.push_back(c->name);
  // The order is that of the list, not of construction: waveform2 belongs to the computer
  // keyboard's instrument, yet it stands second.
  EXPECT_EQ(names, (std::vector<std::string>{"waveform1", "waveform2", "fm", "am", "gater", "octave-shift", "drone",
                                             "feedback-l", "volume-l", "feedback-r", "volume-r"}));
  named_curves.clear();
  keyboard_keyboard_instrument = nullptr;
  octave_shift = nullptr;
  left_delay = right_delay = nullptr;
}

TEST_F(tir_board, AChromaticScaleGivesTwelveRangesAnOctave) {
  // The temporary stream is closed at the end of this statement, so the file is complete when it
  // is loaded. Thirteen notes bound twelve ranges, and three octaves make 36.
  std::ofstream(dir + "/chromatic.scale") << "num_notes 13\nnotes 1 2b 2 3b 3 4 5b 5 6b 6 7b 7 8 \n";
  ASSERT_TRUE(k->scale.load_scale("chromatic.scale"));
  EXPECT_EQ(k->num_ranges, 36);
  EXPECT_EQ(k->ranges[35].label, "3/3");
}

// Stepping right, a shared edge stays with the range on its left; stepping left, the first range
// whose left edge it reaches takes it.
TEST_F(tir_board, FindRangeStepsFromTheStart) {
  load_major(440);
  // With ranges 128 wide, x = 896 is the edge between 6 and 7: coming from 0 the search stops at
  // 6, coming from 20 it stops at 7. Positions off the board give the first or last range, and a
  // start outside the board, -7 or 99, is tolerated.
  struct { int x, start, want; } cases[] = {
      {0, 0, 0},       {128, 0, 0},    {129, 0, 1},    {128, 5, 1},  {1000, 0, 7},
      {896, 20, 7},    {896, 0, 6},    {2688, 0, 20},  {100000, 3, 20}, {-50, 10, 0}, {500, -7, 3},
      {500, 99, 3},
  };
  for (auto& c : cases) EXPECT_EQ(k->find_range(c.x, c.start), c.want) << c.x << " from " << c.start;
}

TEST_F(tir_board, ChangingTheKeyRetunesTheRangesWithoutMovingThem) {
  load_major(440);
  int right = k->ranges[9].extents.right;
  // Setting the key recomputes the pitches and names at once, while the edges, which the user may
  // have moved, stay.
  k->scale.set_tonic(261.626f);
  EXPECT_EQ(k->ranges[9].extents.right, right);
  EXPECT_NEAR(k->ranges[7].notes[0].hz, 261.626f, 1e-3);
  EXPECT_EQ(k->ranges[7].notes[0].name, "C");
}

TEST_F(tir_board, MoreOctavesKeepTheWidthsOfTheRangesThatStay) {
  load_major(440);
  k->set_range_width(3, 50);
  NUM_OCTAVES = 4;
  // NUM_OCTAVES is a plain global, so the ranges are rebuilt by an explicit call. Ranges 0 to 20
  // keep their widths, and the seven new ones start at 128.
  k->setup_ranges(0);
  ASSERT_EQ(k->num_ranges, 28);
  EXPECT_EQ(k->ranges[3].extents.width, 50);
  EXPECT_EQ(k->ranges[21].extents.left, k->ranges[20].extents.right);
  EXPECT_EQ(k->ranges[27].extents.width, 128);
  EXPECT_EQ(k->ranges[27].label, "4/4");
}

// Neighbours share an edge, so each edit has to move the adjoining range as well as hold its own
// at one pixel or more.
TEST_F(tir_board, WidthEditsNeverLeaveARangeNarrowerThanOnePixel) {
  load_major(440);
  k->move_range_right_edge(4, -1000);
  EXPECT_EQ(k->ranges[4].extents.width, 1);
  EXPECT_EQ(k->ranges[5].extents.left, k->ranges[4].extents.right);
  k->move_range_left_edge(6, +1000);
  EXPECT_EQ(k->ranges[6].extents.width, 1);
  EXPECT_EQ(k->ranges[5].extents.right, k->ranges[6].extents.left);
  k->set_range_width(2, 0);
  EXPECT_EQ(k->ranges[2].extents.width, 1);
  k->set_range_widths(0, 20, -3);
  for (auto& r : k->ranges) EXPECT_EQ(r.extents.width, 1);
}

// Only a move of range 0's left edge widens it alone. For a later range the ranges before it shift
// along, keeping their widths, so the left end of the board goes from -1 back to 0.
TEST_F(tir_board, ShiftingTheFirstLeftEdgeMovesTheBoardsLeft) {
  load_major(440);
  k->move_range_left_edge(0, -1);
  EXPECT_EQ(board_left, -1);
  EXPECT_EQ(k->ranges[0].extents.width, 129);
  k->move_range_left_edge(3, +1);  // narrows range 3 from the left; ranges 0..2 follow
  EXPECT_EQ(k->ranges[3].extents.width, 127);
  EXPECT_EQ(k->ranges[0].extents.left, 0);
  EXPECT_EQ(board_left, 0);
}

TEST_F(tir_board, AResizeKeepsTheBoardsShareOfTheWindowInWholePixels) {
  load_major(440);
  board_height_fraction = 0.5f;
  k->relayout(800, 600);
  // Half of 600 is 300, less one pixel gives 299; at a height of 300 the same sum gives 149. The
  // widths take no part in it.
  EXPECT_EQ(board_height, 299);
  EXPECT_EQ(k->ranges[5].extents.height, 299);
  int right = k->ranges[5].extents.right;
  k->relayout(800, 300);
  EXPECT_EQ(board_height, 149);
  EXPECT_EQ(k->ranges[5].extents.right, right);
  board_height = -10;
  k->update_board();
  // A height that is too small or negative is raised to 2, so the top stays above the bottom.
  EXPECT_EQ(board_height, 2);
  EXPECT_EQ(board_top, board_bottom + 2);
}

TEST_F(tir_board, ScrollingUnderARestingPointerKeepsThePitch) {
  load_major(440);
  mouse_x = 300;
  mouse_y = 150;
  k->calc_visible_ranges();
  // The saved position equals the present one, which tells calc_win_mouse that the pointer has not
  // moved. The cursor then keeps its place on the board although the view slides 45 pixels beneath
  // the pointer.
  k->saved_mouse_x = mouse_x;
  k->saved_mouse_y = pointer_top_y();
  play_at(k->cursor_x, k->cursor_y, 4);
  float before = voice_hz();
  k->scroll(45, 0, 0);
  k->calc_win_mouse();
  EXPECT_EQ(k->cursor_x, 300);
  play_at(k->voice_x, k->voice_y, 4);
  EXPECT_FLOAT_EQ(voice_hz(), before);
  EXPECT_EQ(k->board_view.left, 45);
}

TEST_F(tir_board, VisibleRangesBracketTheBoardView) {
  load_major(440);
  // The pointer at 10 in a view that starts at 300 is at 310 on the board, in range 2 (256 to
  // 384). The right edge 1099 falls in range 8, so the first range beyond it is 9.
  k->set_board_view(300, 0, 1099, 599);
  mouse_x = 10;
  k->calc_visible_ranges();
  EXPECT_EQ(k->current_range, 2);
  EXPECT_EQ(k->first_visible, 2);
  EXPECT_EQ(k->last_visible, 9);  // the first range at or past the view's right edge 1099
  k->scroll(1000, 0, 0);           // the current range is left behind, out of the view
  // The view now spans 1300 to 2099: 1300 falls in range 10 (1280 to 1408), and range 17 starts at
  // 2176, past the right edge.
  EXPECT_EQ(k->first_visible, 10);
  EXPECT_EQ(k->last_visible, 17);
  k->scroll(-1300, 0, 0);          // the view begins left of the board
  EXPECT_EQ(k->first_visible, 0);
  EXPECT_EQ(k->last_visible, 7);
}

TEST_F(tir_voice_render, TheLeftEdgeOfTheSecondOctaveSoundsTheKey) {
  load_major(440);
  // The voice moves at most one range per buffer, so eight buffers are enough to get from range 0
  // to range 7.
  play_at(7 * 128, board_bottom + 100, 8);
  EXPECT_EQ(k->current_range, 7);
  EXPECT_NEAR(voice_hz(), 440, 1e-3);
  EXPECT_FLOAT_EQ(k->fraction, 0);
}

TEST_F(tir_voice_render, TheParameterDisplayReadsTheLastBuffersPitchAndVolumeAsTheFrameTookThem) {
  load_major(440);
  k->show_parameters = 1;
  play_at(7 * 128, board_bottom + 100, 8);
  k->snapshot();
  // The board is 200 high, so a height of 100 reads as volume 0.5.
  EXPECT_EQ(k->parameter_text(), "440 / 0.5");
  play_at(7 * 128 + 64, board_bottom - 50, 1);
  EXPECT_EQ(k->parameter_text(), "440 / 0.5") << "the frame draws what it copied under the lock";
  k->snapshot();
  // The middle of 440 and 493.883 is 466.942, and 50 below the bottom is -50 / 200 = -0.25.
  EXPECT_EQ(k->parameter_text(), "466.942 / -0.25");  // halfway to B, linear in Hz
}

TEST_F(tir_voice_render, ThePitchIsLinearInHzBetweenTheRangesNotes) {
  load_major(440);
  const float lo = k->ranges[7].notes[0].hz, hi = k->ranges[7].notes[1].hz;
  for (int e : {0, 32, 64, 96, 127}) {
    play_at(7 * 128 + e, board_bottom + 50, 8);
    // The share of the way across the range is e / 128, so e = 127 comes just short of the upper
    // note.
    EXPECT_NEAR(voice_hz(), lo + (hi - lo) * e / 128.0f, 1e-3) << e;
  }
}

TEST_F(tir_voice_render, AJumpReachesItsRangeOneRangePerBufferExtrapolatingMeanwhile) {
  load_major(440);
  play_at(10, board_bottom + 50, 2);
  ASSERT_EQ(k->current_range, 0);
  // The cursor lands in the middle of range 5, at 704. After one buffer the voice is in range 1,
  // which starts at 128, so the fraction is (704 - 128) / 128 = 4.5 and the pitch is extended
  // beyond that range's upper note. Four more buffers bring it home.
  play_at(5 * 128 + 64, board_bottom + 50, 1);
  EXPECT_EQ(k->current_range, 1);
  EXPECT_GT(k->fraction, 1);
  play_at(5 * 128 + 64, board_bottom + 50, 3);
  EXPECT_EQ(k->current_range, 4);
  play_at(5 * 128 + 64, board_bottom + 50, 1);
  EXPECT_EQ(k->current_range, 5);
  EXPECT_FLOAT_EQ(k->fraction, 0.5f);
}

// The scripts read the cursor's height unclamped; the voice sounds it up to the board's top.
TEST_F(tir_voice_render, VolumeFollowsTheHeightAboveTheBoardsBottomUpToItsTop) {
  load_major(440);
  // The first volume is what scripts read, height / 200 without limits. The last column is the
  // voice's level: the same value held between 0 and 1, times 0.15. A height of 50 gives 0.25 and
  // 0.0375.
  struct { int height; float volume; float voice; } cases[] = {
      {0, 0, 0}, {50, 0.25f, 0.25f * 0.15f}, {200, 1, 0.15f}, {300, 1.5f, 0.15f}, {-40, -0.2f, 0},
  };
  for (auto& c : cases) {
    play_at(500, board_bottom + c.height);
    EXPECT_FLOAT_EQ(volume, c.volume) << c.height;
    EXPECT_FLOAT_EQ(k->voice.osc.volume, c.voice) << c.height;
    EXPECT_EQ(k->voice_height, c.height);
  }
  // the pointer outside the window (or not in it yet): its last place is nobody's hand
  pointer_inside = 0;
  play_at(500, board_bottom + 300);
  EXPECT_FLOAT_EQ(volume, 1.5f) << "scripts still read the cursor's height";
  EXPECT_FLOAT_EQ(k->voice.osc.volume, 0) << "but the voice is silent";
  pointer_inside = 1;
  play_at(500, board_bottom + 100);
  EXPECT_FLOAT_EQ(k->voice.osc.volume, 0.5f * 0.15f) << "and sounds again once it is back";
}

// dominant frequency by counting upward zero crossings
static float crossings_hz(const std::vector<float>& s) {
  int first = -1, last = -1, count = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      // The first crossing only starts the measurement, so count is the number of whole periods
      // between first and last. Crossings at samples 10, 110 and 210 give 2 * 44100 / 200 = 441
      // Hz. With fewer than two crossings the answer is 0.
      if (first < 0) first = (int)i;
      else ++count;
      last = (int)i;
    }
  return count > 0 ? count * 44100.0f / (last - first) : 0;
}

TEST_F(tir_voice_render, RenderedBuffersSoundTheCursorsPitchInBothChannels) {
  load_major(440);
  const int n = 1024;
  scratch_arrays s(n);
  std::vector<float> left(n), right(n), heard;
  k->voice_x = 7 * 128 + 64;
  k->voice_y = board_bottom + 150;
  for (int b = 0; b < 12; ++b) {
    k->render(left.data(), right.data(), n, s.s);
    // The first four buffers are left out so that the start of the sound does not disturb the
    // measurement. The other eight are joined end to end, which also needs the phase to run on
    // unbroken from one buffer to the next.
    if (b >= 4) heard.insert(heard.end(), left.begin(), left.end());
  }
  EXPECT_EQ(left, right);
  float want = (k->ranges[7].notes[0].hz + k->ranges[7].notes[1].hz) / 2;
  EXPECT_NEAR(crossings_hz(heard), want, want * 0.005f);
  float peak = 0;
  for (float v : heard) peak = std::max(peak, std::fabs(v));
  // The height is 150 of 200, so the peak is 0.75 of the voice's full level of 0.15, about 0.1125.
  EXPECT_NEAR(peak, 0.75f * 0.15f, 0.01f);
}

TEST_F(tir_voice_render, BelowTheBoardTheVoiceFallsSilentButFollowsThePitch) {
  load_major(440);
  const int n = 512;
  scratch_arrays s(n);
  std::vector<float> left(n), right(n);
  k->voice_x = 7 * 128;
  k->voice_y = board_bottom + 100;
  for (int b = 0; b < 8; ++b) k->render(left.data(), right.data(), n, s.s);
  k->voice_y = board_bottom - 20;
  k->render(left.data(), right.data(), n, s.s);  // ramps down
  // The level moves along a ramp within a buffer, so the one before still carries the fall from
  // the old volume. Only from this buffer on is each sample exactly zero.
  k->render(left.data(), right.data(), n, s.s);
  for (float v : left) ASSERT_EQ(v, 0);
  EXPECT_LT(volume, 0);
  EXPECT_NEAR(voice_hz(), 440, 1e-3);
}

TEST_F(tir_voice_render, TheGaterShapesTheVoiceWhenOn) {
  load_major(440);
  const int n = 1024;
  scratch_arrays plain(n), gated(n);
  std::vector<float> a(n), b(n), r(n);
  k->voice_x = 7 * 128;
  k->voice_y = board_bottom + 100;
  // Set directly and not through set_gater_switch, so no fade is running and the gater acts at its
  // full amount from the first sample.
  k->info.gater = 1;
  k->render(a.data(), r.data(), n, gated.s);
  for (int i = 0; i < n; ++i) {
    // Rebuilds the sound before the gater from the scratch arrays that render left filled: level
    // plus amplitude modulation, times the waveform. The gater then multiplies this sample by
    // sample.
    float ungated = (k->voice.osc.volume_ramp[i] + gated.s.am[i]) * gated.s.wave[i];
    ASSERT_FLOAT_EQ(a[i], ungated * gated.s.gater[i]) << i;
  }
}

TEST_F(tir_voice_render, SwitchingTheGaterCrossfadesAlongItsFade) {
  load_major(440);
  // Time stands still until the test moves it, so the fade can be stopped exactly halfway.
  sound_test::manual_clock clock(0);
  const int n = 256;
  scratch_arrays s(n);
  std::vector<float> l(n), r(n);
  k->voice_x = 7 * 128;
  k->voice_y = board_bottom + 100;
  ASSERT_EQ(set_gater_switch(1), 1);
  EXPECT_EQ(set_gater_switch(0), 0);  // refused while the fade runs
  clock.at(fade_time * 0.5);
  // Turns the clock's time into the amount of the fade; render only reads it.
  advance_switch_fades();
  k->render(l.data(), r.data(), n, s.s);
  // The amount runs in a straight line from the last buffer's value, 0, to the present 0.5 over
  // the whole buffer, so there is no jump to hear. The end value is kept as the start for the next
  // buffer.
  EXPECT_FLOAT_EQ(s.s.work2[0], 0);
  EXPECT_FLOAT_EQ(s.s.work2[n - 1], 0.5f);
  EXPECT_FLOAT_EQ(k->voice.prev_gater_amount, 0.5f);
  EXPECT_EQ(k->info.gater, 1);
}

// One note bounds no range, so each of these calls has to cope with an empty list, where even
// range 0 does not exist.
TEST_F(tir_voice_render, NoRangesAtAllGiveSilenceAndSafeSearches) {
  std::ofstream(dir + "/one.scale") << "num_notes 1\nnotes 1 \n";
  ASSERT_TRUE(k->scale.load_scale("one.scale"));
  EXPECT_EQ(k->num_ranges, 0);
  EXPECT_EQ(k->find_range(300, 5), 0);
  k->calc_visible_ranges();
  k->set_all_ranges_to_current_width();
  k->move_range_left_edge(0, 3);
  k->scroll(10, 0, 0);
  const int n = 256;
  scratch_arrays s(n);
  // Filled with ones, so zeros afterwards show that render wrote the silence itself instead of
  // returning early.
  std::vector<float> l(n, 1), r(n, 1);
  k->voice_y = board_bottom + 100;
  k->render(l.data(), r.data(), n, s.s);
  k->render(l.data(), r.data(), n, s.s);
  for (float v : l) ASSERT_EQ(v, 0);
  NUM_OCTAVES = 1;
  // With no notes, counting ranges as notes less one would give -1 an octave; the total still has
  // to be 0.
  std::ofstream(dir + "/empty.scale") << "num_notes 0\nnotes \n";
  ASSERT_TRUE(k->scale.load_scale("empty.scale"));
  EXPECT_EQ(k->num_ranges, 0);
}

}  // namespace
