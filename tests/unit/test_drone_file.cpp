// The drones file: a patch of launchers, satellites, orbits, tracking, falling drones, lifetimes,
// modulation and meshes written and read back record by record, its timers going on from where
// they were, and every kind of damage refused whole, leaving the drones there as they were.
#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include "base/user_file.h"
#include "motion_fixture.h"
#include "sound/beat2value.h"

namespace {

std::vector<std::string> words(const std::string& text);

class drone_file : public motion_fixture {
 protected:
  std::string path() const { return dir + "/microtonal_keyboard.scale.drone"; }
  std::string saved() {
    k->drones.save();
    return read_file(path());
  }
  bool exists(const std::string& p) const {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
  }
  drone* by_id(int id) const { return k->drones.find(id); }
  int id_of(const drone* d) const { return d ? d->id : 0; }

  // a patch with every role and link the file keeps
  void make_patch() {
    drone* a = k->drones.create(900, 200);   // 1: a launcher with two targets
    drone* b = k->drones.create(1000, 250);  // 2: an attractor, tracked
    drone* c = k->drones.create(950, 150);   // 3: orbits b, tracks b
    drone* e = k->drones.create(700, 120);   // 4: orbits b
    drone* f = k->drones.create(600, 280);   // 5: falls; gravity follows it
    drone* g = k->drones.create(800, 90);    // 6: a satellite heading for c, below the line
    drone* h = k->drones.create(500, 220);   // 7: modulating, with a lifetime
    a->launcher = 1;
    a->launch.period = 0.5f;
    a->launch.last = t - 0.25;
    a->drones_per_minute = 120;
    a->targets = {b, c};
    a->cur_target = 1;
    a->insert_time = 2.5;
    k->drones.launchers.push_back(a);
    b->attractees = {{c->id, c}, {e->id, e}};
    k->drones.attractors.push_back(b);
    c->orbit = -1;
    c->tracking = 1;
    c->tracked = b;
    k->drones.trackers.push_back(c);
    f->gravity = 1;
    f->bounces = 0;
    f->vx = 0.25f;
    f->vy = -3.5f;
    f->ax = 0.5f;
    f->ay = -5;
    k->drones.fallers.push_back(f);
    g->gravity = -1;
    g->satellite_target = c;
    g->birth = t - 1;
    g->has_lifetime = 1;
    g->insert_time = 3;
    k->drones.satellites.push_back(g);
    k->drones.fallers.push_back(g);
    h->am.depth = 10;
    h->fm.depth = 4;
    h->am.set_bpm(*am, 30, frames);
    h->fm.set_bpm(*fm, 45, frames);
    h->update_modulating();
    h->trail.set_max_length(40);
    h->handle_size = 9;
    h->birth = t - 7;
    h->has_lifetime = 1;
    h->life_time = 10;
    h->v = 2.5f;
    h->a = 0.125f;
    k->drones.bank.voices[h->slot].x = 0.375f;
    k->info.gravity.tracked = f;
    std::vector<int> grid;
    mesh_grid(1100, 150, 1200, 250, 2, 3, grid);  // drones 8 to 13: two quads
    k->drones.make_mesh(grid, 2, 3);
    mesh_grid(1300, 150, 1400, 250, 1, 2, grid);  // drones 14 and 15: no quads
    k->drones.make_mesh(grid, 1, 2);
    k->drones.meshes.back().r = 0.25f;
    k->drones.master_volume = 0.2f;
  }

