// The microtonal keyboard's drones: where a drone stands and what it sounds there, its fades in
// and out on the UI clock with the rendered sound following them, the selections, the edits of
// the selected drones with their console lines, AM and FM, trails, and the removal of finished
// drones from every list and link (the unit tests also run under AddressSanitizer, which turns a
// reference left behind into a failure).
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include "base/lifetimes.h"
#include "control/commands.h"
#include "frame/globals.h"
#include "sound/beat2value.h"
#include "drones_fixture.h"

namespace {

// |DFT| at one frequency, by the Goertzel recurrence, over a Hann window
float magnitude_at(const std::vector<float>& x, float hz) {
  // c is the recurrence's constant, 2 cos w, with w the phase step per sample at 44100 samples a
  // second. hz need not fall on a whole number of cycles in the buffer.
  const double w = 2 * M_PI * hz / 44100, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  const size_t n = x.size();
  for (size_t i = 0; i < n; ++i) {
    // The window falls to 0 at both ends, so a tone cut off in mid-cycle leaks little into distant
    // frequencies. Dividing by n - 1 needs at least two samples.
    double h = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
    double s = x[i] * h + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  // Rounding can push the squared magnitude a little below 0 where there is next to no signal, and
  // the square root would then be NaN; hence the max. With the window and the division by n, a
  // sine of amplitude A reads about A / 4, so the tests compare two readings with each other and
  // never one with an amplitude.
  return static_cast<float>(std::sqrt(std::max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0)) / n);
}

// Largest absolute sample, 0 for an empty buffer.
float peak(const std::vector<float>& x) {
  float m = 0;
  for (float v : x) m = std::max(m, std::fabs(v));
  return m;
}

using drone_record = drones_fixture;
using drone_fades = drones_fixture;
using drone_selection = drones_fixture;
using drone_edits = drones_fixture;
using drone_modulation = drones_fixture;
using drone_sound = drones_fixture;

// The rows assume ranges 128 pixels wide, range 7 running from x 896 to 1024, and a board from y
// 100 to 300. So x 960 is fraction 64 / 128 = 0.5, and y 150 is volume 50 / 200 = 0.25. Pitch runs
// linearly in hz between the two notes of a range, which are a factor of 1.122462 apart.
TEST_F(drone_record, APositionSoundsItsRangesPitchAndItsHeightsVolume) {
  const float second = 440 * 1.122462f;
  struct {
    int x, y, snap;
    int range, at_x;
    float fraction, hz, volume;
  } cases[] = {
      {896, 200, 0, 6, 896, 1, 440, 0.5f},            // a shared edge stays with the left range
      {960, 100, 0, 7, 960, 0.5f, (440 + second) / 2, 0},
      {1024, 300, 0, 7, 1024, 1, second, 1},
      {960, 150, 1, 7, 896, 0, 440, 0.25f},           // half-way snaps to the left note
      {961, 150, 1, 7, 1024, 1, second, 0.25f},       // nearer the right note
      {900, 50, 0, 7, 900, 4.0f / 128, 440 + (second - 440) * 4 / 128, -0.25f},  // below: negative
      {900, 500, 0, 7, 900, 4.0f / 128, 440 + (second - 440) * 4 / 128, 2},      // above: over 1
      {-64, 200, 0, 0, -64, -0.5f, 0, 0.5f},          // left of the board: extrapolated (hz below)
  };
  for (auto& c : cases) {
    // Set before create(), which already places the new drone by it.
    k->drones.snap = c.snap;
    drone* d = k->drones.create(c.x, c.y);
    EXPECT_EQ(d->range_index, c.range) << c.x;
    EXPECT_EQ(d->x, c.at_x) << c.x;
    EXPECT_EQ(d->base_x, c.x) << "the base keeps the unsnapped x";
    EXPECT_FLOAT_EQ(d->fraction, c.fraction) << c.x;
    // An hz of 0 in a row means it is not checked here; the last row's pitch is checked after the
    // loop.
    if (c.hz) {
      EXPECT_NEAR(d->hz, c.hz, 1e-3) << c.x;
    }
    EXPECT_FLOAT_EQ(d->volume, c.volume) << c.y;
    EXPECT_EQ(d->height, c.y - 100);
    // The handle reaches 4 pixels to each side of the drone. y grows upwards, so its top is at y +
    // 4.
    EXPECT_EQ(d->handle.left, d->x - 4);
    EXPECT_EQ(d->handle.top, c.y + 4);
    // the voice takes the sound at once, never louder than the board's top
    EXPECT_FLOAT_EQ(voice_of(d).step_to, d->hz / 44100) << c.x;
    EXPECT_FLOAT_EQ(voice_of(d).level, std::min(d->volume, max_voice_level)) << c.x;
  }
  // left of the first range the pitch runs on below its left note
  EXPECT_NEAR(k->drones.back()->hz, 220 - 0.5f * (220 * 1.122462f - 220), 1e-3);
}

TEST_F(drone_record, IdsCountFromOneAndAreNeverReused) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(b->id, 2);
  // A selected drone is recorded twice, in the selection list and in its own flag. A test that
  // selects by hand sets both, so that they agree as they do after the keyboard's own selecting.
  k->drones.selection = {a};
  a->selected = 1;
  // This only starts a fade-out; the drone leaves the list once settle() has let the fade finish.
  k->drones.delete_selected();
  settle();
  ASSERT_EQ(k->drones.size(), 1u);
  EXPECT_EQ(k->drones.create(900, 200)->id, 3);
  // Three were created and one removed: the count follows the living drones, while the ids go on
  // from the highest one given.
  EXPECT_EQ(drone_count, 2);
}

TEST_F(drone_record, ANewDroneHeadsUpOnOrAboveTheBottomLineAndDownBelowIt) {
  // y 100 is the bottom line itself and counts as above it.
  struct { int y; float vy; } cases[] = {{100, 1}, {101, 1}, {99, -1}, {-500, -1}};
  for (auto& c : cases) EXPECT_EQ(k->drones.create(900, c.y)->vy, c.vy) << c.y;
  drone* d = k->drones[0].get();
  EXPECT_EQ(d->v, 6);
  EXPECT_EQ(d->a, 0.25f);
  EXPECT_EQ(d->drones_per_minute, 60);
  EXPECT_EQ(d->birth, -1);
  EXPECT_EQ(d->life_time, 10);
  EXPECT_EQ(d->insert_time, 3);
  // The period in seconds is 60 / drones_per_minute, so 60 a minute gives 1.
  EXPECT_EQ(d->launch.period, 1);
}

TEST_F(drone_record, AHandleOfSizeZeroKeepsItsReciprocalWidth) {
  drone* d = k->drones.create(900, 200);
  // width_1 is 1 / width, here 1 / 8 for a handle of size 4. Size 0 has no reciprocal, so
  // set_handle() must leave the last one standing instead of dividing by 0.
  double w1 = d->handle.width_1;
  EXPECT_DOUBLE_EQ(w1, 1.0 / 8);
  d->handle_size = 0;
  d->set_handle();
  EXPECT_EQ(d->handle.width, 0);
  EXPECT_DOUBLE_EQ(d->handle.width_1, w1);
}

