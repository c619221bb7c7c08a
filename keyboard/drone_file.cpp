// The drones file: the microtonal keyboard's drones, their links and its drone meshes, one file
// per scale (the scale's name + ".drone"), written at quit and read when the scale loads. Times
// are kept relative to the moment of saving, so lifetimes, launch timers and orbit insertions go
// on after a restart. Links are stored as drone ids.
//
// The reader trusts nothing: it takes the whole file into records first, every key checked and
// every number inside its bounds, every count met by as many entries and every id naming a drone
// of the file, and only a file that reads entirely replaces the keyboard's drones. Anything else
// is refused with a log line and kept aside as ".bad", so no half-read drone and no link to a
// drone that is not there can reach the motion steps, and the quit's save cannot overwrite the
// user's file with what a failed load left.
#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include "base/checked_number.h"
#include "base/clocks.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "base/world_lock.h"
#include "keyboard/drone_set.h"
#include "keyboard/tir_info.h"
#include "sound/beat2value.h"
#include "sound/fader.h"
#include "sound/scale_state.h"

namespace {

double now() { return ui_clk ? ui_clk->now() : 0; }

// Bounds of what the file may hold: wide enough for anything the program makes, and narrow
// enough that nothing read can overflow or carry a huge number into the sound.
constexpr long long max_file_drones = max_drones;  // and meshes, and quads of a mesh
// What a file of the most drones takes, with their links: the reader takes it whole. (The user
// files' own limit is far below a few tens of thousands of drones.)
constexpr std::size_t max_drones_file_bytes = std::size_t(1) << 30;
// ids: a counter that goes on from run to run, and never past an int with a file's drones added
constexpr long long max_id = 2147483647LL - max_file_drones - 1;
constexpr double far_off = max_drone_position;  // positions, volumes, depths, speeds
// a base: a drone that wobbles at the edge of motion has its base beyond it by the wobble
constexpr double far_base = 2 * far_off;
// Every trail holds its points from the start: what a file's trails may take together
// (32 MB). A longer sum is shared out, each trail cut to its share.
constexpr long long max_file_trail_points = 1 << 22;
constexpr double max_seconds = 1e9;  // an age may run past a life time by a fade
// A master volume as earlier files held it; what sounds is held to max_drone_master_volume.
constexpr double max_file_master_volume = 1000;

// One drone as the file holds it, its links as ids.
struct drone_entry {
  int id = 0;
  int x = 0, y = 0;
  float wave_pos = 0, volume = 0;
  float r = 0, g = 0, b = 0;
  int modulating = 0;
  drone_modulator am, fm;
  int trail = 1, handle = 0;
  float v = 0, a = 0, vx = 0, vy = 0, orbit = 1, ax = 0, ay = 0;
  std::vector<int> attractees;
  int launcher = 0;
  double period = 1, since = 0;
  int per_minute = 60;
  int cur_target = 0;
  std::vector<int> targets;
  int tracking = 0, tracked = 0;
  int gravity = 0;
  int satellite = 0;
  double age = -1, life = 10, insert = 3;
};

struct mesh_entry {
  float r = 1, g = 1, b = 1;
  std::vector<std::array<int, 4>> quads;
};

struct drones_file {
  int uid = 0;
  float master = 0.05f;
  std::vector<drone_entry> drones;
  std::vector<mesh_entry> meshes;
  int gravity_tracks = 0;
};

// The words of the file in order, each key checked and each number bounded. The first thing
// that does not fit ends the reading with its reason.
class drones_reader {
 public:
  explicit drones_reader(std::istream& in) : in(in) {}
  std::string reason;  // why the file was refused; empty while it reads

