// The microtonal keyboard's drones as one set: the drones it owns, the bank that sounds them (one
// compact voice each, sound/osc_bank.h, rendered in one pass over the drone waveform's table),
// and everything done with them: planting and removing them with their fades, the selection and
// its group transform, their edits, their AM and FM and trails, their motion under gravity, as
// launchers, satellites, orbiters and trackers, the meshes, the drones file and the drawing. The
// keyboard owns one set and hands it what the drones need of the board: the ranges as data,
// which every move of every drone reads, the keyboard's settings (gravity, bounces, display
// flags), and the rest through drone_board (keyboard/drone_board.h). Everything here runs on the
// main thread under the world lock, except render, which the audio thread calls under it, and
// draw, which the main thread calls without it, reading what snapshot copied under it.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "editors/curve_listener.h"
#include "keyboard/drone.h"
#include "keyboard/drone_board.h"
#include "keyboard/drone_drawing.h"
#include "keyboard/drone_mesh.h"
#include "keyboard/range.h"
#include "sound/multi_curve.h"
#include "sound/osc_bank.h"

class tir_info;

// Which of a drone's modulators an edit changes: AM up and down, FM sideways.
enum class modulation { am, fm };

constexpr int max_mesh_drones = 4096;  // the most drones one mesh may make at once

class drone_set : public waveform_user {
 public:
  // The drones. The list owns them in creation order, the order in which they are rendered,
  // saved, picked and listed; drone i sounds as voice i of the bank. Every other list holds plain
  // references, which remove_dead clears before a drone is destroyed.
  std::vector<std::unique_ptr<drone>> list;
  osc_bank bank;                         // the drones' sound, read from the waveform
  multi_curve waveform;                  // "drone.crv", shared by every drone
  std::vector<drone*> selection;         // in selection order; exactly the drones selected
  std::vector<drone*> fade_ins;          // fading in, in the order they were placed
  std::vector<drone*> fade_outs;         // fading out
  std::vector<drone*> launchers, trackers, attractors, fallers, satellites;  // the motion steps' drones
  float master_volume = 0.05f;           // scales every drone's volume
  struct render_watch {
    unsigned long blocks = 0;            // the bank's blocks at the last input tick
    double seen_at = 0;                  // UI-clock time they last grew
    double tick_at = 0;                  // UI-clock time of the last input tick
  } watch;                               // whether the drones are being heard
  int snap = 0;                          // drones sound on the nearer note of their range
  int moving = 0;                        // the mouse drags the selected drones (move-drones mode)
  struct selection_transform {
    float cx = 0, cy = 0;                // the centroid of the selected drones' bases
    std::vector<trail_point> rotation_offsets, scale_offsets;  // each base minus the centroid
    float angle = 0;                     // rotation so far, radians
    float scale = 1;                     // scale so far
    int recompute = 1;                   // the selection changed since the offsets were taken
    int rotation_stale = 0, scale_stale = 0;  // the other transform moved the drones since
    int vel_effect = 0;                  // 0..3: how rotating turns the drones' velocities
  } transform;
  drone_drawing art;                     // the drones' grow-only vertex arrays
  std::vector<drone_mesh> meshes;        // the drone meshes, in the order they were made
  // What the next frame shows of what the render changes: it moves a modulating drone and runs
  // every drone's fade, so the frame, drawn without the world lock, reads these copies.
  struct drone_view {
    drone* d;                            // the drone (which only the main thread destroys)
    int x, y;                            // where it stood
    float alpha;                         // its fade: 0 silent, 1 full
  };
  std::vector<drone_view> shown;         // the drones of the ranges in view at the last snapshot;
                                         // only grows
  std::vector<int> mesh_vertices;        // every mesh's corners at the last snapshot; only grows
  std::string refused_path;              // a drones file that did not load and stayed in place:
                                         // never saved over

  drone_board& board;                    // the keyboard the drones stand on
  const std::vector<range>& ranges;      // its ranges, left to right: a drone's range_index
  tir_info& info;                        // its settings: gravity, bounces, the display flags

  /*
   * drone_set: no drones; loads "drone.crv", which the bank reads. The board, its ranges and its
   * settings are only kept here: nothing of them is read before the first call.
   */
  drone_set(drone_board& board, const std::vector<range>& ranges, tir_info& info);
  drone_set(const drone_set&) = delete;
  drone_set& operator=(const drone_set&) = delete;

  // The set as a list of its drones, in creation order.
  size_t size() const { return list.size(); }
  bool empty() const { return list.empty(); }
  const std::unique_ptr<drone>& operator[](size_t i) const { return list[i]; }
  const std::unique_ptr<drone>& back() const { return list.back(); }
  std::vector<std::unique_ptr<drone>>::const_iterator begin() const { return list.begin(); }
  std::vector<std::unique_ptr<drone>>::const_iterator end() const { return list.end(); }