TEST_F(drone_record, ALaunchTimerKeepsItsBeat) {
  struct { double last, period, now; bool due; double last_after; } cases[] = {
      {0, 1, 0.99, false, 0},
      {0, 1, 1.0, true, 1.0},
      {0, 1, 1.02, true, 1.0},   // late by 0.02 s: the next one is due at 2 s again
      {0, 1, 3.5, true, 3.5},    // more than a period late: the beat starts again from now
      {10, 0.25, 10.3, true, 10.25},
  };
  // When due, the timer moves last on by one period and not to now, so small delays don't add up:
  // 10 + 0.25 gives 10.25 although now is 10.3. At 3.5 the launch due at 1 is 2.5 s late, more
  // than a period, and last becomes 3.5, which avoids a burst of launches to catch up. When not
  // due, last stays.
  for (auto& c : cases) {
    launch_timer l{c.last, c.period};
    EXPECT_EQ(l.due(c.now), c.due) << c.now;
    EXPECT_NEAR(l.last, c.last_after, 1e-6) << c.now;
  }
}

TEST_F(drone_record, ATrailKeepsItsNewestPointsInOrder) {
  drone_trail tr;
  tr.set_max_length(3);
  // Five points go into room for three: 0 and 1 are dropped and 2, 3, 4 remain, with at(0) the
  // oldest.
  for (int i = 0; i < 5; ++i) tr.push(i, 10 * i);
  ASSERT_EQ(tr.size(), 3);
  EXPECT_EQ(tr.at(0).x, 2);
  EXPECT_EQ(tr.at(2).y, 40);
  tr.set_max_length(5);  // longer: the points stay, oldest first
  tr.push(5, 50);
  ASSERT_EQ(tr.size(), 4);
  EXPECT_EQ(tr.at(0).x, 2);
  EXPECT_EQ(tr.at(3).x, 5);
  tr.set_max_length(0);  // at least 1: the newest stays
  ASSERT_EQ(tr.size(), 1);
  EXPECT_EQ(tr.at(0).x, 5);
}

// The fades run in the time of the sound: 0.5 s is 22050 samples, a little over 21 buffers.
TEST_F(drone_fades, ADroneFadesInOverTheFadeTimeOfTheSoundAndKeepsSounding) {
  // x 896 at y 200 is 440 Hz at volume 0.5, the values that the gain and pitch checks below rely
  // on.
  drone* d = k->drones.create(896, 200);
  EXPECT_EQ(d->fade_state, drone_fading_in);
  EXPECT_EQ(d->fade_amount(), 0);
  render();
  float one = d->fade_amount();
  EXPECT_NEAR(one, 1024 / 22050.0f, 1e-6);
  tick(0.5);  // the UI clock alone moves no fade while the sound is being made
  EXPECT_EQ(d->fade_amount(), one);
  // With the first render that makes 11 buffers, 11264 of 22050 samples, so the fade stands at
  // about 0.51.
  for (int i = 0; i < 10; ++i) render();
  EXPECT_NEAR(d->fade_amount(), 11 * 1024 / 22050.0f, 1e-4);
  EXPECT_NEAR(voice_of(d).gain, 0.05f * d->fade_amount() * 0.5f, 1e-6) << "master x fade x volume";
  // A tick takes the drone out of the fading state only once the sound's fade is complete, so at
  // about half way nothing changes.
  tick(0.02);
  EXPECT_EQ(d->fade_state, drone_fading_in);
  // 22 buffers are 22528 samples, past the 22050 of the fade; the amount must stop at exactly 1.
  for (int i = 0; i < 11; ++i) render();
  EXPECT_EQ(d->fade_amount(), 1);
  // Rendering completes the amount, but the state and the fade_ins list change only in the tick on
  // the UI clock.
  tick(0.02);
  EXPECT_EQ(d->fade_state, drone_sounding);
  EXPECT_TRUE(k->drones.fade_ins.empty());
  for (int i = 0; i < 10; ++i) {
    tick(0.1);
    render();
  }
  EXPECT_EQ(k->drones.size(), 1u) << "a drone keeps sounding";
  EXPECT_GT(magnitude_at(left, 440), 10 * magnitude_at(left, 600));
}

TEST_F(drone_fades, DeletingADroneStillFadingInFadesItFromWhereItIs) {
  drone* d = k->drones.create(896, 200);
  // Six buffers bring the fade to 6144 / 22050, about 0.28, well short of full.
  for (int i = 0; i < 6; ++i) render();
  float reached = d->fade_amount();
  ASSERT_NEAR(reached, 6 * 1024 / 22050.0f, 1e-4);
  k->drones.selection = {d};
  d->selected = 1;
  k->drones.delete_selected();
  // The drone must change lists: if it stayed in fade_ins as well, two fades would work on the
  // same amount.
  EXPECT_TRUE(k->drones.fade_ins.empty());
  ASSERT_EQ(k->drones.fade_outs.size(), 1u);
  EXPECT_TRUE(k->drones.selection.empty());
  float last = reached;
  int blocks = 0;
  // The bound of 100 blocks ends the loop if the fade never reaches 0; the count below then fails.
  while (d->fade_amount() > 0 && blocks < 100) {
    render();
    ++blocks;
    EXPECT_LT(d->fade_amount(), last) << "never louder than when it was deleted";
    last = d->fade_amount();
  }
  // The fall from 0.28 takes the whole fade time, 22050 / 1024 rounded up to 22 blocks. At the
  // speed of the fade-in it would have been gone after 6.
  EXPECT_EQ(blocks, 22) << "over the fade time, from where it stood";
}

TEST_F(drone_fades, AFinishedDroneGoesOnlyOnceItsVoiceWasHeardFallingSilent) {
  drone* d = k->drones.create(896, 200);
  settle();
  k->drones.selection = {d};
  d->selected = 1;
  k->drones.delete_selected();
  // 21 buffers are 21504 samples, which leaves 546 of the fade for the next block. The tick that
  // follows must not remove the drone yet, or its sound would be cut off while still audible.
  for (int i = 0; i < 21; ++i) render();
  tick(0.02);
  ASSERT_EQ(k->drones.size(), 1u) << "its fade has a little to go";
  EXPECT_GT(k->drones.bank.voices[0].gain, 0);
  render();  // the block that ends the fade ramps to silence
  EXPECT_EQ(k->drones.bank.voices[0].gain, 0);
  EXPECT_LT(std::fabs(left[frames - 1]), 1e-6f);
  // Removal happens in the tick after the silent block and takes the voice out of the bank along
  // with the drone.
  tick(0.02);
  EXPECT_TRUE(k->drones.empty());
  EXPECT_TRUE(k->drones.bank.voices.empty());
  // without a render (no sound device) a fade goes on in the UI clock's time
  k->drones.create(896, 200);
  settle();
  k->drones.delete_all();
  int ticks = 0;
  // Nothing is rendered here, so the fade waits a second for the sound and then runs its 0.5 s on
  // ticks: about 30 ticks of 0.05 s, give or take 3.
  for (; ticks < 100 && !k->drones.empty(); ++ticks) tick(0.05);
  EXPECT_TRUE(k->drones.empty());
  EXPECT_NEAR(ticks * 0.05, 1.0 + 0.5, 0.15) << "a second after the last block, over the fade time";
}

TEST_F(drone_fades, QuittingFadesEveryDroneAndCountsThemDown) {
  for (int x : {900, 950, 1000}) k->drones.create(x, 200);
  // 0.1 s is too short to settle, so the three are still fading in when the quit begins;
  // live_count() includes them all the same.
  tick(0.1);
  EXPECT_EQ(k->live_count(), 3);
  EXPECT_TRUE(k->sounding());
  k->fade_out();
  EXPECT_EQ(k->drones.fade_outs.size(), 3u);
  std::string status;
  k->quit_status(status);
  EXPECT_EQ(status, " | Drones: 3");
  settle();
  EXPECT_EQ(k->live_count(), 0);
  EXPECT_EQ(drone_count, 0);
  // sounding() is checked with no voice fade active and no drone left.
  voice_fader.active = 0;
  EXPECT_FALSE(k->sounding());
}