  // load a file of this text into a keyboard holding two drones of its own, one orbiting the
  // other, and tell whether it was taken
  bool load_over_two(const std::string& text) {
    k->drones.forget();
    drone* x = k->drones.create(900, 200);
    drone* y = k->drones.create(950, 200);
    x->attractees = {{y->id, y}};
    k->drones.attractors = {x};
    sound_test::spit(path(), text);
    std::remove((path() + ".bad").c_str());
    size_t before = log_text().size();
    k->drones.load();
    log_since = log_text().substr(before);
    return k->drones.size() != 2 || k->drones[0].get() != x || k->drones[0]->fade_state == drone_fading_out;
  }
  std::string log_since;
};

// every field the file keeps, of one drone, as text for comparing
std::string record(const tir& k, const drone& d) {
  std::ostringstream s;
  s << d.id << " @" << d.base_x << "," << d.base_y << " col " << d.r << " " << d.g << " " << d.b << " mod "
    << d.modulating << " " << d.am.depth << " " << d.am.bpm << " " << d.fm.depth << " " << d.fm.bpm
    << " trail " << d.trail.max_length() << " handle " << d.handle_size << " v " << d.v << " " << d.a << " "
    << d.vx << " " << d.vy << " " << d.orbit << " " << d.ax << " " << d.ay << " launcher " << d.launcher
    << " " << d.launch.period << " " << d.drones_per_minute << " targets";
  for (const drone* p : d.targets) s << " " << p->id;
  s << " cur " << d.cur_target << " attractees";
  for (const attractee& e : d.attractees) s << " " << e.id << "=" << (e.who ? e.who->id : -1);
  s << " tracking " << d.tracking << " " << (d.tracked ? d.tracked->id : 0) << " gravity " << d.gravity
    << " sat " << (d.satellite_target ? d.satellite_target->id : 0) << " life " << d.life_time << " insert "
    << d.insert_time << " wave " << k.drones.bank.voices[d.slot].x;
  return s.str();
}

std::vector<std::string> records(const tir& k) {
  std::vector<std::string> r;
  for (auto& d : k.drones) r.push_back(record(k, *d));
  return r;
}

std::vector<int> ids(const std::vector<drone*>& list) {
  std::vector<int> v;
  for (const drone* d : list) v.push_back(d->id);
  return v;
}

TEST_F(drone_file, APatchReadsBackDroneByDroneWithItsLinksAndMeshes) {
  make_patch();
  const std::vector<std::string> before = records(*k);
  const std::string text = saved();
  EXPECT_NE(log_text().find("+++ saved 15 drones in: " + path() + " +++"), std::string::npos);
  EXPECT_EQ(text.rfind("uid 15\nnum_drones 15\nmaster_volume 0.2\nid 1\npositon 900 200\nwave_pos ", 0), 0u);
  EXPECT_NE(text.find("\nlauncher 1 0.5 0.25 120 \nlauncher_targets 2\ncur_target 1 2 3\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nattractor 2 3 4\n"), std::string::npos);
  EXPECT_NE(text.find("\ntracking 1 2\n"), std::string::npos);
  EXPECT_NE(text.find("\nsatellite_target 3\nbirth 1\n"), std::string::npos);
  EXPECT_NE(text.find("\nbirth -1\n"), std::string::npos) << "a drone without a lifetime";
  EXPECT_NE(text.find("\nnum_meshes 2\n"), std::string::npos);
  EXPECT_NE(text.find("\nnum_polys 2\npoly 8 9 12 11\npoly 9 10 13 12\n"), std::string::npos);
  EXPECT_NE(text.find("\ncolor 0.25 "), std::string::npos) << "a mesh without quads keeps its own colour";
  EXPECT_EQ(text.substr(text.size() - 27), "drone_tracked_by_gravity 5\n");

  k->drones.forget();
  drone_uid = 0;
  k->drones.load();
  EXPECT_NE(log_text().find("<<< loading 15 drones from: " + path() + ", done. >>>"), std::string::npos);
  EXPECT_EQ(records(*k), before);
  EXPECT_EQ(drone_uid, 30) << "the stored counter plus the drones loaded";
  EXPECT_EQ(ids(k->drones.launchers), (std::vector<int>{1}));
  EXPECT_EQ(ids(k->drones.attractors), (std::vector<int>{2}));
  EXPECT_EQ(ids(k->drones.trackers), (std::vector<int>{3}));
  EXPECT_EQ(ids(k->drones.fallers), (std::vector<int>{5, 6}));
  EXPECT_EQ(ids(k->drones.satellites), (std::vector<int>{6}));
  EXPECT_EQ(id_of(k->info.gravity.tracked), 5);
  ASSERT_EQ(k->drones.meshes.size(), 2u);
  ASSERT_EQ(k->drones.meshes[0].quads.size(), 2u);
  EXPECT_EQ(k->drones.meshes[0].quads[1].d[2], by_id(13));
  EXPECT_EQ(k->drones.meshes[0].r, by_id(9)->r) << "a mesh takes its last quad's first drone's colour";
  EXPECT_FLOAT_EQ(k->drones.meshes[1].r, 0.25f);
  EXPECT_FLOAT_EQ(k->drones.master_volume, 0.2f);
  EXPECT_EQ(k->modulate_voice_target, 0) << "with drones, the keys modulate them";
  for (auto& d : k->drones) EXPECT_EQ(d->fade_state, drone_fading_in);
  EXPECT_EQ(by_id(7)->birth, t - 7);
  EXPECT_EQ(by_id(7)->has_lifetime, 1);
  EXPECT_EQ(by_id(1)->birth, -1);
  EXPECT_EQ(by_id(1)->has_lifetime, 0);
  // written again, the very same file but for the counter, which went on
  const std::string again = saved();
  EXPECT_EQ(again.substr(0, 7), "uid 30\n");
  EXPECT_EQ(again.substr(7), text.substr(7));
}

TEST_F(drone_file, TimersGoOnFromWhereTheyWereAtTheSave) {
  drone* p = k->drones.create(900, 200);
  p->launcher = 1;
  p->launch.last = t - 0.4;
  k->drones.launchers.push_back(p);
  drone* old = k->drones.create(950, 200);
  old->birth = t - 7;
  old->has_lifetime = 1;
  old->life_time = 10;
  k->drones.save();
  k->drones.forget();
  at(0.5);  // a restart: its UI clock starts again, younger than the drone's age
  k->drones.load();
  step(0.59);
  EXPECT_EQ(k->drones.size(), 2u);
  step(0.02);
  EXPECT_EQ(k->drones.size(), 3u) << "0.6 s after loading";
  drone* aged = k->drones[1].get();
  at(t + 2.3);
  k->drones.expire();
  EXPECT_NE(aged->fade_state, drone_fading_out);
  at(t + 0.1);
  k->drones.expire();
  EXPECT_EQ(aged->fade_state, drone_fading_out) << "3 s after loading";
}

TEST_F(drone_file, ALoadedDroneSnapsToTheNearerNote) {
  k->drones.create(1000, 200);  // in range 7, 896 .. 1024: nearer the right note
  k->drones.save();
  k->drones.forget();
  k->drones.snap = 1;
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 1u);
  EXPECT_EQ(k->drones[0]->x, 1024);
  EXPECT_EQ(k->drones[0]->base_x, 1000);
  EXPECT_NEAR(k->drones[0]->hz, 440 * 1.122462f, 0.01);
}