  bool key(const char* k) {
    std::string w;
    if (!(in >> w)) return fail(std::string("it ends before \"") + k + "\"");
    if (w != k) return fail("\"" + shown(w) + "\" where \"" + k + "\" belongs");
    return true;
  }
  bool number(int& out, long long low, long long high, const char* what) {
    return read_int(in, low, high, out) || fail(what);
  }
  bool number(float& out, double low, double high, const char* what) {
    return read_float(in, low, high, out) || fail(what);
  }
  bool number(double& out, double low, double high, const char* what) {
    std::string w;
    return (in >> w && parse_float(w, low, high, out)) || fail(what);
  }
  // ids: n drone ids, each at least 1
  bool ids(int n, std::vector<int>& out, const char* what) {
    out.clear();
    for (int i = 0; i < n; ++i) {
      int id = 0;
      if (!number(id, 1, max_id, what)) return false;
      out.push_back(id);
    }
    return true;
  }
  bool at_end() {
    std::string w;
    return !(in >> w) || fail("\"" + shown(w) + "\" after the last line");
  }
  // shown: a word of the file as the log may show it: printable, and short
  static std::string shown(std::string w) {
    if (w.size() > 24) w = w.substr(0, 24) + "...";
    for (char& c : w)
      if (c < 0x20 || c > 0x7e) c = '?';
    return w;
  }
  bool fail(const std::string& why) {
    if (reason.empty()) reason = why;
    return false;
  }