// A web of links around the drones a and b; removing them must leave no list or link naming
// them, and everything else as it was.
TEST_F(drone_fades, RemovingDronesLeavesNoReferenceToThemAnywhere) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(920, 200);
  drone* c = k->drones.create(940, 200);
  drone* dd = k->drones.create(960, 200);
  drone* e = k->drones.create(980, 200);
  drone* f = k->drones.create(1000, 200);
  settle();
  // An attractor holds its attractees by id and pointer, and is listed in attractors too. c
  // attracts a alone, so when a goes c has nothing left to attract and must leave that list
  // although it lives on.
  a->attractees = {{b->id, b}, {c->id, c}};
  c->attractees = {{a->id, a}};
  k->drones.attractors = {a, c};
  // A tracker has a flag, a pointer to its target and a place in the trackers list. dd survives
  // its target a, so all three have to be undone; a itself is removed while tracking c.
  dd->tracking = 1;
  dd->tracked = a;
  a->tracking = 1;
  a->tracked = c;
  k->drones.trackers = {dd, a};
  e->launcher = 1;
  e->targets = {c, a, b, a};  // a file may hold a target twice
  // The index stands on the last entry. Removing a twice and b once leaves a single target, so the
  // index has to come back to 0 or it would point past the end of the list.
  e->cur_target = 3;
  k->drones.launchers = {e, a};
  // Both directions are covered: f outlives its target a and stops being a satellite, while b is a
  // satellite that is itself removed.
  f->satellite_target = a;
  k->drones.satellites = {f, b};
  b->satellite_target = c;
  a->gravity = 1;
  k->drones.fallers = {a, f};
  for (drone* s : {a, f, b}) {
    s->selected = 1;
    k->drones.selection.push_back(s);
  }
  a->fade_state = b->fade_state = drone_sounding;
  k->drones.start_fade_out(*a, 0.2f);
  k->drones.start_fade_out(*b, 0.2f);
  // Cleared so that the expected lines below are those of the removal alone.
  console.lines.clear();
  settle();

  ASSERT_EQ(k->drones.size(), 4u);
  const drone* order[] = {c, dd, e, f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(k->drones[i].get(), order[i]) << "the list keeps its order";
    // The slot is the drone's index into the bank's voices. Removing a and b shifts the others
    // down, c from slot 2 to 0 for instance; a stale slot would make a drone steer another one's
    // voice.
    EXPECT_EQ(k->drones[i]->slot, i) << "each drone sounds as its own voice";
  }
  EXPECT_EQ(k->drones.bank.voices.size(), 4u);
  EXPECT_TRUE(c->attractees.empty());
  EXPECT_EQ(k->drones.attractors, std::vector<drone*>{}) << "an attractor left without attractees leaves";
  EXPECT_EQ(dd->tracked, nullptr);
  EXPECT_EQ(dd->tracking, 0);
  EXPECT_TRUE(k->drones.trackers.empty());
  // Both entries for a are gone, not just the first one found.
  EXPECT_EQ(e->targets, std::vector<drone*>{c});
  EXPECT_EQ(e->cur_target, 0);
  EXPECT_EQ(k->drones.launchers, std::vector<drone*>{e});
  EXPECT_EQ(f->satellite_target, nullptr);
  EXPECT_TRUE(k->drones.satellites.empty());
  EXPECT_EQ(k->drones.fallers, std::vector<drone*>{f});
  EXPECT_EQ(k->drones.selection, std::vector<drone*>{f});
  EXPECT_TRUE(k->drones.fade_outs.empty());
  // The selection drops from three drones to one, yet a single line is printed with the count that
  // remains.
  EXPECT_EQ(lines(), std::vector<std::string>{"Selected 1 drones"});
  EXPECT_EQ(drone_count, 4);
  // what the removed drones' neighbours still do is safe
  k->drones.select_attractees();
  k->drones.select_tracked();
  k->drones.selected_ids();
  render();
}

TEST_F(drone_fades, TheLastDroneGoneTheKeysModulateTheVoiceAgain) {
  drone* d = k->drones.create(900, 200);
  settle();
  k->drones.select_all();
  EXPECT_EQ(k->modulate_voice_target, 0);
  // am_step_in_force is a pointer to the step in use. While there are drones it points at theirs,
  // and it must go back to the voice's own step when the last one is removed.
  EXPECT_EQ(k->am_step_in_force, &k->drones_am_depth_step);
  k->drones.delete_selected();
  settle();
  EXPECT_EQ(k->modulate_voice_target, 1);
  EXPECT_EQ(k->am_step_in_force, &k->am_depth_step) << "the AM-depth keys step the voice's depth again";
  (void)d;
}

TEST_F(drone_fades, ALifetimeEndsInAFadeOut) {
  drone* d = k->drones.create(900, 200);
  settle();
  k->drones.selection = {d};
  d->selected = 1;
  // The default lifetime of 10 less 9 leaves 1 s. Until this call birth is -1 and the drone has no
  // end; the edit sets birth to the current time t.
  k->drones.change_lifetime(-9);  // born now, one second to live
  EXPECT_EQ(d->birth, t);
  tick(0.9);
  EXPECT_EQ(d->fade_state, drone_sounding);
  // The age is now 0.9 + 0.2 = 1.1 s, past the lifetime of 1 s.
  tick(0.2);
  EXPECT_EQ(d->fade_state, drone_fading_out);
  settle();
  EXPECT_TRUE(k->drones.empty());
}

// Drones at 900, 950, 1000 (ids 1 to 3, y 200) and one fading in at 1050 (id 4).
struct box_case {
  box<int> b;
  int ctrl, shift;
  // Ids of the drones selected before the box is drawn and expected to be selected after it.
  std::set<int> before, after;
};

// Handles reach 4 pixels each way, so drone 1 covers x 896 to 904, drone 2 946 to 954, and all
// have y 196 to 204. Box borders count as inside: a box from 904 to 946 touches one edge of each
// of the first two, while 905 to 945 touches none.
TEST_F(drone_selection, TheBoxSelectsReplacesAddsOrTogglesFadedInDronesOnly) {
  for (int x : {900, 950, 1000}) k->drones.create(x, 200);
  settle();
  k->drones.create(1050, 200);  // still fading in
  box_case cases[] = {
      {{890, 190, 960, 210}, 0, 0, {}, {1, 2}},
      {{890, 190, 960, 210}, 0, 0, {3}, {1, 2}},          // neither key: replaces
      {{890, 190, 960, 210}, 0, 1, {3}, {1, 2, 3}},       // Shift adds
      {{890, 190, 960, 210}, 1, 0, {1, 2, 3}, {3}},       // Ctrl toggles the two off
      {{890, 190, 960, 210}, 1, 0, {1, 3}, {2, 3}},       // one off, one on
      {{990, 190, 1100, 210}, 0, 0, {}, {3}},             // the one fading in is left out
      {{904, 190, 946, 210}, 0, 0, {}, {1, 2}},           // an edge of each handle inside
      {{905, 190, 945, 210}, 0, 0, {}, {}},               // no edge and no middle inside
      {{890, 204, 1010, 300}, 0, 0, {}, {1, 2, 3}},       // the top edges inside
      {{890, 205, 1010, 203}, 0, 0, {}, {1, 2, 3}},       // corners in any order
      {{890, 210, 1010, 300}, 0, 0, {}, {}},
  };
  for (auto& c : cases) {
    // Must reset the flags as well as the list, or a drone selected in the last case would still
    // carry its flag into this one.
    k->drones.clear_selection();
    for (auto& d : k->drones)
      if (c.before.count(d->id)) {
        d->selected = 1;
        k->drones.selection.push_back(d.get());
      }
    // calc() works on a copy, so a failure message still shows the corners as the case gives them.
    box<int> b = c.b;
    b.calc();
    k->drones.select_in_box(b, c.ctrl, c.shift);
    EXPECT_EQ(selected_ids(), c.after) << c.b.left << " " << c.b.right << " ctrl " << c.ctrl << " shift " << c.shift;
    // Code that reads the flag and code that walks the list must see the same selection, so both
    // are compared with the expected ids.
    for (auto& d : k->drones) EXPECT_EQ(d->selected, (int)c.after.count(d->id)) << "flag and list agree";
  }
}