TEST_F(drone_file, LoadingOverDronesFadesThemOutWithTheirRolesAndLinks) {
  drone* a = k->drones.create(900, 200);
  k->drones.save();
  drone* b = k->drones.create(950, 200);
  select({a, b});
  k->drones.orbit_selected();
  k->drones.launch();
  k->drones.move_under_gravity();
  k->drones.track_gravity();
  std::vector<int> grid;
  mesh_grid(1100, 150, 1200, 250, 2, 2, grid);
  k->drones.make_mesh(grid, 2, 2);
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 7u);
  for (int i = 0; i < 6; ++i) {
    drone& d = *k->drones[i];
    EXPECT_EQ(d.fade_state, drone_fading_out) << i;
    EXPECT_EQ(d.launcher, 0);
    EXPECT_TRUE(d.attractees.empty());
  }
  EXPECT_TRUE(k->drones.launchers.empty() && k->drones.attractors.empty() && k->drones.fallers.empty() && k->drones.meshes.empty());
  EXPECT_TRUE(k->drones.selection.empty());
  EXPECT_EQ(k->info.gravity.tracked, nullptr);
  for (int i = 0; i < 10; ++i) step(0.05);
  settle();
  ASSERT_EQ(k->drones.size(), 1u);
  EXPECT_EQ(k->drones[0]->id, 1);
  EXPECT_EQ(k->drones[0]->fade_state, drone_sounding);
}

