// Notes and triggered notes: the envelope's attack, sustain loop and decay in time, the states,
// the frequency ramp and a copy that keeps reading its own waveform.
#include <gtest/gtest.h>
#include <cmath>
#include <list>
#include <vector>
#include "sound/note.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

constexpr int block = 441;  // 10 ms at 44100 Hz

struct TriggeredNote : ::testing::Test {
  shared_handlers handlers;
  captured_console console;
  manual_clock clock{5};
  multi_curve ones = polyline({{0, 1}, {1, 1}});  // a waveform of 1: the output is the envelope
  multi_curve rise = polyline({{0, 0}, {1, 1}});
  multi_curve fall = polyline({{0, 1}, {1, 0}});
  std::vector<float> left, right, wave, env, old, alpha;
  note n;

  void SetUp() override {
    set_sample_rate(44100);
    for (auto* v : {&left, &right, &wave, &env, &old, &alpha}) v->assign(block, 0);
    n.set_freq(441);
  }
  std::list<triggered_note> notes;  // where the owners keep them
  // strike: a note of the fixture's 441 Hz at the volume, set up in its place in the list, on a
  // waveform of 1, a rising attack and a falling decay unless given.
  triggered_note& strike(float volume, multi_curve* decay_curve = nullptr) {
    notes.emplace_back(n, 'a', volume);
    notes.back().setup(ones, rise, decay_curve ? *decay_curve : fall);
    return notes.back();
  }
  // render: one block of the note from silence; the block's samples are in left.
  void render(triggered_note& t, float attack_time, float decay_time, xhandler* sustain) {
    std::fill(left.begin(), left.end(), 0.0f);
    t.eval(left.data(), right.data(), wave.data(), env.data(), old.data(), alpha.data(), block,
           attack_time, decay_time, sustain);
  }
};

TEST_F(TriggeredNote, NoteKeepsItsFrequencyStepAndText) {
  note a;
  EXPECT_EQ(a.hz, 0);
  EXPECT_EQ(a.hz_text, "");
  ASSERT_TRUE(a.set_freq(261.6256f));
  EXPECT_EQ(a.hz_text, "261.626");
  EXPECT_FLOAT_EQ(a.step, 261.6256f / 44100);
  EXPECT_FALSE(a.set_freq(std::nanf("")));
  EXPECT_FALSE(a.set_freq(INFINITY));
  EXPECT_EQ(a.hz_text, "261.626");
  a.set_name("Db / C#");
  EXPECT_EQ(a.name_length, 7);
}

TEST_F(TriggeredNote, AttackRisesToTheVolumeInItsTimeAndHoldsAtASustainOfOne) {
  gotog hold(1, nullptr);
  triggered_note& t = strike(0.8f);
  for (int b = 1; b <= 50; ++b) {
    render(t, 0.5f, 2, &hold);
    EXPECT_NEAR(t.level, 0.8f * b / 50, 2e-3f) << b;
  }
  for (int b = 0; b < 20; ++b) {
    render(t, 0.5f, 2, &hold);
    EXPECT_NEAR(left.front(), 0.8f, 2e-3f);
    EXPECT_NEAR(left.back(), 0.8f, 2e-3f);
  }
  EXPECT_EQ(right, left);
  EXPECT_EQ(t.state, triggered_note::attack);
}

TEST_F(TriggeredNote, ASustainPointLoopsTheAttacksLastStretch) {
  gotog sustain(0.5f, nullptr);
  triggered_note& t = strike(1);
  for (int b = 0; b < 50; ++b) render(t, 0.5f, 2, &sustain);
  // from here every 0.25 s (25 blocks) the level climbs from 0.5 to 1 and drops back
  std::vector<float> levels;
  for (int b = 0; b < 100; ++b) {
    render(t, 0.5f, 2, &sustain);
    levels.push_back(t.level);
  }
  for (int b = 0; b < 100; ++b) {
    float expect = 0.5f + 0.5f * ((b % 25) + 1) / 25.0f;
    EXPECT_NEAR(levels[b], expect, 0.03f) << b;
  }
  float lowest = 1;
  for (float v : env) lowest = std::min(lowest, v);
  EXPECT_GE(lowest, 0.49f);  // never below the sustain point's level
}

TEST_F(TriggeredNote, DecayTakesTheDecayTimesTheShareReachedThenIsDone) {
  gotog hold(1, nullptr);
  triggered_note& t = strike(1);
  // a 2 s attack stopped a quarter of the way up: 0.5 s, level 0.25
  for (int b = 0; b < 50; ++b) render(t, 2, 2, &hold);
  ASSERT_NEAR(t.level, 0.25f, 1e-3f);
  t.start_decay();
  ASSERT_EQ(t.state, triggered_note::decay);
  int blocks = 0;
  while (t.state != triggered_note::done && blocks < 1000) {
    render(t, 2, 2, &hold);
    ++blocks;
    if (blocks == 25) {
      EXPECT_NEAR(t.level, 0.125f, 2e-3f);
    }
  }
  EXPECT_NEAR(blocks, 50, 1);  // 2 s x 0.25 = 0.5 s, give or take the last block's rounding
  EXPECT_NEAR(t.level, 0, 1e-3f);

  t.start_decay();  // done stays done
  EXPECT_EQ(t.state, triggered_note::done);
}