TEST_F(drone_selection, SelectingByHandleAllInvertAndTheIdsInListOrder) {
  for (int x : {900, 950, 1000}) k->drones.create(x, 200);
  k->cursor_x = 954;  // on the right edge of drone 2's handle
  // 196 is the handle's bottom edge, 200 - 4, so the cursor is on its corner; the edges belong to
  // the handle.
  k->cursor_y = 196;
  k->drones.pick_under_cursor();
  EXPECT_EQ(selected_ids(), (std::set<int>{2}));
  EXPECT_TRUE(lines().empty()) << "picking prints nothing";
  k->drones.invert_selection();
  EXPECT_EQ(selected_ids(), (std::set<int>{1, 3}));
  EXPECT_EQ(lines().back(), "Selected 2 drones");
  EXPECT_EQ(console.lines.back().second, console_sink::green);
  // Put in backwards, drone 3 before drone 1, to show that selected_ids() follows the order of the
  // drones and not that of the selection.
  k->drones.selection = {k->drones[2].get(), k->drones[0].get()};
  EXPECT_EQ(k->drones.selected_ids(), "1 3 ");
  k->drones.select_all();
  EXPECT_EQ(k->drones.selected_ids(), "1 2 3 ");
  // No handle is under this x. Picking on empty ground clears the selection.
  k->cursor_x = 10;
  k->drones.pick_under_cursor();
  EXPECT_TRUE(k->drones.selection.empty());
  // From an empty selection the first inversion takes all three drones and the second none, which
  // is reported in yellow.
  k->drones.invert_selection();
  k->drones.invert_selection();
  EXPECT_EQ(lines().back(), "Selected 0 drones");
  EXPECT_EQ(console.lines.back().second, console_sink::yellow);
}

TEST_F(drone_selection, SelectingByRelationOrRefusing) {
  k->drones.select_attractees();
  k->drones.select_attractors();
  EXPECT_EQ(lines(), (std::vector<std::string>{"There are no drones, how can there be attractees?",
                                               "There are no drones, how can there be attractors?"}));
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  drone* c = k->drones.create(1000, 200);
  console.lines.clear();
  // With nothing selected, all three drones are selected first, hence the line before the refusal.
  k->drones.select_attractees();
  EXPECT_EQ(lines(), (std::vector<std::string>{"Selected 3 drones", "Sorry, no attractees found!"}));
  // The link and the attractors list are both set by hand, as the keyboard keeps them together.
  a->attractees = {{b->id, b}, {c->id, c}};
  k->drones.attractors = {a};
  k->drones.clear_selection();
  b->selected = 1;
  k->drones.selection = {b};
  // Goes against the link, from b to the a that attracts it. The call after it goes along the link
  // and finds b and c.
  k->drones.select_attractors();
  EXPECT_EQ(k->drones.selection, std::vector<drone*>{a});
  k->drones.select_attractees();
  EXPECT_EQ(k->drones.selection, (std::vector<drone*>{b, c}));
  c->tracking = 1;
  c->tracked = a;
  k->drones.trackers = {c};
  console.lines.clear();
  // b and c are selected, but only c tracks something, so the selection becomes its target a
  // alone.
  k->drones.select_tracked();
  EXPECT_EQ(k->drones.selection, std::vector<drone*>{a});
  EXPECT_EQ(lines(), std::vector<std::string>{"Selected 1 tracked drones"});
}

TEST_F(drone_selection, MovingTheSelectionNeedsOne) {
  // There is no drone to pick under the cursor, so the mode stays off and the request is refused
  // with a line.
  k->drones.toggle_move();
  EXPECT_EQ(k->drones.moving, 0);
  EXPECT_EQ(lines(), std::vector<std::string>{"Please select some drones!"});
  drone* d = k->drones.create(896, 200);
  k->cursor_x = 896;
  k->cursor_y = 200;
  k->drones.toggle_move();  // picks the drone under the cursor
  EXPECT_EQ(k->drones.moving, 1);
  // 896 + 64 = 960 is the middle of range 7, and 200 - 50 = 150 is a quarter of the board's
  // height.
  k->drones.move_selected(64, -50);
  EXPECT_EQ(d->x, 960);
  EXPECT_FLOAT_EQ(d->volume, 0.25f);
  EXPECT_NEAR(d->hz, 440 + 0.5f * (440 * 1.122462f - 440), 1e-3);
  k->drones.clear_selection();  // ends the mode
  EXPECT_EQ(k->drones.moving, 0);
  EXPECT_EQ(lines().back(), "@ microtonal-keyboard");
}

TEST_F(drone_selection, RotatingAfterScalingStartsFromTheScaledPositions) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(1000, 200);
  k->drones.select_all();
  // The argument is added to 1: a scale of 1 doubles the offsets from -50 and 50 to -100 and 100,
  // and -0.5 further down halves them.
  k->drones.scale_selection(1);  // twice as far from the centroid (950, 200)
  EXPECT_EQ(a->x, 850);
  EXPECT_EQ(b->x, 1050);
  // The angle is in radians. A quarter turn takes a's offset (-100, 0) to (0, -100) and b's (100,
  // 0) to (0, 100), which gives y 100 and 300 around the centroid. Starting from the unscaled
  // offsets would give 150 and 250.
  k->drones.rotate_selection(float(M_PI / 2));
  EXPECT_EQ(a->base_x, 950);
  EXPECT_EQ(a->base_y, 100);
  EXPECT_EQ(b->base_y, 300);
  k->drones.scale_selection(-0.5f);  // from the rotated positions, half as far
  EXPECT_EQ(a->base_y, 150);
  k->drones.transform.vel_effect = 1;
  // b stands 50 above the centroid after the scaling, and this turn puts it 50 to the left. With
  // vel_effect 1 its direction is its offset at length 1, (-1, 0).
  k->drones.rotate_selection(float(M_PI / 2));  // out along the offsets
  EXPECT_NEAR(b->vx, -1, 1e-5);
  EXPECT_NEAR(b->vy, 0, 1e-5);
  k->drones.transform.vel_effect = 2;
  // Turning by 0 moves nothing but still sets the directions. With vel_effect 2 they run across
  // the offset: b, left of the centroid, heads straight up, which is clockwise.
  k->drones.rotate_selection(0);
  EXPECT_NEAR(b->vx, 0, 1e-5);
  EXPECT_NEAR(b->vy, 1, 1e-5);
  k->drones.clear_selection();
  console.lines.clear();
  k->drones.rotate_selection(0.1f);
  EXPECT_EQ(lines(), std::vector<std::string>{"Please select some drones."});
}