// A file may make a drone both an attractee of a drone and its satellite: settled, it orbits it
// once, and what the quit writes reads back.
TEST_F(drone_file, WhatTheMotionMadeOfAFileReadsBack) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  a->attractees = {{b->id, b}};
  k->drones.attractors = {a};
  b->satellite_target = a;
  b->insert_time = 0;
  k->drones.satellites = {b};
  k->drones.save();
  k->drones.forget();
  k->drones.load();
  step();
  ASSERT_EQ(k->drones.size(), 2u);
  EXPECT_EQ(k->drones[0]->attractees.size(), 1u);
  k->drones.save();
  k->drones.forget();
  k->drones.load();
  EXPECT_EQ(k->drones.size(), 2u) << log_text();
}

// The satellites a launcher sends to its targets do not fall before a restart, nor after it.
TEST_F(drone_file, ALaunchedSatelliteStillOnlyOrbitsAfterARestart) {
  drone* p = k->drones.create(900, 200);
  drone* target = k->drones.create(1000, 200);
  select({p, target});
  k->drones.set_targets();
  p->insert_time = 0;
  step();
  ASSERT_EQ(k->drones.size(), 3u);
  EXPECT_TRUE(k->drones.fallers.empty());
  step();  // settled: it orbits the target
  ASSERT_EQ(target->attractees.size(), 1u);
  k->drones.save();
  k->drones.forget();
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 3u);
  EXPECT_TRUE(k->drones.fallers.empty()) << "no drone of the patch fell, none falls now";
  ASSERT_EQ(k->drones[1]->attractees.size(), 1u);
}

// A wobbling drone that flew as far as motion goes is written where it is, and read back.
TEST_F(drone_file, ADroneAtTheEdgeOfMotionReadsBack) {
  k->info.gravity.base_x = k->info.gravity.base_y = 100;
  k->info.gravity.strength = 1000;
  k->info.gravity.set_tip(100, 1100, 1);  // away from the line: it never comes back
  drone* d = k->drones.create(900, 200);
  d->am.depth = 50;
  d->am.set_bpm(*am, 600, frames);
  d->update_modulating();
  select({d});
  k->drones.move_under_gravity();
  // the fall stops at the edge; the wobble about it takes the base past it
  for (int i = 0; i < 400 && d->base_y <= max_drone_position; ++i) {
    step();
    k->drones.modulate(frames);
  }
  ASSERT_GT(d->base_y, max_drone_position);
  const int base_x = d->base_x, base_y = d->base_y;
  k->drones.save();
  k->drones.forget();
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 1u) << log_text();
  EXPECT_EQ(k->drones[0]->base_x, base_x);
  EXPECT_EQ(k->drones[0]->base_y, base_y) << "the base past the edge, as it was saved";
}

// The master volume keys go on as long as they are held; where they stop, a file still reads.
TEST_F(drone_file, AMasterVolumeAsLoudAsTheKeysMakeItReadsBack) {
  k->drones.create(900, 200);
  for (float v : {5000.0f, -5000.0f}) {
    k->drones.set_master_volume(0.5f);
    for (int i = 0; i < 6; ++i) k->drones.change_master_volume(v / 6);
    const float held = v > 0 ? max_drone_master_volume : 0;
    EXPECT_FLOAT_EQ(k->drones.master_volume, held);
    k->drones.save();
    k->drones.forget();
    k->drones.load();
    EXPECT_EQ(k->drones.size(), 1u) << log_text();
    EXPECT_FLOAT_EQ(k->drones.master_volume, held);
  }
}

