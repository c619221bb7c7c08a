// Drones that move by themselves, one rendered buffer at a time: falling and bouncing under
// gravity, launchers and their satellites, orbits and tracking, the commands that give drones
// these roles with their console lines, and the meshes made of drones.
#include <algorithm>
#include <cmath>
#include "motion_fixture.h"

namespace {

using drone_gravity = motion_fixture;
using drone_launchers = motion_fixture;
using drone_orbits = motion_fixture;
using drone_commands = motion_fixture;
using drone_meshes = motion_fixture;
using drone_board = motion_fixture;

// gravity as the arrow gives it: strength times (tip - base)
void set_gravity(tir& k, int dx, int dy, float strength) {
  // The arrow starts at (100, 100), so dx and dy are the arrow itself: a strength of 0.1 with dy
  // -50 pulls by -5 in y at each step.
  gravity_t& g = k.info.gravity;
  g.base_x = g.base_y = 100;
  g.strength = strength;
  g.set_tip(100 + dx, 100 + dy, 1);
}

// Membership is by address, so two drones with equal fields still count as different ones.
bool has(const std::vector<drone*>& list, const drone* d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

// The wanted numbers rest on the order inside a step: the drone moves by v times its velocity
// first, and only then gains gravity. From rest at 200 with a pull of -5 it moves 0, 5, 10, 15,
// 20, 25 and 30, which would be 95 after seven steps. That is past the line at 100, so it is set
// on the line, and its speed of -35 comes back as 17.5 with a rebound of 50.
TEST_F(drone_gravity, FallingDronesStepAlongTheirVelocityGainGravityAndBounce) {
  struct {
    const char* what;
    // A step that crosses the line is cut where it crosses, with x in proportion. From (100, 110)
    // with velocity (10, -20) the line is half a step away, so x is 105. From (100, 101) with (40,
    // -3) it is a third of a step away, and 113.33 is truncated to 113.
    int x, y;
    float v, vx, vy;
    int gdx, gdy;  // the arrow, at strength 0.1
    // bounces is how many are allowed and rebound is the percentage of vertical speed kept. The
    // sideways velocity is not scaled: with a pull of 1 in x it is 7 after seven steps, bounce or
    // not.
    int bounces, rebound, satellite, steps;
    int want_x, want_y;
    float want_vx, want_vy;
    // The drone's own counter goes up at the crossing that ends it as well, so with 0 allowed it
    // reads 1 and the drone fades. A satellite on its way to a target crosses the line uncounted
    // and stays at 0.
    int want_bounces, fading;
  } cases[] = {
      {"falls and bounces at half speed", 500, 200, 1, 0, 0, 0, -50, 1, 50, 0, 7, 500, 100, 0, 17.5f, 1, 0},
      {"a rebound of 100 keeps the speed", 500, 200, 1, 0, 0, 0, -50, 1, 100, 0, 7, 500, 100, 0, 35, 1, 0},
      {"with no bounces left it fades where it crossed", 500, 200, 1, 0, 0, 0, -50, 0, 50, 0, 7, 500, 95, 0,
       -35, 1, 1},
      {"a slanted step lands where it crossed the line", 100, 110, 1, 10, -20, 0, 0, 1, 50, 0, 1, 105, 100,
       10, 10, 1, 0},
      {"a shallow step too", 100, 101, 1, 40, -3, 0, 0, 1, 50, 0, 1, 113, 100, 40, 1.5f, 1, 0},
      {"below the line it falls upwards", 500, 50, 1, 0, 0, 0, -50, 1, 50, 0, 5, 500, 100, 0, -12.5f, 1, 0},
      {"sideways gravity bends it, never at the bounce", 500, 200, 1, 0, 0, 10, -50, 1, 50, 0, 7, 520, 100, 7,
       17.5f, 1, 0},
      {"a satellite heading for its target never bounces", 500, 200, 1, 0, 0, 0, -50, 1, 50, 1, 7, 500, 95, 0,
       -35, 0, 0},
      {"no gravity keeps the velocity", 500, 200, 6, 0, 1, 0, 0, 1, 50, 0, 3, 500, 218, 0, 1, 0, 0},
  };
  for (auto& c : cases) {
    // Gravity and the bounce settings are in place before the drone gets its role, so each row
    // runs wholly under its own values.
    set_gravity(*k, c.gdx, c.gdy, 0.1f);
    k->info.bounces = c.bounces;
    k->info.rebound = c.rebound;
    drone* d = k->drones.create(c.x, c.y);
    drone* target = k->drones.create(2000, 200);
    d->v = c.v;
    d->vx = c.vx;
    d->vy = c.vy;
    // Only the link is set and the drone is not put on the satellites list, so this row shows what
    // the falling step alone does with a satellite.
    if (c.satellite) d->satellite_target = target;
    select({d});
    k->drones.move_under_gravity();
    for (int i = 0; i < c.steps; ++i) step();
    EXPECT_EQ(d->x, c.want_x) << c.what;
    EXPECT_EQ(d->y, c.want_y) << c.what;
    EXPECT_FLOAT_EQ(d->vx, c.want_vx) << c.what;
    EXPECT_FLOAT_EQ(d->vy, c.want_vy) << c.what;
    EXPECT_EQ(d->bounces, c.want_bounces) << c.what;
    EXPECT_EQ(d->fade_state == drone_fading_out, c.fading != 0) << c.what;
    EXPECT_TRUE(d->trail.active) << c.what;
    // the acceleration shows gravity, mirrored in y below the line
    EXPECT_FLOAT_EQ(d->ax, 0.1f * c.gdx) << c.what;
    EXPECT_FLOAT_EQ(d->ay, 0.1f * c.gdy * (c.y < 100 ? -1 : 1)) << c.what;
    // the base followed every step, so modulation stays centred on the drone
    EXPECT_EQ(d->base_x, d->x) << c.what;
    EXPECT_EQ(d->base_y, d->y) << c.what;
    // Both drones of the row go, so the next row starts with an empty set and nothing left on the
    // fallers list.
    k->drones.forget();
  }
}

// Four steps with a pull of -5 move the drone by 0, 5, 10 and 15, from 280 down to 250. It is
// still above the line, so no bounce or fade mixes into the volume, while x drifts by 8 to raise
// the pitch.
TEST_F(drone_gravity, TheSoundFollowsTheFall) {
  set_gravity(*k, 0, -50, 0.1f);
  drone* d = k->drones.create(900, 280);
  const float hz = d->hz, volume = d->volume;
  select({d});
  k->drones.move_under_gravity();
  EXPECT_EQ(d->gravity, 1);
  // The motion is set by hand after the command, so the fall starts from known values whatever a
  // new drone or the command gives it.
  d->v = 1;
  d->vx = 2;  // drifting right: the pitch rises as it falls
  d->vy = 0;
  for (int i = 0; i < 4; ++i) step();
  EXPECT_LT(d->volume, volume);
  EXPECT_GT(d->hz, hz);
  const osc_voice& v = k->drones.bank.voices[d->slot];
  // The voice holds its pitch as cycles per sample, hence the division by the sample rate of
  // 44100.
  EXPECT_FLOAT_EQ(v.step_to, d->hz / 44100) << "the next buffer sounds where it fell";
  EXPECT_FLOAT_EQ(v.level, d->volume);
}

// Velocity and position would grow without end here, as the pull leads away from the line and no
// bounce stops it. Both have to be capped, and the volume worked out from the height has to remain
// a finite number.
TEST_F(drone_gravity, UnboundedMotionStaysInsideTheBoardsNumbers) {
  set_gravity(*k, 0, 1000, 1000);  // away from the line, a million pixels a buffer
  drone* d = k->drones.create(900, 200);
  select({d});
  k->drones.move_under_gravity();
  for (int i = 0; i < 200; ++i) step();
  EXPECT_LE(d->y, max_drone_position);
  EXPECT_LE(d->vy, max_drone_velocity);
  EXPECT_TRUE(std::isfinite(d->volume));
}

// Each field of the launcher gets a value of its own, so a field that was not copied, or was
// copied from the wrong place, shows in the launched drone.
TEST_F(drone_launchers, ALauncherFiresAtItsRateDronesThatTakeItsMotion) {
  drone* p = k->drones.create(900, 200);
  p->v = 3;
  p->vx = 0.6f;
  p->vy = 0.8f;
  p->a = 0.5f;
  p->ax = 0.1f;
  p->ay = 0.2f;
  p->handle_size = 7;
  p->trail.active = 1;
  p->trail.set_max_length(5);
  p->life_time = 4;
  select({p});
  k->drones.launch();
  EXPECT_EQ(last_line(), "Made 1 launchers");
  EXPECT_EQ(last_colour(), console_sink::green);
  step(0.01);
  ASSERT_EQ(k->drones.size(), 2u) << "a new launcher fires at the next buffer";
  drone& q = *k->drones[1];
  // The new drone does not move in the buffer that launches it: one step of 3 times 0.6 would
  // already have taken x to 901, and gravity would have changed vy.
  EXPECT_EQ(q.x, 900);
  EXPECT_EQ(q.y, 200);
  EXPECT_EQ(q.v, 3);
  EXPECT_EQ(q.vx, 0.6f);
  EXPECT_EQ(q.vy, 0.8f);
  EXPECT_EQ(q.a, 0.5f);
  EXPECT_EQ(q.ax, 0.1f);
  EXPECT_EQ(q.ay, 0.2f);
  EXPECT_EQ(q.handle_size, 7);
  // The width of the handle follows from its size, twice 7, so it has to be worked out again when
  // the size is copied.
  EXPECT_EQ(q.handle.width, 14);
  EXPECT_EQ(q.trail.active, 1);
  EXPECT_EQ(q.trail.max_length(), 5);
  EXPECT_EQ(q.life_time, 4);
  // The lifetime counts from the launch and not from the launcher's own birth, so each launched
  // drone gets its full 4 seconds.
  EXPECT_DOUBLE_EQ(q.birth, t);
  EXPECT_EQ(q.has_lifetime, 1);
  EXPECT_EQ(q.gravity, 1);
  EXPECT_EQ(q.orbit, 1);
  EXPECT_TRUE(has(k->drones.fallers, &q)) << "without targets it falls";
  EXPECT_EQ(q.fade_state, drone_fading_in);
  // 60 a minute: one a second
  step(0.5);
  EXPECT_EQ(k->drones.size(), 2u);
  // The clock is now 0.98 s past the first launch, just short of the period. The 0.03 s that
  // follow take it to 1.01 s, and the second drone comes.
  step(0.48);
  EXPECT_EQ(k->drones.size(), 2u);
  step(0.03);
  EXPECT_EQ(k->drones.size(), 3u);
  // while quitting nothing is launched, but what flies goes on flying
  int y = k->drones[1]->y;
  // The second argument says the program is quitting. Five seconds are several periods, so the
  // launcher is long due and only the quitting holds it back.
  step(5, 1);
  EXPECT_EQ(k->drones.size(), 3u);
  EXPECT_NE(k->drones[1]->y, y);
}

// The line is at 100 and the launcher stands at 40. The side is taken from where the launcher
// stands, and the launched drone gets gravity -1.
TEST_F(drone_launchers, ALauncherBelowTheLineLaunchesDronesThatFallUpwards) {
  drone* p = k->drones.create(900, 40);
  select({p});
  k->drones.toggle_launchers();
  step();
  ASSERT_EQ(k->drones.size(), 2u);
  EXPECT_EQ(k->drones[1]->gravity, -1);
  k->drones.toggle_launchers();
  EXPECT_EQ(p->launcher, 0);
  EXPECT_TRUE(k->drones.launchers.empty());
  // Five seconds would be enough for further launches, so an unchanged count shows that toggling
  // off took the launcher out of work and not just off the list.
  step(5);
  EXPECT_EQ(k->drones.size(), 2u);
}

// The first drone selected becomes the launcher and the rest its targets, in the order of the
// selection. That order decides whose turn comes first.
TEST_F(drone_launchers, TargetsTakeTurnsAndSatellitesSettleIntoOrbit) {
  drone* p = k->drones.create(900, 200);
  drone* a = k->drones.create(1200, 200);
  drone* b = k->drones.create(600, 200);
  select({p, a, b});
  k->drones.set_targets();
  EXPECT_EQ(last_line(), "First drone is launcher, it targets 2 other drones");
  // Set before the first launch, because the satellites take their insertion time from the
  // launcher.
  p->insert_time = 3;
  std::vector<drone*> aimed;
  // One launch falls in each step of a second. The first satellite is 3 s old at the fourth step,
  // which equals its insertion time, so it settles there and three of the four are still on their
  // way.
  for (int i = 0; i < 4; ++i) {
    step(1.0);
    aimed.push_back(k->drones.back()->satellite_target);
  }
  EXPECT_EQ(aimed, (std::vector<drone*>{a, b, a, b}));
  EXPECT_EQ(k->drones.satellites.size(), 4u - 1) << "the first one settled after its 3 s";
  // The launcher and its two targets hold places 0 to 2, so the first satellite is at 3.
  drone* first = k->drones[3].get();
  EXPECT_EQ(first->satellite_target, nullptr);
  ASSERT_EQ(a->attractees.size(), 1u);
  EXPECT_EQ(a->attractees[0].who, first);
  EXPECT_EQ(a->attractees[0].id, first->id);
  EXPECT_TRUE(has(k->drones.attractors, a));
}

// The target is straight to the right, so the orbit runs straight up or down from here. A step is
// 6 pixels long. Half way through its time, a satellite heading right has turned 45 degrees and
// moves 4.24 each way, truncated to (904, 204). One heading down already points along the orbit of
// sense -1, so it has nothing to turn and goes to 194.
TEST_F(drone_launchers, ASatelliteTurnsOntoItsOrbitAsItsInsertionRuns) {
  struct {
    const char* what;
    float vx, vy;
    double age, insert;
    int want_x, want_y;
    float want_orbit;
    int settled;
  } cases[] = {
      {"heading at the target it turns half way at half time", 1, 0, 1.5, 3, 904, 204, 1, 0},
      {"heading down it orbits the other way", 0, -1, 1.5, 3, 900, 194, -1, 0},
      {"an insertion time of 0 settles at its first step, without moving", 1, 0, 0, 0, 900, 200, 1, 1},
      {"so does one whose time has run", 1, 0, 3, 3, 900, 200, 1, 1},
  };
  for (auto& c : cases) {
    drone* target = k->drones.create(1000, 200);
    drone* s = k->drones.create(900, 200);
    s->vx = c.vx;
    s->vy = c.vy;
    s->birth = t;
    s->insert_time = c.insert;
    s->satellite_target = target;
    k->drones.satellites.push_back(s);
    // The clock is moved by the age after the birth was noted, so the satellite is exactly that
    // old when its step runs.
    at(t + c.age);
    k->drones.insert_satellites(t);  // the satellite step alone: the orbit step moves a settled one next
    EXPECT_EQ(s->x, c.want_x) << c.what;
    EXPECT_EQ(s->y, c.want_y) << c.what;
    EXPECT_EQ(s->orbit, c.want_orbit) << c.what;
    EXPECT_EQ(k->drones.satellites.empty(), c.settled != 0) << c.what;
    EXPECT_EQ(target->attractees.size(), c.settled ? 1u : 0u) << c.what;
    // Turning changes only the direction. The velocity must remain of length 1, since v alone
    // carries the speed.
    EXPECT_FLOAT_EQ(std::hypot(s->vx, s->vy), 1) << c.what;
    EXPECT_EQ(s->trail.active, 0) << "the satellite step leaves the trail alone: " << c.what;
    k->drones.forget();
  }
}

// The aim is the unit vector from tracker to target: (300, 400) over its length of 500 is (0.6,
// 0.8). The local t is the target and hides the fixture's clock of that name.
TEST_F(drone_launchers, ATrackingLauncherAimsItsDronesAtTheTrackedDrone) {
  drone* p = k->drones.create(900, 200);
  drone* t = k->drones.create(1200, 600);
  select({p, t});
  k->drones.track();
  EXPECT_EQ(last_line(), "Number of drones tracking another drone = 1");
  select({p});
  k->drones.launch();
  step();  // aims, and launches with the aim of the last buffer
  step(1.0);
  ASSERT_EQ(k->drones.size(), 4u);
  // Places 0 and 1 are the launcher and its target and place 2 was launched before the first aim,
  // so place 3 is the first drone to carry the aim.
  drone& q = *k->drones[3];
  EXPECT_FLOAT_EQ(q.vx, 0.6f);
  EXPECT_FLOAT_EQ(q.vy, 0.8f);
  EXPECT_EQ(p->x, 900) << "tracking moves nothing by itself";
}

// The last drone selected becomes the attractor. The two others start on the same spot and differ
// only in the sign of orbit, so they must part by equal steps, to 206 and to 194.
TEST_F(drone_orbits, AttracteesStepAlongTheirCirclesFromWhereEveryoneStood) {
  drone* a = k->drones.create(1000, 200);
  drone* s = k->drones.create(900, 200);
  drone* r = k->drones.create(900, 200);
  r->orbit = -1;
  select({s, r, a});
  k->drones.orbit_selected();
  ASSERT_EQ(a->attractees.size(), 2u);
  k->drones.orbit_selected();
  EXPECT_EQ(a->attractees.size(), 2u) << "orbiting again adds no attractee twice";
  // a orbits s as well: both move from where the other stood before either moved
  s->attractees.push_back({a->id, a});
  k->drones.attractors.push_back(s);
  step();
  EXPECT_EQ(s->x, 900);  // 900 + 0.25 truncated
  EXPECT_EQ(s->y, 206);
  EXPECT_EQ(r->y, 194) << "the other sense";
  // It stands on the opposite side of its circle, so the same sense takes it down where s goes up.
  // Its x falls just below 1000 and is truncated to 999.
  EXPECT_EQ(a->x, 999);
  EXPECT_EQ(a->y, 194);
  EXPECT_EQ(s->base_y, 206) << "the base moves with it";
  EXPECT_EQ(s->trail.active, 1);
  // The acceleration points at the attractor and the velocity along the circle, both of length 1.
  EXPECT_FLOAT_EQ(s->ax, 1);
  EXPECT_FLOAT_EQ(s->vy, 1);
  // a drone on its attractor has nowhere to turn: it stays
  drone* on = k->drones.create(999, 194);
  // This drone stands exactly where its attractor is now. The distance is 0, and dividing by it
  // would give no direction, so the step has to leave the drone alone.
  a->attractees.push_back({on->id, on});
  step();
  EXPECT_EQ(on->x, 999);
  EXPECT_EQ(on->y, 194);
}

TEST_F(drone_orbits, TrackersAimAtTheirDroneAndGravityTurnsToItsOwn) {
  drone* tr = k->drones.create(900, 200);
  drone* target = k->drones.create(1200, 600);
  tr->tracking = 1;
  tr->tracked = target;
  k->drones.trackers.push_back(tr);
  step();
  EXPECT_FLOAT_EQ(tr->vx, 0.6f);
  EXPECT_FLOAT_EQ(tr->vy, 0.8f);
  // With the two on one spot there is no direction to take, and the last one is kept instead of a
  // division by 0.
  target->set_position(900, 200);  // on the tracker: the aim stays
  step();
  EXPECT_FLOAT_EQ(tr->vx, 0.6f);

  set_gravity(*k, 0, -50, 0.1f);
  k->set_board_view(0, 0, 1024, 512);  // window pixels are board pixels
  // Straight to the right of the arrow's base, so the turned arrow keeps its y. Its length of 50
  // takes the tip from (100, 50) to (150, 100), and 0.1 times 50 gives a pull of 5.
  drone* g = k->drones.create(400, 100);
  select({g});
  k->drones.track_gravity();
  EXPECT_EQ(last_line(), "Gravity is tracking selected drone");
  step();
  // the arrow turns to (400, 100), 50 long
  EXPECT_EQ(k->info.gravity.tip_x, 150);
  EXPECT_EQ(k->info.gravity.tip_y, 100);
  EXPECT_FLOAT_EQ(k->info.gravity.gx, 5);
  EXPECT_FLOAT_EQ(k->info.gravity.gy, 0);
  // dragging the tip by hand gives a new length, which the following keeps
  k->info.gravity.set_tip(100, 180, 1);
  // Straight above the base, so the arrow already points the right way and only its length is
  // tested: 80 from the drag, which gives a pull of 8 and not the earlier 5.
  g->set_position(100, 400);
  step();
  EXPECT_EQ(k->info.gravity.tip_x, 100);
  EXPECT_EQ(k->info.gravity.tip_y, 180);
  EXPECT_FLOAT_EQ(k->info.gravity.gy, 8);
  // the tracked drone gone, gravity follows nothing
  select({g});
  k->drones.delete_selected();
  settle();
  EXPECT_EQ(k->info.gravity.tracked, nullptr);
  // With nothing selected, the command lets go of a tracked drone if there is one. Getting the
  // refusal instead shows that the link really went with the drone.
  k->drones.clear_selection();
  k->drones.track_gravity();
  EXPECT_EQ(last_line(), "Please select a drone gravity can track!");
}

// The rows run in order on the same five drones and each starts from what the rows before it left,
// so a row cannot be moved or dropped by itself. Stopping with three selected reports 2, because
// only two were made launchers, and clearing targets reports 1, because only the first drone was
// given some.
TEST_F(drone_commands, EachCommandRefusesOrReportsInItsColour) {
  const auto red = console_sink::red, green = console_sink::green;
  struct {
    const char* what;
    int selected;  // the first n of five drones
    void (drone_set::*command)();
    const char* line;
    console_sink::colour colour;
  } cases[] = {
      {"gravity, none", 0, &drone_set::move_under_gravity,
       "Please select at least one drone to move under gravity!", red},
      {"launch, none", 0, &drone_set::launch, "Please select at least one drone.", red},
      {"launch", 2, &drone_set::launch, "Made 2 launchers", green},
      {"launch again", 2, &drone_set::launch, "All selected drones are launchers!", red},
      {"stop", 3, &drone_set::stop_launching, "Stopped launching from 2 drones", green},
      {"stop again", 3, &drone_set::stop_launching, "No drone launchers found!", red},
      {"stop, none", 0, &drone_set::stop_launching, "Please select at least one drone.", red},
      {"toggle, none", 0, &drone_set::toggle_launchers, "Please select at least one drone.", red},
      {"targets, none", 0, &drone_set::set_targets, "Select a launcher and drones to target", red},
      {"targets", 4, &drone_set::set_targets, "First drone is launcher, it targets 3 other drones", green},
      {"own target", 1, &drone_set::set_targets, "Selected drone is a launcher and also the target", green},
      {"clear targets", 5, &drone_set::clear_targets, "Cleared targets of 1 drones", green},
      {"clear again", 5, &drone_set::clear_targets, "No targets found!", red},
      {"orbit, one", 1, &drone_set::orbit_selected,
       "Please select at least 2 drones, drones will orbit around the last drone!", red},
      {"track, none", 0, &drone_set::track, "Please select at least 2 drones.", red},
      {"track, one not tracking", 1, &drone_set::track, "Drone is not tracking any other drone!", red},
      {"track", 3, &drone_set::track, "Number of drones tracking another drone = 2", green},
      {"untrack one", 1, &drone_set::track, "Selected drone no longer tracks another drone", green},
      {"gravity tracks", 2, &drone_set::track_gravity, "Gravity is tracking selected drone", green},
      {"gravity lets go", 0, &drone_set::track_gravity, "Gravity no longer tracks a drone", green},
      {"gravity, nothing to let go", 0, &drone_set::track_gravity, "Please select a drone gravity can track!", red},
  };
  std::vector<drone*> d;
  for (int i = 0; i < 5; ++i) d.push_back(k->drones.create(900 + 20 * i, 200));
  for (auto& c : cases) {
    k->drones.clear_selection();
    // The flag on the drone and the list have to agree, so both are set. The list is in index
    // order, which makes d[0] the launcher for targets, and d[2] the tracked drone when three are
    // selected.
    for (int i = 0; i < c.selected; ++i) {
      d[i]->selected = 1;
      k->drones.selection.push_back(d[i]);
    }
    // Without this a command that printed nothing would be judged by the line of the row before.
    console.lines.clear();
    (k->drones.*c.command)();
    ASSERT_FALSE(console.lines.empty()) << c.what;
    EXPECT_EQ(last_line(), c.line) << c.what;
    EXPECT_EQ(last_colour(), c.colour) << c.what;
  }
  // what the commands left: d[0] untracked, d[1] still tracking d[2]; no launchers
  EXPECT_EQ(d[0]->tracking, 0);
  EXPECT_EQ(d[1]->tracked, d[2]);
  EXPECT_EQ(k->drones.trackers, (std::vector<drone*>{d[1]}));
  EXPECT_TRUE(k->drones.launchers.size() == 1 && k->drones.launchers[0] == d[0]) << "the last set_targets made d0 one";
}

// A drone exactly on the line, at 100, counts as above it, while one at 99 falls upwards. The
// command is given twice to show that a drone already falling is not listed again.
TEST_F(drone_commands, UnderGravityEachDroneFallsTowardsTheLineFromItsSide) {
  drone* above = k->drones.create(900, 100);
  drone* below = k->drones.create(920, 99);
  select({above, below});
  k->drones.move_under_gravity();
  k->drones.move_under_gravity();
  EXPECT_EQ(above->gravity, 1);
  EXPECT_EQ(below->gravity, -1);
  EXPECT_EQ(k->drones.fallers, (std::vector<drone*>{above, below})) << "each joins once";
}

TEST_F(drone_board, ADroneKeepsItsHeightThroughResizesOfTheSameBoard) {
  set_board_height(299);
  std::vector<drone*> d;
  // The heights run past both ends of a board of 299, from below the line to above the top, so a
  // clamp to the board would show as well.
  for (int h = -40; h <= 330; h += 10) d.push_back(k->drones.create(900, board_bottom + h));
  // Nothing has changed between these updates, so a height that lost even one pixel to rounding at
  // each of them would be off by three.
  for (int i = 0; i < 3; ++i) k->update_board();
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i]->height, -40 + 10 * static_cast<int>(i));
  board_height = 598;  // twice the board: twice the height
  k->update_board();
  // The eighth drone started at -40 + 70 = 30, so it doubles to 60. Below the line the distance
  // doubles in the same way, from -40 to -80.
  EXPECT_EQ(d[7]->height, 60);
  EXPECT_EQ(d[0]->height, -80);
}