TEST_F(drone_edits, EachEditChangesTheSelectedDronesOrAllWithItsLine) {
  struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*edit)(tir&);
    std::vector<std::string> lines;
    void (*check)(const drone&);
  } cases[] = {
      {"drones per minute to nothing", [](tir& k) { k.drones.change_drones_per_minute(-60); },
       {"Selected 2 drones", "Drone: 0, drones per minute = 1", "Drone: 1, drones per minute = 1"},
       [](const drone& d) { EXPECT_EQ(d.launch.period, 60); }},
      {"drones per minute up", [](tir& k) { k.drones.change_drones_per_minute(60); },
       {"Selected 2 drones", "Drone: 0, drones per minute = 120", "Drone: 1, drones per minute = 120"},
       [](const drone& d) { EXPECT_EQ(d.launch.period, 0.5); }},
      {"handle never below 0, silently", [](tir& k) { k.drones.change_handle_size(-10); },
       {"Selected 2 drones"}, [](const drone& d) { EXPECT_EQ(d.handle.width, 0); }},
      {"handle up", [](tir& k) { k.drones.change_handle_size(2); },
       {"Selected 2 drones", "Drone 0, handle size = 6", "Drone 1, handle size = 6"},
       [](const drone& d) { EXPECT_EQ(d.handle.width, 12); }},
      {"lifetime needs a selection", [](tir& k) { k.drones.change_lifetime(5); },
       {"You must select at least 1 drone!"}, [](const drone& d) { EXPECT_EQ(d.birth, -1); }},
      {"orbit insertion time of launchers only", [](tir& k) { k.drones.change_orbit_insertion_time(1); },
       {}, [](const drone& d) { EXPECT_EQ(d.insert_time, 3); }},
      {"master volume shared by the drones", [](tir& k) { k.drones.change_master_volume(0.1f); },
       {"Drone master volume = 0.1"}, [](const drone&) {}},
      {"master volume set", [](tir& k) { k.drones.set_master_volume(0.2f); },
       {"Drone master volume = 0.2"}, [](const drone&) {}},
  };
  for (auto& c : cases) {
    // The order matters: selection and fade_ins hold bare pointers to drones that the list owns,
    // so both are emptied before the list destroys them. The voices go too, so that the new drones
    // start again at slot 0.
    k->drones.clear_selection();
    k->drones.fade_ins.clear();
    k->drones.list.clear();
    k->drones.bank.voices.clear();
    k->drones.master_volume = 0.05f;
    k->drones.create(900, 200);
    k->drones.create(960, 200);
    // Nothing is selected at this point, so edits that work on a selection take both drones first
    // and print "Selected 2 drones". The master volume edits need no selection and print only
    // their own line.
    console.lines.clear();
    c.edit(*k);
    EXPECT_EQ(lines(), c.lines) << c.what;
    // The numbers come from the defaults: 60 - 60 drones per minute is held at 1, a period of 60
    // s; 60 + 60 gives 120 and 0.5 s; and handle size 4 + 2 = 6 makes a width of 12.
    for (auto& d : k->drones) c.check(*d);
  }
  // The volume is reset before each edit, so this is the value that the last row set.
  EXPECT_FLOAT_EQ(k->drones.master_volume, 0.2f);
}

TEST_F(drone_edits, VelocityAndAccelerationGrowByAShareOfTheStepAndNeverGoNegative) {
  drone* d = k->drones.create(900, 200);
  k->drones.change_velocity(2);
  // The default speed is 6 and the step 2. The checks allow from one to one and a half steps, 8 to
  // 9; the acceleration from 0.25 with a step of 1 likewise, 1.25 to 1.75.
  EXPECT_GE(d->v, 8);
  EXPECT_LE(d->v, 9);
  k->drones.change_velocity(-100);
  EXPECT_EQ(d->v, 0);
  k->drones.change_acceleration(1);
  EXPECT_GE(d->a, 1.25f);
  EXPECT_LE(d->a, 1.75f);
  // rfind() with position 0 tests for a prefix, since the rest of the line holds a number that
  // isn't fixed.
  EXPECT_EQ(lines().back().rfind("Drone: 0, Acceleration = ", 0), 0u);
  // Degrees here, unlike the radians of rotate_selection(). The drone heads up, (0, 1), and a
  // quarter turn points it left.
  k->drones.rotate_velocity(90);
  EXPECT_NEAR(d->vx, -1, 1e-5);
  EXPECT_NEAR(d->vy, 0, 1e-5);
  EXPECT_EQ(lines().back().rfind("Drone: 0, Rotated Velocity to -1 ", 0), 0u);
}

TEST_F(drone_edits, MasterVolumeNeedsDronesAndANumber) {
  k->drones.change_master_volume(0.1f);
  k->drones.create(900, 200);
  // NaN and infinity are refused without a line. Added to the shared volume, either would spoil
  // the gain of each drone.
  k->drones.change_master_volume(std::nanf(""));
  k->drones.set_master_volume(INFINITY);
  EXPECT_TRUE(lines().empty());
  EXPECT_FLOAT_EQ(k->drones.master_volume, 0.05f);
  k->drones.mute();
  EXPECT_EQ(k->drones.master_volume, 0);
}

TEST_F(drone_edits, AVolumeSetsTheHeightAtTheDronesX) {
  drone* d = k->drones.create(930, 200);
  // The height follows from the volume: 100 + 0.25 x 200 = 150. Position and base both move, and x
  // stays.
  k->drones.set_volume(d->id, 0.25f);
  EXPECT_EQ(d->y, 150);
  EXPECT_EQ(d->base_y, 150);
  EXPECT_EQ(d->x, 930);
  EXPECT_FLOAT_EQ(d->volume, 0.25f);
  k->drones.set_volume(d->id, std::nanf(""));
  // Turning a float beyond the range of int into an int is undefined in C++, so the height has to
  // be limited before the conversion.
  k->drones.set_volume(d->id, 1e30f);  // far off the board, but a number of pixels an int holds
  EXPECT_GT(d->y, 1000000);
  k->drones.set_volume(99, 0.5f);       // no such drone
  EXPECT_FLOAT_EQ(voice_of(d).level, max_voice_level) << "it sounds as on the board's top";
  // The limit on the voice level works on both sides; the stored volume itself is not held to the
  // board.
  k->drones.set_volume(d->id, -1e30f);
  EXPECT_FLOAT_EQ(voice_of(d).level, -max_voice_level) << "or as far below its bottom";
}

TEST_F(drone_edits, TheBoardMovingKeepsEachDroneAtItsShareOfItsRange) {
  drone* d = k->drones.create(928, 200);  // a quarter into range 7
  float hz = d->hz;
  // Range 7 now runs from 832 to 960, and a quarter into it is 832 + 32 = 864. Its notes are the
  // same, so the pitch doesn't change.
  k->set_range_width(3, 64);  // every later range moves 64 pixels left
  EXPECT_EQ(d->x, 928 - 64);
  EXPECT_EQ(d->hz, hz);
  // Widening the drone's own range keeps its left edge and the share: 832 + 0.25 x 256 = 896.
  k->set_range_width(7, 256);
  EXPECT_EQ(d->x, 832 + 64);
  k->scale.set_tonic(220);
  EXPECT_NEAR(d->hz, hz / 2, 1e-3) << "a new key retunes, nothing moves";
  EXPECT_EQ(d->x, 896);
  board_height = 100;
  k->update_board();
  // The volume of 0.5 is kept, so half of the new height of 100 is 50 above the bottom line, at y
  // 150.
  EXPECT_EQ(d->height, 50) << "half way up a board half as high";
  EXPECT_EQ(d->y, 150);
  set_num_octaves(1);  // its range is gone: it joins the last one, where it stands
  EXPECT_EQ(d->range_index, 6);
  // The last range ends to the left of the drone, and the fraction runs on past 1 instead of
  // pulling the drone back.
  EXPECT_GT(d->fraction, 1);
  d->set_position(1000, 200);  // far past the last range's right edge
  set_num_octaves(3);  // the ranges are back: past its range, it finds the one under it again
  const box<int>& e = k->ranges[d->range_index].extents;
  EXPECT_EQ(d->x, 1000);
  EXPECT_GE(d->x, e.left);
  EXPECT_LE(d->x, e.right);
  EXPECT_GE(d->fraction, 0);
  EXPECT_LE(d->fraction, 1);
  // The stored index must match a fresh search at the same x, or pitch and drawing would use
  // different ranges.
  EXPECT_EQ(d->range_index, k->find_range(1000, 0));
}