// A file may ask for more than the keys and set-var give (an earlier version wrote master
// volumes up to a thousand; a hand-edited file, tempos of any size): it reads, and what sounds
// keeps to the bounds.
TEST_F(drone_file, WhatAFileAsksBeyondTheBoundsIsHeldToThem) {
  k->drones.create(900, 200);
  std::string text = saved(), louder;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> w = words(line);
    if (w[0] == "master_volume") line = "master_volume 1000";
    if (w[0] == "modulation") line = "modulation 1 0 0 1e+08 1e+08 0 0 1e+08 1e+08 1 4";
    louder += line + "\n";
  }
  sound_test::spit(path(), louder);
  k->drones.forget();
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 1u) << log_text();
  EXPECT_FLOAT_EQ(k->drones.master_volume, max_drone_master_volume);
  EXPECT_FLOAT_EQ(k->drones[0]->am.bpm, beat2value::max_bpm);
  EXPECT_NE(log_text().find("master volume 1000 held to 1"), std::string::npos);
  k->drones.modulate(1024);
  EXPECT_LE(std::fabs(k->drones.bank.voices[0].level), max_voice_level) << "a wobble of a huge depth";
}

// A patch of tens of thousands of drones is a file larger than the user files' limit: it reads
// back whole all the same.
TEST_F(drone_file, APatchOfSeventyThousandDronesReadsBack) {
  for (int i = 0; i < 70000; ++i) k->drones.create(10 + i % 1100, 130 + i % 150);
  std::string text = saved();
  ASSERT_GT(text.size(), max_user_file_bytes);
  k->drones.forget();
  k->drones.load();
  EXPECT_EQ(k->drones.size(), 70000u) << log_text();
  EXPECT_FALSE(exists(path() + ".bad"));
  EXPECT_EQ(k->drones.back()->base_x, 10 + 69999 % 1100);
}

// Each trail holds its points from the start: a file of long trails on many drones is read with
// the trails cut so that all of them together stay within what a file may make them take.
TEST_F(drone_file, LongTrailsOnManyDronesAreCutToTheFilesShare) {
  for (int i = 0; i < 100; ++i) k->drones.create(900 + i, 200);
  std::string text = saved(), longer;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("modulation ", 0) == 0) {
      std::vector<std::string> w = words(line);
      w[10] = "65536";
      line.clear();
      for (const std::string& x : w) line += (line.empty() ? "" : " ") + x;
    }
    longer += line + "\n";
  }
  sound_test::spit(path(), longer);
  k->drones.forget();
  k->drones.load();
  ASSERT_EQ(k->drones.size(), 100u) << log_text();
  long long points = 0;
  for (auto& d : k->drones) points += d->trail.max_length();
  EXPECT_LE(points, 1 << 22);
  EXPECT_GT(k->drones[0]->trail.max_length(), 1000) << "cut, not dropped";
  EXPECT_NE(log_text().find("!!! drones file " + path() + ": every trail cut to "), std::string::npos);
}

// A scale whose drones file is missing has no drones: those of the scale before fade out.
TEST_F(drone_file, AMissingFileLeavesNoDronesAndSaysNothing) {
  drone* a = k->drones.create(900, 200);
  drone* b = k->drones.create(950, 200);
  select({a, b});
  k->drones.orbit_selected();
  k->drones.launch();
  size_t before = log_text().size();
  k->drones.load();
  EXPECT_EQ(log_text().size(), before);
  ASSERT_EQ(k->drones.size(), 2u) << "they fade out where they stand";
  for (auto& d : k->drones) EXPECT_EQ(d->fade_state, drone_fading_out);
  EXPECT_TRUE(k->drones.launchers.empty() && k->drones.attractors.empty() && k->drones.selection.empty());
  settle();
  EXPECT_TRUE(k->drones.empty());
}

// the words of a text
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> w;
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