// A quad needs a neighbour to the right and one below, so there are (rows - 1) times (columns - 1)
// of them: 3 by 4 gives 6. A single row or column gives none, yet its mesh is made and kept.
TEST_F(drone_meshes, AGridOfDronesAndTheQuadsBetweenThem) {
  struct {
    int rows, columns;
    size_t quads;
  } cases[] = {{3, 4, 6}, {2, 2, 1}, {1, 5, 0}, {4, 1, 0}};
  for (auto& c : cases) {
    std::vector<int> grid;
    mesh_grid(900, 150, 1020, 290, c.rows, c.columns, grid);
    k->drones.make_mesh(grid, c.rows, c.columns);
    ASSERT_EQ(k->drones.size(), static_cast<size_t>(c.rows * c.columns));
    ASSERT_EQ(k->drones.meshes.size(), 1u);
    const drone_mesh& m = k->drones.meshes[0];
    EXPECT_EQ(m.quads.size(), c.quads) << c.rows << "x" << c.columns;
    EXPECT_EQ(last_line(), "Created a " + std::to_string(c.rows) + " X " + std::to_string(c.columns) +
                               " drone mesh with " + std::to_string(c.rows * c.columns) + " drones!");
    // from the top-left corner, row by row
    EXPECT_EQ(k->drones[0]->x, 900);
    EXPECT_EQ(k->drones[0]->y, 290);
    if (c.quads) {
      // Corners go round the cell: top left, top right, bottom right, bottom left. y grows
      // upwards, so the bottom corners have the smaller y.
      const drone_mesh::quad& q = m.quads.back();
      EXPECT_EQ(q.d[1]->x - q.d[0]->x, q.d[2]->x - q.d[3]->x) << "a cell's top and bottom";
      EXPECT_GT(q.d[1]->x, q.d[0]->x);
      EXPECT_LT(q.d[3]->y, q.d[0]->y);
      EXPECT_EQ(m.r, q.d[0]->r) << "the colour of the last quad's first drone";
      EXPECT_EQ(m.b, q.d[0]->b);
      EXPECT_EQ(k->drones.back()->x, 1020);
      EXPECT_EQ(k->drones.back()->y, 150);
    }
    k->drones.forget();
  }
}