TEST_F(drone_modulation, ADepthWithoutBpmStaysAndABpmWobblesAroundTheBase) {
  drone* d = k->drones.create(900, 200);
  settle();
  k->drones.select_all();
  // Takes the default of 45 down to 0. The depth set next then has no beat to run on, and the
  // drone isn't modulating until a bpm is set.
  k->drones.change_bpm(tir::modulation::am, -45);
  console.lines.clear();
  k->drones.change_depth(tir::modulation::am, 10);
  EXPECT_EQ(lines(), std::vector<std::string>{"drone: 0, AM depth = 10"});
  EXPECT_EQ(d->modulating, 0);
  for (int i = 0; i < 40; ++i) render();
  EXPECT_EQ(d->y, 200);
  k->drones.change_bpm(tir::modulation::am, 120);
  EXPECT_EQ(lines().back(), "drone: 0, AM bpm = 120");
  EXPECT_EQ(d->modulating, 1);
  EXPECT_EQ(d->trail.active, 1);
  int lo = 200, hi = 200;
  // 40 buffers are about 0.93 s, almost two beats, so the wobble passes both its highest and
  // lowest point. The drone is moved once a buffer, which can miss the exact peak, so the swing
  // may fall 2 pixels short of its depth of 10.
  for (int i = 0; i < 40; ++i) {  // a beat is 0.5 s: about 21 buffers
    render();
    lo = std::min(lo, d->y);
    hi = std::max(hi, d->y);
    EXPECT_EQ(d->base_y, 200);
  }
  EXPECT_LE(hi, 210);
  EXPECT_GE(lo, 190);
  EXPECT_GE(hi, 208);
  EXPECT_LE(lo, 192);
}

// The wobble moves a drone as a drag does: with snapping on it sounds only its range's notes.
TEST_F(drone_modulation, AWobblingDroneSnapsToTheNotesWhenDronesSnap) {
  const float second = 440 * 1.122462f;
  k->drones.snap = 1;
  // The middle of range 7 is 960. A wobble of 60 pixels around 940 reaches from 880 to 1000, so it
  // snaps to either note of the range.
  drone* d = k->drones.create(940, 200);  // range 7: 896 (440 Hz) to 1024
  k->drones.select_all();
  k->drones.change_depth(tir::modulation::fm, 60);
  k->drones.change_bpm(tir::modulation::fm, 120);
  ASSERT_EQ(d->modulating, 1);
  std::set<int> places;
  for (int i = 0; i < 40; ++i) {
    render();
    // The base must stay unsnapped, because the wobble is added to it; a snapped base would shift
    // the centre of the swing.
    EXPECT_EQ(d->base_x, 940);
    // Below 896 the drone is in range 6, which the checks on range 7's notes don't cover.
    if (d->range_index != 7) continue;
    places.insert(d->x);
    ASSERT_TRUE(d->x == 896 || d->x == 1024) << d->x;
    EXPECT_NEAR(d->hz, d->x == 896 ? 440 : second, 1e-3) << d->x;
  }
  EXPECT_EQ(places, (std::set<int>{896, 1024})) << "the wobble crossed the middle of the range both ways";
}

TEST_F(drone_modulation, AnOffsetUnderAPixelMovesNothing) {
  drone* d = k->drones.create(900, 200);
  k->drones.select_all();
  k->drones.change_depth(tir::modulation::fm, 0.9f);
  k->drones.change_bpm(tir::modulation::fm, 200);
  ASSERT_EQ(d->modulating, 1);
  float widest = 0;
  // 45 + 200 = 245 bpm is a beat of about 0.245 s, some 10 buffers, so 30 buffers hold nearly
  // three beats.
  for (int i = 0; i < 30; ++i) {
    render();
    EXPECT_EQ(d->x, 900);
    widest = std::max(widest, std::fabs(d->fm.value));
  }
  // An offset over 0.5 would have been rounded to a whole pixel. As x stays at 900, the offset is
  // cut towards 0.
  EXPECT_GT(widest, 0.5f) << "the wobble ran, only under a pixel";
}

TEST_F(drone_modulation, EachSelectedDronePrintsItsOwnBpm) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  a->fm.bpm = 10;
  // b comes first on purpose: the number printed is the place in the selection, so b with the
  // default 45 + 5 = 50 is "drone: 0", and a with 10 + 5 = 15 is "drone: 1".
  k->drones.selection = {b, a};
  a->selected = b->selected = 1;
  k->drones.change_bpm(tir::modulation::fm, 5);
  EXPECT_EQ(lines(), (std::vector<std::string>{"drone: 0, FM bpm = 50", "drone: 1, FM bpm = 15"}));
  EXPECT_EQ(fm->bpm, 15) << "the shared pattern keeps the last bpm set";
}

TEST_F(drone_modulation, ATrailGrowsAPointABufferUpToItsLength) {
  drone* d = k->drones.create(900, 200);
  // The line gives the points the trail holds now, not its new limit: none yet, while the limit
  // goes from 1 to 4.
  k->drones.change_trail_size(3);
  EXPECT_EQ(lines().back(), "Drone: 0, trail size = 0");
  EXPECT_EQ(d->trail.max_length(), 4);
  for (int i = 0; i < 6; ++i) render();
  EXPECT_EQ(d->trail.size(), 4);
  // The line shows 4 because it takes the size before the trail is cut to the new limit, which
  // can't go below 1.
  k->drones.change_trail_size(-10);
  EXPECT_EQ(lines().back(), "Drone: 0, trail size = 4");
  EXPECT_EQ(d->trail.max_length(), 1);
  render();
  ASSERT_EQ(d->trail.size(), 1);
  EXPECT_EQ(d->trail.at(0).x, 900);
}

TEST_F(drone_sound, TwoDronesSoundTwoPitchesAndADeletedOneFallsSilent) {
  drone* a = k->drones.create(896, 200);        // 440 Hz
  drone* b = k->drones.create(896 + 128, 200);  // the next note
  settle();
  std::vector<float> heard;
  // Four buffers in a row, 4096 samples, put the DFT's bins 10.8 Hz apart, and a windowed tone
  // spreads about two bins to each side. The notes at 440 and 494 Hz are then clearly apart; in a
  // single buffer they would run into each other.
  for (int i = 0; i < 4; ++i) {
    render();
    heard.insert(heard.end(), left.begin(), left.end());
  }
  EXPECT_EQ(left, right);
  const float second = 440 * 1.122462f;
  float m440 = magnitude_at(heard, 440), m2 = magnitude_at(heard, second), off = magnitude_at(heard, 600);
  EXPECT_GT(m440, 20 * off);
  EXPECT_GT(m2, 20 * off);
  EXPECT_NEAR(m440 / m2, 1, 0.2);
  // Two drones at master volume 0.05 and volume 0.5 add up to at most 0.05 when their peaks meet.
  EXPECT_LT(peak(heard), 2 * 0.05f * 0.5f + 1e-3);
  k->drones.selection = {a};
  a->selected = 1;
  k->drones.delete_selected();
  settle();
  heard.clear();
  for (int i = 0; i < 4; ++i) {
    render();
    heard.insert(heard.end(), left.begin(), left.end());
  }
  // The drone left over serves as the yardstick, so the check doesn't depend on the level of the
  // output.
  EXPECT_LT(magnitude_at(heard, 440), 0.05f * magnitude_at(heard, second));
  EXPECT_EQ(k->drones[0].get(), b);
}