 private:
  std::istream& in;
};

bool read_modulator(drones_reader& r, drone_modulator& m) {
  return r.number(m.x, -far_off, far_off, "a modulator's place") &&
         r.number(m.dx, -far_off, far_off, "a modulator's step") &&
         r.number(m.depth, -far_off, far_off, "a modulator's depth") &&
         r.number(m.bpm, -far_off, far_off, "a modulator's bpm");
}

bool read_drone(drones_reader& r, int count, drone_entry& d) {
  int n = 0;
  if (!(r.key("id") && r.number(d.id, 1, max_id, "a drone's id"))) return false;
  if (!(r.key("positon") && r.number(d.x, -far_base, far_base, "a drone's x") &&
        r.number(d.y, -far_base, far_base, "a drone's y")))
    return false;
  if (!(r.key("wave_pos") && r.number(d.wave_pos, -far_off, far_off, "a wave position") &&
        r.number(d.volume, -far_off, far_off, "a drone's volume")))
    return false;
  if (!(r.key("color") && r.number(d.r, 0, 1, "a colour") && r.number(d.g, 0, 1, "a colour") &&
        r.number(d.b, 0, 1, "a colour")))
    return false;
  if (!(r.key("modulation") && r.number(d.modulating, 0, 1, "the modulating flag") &&
        read_modulator(r, d.am) && read_modulator(r, d.fm) &&
        r.number(d.trail, 1, max_trail_length, "a trail length") &&
        r.number(d.handle, 0, static_cast<long long>(far_off), "a handle size")))
    return false;
  if (!(r.key("vel+accel") && r.number(d.v, -far_off, far_off, "a speed") &&
        r.number(d.a, -far_off, far_off, "an acceleration") &&
        r.number(d.vx, -max_drone_velocity, max_drone_velocity, "a velocity") &&
        r.number(d.vy, -max_drone_velocity, max_drone_velocity, "a velocity") &&
        r.number(d.orbit, -1, 1, "an orbit direction") &&
        r.number(d.ax, -max_drone_velocity, max_drone_velocity, "an acceleration direction") &&
        r.number(d.ay, -max_drone_velocity, max_drone_velocity, "an acceleration direction")))
    return false;
  if (!(r.key("attractor") && r.number(n, 0, count, "a count of attractees") &&
        r.ids(n, d.attractees, "an attractee's id")))
    return false;
  if (!(r.key("launcher") && r.number(d.launcher, 0, 1, "the launcher flag"))) return false;
  if (d.launcher && !(r.number(d.period, 1e-12, max_seconds, "a launch period") &&
                      r.number(d.since, -max_seconds, max_seconds, "the time since a launch") &&
                      r.number(d.per_minute, 1, max_id, "a launch rate")))
    return false;
  if (!(r.key("launcher_targets") && r.number(n, 0, count, "a count of targets"))) return false;
  if (n && !(r.key("cur_target") && r.number(d.cur_target, 0, n - 1, "the current target") &&
             r.ids(n, d.targets, "a target's id")))
    return false;
  if (!(r.key("tracking") && r.number(d.tracking, 0, 1, "the tracking flag"))) return false;
  if (d.tracking && !r.number(d.tracked, 1, max_id, "a tracked drone's id")) return false;
  if (!(r.key("gravity") && r.number(d.gravity, -1, 1, "a gravity side"))) return false;
  if (!(r.key("satellite_target") && r.number(d.satellite, 0, max_id, "a satellite target's id")))
    return false;
  if (!(r.key("birth") && r.number(d.age, -max_seconds, 2 * max_seconds, "an age"))) return false;
  if (!(r.key("life_time") && r.number(d.life, 0, max_seconds, "a life time"))) return false;
  return r.key("insert_time") && r.number(d.insert, 0, max_seconds, "an insertion time");
}

/*
 * read_drones_file: the whole file into f, and every id it links checked against its drones.
 * Result: false with r.reason set for a file that does not read as a whole.
 */
bool read_drones_file(drones_reader& r, drones_file& f) {
  int count = 0;
  if (!(r.key("uid") && r.number(f.uid, 0, max_id, "the id counter"))) return false;
  if (!(r.key("num_drones") && r.number(count, 0, max_file_drones, "the number of drones"))) return false;
  if (!(r.key("master_volume") &&
        r.number(f.master, -max_file_master_volume, max_file_master_volume, "the master volume")))
    return false;
  // entries only as they are read: a count in the file sizes nothing
  for (int i = 0; i < count; ++i) {
    drone_entry d;
    if (!read_drone(r, count, d)) return false;
    f.drones.push_back(std::move(d));
  }
  int meshes = 0;
  if (!(r.key("num_meshes") && r.number(meshes, 0, max_file_drones, "the number of meshes"))) return false;
  for (int i = 0; i < meshes; ++i) {
    mesh_entry m;
    int polys = 0;
    if (!(r.key("color") && r.number(m.r, 0, 1, "a mesh colour") && r.number(m.g, 0, 1, "a mesh colour") &&
          r.number(m.b, 0, 1, "a mesh colour")))
      return false;
    if (!(r.key("num_polys") && r.number(polys, 0, max_file_drones, "a number of quads"))) return false;
    for (int q = 0; q < polys; ++q) {
      std::vector<int> ids;
      if (!(r.key("poly") && r.ids(4, ids, "a quad's drone id"))) return false;
      m.quads.push_back({ids[0], ids[1], ids[2], ids[3]});
    }
    f.meshes.push_back(std::move(m));
  }
  if (!(r.key("drone_tracked_by_gravity") && r.number(f.gravity_tracks, 0, max_id, "the id gravity tracks") &&
        r.at_end()))
    return false;

  // every id unique, every link to a drone of the file
  std::unordered_map<int, int> seen;
  for (const drone_entry& d : f.drones)
    if (!seen.emplace(d.id, 1).second) return r.fail("two drones of id " + std::to_string(d.id));
  auto known = [&](int id, const char* what) {
    return seen.count(id) ||
           r.fail(std::string(what) + " to drone " + std::to_string(id) + ", which the file does not hold");
  };
  for (const drone_entry& d : f.drones) {
    for (int id : d.attractees)
      if (!known(id, "an attractee")) return false;
    for (int id : d.targets)
      if (!known(id, "a launch target")) return false;
    if (d.tracking && !known(d.tracked, "a tracking link")) return false;
    if (d.satellite && !known(d.satellite, "a satellite's target")) return false;
  }
  for (const mesh_entry& m : f.meshes)
    for (const auto& q : m.quads)
      for (int id : q)
        if (!known(id, "a mesh quad")) return false;
  return !f.gravity_tracks || known(f.gravity_tracks, "gravity's tracking");
}

}  // namespace