TEST_F(TriggeredNote, StateChangesOnlyGoForward) {
  gotog hold(1, nullptr);
  struct state_case {
    float volume;
    int decays_twice;
    int state;
  };
  for (state_case c : {state_case{0, 0, triggered_note::done},
                       state_case{0.5f, 0, triggered_note::decay},
                       state_case{0.5f, 1, triggered_note::decay}}) {
    triggered_note& t = strike(c.volume);
    render(t, 0.1f, 1, &hold);
    t.start_decay();
    float x = t.decay_x;
    if (c.decays_twice) {
      render(t, 0.1f, 1, &hold);
      x = t.decay_x;
      t.start_decay();  // a decaying note is left alone
    }
    EXPECT_EQ(t.state, c.state) << c.volume;
    EXPECT_EQ(t.decay_x, x);
  }
}

TEST_F(TriggeredNote, StartDecayAfterCountsTheAudioRendered) {
  gotog hold(1, nullptr);
  triggered_note& t = strike(1);
  clock.at(1000);  // the UI clock has nothing to do with it
  for (int b = 0; b < 9; ++b) {
    render(t, 1, 1, &hold);
    t.start_decay_after(0.095f);
  }
  EXPECT_EQ(t.state, triggered_note::attack);
  render(t, 1, 1, &hold);
  t.start_decay_after(0.095f);
  EXPECT_EQ(t.state, triggered_note::decay);
}

TEST_F(TriggeredNote, ADecayCurveWithoutVerticesOrADeadDurationEndsTheNote) {
  gotog hold(1, nullptr);
  multi_curve missing;
  triggered_note& t = strike(1, &missing);
  render(t, 0.1f, 1, &hold);
  t.start_decay();
  render(t, 0.1f, 1, &hold);
  EXPECT_EQ(t.state, triggered_note::done);

  // a zero decay time: done at once, the block silent
  triggered_note& u = strike(1);
  render(u, 0.1f, 0, &hold);
  u.start_decay();
  render(u, 0.1f, 0, &hold);
  EXPECT_EQ(u.state, triggered_note::done);
  EXPECT_EQ(left, std::vector<float>(block, 0.0f));

  // nor does an attack time of 0 or not a number produce anything but finite samples
  triggered_note& w = strike(1);
  for (float at : {0.0f, std::nanf(""), -1.0f}) {
    render(w, at, 1, &hold);
    for (float v : left) ASSERT_TRUE(std::isfinite(v)) << at;
  }
}

TEST_F(TriggeredNote, SetFreqRampsTheStepAcrossTheNextBlock) {
  gotog hold(1, nullptr);
  triggered_note& t = strike(1);
  float s0 = n.step;
  t.set_freq(882);
  EXPECT_EQ(t.start_hz, 441);
  EXPECT_EQ(t.tone.hz_text, "882");
  const buffer_ramp& r = t.player.pitch_ramp;
  EXPECT_FLOAT_EQ(r.first(), s0);
  EXPECT_FLOAT_EQ(r[r.size() / 2], s0 + (2 * s0 - s0) * (r.size() / 2) / (r.size() - 1));
  EXPECT_FLOAT_EQ(r.last(), 2 * s0);
  render(t, 0.1f, 1, &hold);  // the glide is over: the next block holds the new pitch
  EXPECT_FLOAT_EQ(r.first(), 2 * s0);
  EXPECT_FLOAT_EQ(r.last(), 2 * s0);
}

TEST_F(TriggeredNote, ACopyReadsItsOwnWaveformSolver) {
  gotog hold(1, nullptr);
  {
    triggered_note first(n, 'a', 1);
    first.setup(ones, rise, fall);
    notes.push_back(first);
  }  // the original is gone
  triggered_note& t = notes.back();
  EXPECT_EQ(t.player.sol, &t.wave_solver);
  render(t, 0.01f, 1, &hold);
  EXPECT_NEAR(left.back(), 1, 1e-3f);

  triggered_note other(n, 'b', 1);
  other = t;
  EXPECT_EQ(other.player.sol, &other.wave_solver);
}

TEST_F(TriggeredNote, AWaveformEditCrossfadesOnlyFromACurveWithVertices) {
  triggered_note& t = strike(1);
  multi_curve empty;
  EXPECT_EQ(t.update_waveform(empty), 0);
  multi_curve before = polyline({{0, -1}, {1, -1}});
  EXPECT_EQ(t.update_waveform(before), 1);
  EXPECT_EQ(t.crossfading(), 1);

  realloc_notes(notes, 2048);
  EXPECT_EQ(t.player.num_samples, 2048);
}

}  // namespace