  // Creation and removal (keyboard/drone_set.cpp).
  // create: a new drone at (x, y), fading in. Result: the drone. Only when room() says so.
  drone* create(int x, int y);
  // room: n more drones keep the set within max_drones; else the console says so (quiet: not).
  bool room(int n, int quiet = 0) const;
  void place(drone& d, int x, int y);
  void start_fade_out(drone& d, float seconds);
  // delete_selected: the selection (or the drone under the cursor) fades out.
  void delete_selected();
  void delete_all();
  // fades: the fades at an input tick: drones whose fade-in the render finished sound, and
  // drones whose fade-out it finished are removed (unlinked, destroyed). Without a stream (no
  // sound device), or after a long stall of the render, the fades move on in the UI clock's time.
  void fades();
  void fade_in();
  void remove_dead();
  void expire();
  drone* find(int id) const;

  // Selection (keyboard/drone_selection.cpp).
  void clear_selection();
  void select_all();
  void invert_selection();
  void pick_under_cursor();
  // select_in_box: the fully faded-in drones whose handle meets the box; ctrl toggles, shift
  // adds, neither replaces the selection.
  void select_in_box(const box<int>& b, int ctrl, int shift);
  void select_attractees();
  void select_attractors();
  void select_tracked();
  void selection_changed();
  std::string selected_ids() const;

  // Moving the selection.
  void toggle_move();
  void stop_moving();
  // move_selected: every selected drone's base by (dx, dy) (move-drones mode).
  void move_selected(int mdx, int mdy);
  void rotate_selection(float angle_step);
  void scale_selection(float scale_step);

  // Volumes and edits of the selected drones (all drones when none is selected).
  void change_master_volume(float delta);
  // set_master_volume: the master volume becomes v, when there are drones.
  void set_master_volume(float v);
  void mute();
  void set_volume(int id, float v);
  void change_velocity(float delta);
  void change_acceleration(float delta);
  void rotate_velocity(float degrees);
  void change_drones_per_minute(int delta);
  void change_handle_size(int delta);
  void change_lifetime(float seconds);
  void change_orbit_insertion_time(float seconds);
  // for_selected: f(i, drone) for each selected drone, i its place in the selection; with nothing
  // selected, all drones are selected first (and without drones nothing happens).
  template <class F>
  void for_selected(F f) {
    if (list.empty()) return;
    if (selection.empty()) select_all();
    for (size_t i = 0; i < selection.size(); ++i) f(static_cast<int>(i), *selection[i]);
  }

  // Modulation and trails (keyboard/drone_modulation.cpp).
  // change_depth, change_bpm: the selected drones' AM or FM depth or bpm by delta.
  void change_depth(modulation which, float delta);
  void change_bpm(modulation which, float delta);
  void change_trail_size(int delta);
  // modulate (in the render), grow_trails (in buffer_step): the per-buffer steps; result 1 when
  // a drone moved (a trail grew).
  int modulate(int n);
  int grow_trails();
  // render: one buffer of the drones' steps and sound, added into out (n samples).
  // Result: 1 while the drone waveform's crossfade runs.
  int render(float* out, int n, const bank_scratch& s);

  // Motion (keyboard/drone_motion.cpp): the commands that give the selected drones their roles,
  // with their console lines, and the steps of each rendered buffer.
  void move_under_gravity();
  void launch();
  // make_launcher: it fires at the next buffer.
  void make_launcher(drone& d);
  void stop_launching();
  void toggle_launchers();
  void set_targets();
  void clear_targets();
  void orbit_selected();
  void track();
  void track_gravity();
  // buffer_step: the trails, then gravity, launchers (not while quitting), tracking, satellites
  // and orbits, once per rendered buffer on the main thread.
  void buffer_step(int quitting);
  // pitch_rule_now: how the drones' places give their pitches just now.
  pitch_rule pitch_rule_now() const {
    return ranges.empty() ? pitch_rule::none : (snap ? pitch_rule::snapped : pitch_rule::linear);
  }
  int apply_gravity();
  int launch_from_launchers(double now);
  int steer_trackers();
  int insert_satellites(double now);
  int orbit_attractees();

  // Meshes (keyboard/drone_mesh.cpp).
  // make_mesh: rows x columns drones at the points and the mesh of their quads; a mesh of
  // more than max_mesh_drones is refused with a line.
  void make_mesh(const std::vector<int>& points, int rows, int columns);
  // remove_finished_from_meshes: the quads that hold a drone whose fade-out ended go, and every
  // mesh left without quads.
  void remove_finished_from_meshes();

  // The drones file (keyboard/drone_file.cpp): the scale's name + ".drone".
  std::string path() const;
  void save();
  void load();
  // release: the drones there fade out with no roles, links or meshes.
  void release();
  // forget: every drone destroyed at once, every list emptied.
  void forget();

  // Keeping the drones in step with the board (keyboard/drone_set.cpp).
  void update_pitches();
  void reposition(int first, int last);
  void update_ranges();
  void update_heights();
  // sample_rate_changed: the modulators take their bpm again (every drone becomes selected and
  // prints its lines), then the pitches.
  void sample_rate_changed();
  // update_waveform: after an edit of the drone waveform, every drone reads it and, when the
  // shape before had vertices, crossfades from it (the drone editor's listener calls it).
  void update_waveform(multi_curve& old) override;

  // snapshot: under the world lock, before a frame: the drones of the ranges first..last (every
  // drone on a board without ranges) and every mesh's corners, as they stand now.
  void snapshot(int first, int last);
  // draw: without the world lock: the meshes, then the drones the last snapshot took, with
  // their decorations (keyboard/drone_drawing.h).
  void draw();
};