TEST_F(drone_sound, AMoveGlidesAcrossOneBufferAndThenHolds) {
  drone* d = k->drones.create(896, 200);
  settle();
  render();
  // A reference into the bank's voices; no drone is created or removed while it is in use, so it
  // stays valid.
  const osc_voice& v = voice_of(d);
  float before = v.step;
  d->set_position(1024, 200);
  // step is the pitch in cycles per sample. A move sets only the target, step_to, and the next
  // render ramps step towards it, so the pitch doesn't jump.
  EXPECT_EQ(v.step, before);
  render();
  EXPECT_FLOAT_EQ(v.step, d->hz / 44100);
  std::vector<float> a = left;
  render();
  std::vector<float> b = left;
  EXPECT_NE(a, b);  // the wave goes on; nothing repeats the last ramp
  EXPECT_FLOAT_EQ(v.step, v.step_to);
}

TEST_F(drone_sound, AnEditedWaveformCrossfadesForEveryDrone) {
  k->drones.create(896, 200);
  k->drones.create(1024, 200);
  settle();
  curve_mixing_time = 0.05f;
  // The old shape is copied before the waveform is replaced, because update_waveform() needs it to
  // fade from.
  multi_curve old = k->drones.waveform;
  k->drones.waveform = sound_test::polyline({{0, 0}, {0.25f, 0.3f}, {0.75f, -0.3f}, {1, 0}});
  k->drones.update_waveform(old);
  EXPECT_EQ(k->drones.bank.mixer.active, 1);
  int fading = 0;
  for (int i = 0; i < 4; ++i) {
    render();
    fading += k->drones.bank.mixer.active;
  }
  // 0.05 s is 2205 samples. After two buffers, 2048 samples, the mixer is still active, and after
  // the third it is not, so the sum is 2.
  EXPECT_EQ(fading, 2) << "0.05 s ends in the third buffer";
  EXPECT_LT(peak(left), 2 * 0.05f * 0.5f * 0.3f + 1e-4) << "the new shape only";
  // the drone editor's edits come the same way
  k->drone_editor.start_mirror();  // its one curve at once, from a snapshot
  EXPECT_EQ(k->drones.bank.mixer.active, 1);
  // Four vertices are those of the polyline set above, so this fade starts from the shape that was
  // sounding.
  EXPECT_EQ(k->drones.bank.mixer.old_curve.num_vertices(), 4);
  render();
  EXPECT_LT(peak(left), 2 * 0.05f * 0.5f * 0.3f + 1e-4) << "between two shapes of the same height";
  // Both are globals that outlast the test. The mixing time is set back and the pointer cleared,
  // so that it can't name a mixer of a keyboard that is gone.
  curve_mixing_time = 5;
  newest_mixer = nullptr;
}

TEST_F(drone_sound, TheVisibleDronesAreDrawnWithTheirTrailsAndArrows) {
  drone* a = k->drones.create(900, 200);   // range 7
  drone* b = k->drones.create(960, 220);   // range 7
  drone* off = k->drones.create(100, 200);  // range 0, out of view
  settle();
  drone* fading = k->drones.create(1000, 200);
  k->drones.change_trail_size(9);  // all four: ten points each
  drone* c = k->drones.create(960, 150);  // stands still: its trail is one point, no line
  // change_trail_size() reached the drones that existed at the time, so c gets its length by hand.
  c->trail.set_max_length(10);
  c->trail.active = 1;
  // Twelve buffers are 12288 samples, fewer than the 22050 of a fade, so the fourth drone is still
  // fading in. They also overfill the ten points of each trail.
  for (int i = 0; i < 12; ++i) {
    for (drone* d : {a, b, fading}) d->set_position(d->x + 1, d->y);
    render();
  }
  c->fade_state = drone_sounding;
  k->first_visible = 6;
  k->last_visible = 8;
  k->info.vel = k->info.accel = 1;
  a->attractees = {{b->id, b}};
  b->launcher = 1;
  // A value that drawing would overwrite, so that it shows whether this drone was touched.
  off->vel_tip_x = -1;
  // The snapshot takes the drones in the visible ranges 6 to 8, and gather() then builds the
  // vertices from it. Group 0 is drawn solid and group 1 blended.
  k->drones.snapshot(k->first_visible, k->last_visible);
  k->drones.art.gather(k->drones);
  // a's cross and b's diagonals 4, two arrows of 6 each; the outlines are the handles' quads
  EXPECT_EQ(k->drones.art.line_vertices(0), 4 + 4 + 2 * 12);
  EXPECT_EQ(k->drones.art.outline_vertices(0), 8);
  // ten points a pixel apart: a point within a pixel of the one drawn before is left out, the
  // newest never (x, x + 2, .. x + 8, x + 9): five segments of two vertices
  EXPECT_EQ(k->drones.art.trail_vertices(0), 2 * 2 * 5) << "a and b, fully faded in; c stood still";
  EXPECT_EQ(k->drones.art.trail_vertices(1), 2 * 5) << "the one still fading in, blended";
  EXPECT_EQ(k->drones.art.handle_vertices(0), 8);
  EXPECT_EQ(k->drones.art.handle_vertices(1), 8) << "the one fading in, and c, planted later";
  // Twelve moves of one pixel took a from 900 to 912. Its arrow goes straight up, so the tip has
  // the same x.
  EXPECT_EQ(a->vel_tip_x, 912);
  EXPECT_EQ(a->vel_tip_y, 230) << "int(6 x 5) along (0, 1)";
  EXPECT_EQ(a->accel_tip_y, 200) << "no acceleration direction yet";
  EXPECT_EQ(off->vel_tip_x, -1) << "a drone out of view is not drawn";
  (void)fading;
  int v[12];
  // Three segments of two points: the shaft from the tip (20, 20) to the start (10, 20), then two
  // barbs ending at the tip. The barbs begin 0.4 along the arrow, at x 10 + 0.4 x 10 = 14, and 0.2
  // x 10 = 2 to each side, at y 18 and 22.
  make_arrow(v, 10, 20, 10, 0, 0, -10, 0.4f, 0.2f);
  EXPECT_EQ(std::vector<int>(v, v + 12), (std::vector<int>{20, 20, 10, 20, 14, 18, 20, 20, 14, 22, 20, 20}));
}

// However many drones and trail points there are, a frame draws max_trail_vertices trail points
// at most, every trail thinned alike from its oldest point to its newest.
TEST_F(drone_sound, AFramesTrailsAreThinnedEvenlyToTheirCap) {
  const int drones = 60, points = 4000;  // four times the cap
  for (int i = 0; i < drones; ++i) {
    drone* d = k->drones.create(900 + i, 200);
    d->trail.set_max_length(points);
    d->trail.active = 1;
    // Neighbouring points are at least 3 pixels apart in x, so none is left out for being too
    // close to the last one, and what thins the trails here is the cap alone.
    for (int p = 0; p < points; ++p) d->trail.push(static_cast<float>(900 + i + 3 * (p % 40)), 150.0f + p % 2);
  }
  settle();
  k->drones.snapshot(k->first_visible, k->last_visible);
  k->drones.art.gather(k->drones);
  const int segments = k->drones.art.trail_vertices(0) / 2;
  EXPECT_LE(segments, max_trail_vertices);
  EXPECT_GE(segments, max_trail_vertices * 9 / 10) << "thinned to the cap, not below it";
  // The total divides by 60 when each drone has the same number of segments.
  EXPECT_EQ(segments % drones, 0) << "every trail alike";
}