std::string drone_set::path() const { return user_data_dir + board.scale_name() + ".drone"; }

/*
 * save: the drone waveform to "drone.crv", then the drones file of the scale: the header,
 * every drone in list order, the meshes, the drone gravity tracks. Side effects: logs
 * "+++ saved N drones in: PATH +++", or why it saved nothing.
 */
void drone_set::save() {
  waveform.save("drone.crv");
  std::string file_path = path();
  if (!valid_scale_name(board.scale_name())) return;
  if (file_path == refused_path) {
    log_file << "!!! did not save drones in " << file_path << ": it did not load and could not be kept aside !!!"
             << std::endl;
    return;
  }
  const double t = now();
  // What the render moves, as it stands now. Everything else of the drones only the main thread
  // changes, so the file is written from these with the world lock let go: a patch of many
  // thousand drones takes longer to write than a buffer lasts.
  struct moving {
    float wave_pos, volume, am_x, am_dx, fm_x, fm_dx;
  };
  std::vector<moving> now_at;
  now_at.reserve(list.size());
  for (auto& p : list) {
    const drone& d = *p;
    now_at.push_back({bank.voices[d.slot].x, d.volume, d.am.x, d.am.dx, d.fm.x, d.fm.dx});
  }
  bool ok = false;
  outside_world_lock([&] {
    // a launched satellite has a side but does not fall: the file's side puts a drone on the
    // gravity list, so only those that are on it keep theirs
    std::unordered_set<const drone*> falling(fallers.begin(), fallers.end());
    ok = save_atomically(file_path, [&](std::ostream& out) {
      out << "uid " << drone_uid << '\n' << "num_drones " << list.size() << '\n';
      out << "master_volume " << master_volume << '\n';
      for (size_t i = 0; i < list.size(); ++i) {
        const drone& d = *list[i];
        const moving& m = now_at[i];
        out << "id " << d.id << '\n' << "positon " << d.base_x << ' ' << d.base_y << '\n';
        out << "wave_pos " << m.wave_pos << ' ' << m.volume << '\n';
        out << "color " << d.r << ' ' << d.g << ' ' << d.b << '\n';
        out << "modulation " << d.modulating << ' ' << m.am_x << ' ' << m.am_dx << ' ' << d.am.depth << ' '
            << d.am.bpm << ' ' << m.fm_x << ' ' << m.fm_dx << ' ' << d.fm.depth << ' ' << d.fm.bpm << ' '
            << d.trail.max_length() << ' ' << d.handle_size << '\n';
        out << "vel+accel " << d.v << ' ' << d.a << ' ' << d.vx << ' ' << d.vy << ' ' << d.orbit << ' ' << d.ax
            << ' ' << d.ay << '\n';
        size_t attracted = 0;
        for (const attractee& e : d.attractees) attracted += e.who != nullptr;
        out << "attractor " << attracted;
        for (const attractee& e : d.attractees)
          if (e.who) out << ' ' << e.who->id;
        out << '\n' << "launcher " << d.launcher;
        if (d.launcher)
          out << ' ' << d.launch.period << ' ' << t - d.launch.last << ' ' << d.drones_per_minute << ' ';
        out << '\n' << "launcher_targets " << d.targets.size() << '\n';
        if (!d.targets.empty()) {
          out << "cur_target "
              << (d.cur_target >= 0 && d.cur_target < (int)d.targets.size() ? d.cur_target : 0);
          for (const drone* target : d.targets) out << ' ' << target->id;
          out << '\n';
        }
        out << "tracking " << (d.tracking && d.tracked);
        if (d.tracking && d.tracked) out << ' ' << d.tracked->id;
        out << '\n' << "gravity " << (falling.count(&d) ? d.gravity : 0) << '\n';
        out << "satellite_target " << (d.satellite_target ? d.satellite_target->id : 0) << '\n';
        if (d.has_lifetime)
          out << "birth " << t - d.birth << '\n';
        else
          out << "birth -1\n";
        out << "life_time " << d.life_time << '\n' << "insert_time " << d.insert_time << '\n';
      }
      out << "num_meshes " << meshes.size() << '\n';
      for (const drone_mesh& m : meshes) {
        out << "color " << m.r << ' ' << m.g << ' ' << m.b << '\n' << "num_polys " << m.quads.size() << '\n';
        for (const drone_mesh::quad& q : m.quads)
          out << "poly " << q.d[0]->id << ' ' << q.d[1]->id << ' ' << q.d[2]->id << ' ' << q.d[3]->id << '\n';
      }
      out << "drone_tracked_by_gravity " << (info.gravity.tracked ? info.gravity.tracked->id : 0) << '\n';
    });
  });
  if (ok)
    log_file << "+++ saved " << list.size() << " drones in: " << file_path << " +++" << std::endl;
  else
    log_file << "!!! couldnt save drones in " << file_path << " !!!" << std::endl;
}