TEST_F(drone_meshes, ADroneGoneTakesItsQuadsAndAMeshWithoutQuadsGoes) {
  std::vector<int> grid;
  mesh_grid(900, 150, 1000, 250, 3, 3, grid);
  k->drones.make_mesh(grid, 3, 3);
  // The pointers are taken before anything is deleted, because places in the set shift when a
  // drone leaves and d[4] must still mean the centre.
  std::vector<drone*> d;
  for (auto& p : k->drones) d.push_back(p.get());
  // The four quads hold drones 0 1 4 3, 1 2 5 4, 3 4 7 6 and 4 5 8 7. Taking drone 1 removes the
  // first two, and both that remain hold drone 4.
  select({d[1]});  // the middle of the top row: two quads hold it
  k->drones.delete_selected();
  settle();
  ASSERT_EQ(k->drones.meshes.size(), 1u);
  EXPECT_EQ(k->drones.meshes[0].quads.size(), 2u);
  for (const auto& q : k->drones.meshes[0].quads)
    for (const drone* p : q.d) EXPECT_NE(p, d[1]);
  select({d[4]});  // the centre: the last two quads
  k->drones.delete_selected();
  settle();
  EXPECT_TRUE(k->drones.meshes.empty());

  mesh_grid(900, 150, 1000, 250, 2, 2, grid);
  k->drones.make_mesh(grid, 2, 2);
  // Drones of the first mesh are still in the set, but new ones go at the end, so the last one is
  // the bottom right corner of the new mesh.
  drone* corner = k->drones.back().get();
  select({corner});
  k->drones.delete_selected();
  settle();
  EXPECT_TRUE(k->drones.meshes.empty()) << "a corner of a 2 x 2 mesh takes it all";
}