// The drones through scripts: set-drone, get-drone and the drones' set-var keys.
class drone_scripts : public drones_fixture {
 protected:
  lifetimes l;
  void SetUp() override {
    // The fixture comes first, because the commands act on the keyboard it sets up; TearDown()
    // goes the other way and ends the commands before the fixture.
    drones_fixture::SetUp();
    start_script_commands(l, {"set-var", "get-var", "set-drone", "get-drone"});
  }
  void TearDown() override {
    l.run_all();
    drones_fixture::TearDown();
  }
  std::string eval(const std::string& script) { return interp->eval(script).result; }
};

TEST_F(drone_scripts, GetDroneAnswersTheCountTheVolumesAndTheSelection) {
  EXPECT_EQ(eval("get-drone n"), "0");
  k->drones.create(900, 200);
  k->drones.create(950, 150);
  struct { const char* script; const char* answer; } cases[] = {
      {"get-drone n", "2"},          {"gdro num_drones", "2"},
      {"get-drone v {1 99 2}", "0.5 0 0.25 "},
      {"get-drone volume 2", "0.25 "}, {"get-drone v {}", ""},
      {"get-drone s", ""},           {"select", "Selected 2 drones"},
      {"get-drone selected", "1 2 "},
      {"get-drone nothing", "get-drone: nothing is not one of n, num_drones, volume, v, selected and s"},
      {"get-drone", "get-drone: needs one of n, num_drones, volume, v, selected and s"},
      {"get-drone v", "get-drone: needs a list of drone ids"},
      {"get-drone v {1 one}", "get-drone: one is not a drone id"},
  };
  for (auto& c : cases) {
    // This row is no script but a step between scripts: it selects both drones, so that the row
    // after it has ids to answer with.
    if (std::string(c.script) == "select") {
      k->drones.select_all();
      EXPECT_EQ(lines().back(), c.answer);
      continue;
    }
    // An unknown id such as 99 answers 0 and keeps its place, so the volumes still line up with
    // the ids asked for.
    EXPECT_EQ(eval(c.script), c.answer) << c.script;
  }
}

TEST_F(drone_scripts, SetDroneMovesDronesToVolumesAndRefusesWhatIsNotOne) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  drone* c = k->drones.create(1000, 200);
  struct { const char* script; const char* answer; float va, vb, vc; } cases[] = {
      {"set-drone v {1 2 3} {0.25}", "", 0.25f, 0.25f, 0.25f},
      {"sdro volume {3 1 2} {0.5 0.75}", "", 0.75f, 0.75f, 0.5f},  // the last volume for the rest
      {"set-drone v {2 99} {1}", "", 0.75f, 1, 0.5f},
      {"set-drone pitch {1} {0.1}", "bad param", 0.75f, 1, 0.5f},
      {"set-drone v {} {0.1}", "", 0.75f, 1, 0.5f},
      {"set-drone v {1}", "set-drone: needs a list of volumes", 0.75f, 1, 0.5f},
      {"set-drone v", "set-drone: needs a list of drone ids", 0.75f, 1, 0.5f},
      {"set-drone v {1} {}", "", 0.75f, 1, 0.5f},
      {"set-drone v {x} {0.1}", "set-drone: x is not a drone id", 0.75f, 1, 0.5f},
      {"set-drone v {1 3} {nan 0.1}", "set-drone: nan is not a volume from -1 to 1", 0.75f, 1, 0.1f},
      {"set-drone v {1} {-inf}", "set-drone: -inf is not a volume from -1 to 1", 0.75f, 1, 0.1f},
      {"set-drone v {1} {2000}", "set-drone: 2000 is not a volume from -1 to 1", 0.75f, 1, 0.1f},
      {"set-drone v {1} {1.01}", "set-drone: 1.01 is not a volume from -1 to 1", 0.75f, 1, 0.1f},
      {"set-drone v {1} {-1}", "", -1, 1, 0.1f},
      {"set-drone v {1} {half}", "set-drone: half is not a volume from -1 to 1", -1, 1, 0.1f},
  };
  // The rows build on each other, and all three volumes are checked after each one. A refusal
  // leaves its own drone alone but doesn't undo or stop the rest: with {1 3} {nan 0.1} drone 1
  // keeps 0.75 and drone 3 still goes to 0.1.
  for (auto& t : cases) {
    EXPECT_EQ(eval(t.script), t.answer) << t.script;
    EXPECT_FLOAT_EQ(a->volume, t.va) << t.script;
    EXPECT_FLOAT_EQ(b->volume, t.vb) << t.script;
    EXPECT_FLOAT_EQ(c->volume, t.vc) << t.script;
  }
  EXPECT_EQ(eval("get-drone v {1 2 3}"), "-1 1 0.1 ");
}

TEST_F(drone_scripts, TheDronesSetVarKeys) {
  EXPECT_EQ(eval("sv dmv 0.3"), "");
  EXPECT_EQ(eval("gv drone_master_volume"), "0.05") << "no drones: nothing happens";
  drone* d = k->drones.create(900, 200);
  k->drones.create(950, 200);
  struct { const char* set; const char* answer; const char* get; const char* value; } cases[] = {
      {"sv drone_master_volume 0.3", "", "gv dmv", "0.3"},  // the value itself, not a share of it
      {"sv dmv nan", "dmv: nan is not a number from 0 to 1", "gv dmv", "0.3"},
      {"sv dmv 2", "dmv: 2 is not a number from 0 to 1", "gv dmv", "0.3"},
      {"sv dhs 6", "", "gv drone_handle_size", "6"},
      {"sv dhs 1e9", "dhs: 1e9 is not a whole number from 0 to 1000", "gv dhs", "6"},
      {"sv tl 0", "", "gv trail_length", "1"},
      {"sv tl 1000000000", "tl: 1000000000 is not a whole number up to 65536", "gv tl", "1"},
      {"sv veff 3 tl 5", "", "gv tl", "5"},
      {"sv veff 7", "veff: 7 is not a whole number from 0 to 3", "gv tl", "5"},
  };
  // Each row sets and then reads back, so a refused value must leave the one before it. A trail
  // length of 0 is raised to 1, while values over a limit are refused, and one command may carry
  // several pairs, as veff and tl do.
  for (auto& c : cases) {
    EXPECT_EQ(eval(c.set), c.answer) << c.set;
    EXPECT_EQ(eval(c.get), c.value) << c.get;
  }
  // One line for the whole table: the refused volumes print nothing here, and neither do the other
  // keys.
  EXPECT_EQ(lines(), std::vector<std::string>{"Drone master volume = 0.3"});
  EXPECT_EQ(d->handle.width, 12) << "the drones are placed again";
  EXPECT_EQ(k->drones.transform.vel_effect, 3);
  // veff can be set but not read, so the check above goes to the field itself.
  EXPECT_EQ(eval("gv veff"), "veff: not found.");
  // The trail length set by script also holds for drones created later.
  EXPECT_EQ(k->drones.create(900, 200)->trail.max_length(), 5);
}

}  // namespace