// the text with its first "from" replaced by "to"
std::string edited(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(drone_file, EveryKindOfDamageIsRefusedWholeAndKeptAside) {
  make_patch();
  const std::string good = saved();
  ASSERT_TRUE(load_over_two(good)) << "the good file loads";
  struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"garbage", "this is not a drones file at all\n", "\"this\" where \"uid\" belongs"},
      {"empty", "", "it ends before \"uid\""},
      {"a word for a number", edited(good, "positon 900", "positon x"), "a drone's x"},
      {"not a number", edited(good, "life_time 10", "life_time nan"), "a life time"},
      {"an infinity", edited(good, "master_volume 0.2", "master_volume inf"), "the master volume"},
      {"out of range", edited(good, "color 0", "color 7"), "a colour"},
      {"more drones than there are", edited(good, "num_drones 15", "num_drones 16"),
       "\"num_meshes\" where \"id\" belongs"},
      {"a count of a billion", edited(good, "num_drones 15", "num_drones 1000000000"),
       "the number of drones"},
      {"fewer drones than there are", edited(good, "num_drones 15", "num_drones 14"),
       "\"id\" where \"num_meshes\" belongs"},
      {"more attractees than listed", edited(good, "attractor 2 3 4", "attractor 3 3 4"),
       "an attractee's id"},
      {"more attractees than drones", edited(good, "attractor 2 3 4", "attractor 99 3 4"),
       "a count of attractees"},
      {"more quads than listed", edited(good, "num_polys 2", "num_polys 3"),
       "\"color\" where \"poly\" belongs"},
      {"a current target past the targets", edited(good, "cur_target 1", "cur_target 2"),
       "the current target"},
      {"an attractee that is not there", edited(good, "attractor 2 3 4", "attractor 2 3 99"),
       "an attractee to drone 99, which the file does not hold"},
      {"a target that is not there", edited(good, "cur_target 1 2 3", "cur_target 1 2 77"),
       "a launch target to drone 77, which the file does not hold"},
      {"a tracked drone that is not there", edited(good, "tracking 1 2", "tracking 1 40"),
       "a tracking link to drone 40, which the file does not hold"},
      {"a satellite's target that is not there", edited(good, "satellite_target 3", "satellite_target 16"),
       "a satellite's target to drone 16, which the file does not hold"},
      {"a quad of a drone that is not there", edited(good, "poly 8 9 12 11", "poly 8 9 12 111"),
       "a mesh quad to drone 111, which the file does not hold"},
      {"gravity tracking a drone that is not there",
       edited(good, "drone_tracked_by_gravity 5", "drone_tracked_by_gravity 50"),
       "gravity's tracking to drone 50, which the file does not hold"},
      {"two drones of one id", edited(good, "id 2\n", "id 1\n"), "two drones of id 1"},
      {"an id of 0", edited(good, "id 2\n", "id 0\n"), "a drone's id"},
      {"a line after the last", good + "id 3\n", "\"id\" after the last line"},
      {"a key misspelt", edited(good, "vel+accel", "vel_accel"), "\"vel_accel\" where \"vel+accel\" belongs"},
      {"a gravity side of 2", edited(good, "gravity 1\n", "gravity 2\n"), "a gravity side"},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(load_over_two(c.text)) << c.what;
    EXPECT_NE(log_since.find("!!! drones file " + path() + " refused: " + c.reason + " !!!"),
              std::string::npos)
        << c.what << "\n"
        << log_since;
    EXPECT_NE(log_since.find("!!! bad drones file: " + path() + " !!!"), std::string::npos) << c.what;
    EXPECT_EQ(read_file(path() + ".bad"), c.text) << "kept aside as it was: " << c.what;
    EXPECT_FALSE(exists(path())) << c.what;
    EXPECT_EQ(k->drones.attractors[0]->attractees[0].who, k->drones[1].get()) << c.what;
  }
  // cut short anywhere, it is refused: every prefix of whole words
  const std::vector<std::string> w = words(good);
  std::string prefix;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    prefix += w[i] + "\n";
    ASSERT_FALSE(load_over_two(prefix)) << "cut after word " << i << " \"" << w[i] << "\"";
  }
  // what stayed moves and ends as usual, naming nothing that was freed
  for (int i = 0; i < 5; ++i) step(0.05);
  k->drones.delete_all();
  settle();
  EXPECT_TRUE(k->drones.empty());
  // the quit's save writes the drones there, the damaged file stays kept aside
  k->drones.save();
  EXPECT_EQ(read_file(path() + ".bad"), prefix);
  EXPECT_NE(read_file(path()).find("\nnum_drones 0\nmaster_volume "), std::string::npos);
}

}  // namespace