/*
 * load: the drones file of the scale, when it reads as a whole, replaces the drones:
 * those there fade out where they stand with every role and link given up, and the file's
 * drones fade in with theirs. Side effects: drone_uid, the master volume, every drone list and
 * the meshes, gravity's tracking, the modulation target (the menu told); logs
 * "<<< loading N drones from: PATH" and ", done. >>>", or why the file was refused (then kept as
 * ".bad"; the drones there stay). A missing file logs nothing; the drones there fade out.
 */
void drone_set::load() {
  std::string file_path = path();
  if (!valid_scale_name(board.scale_name())) return;
  drones_file f;
  std::string reason;
  load_result r = load_result::missing;
  // the file is read into its records with the world lock let go: reading touches no drone
  outside_world_lock([&] {
    r = load_user_file(board.scale_name() + ".drone", "drones", [&](std::istringstream& in) {
      f = drones_file();
      drones_reader reader(in);
      if (read_drones_file(reader, f)) return true;
      reason = reader.reason;
      log_file << "!!! drones file " << file_path << " refused: " << reason << " !!!" << std::endl;
      return false;
    }, max_drones_file_bytes);
  });
  if (r == load_result::missing) {
    release();  // a scale without drones: those of the scale before do not stay on
    return;
  }
  if (r != load_result::loaded) {
    struct stat st;
    // a damaged file that could not be kept aside must not be saved over at quit
    if (r == load_result::damaged && ::stat(file_path.c_str(), &st) == 0) refused_path = file_path;
    return;
  }
  long long points = 0;
  for (const drone_entry& e : f.drones) points += e.trail;
  if (points > max_file_trail_points) {
    const long long each = max_file_trail_points / static_cast<long long>(f.drones.size());
    const int share = static_cast<int>(std::max(1LL, each));
    for (drone_entry& e : f.drones) e.trail = std::min(e.trail, share);
    log_file << "!!! drones file " << file_path << ": every trail cut to " << share << " points !!!" << std::endl;
  }
  // what sounds keeps to the bounds the keys and set-var keep to, whatever the file asks
  const float master = std::clamp(f.master, 0.0f, max_drone_master_volume);
  if (master != f.master)
    log_file << "!!! drones file " << file_path << ": master volume " << f.master << " held to " << master << " !!!"
             << std::endl;
  for (drone_entry& e : f.drones)
    for (drone_modulator* m : {&e.am, &e.fm}) m->bpm = std::clamp(m->bpm, 0.0f, beat2value::max_bpm);
  log_file << "<<< loading " << f.drones.size() << " drones from: " << file_path;
  release();
  const double t = now();
  master_volume = master;
  // the counter goes on from the file's, and from this run's when drones came before: a drone
  // made after the load never takes an id in use
  int top = std::max(f.uid, drone_uid);
  for (const drone_entry& e : f.drones) top = std::max(top, e.id);
  drone_uid = top;

  std::unordered_map<int, drone*> by_id;
  std::vector<drone*> loaded;
  for (const drone_entry& e : f.drones) {
    list.push_back(std::make_unique<drone>(*this, 0));
    drone& d = *list.back();
    d.slot = bank.add();
    d.id = e.id;
    by_id[e.id] = &d;
    loaded.push_back(&d);
    d.am = e.am;
    d.fm = e.fm;
    d.modulating = e.modulating;
    d.trail.set_max_length(e.trail);
    d.handle_size = e.handle;
    place(d, e.x, e.y);  // fades in from silence, its voice on its pitch
    d.r = e.r;
    d.g = e.g;
    d.b = e.b;
    bank.voices[d.slot].x = e.wave_pos;
    d.volume = e.volume;
    d.v = e.v;
    d.a = e.a;
    d.vx = e.vx;
    d.vy = e.vy;
    d.orbit = e.orbit;
    d.ax = e.ax;
    d.ay = e.ay;
    d.launcher = e.launcher;
    if (d.launcher) {
      d.launch.period = static_cast<float>(e.period);
      d.launch.last = t - static_cast<float>(e.since);
      d.drones_per_minute = e.per_minute;
      launchers.push_back(&d);
    }
    d.cur_target = e.cur_target;
    d.tracking = e.tracking;
    d.gravity = e.gravity;
    if (d.gravity) fallers.push_back(&d);
    d.has_lifetime = e.age >= 0;
    d.birth = d.has_lifetime ? t - e.age : -1;
    d.life_time = e.life;
    d.insert_time = e.insert;
    d.update_play();
  }
  // the links, now that every drone of the file exists
  for (size_t i = 0; i < f.drones.size(); ++i) {
    const drone_entry& e = f.drones[i];
    drone& d = *loaded[i];
    for (int id : e.attractees) d.attractees.push_back({id, by_id[id]});
    if (!d.attractees.empty()) attractors.push_back(&d);
    for (int id : e.targets) d.targets.push_back(by_id[id]);
    if (d.tracking) {
      d.tracked = by_id[e.tracked];
      trackers.push_back(&d);
    }
    if (e.satellite) {
      d.satellite_target = by_id[e.satellite];
      satellites.push_back(&d);
    }
  }
  for (const mesh_entry& m : f.meshes) {
    drone_mesh mesh;
    mesh.r = m.r;
    mesh.g = m.g;
    mesh.b = m.b;
    for (const auto& q : m.quads) mesh.add_quad(by_id[q[0]], by_id[q[1]], by_id[q[2]], by_id[q[3]]);
    meshes.push_back(std::move(mesh));
  }
  if (f.gravity_tracks) {
    info.gravity.tracked = by_id[f.gravity_tracks];
    info.gravity.tracked_x = info.gravity.tracked_y = INT_MIN;
  }
  board.set_modulation_target(f.drones.empty());
  log_file << ", done. >>>" << std::endl;
}

/*
 * release: before a file's drones come, the drones there fade out where they stand:
 * no roles, no links, no selection, no meshes. They leave at the end of their fades.
 */
void drone_set::release() {
  clear_selection();
  meshes.clear();
  launchers.clear();
  trackers.clear();
  attractors.clear();
  fallers.clear();
  satellites.clear();
  info.gravity.tracked = nullptr;
  for (auto& p : list) {
    drone& d = *p;
    d.attractees.clear();
    d.clear_targets();
    d.launcher = d.tracking = d.gravity = 0;
    d.tracked = d.satellite_target = nullptr;
    start_fade_out(d, fade_time);
  }
}

/*
 * forget: every drone destroyed at once and every list emptied (the keyboard's end; a
 * fuzzing run between inputs). No fade: what sounds stops.
 */
void drone_set::forget() {
  selection.clear();
  fade_ins.clear();
  fade_outs.clear();
  launchers.clear();
  trackers.clear();
  attractors.clear();
  fallers.clear();
  satellites.clear();
  meshes.clear();
  info.gravity.tracked = nullptr;
  shown.clear();
  list.clear();
  bank.voices.clear();
}