// The gap is rounded once and then repeated. A height of 101 over two gaps is 50.5, rounded to 51,
// so the rows are at 251, 200 and 149, the last one a pixel below the box.
TEST_F(drone_meshes, TheGridStandsInTheBoxWhicheverWayItWasDragged) {
  std::vector<int> a, b;
  mesh_grid(900, 150, 1000, 251, 3, 2, a);
  mesh_grid(1000, 251, 900, 150, 3, 2, b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, (std::vector<int>{900, 251, 1000, 251, 900, 200, 1000, 200, 900, 149, 1000, 149}))
      << "spaced by rounded pixels, as the preview spaces them";
  mesh_grid(900, 150, 1000, 250, 1, 1, a);
  EXPECT_EQ(a, (std::vector<int>{900, 250})) << "one point: no gap to divide by";
  // The vector still holds the point from the call before, so this also shows that the function
  // empties it when there is nothing to place.
  mesh_grid(900, 150, 1000, 250, 0, 3, a);
  EXPECT_TRUE(a.empty());
}

TEST_F(drone_meshes, TheMeshDrawsItsDronesWhereTheyAreNow) {
  std::vector<int> grid;
  mesh_grid(900, 150, 1000, 250, 2, 3, grid);
  k->drones.make_mesh(grid, 2, 3);
  k->drones[0]->set_position(905, 260);
  std::vector<int> v;
  // The result counts vertices, four for each of the two quads, while the vector holds an x and a
  // y for each. The first eight numbers are therefore the first quad alone, with its moved corner
  // at (905, 260).
  ASSERT_EQ(gather_mesh_vertices(k->drones.meshes[0], v), 8);
  EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 8),
            (std::vector<int>{905, 260, 950, 250, 950, 150, 900, 150}));
}

}  // namespace
