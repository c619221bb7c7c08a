// The microtonal keyboard, the program's main instrument: one screen whose board is cut into
// ranges between neighbouring notes of its scale, and a voice that follows a cursor over them.
// The cursor moves by the pointer's relative motion, so the board can scroll under a resting
// pointer. Once per audio buffer the render aims the voice (keyboard/tir_voice.h) at the pitch
// taken linearly between the two notes of the range under the cursor and at the volume of the
// cursor's height, and the voice renders itself; the screen draws from the numbers it leaves.
// Its state lives in "tir_info" and in the ranges file named after the scale (+ ".ranges"),
// both written only by the quit sequence. Its cursor phrase (keyboard/phrasor.h) is recorded
// and played on the input tick. Its drones (keyboard/drone.h) are notes planted on the board that
// keep sounding, each one voice of a bank (sound/osc_bank.h) rendered after the voice. The
// oscilloscope joins this class as it is built.
#pragma once
#include <string>
#include <vector>
#include <memory>
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_listener.h"
#include "keyboard/box_selector.h"
#include "keyboard/drone.h"
#include "keyboard/drone_drawing.h"
#include "keyboard/drone_mesh.h"
#include "keyboard/instrument.h"
#include "keyboard/phrasor.h"
#include "keyboard/range.h"
#include "keyboard/tir_info.h"
#include "keyboard/tir_voice.h"
#include "sound/beat2value.h"
#include "sound/osc_bank.h"
#include "widgets/help.h"

class tir : public instrument, public scale_listener, public waveform_user {
 public:
  tir_voice voice;           // the voice with its waveform and modulators; built first, so its
                             // curves load before the keyboard's other files

  // The editors of the voice's curves, each saving its settings file when destroyed, and the
  // listeners through which their edits reach the voice; the curves join them in setup_screen.
  curve_editor waveform_editor{"waveform1.ed", "curve_editor.hlp"};
  wave_listener waveform_listener{&voice.wave_solver, &voice.osc};
  curve_editor gater_editor{"gater.ed", "curve_editor.hlp"};
  curve_library gater_library{"gater-patterns.lib", 0};
  beat2value_listener gater_listener{&voice.gr};
  curve_editor modulation_editor{"modulation.ed", "curve_editor.hlp"};  // FM, then AM
  beat2value_listener fm_listener{&voice.fm};
  beat2value_listener am_listener{&voice.am};

  std::vector<range> ranges;  // the board, left to right
  int num_ranges = 0;         // ranges.size()
  int last_range = -1;        // num_ranges - 1
  int current_range = 0;      // the range under the voice cursor (stepped once per buffer)

  float fraction = 0;         // the cursor's place in the current range: 0 left edge, 1 right
  float octave_position = 0;  // octave index + ratio - 1, interpolated like the step

  int show_parameters = 0;    // draw the pitch and volume beside the cursor

  int first_visible = 0, last_visible = 0;  // ranges that reach into the board view
  int show_current_range = 0;               // outline the current range

  box<int> board_view;        // the part of the board shown in the window

  int cursor_x = 0, cursor_y = 0;   // the board cursor (board pixels, y up)
  int dx = 0, dy = 0;               // the last pointer motion (pixels, dy downwards)
  int voice_x = 0, voice_y = 0;     // where the voice plays: the board cursor, or the phrase's
                                    // point while the phrase plays
  int voice_height = 0;             // voice_y - board_bottom

  box_selector rubber_band;         // opened and closed by clicks on the board

  int adding_drones = 0;            // a click plants a drone
  int moving_drones = 0;            // the mouse drags the selected drones
  int mesh_mode = 0;                // the rubber band places a drone mesh
  // The voice is the first target: with no drones at start, the keys should change what sounds.
  int modulate_voice_target = 1;    // 1: the keys modulate the voice, 0: the selected drones

  // The drones. The drones list owns them in creation order, the order in which they are
  // rendered, saved, picked and listed; drone i sounds as voice i of the bank. Every other list
  // holds plain references, which remove_dead_drones clears before a drone is destroyed.
  std::vector<std::unique_ptr<drone>> drones;
  osc_bank drone_voices;                 // the drones' sound, read from the drone waveform
  multi_curve drone_waveform;            // "drone.crv", shared by every drone
  curve_editor drone_editor{"drone.ed", "curve_editor.hlp"};  // edits drone_waveform
  wave_listener drone_listener{wave_listener::drones};         // hands its edits to this keyboard
  std::vector<drone*> selection;         // in selection order; exactly the drones selected
  std::vector<drone*> fade_ins;          // fading in, in the order they were placed
  std::vector<drone*> fade_outs;         // fading out
  std::vector<drone*> launchers, trackers, attractors, fallers, satellites;  // the motion steps' drones
  float drone_master_volume = 0.05f;     // scales every drone's volume
  struct render_watch {
    unsigned long blocks = 0;            // the drone bank's blocks at the last input tick
    double seen_at = 0;                  // UI-clock time they last grew
    double tick_at = 0;                  // UI-clock time of the last input tick
  } drone_render;                        // whether the drones are being heard
  int snap_drones = 0;                   // drones sound on the nearer note of their range
  struct selection_transform {
    float cx = 0, cy = 0;                // the centroid of the selected drones' bases
    std::vector<trail_point> rotation_offsets, scale_offsets;  // each base minus the centroid
    float angle = 0;                     // rotation so far, radians
    float scale = 1;                     // scale so far
    int recompute = 1;                   // the selection changed since the offsets were taken
    int rotation_stale = 0, scale_stale = 0;  // the other transform moved the drones since
    int vel_effect = 0;                  // 0..3: how rotating turns the drones' velocities
  } transform;
  drone_drawing drone_art;               // the drones' grow-only vertex arrays
  std::vector<drone_mesh> meshes;        // the drone meshes, in the order they were made
  std::vector<int> mesh_vertices;        // every mesh's drawing goes through it; only grows
  std::string refused_drones_path;       // a drones file that did not load and stayed in place:
                                         // never saved over

  // The steps of the keys.
  float am_depth_step = 0.01f, am_bpm_step = 1, fm_depth_step = 1, fm_bpm_step = 1;
  float gater_bpm_step = 1, drones_am_depth_step = 1, octave_shift_bpm_step = 1;
  float* am_step_in_force;          // the voice's or the drones' AM-depth step, by the target

  phrasor phrase;                   // the cursor phrase, idle and empty at start

  // The left button as the input remembers it: a press counts once, and a held button presses
  // again after click_repeat_delay (0.33 s, then 0.05 s).
  int click_down = 0;
  double press_time = 0;            // UI-clock seconds of the last press
  double click_repeat_delay = 0.33;

  tir_info info;              // "tir_info", read at construction
  help helptext;              // "tir.hlp"

  /*
   * tir: loads "waveform1.crv", the modulators' curves, "tir_info" and "tir.hlp"; names the
   * screen "microtonal-keyboard" and listens to its own scale. No ranges yet: they are built when
   * the scale loads (setup).
   */
  tir();
  // ~tir: destroys the drones, logs "--- destroyed microtonal-keyboard ---"; the modulators save
  // their curves.
  ~tir() override;
  tir(const tir&) = delete;
  tir& operator=(const tir&) = delete;

  // scale_listener
  void scale_loaded() override { setup(1); }
  void scale_changed() override { setup(0); }
  void tonic_changed() override;

  // setup: ranges from the ranges file, or NUM_OCTAVES of the scale at default_range_width;
  // then note names, frequencies, label positions, labels and the visible ranges.
  void setup(int reload) override;
  // setup_ranges: after a change of NUM_OCTAVES. reload 0 keeps the widths of the ranges that
  // stay and lays new ones out at default_range_width; reload 1 reads the ranges file.
  void setup_ranges(int reload);
  // set_num_ranges: n >= 1 ranges (new ones empty); below 1 nothing changes.
  void set_num_ranges(int n);
  // ranges_per_octave: notes of the scale - 1; 0 for a scale of fewer than two notes.
  int ranges_per_octave() const;
  int wanted_ranges() const;

  // The files.
  std::string ranges_path() const;
  int load_ranges();
  bool save_ranges() const;
  // save: the ranges, the waveform, the scale and its custom tuning (tir_info apart).
  void save();

  // Widths and notes.
  void set_range_widths(int first, int last, int width);
  void set_all_range_widths(int last, int width);
  void set_range_width(int index, int width);
  void move_range_left_edge(int index, int delta);
  void move_range_right_edge(int index, int delta);
  void set_all_ranges_to_default_width();
  void set_all_ranges_to_current_width();
  void set_current_range_to_default_width();
  void set_note_names();
  void calc_note_frequencies();
  void update_note_labels();
  void sample_rate_changed();

  // The board.
  int find_range(int x, int start) const;
  void calc_visible_ranges();
  void scroll(int sdx, int sdy, int warp);
  void update_board();
  void set_board_view(int left, int bottom, int right, int top);
  // relayout: the board view over a window of w by h from (win_left, win_bottom), the board's
  // height by its share of the window, then update_board.
  void relayout(int w, int h);

  // Sound. render(left, right) renders one buffer of the audio output with its scratch arrays;
  // the other form renders n samples with the given scratch. Result: the crossfades running.
  int render(float* left, float* right) override;
  int render(float* left, float* right, int n, const render_scratch& s);
  // aim_voice: the voice's pitch and level from the cursor over the board (one step of the
  // range search); update_voice applies it at once. Result of update_voice: 1.
  voice_aim aim_voice();
  int update_voice();

  // What the frame drives (instrument).
  // setup_screen: the voice reads its waveform, the modulators start over, the switches that
  // tir_info left on fade in, and the pointer will first enter on the window's bottom row.
  void setup_screen() override;
  // resized: the board laid out for the window; when shown, the board cursor goes under the
  // pointer, which a full screen first puts in the bottom left corner.
  void resized(int width, int height, int current) override;
  // save_state: save, then tir_info.
  void save_state() override;
  // fade_out: the Voice switch off; a voice already off stays as it is, with no fade from full.
  void fade_out() override;
  // stop_modes: ESC ends the move-drones mode, else the add-drones mode, else the mesh mode.
  int stop_modes() override;
  // sounding: while drones live or the voice fades.
  int sounding() const override;
  // live_count: the drones.
  int live_count() const override { return (int)drones.size(); }

  // Drones: creation and removal (keyboard/tir_drones.cpp).
  // create_drone: a new drone at (x, y), fading in. Result: the drone.
  drone* create_drone(int x, int y);
  void place_drone(drone& d, int x, int y);
  void start_fade_out(drone& d, float seconds);
  void delete_selected_drones();
  void delete_all_drones();
  // drone_fades: the fades at an input tick: drones whose fade-in the render finished sound, and
  // drones whose fade-out it finished are removed (unlinked, destroyed). Without a stream (no
  // sound device), or after a long stall of the render, the fades move on in the UI clock's time.
  void drone_fades();
  void fade_in_drones();
  void remove_dead_drones();
  void expire_drones();
  drone* find_drone(int id) const;

  // Selection.
  void clear_selection();
  void select_all_drones();
  void invert_drone_selection();
  void pick_drone_under_cursor();
  // select_drones_in_box: the fully faded-in drones whose handle meets the box; ctrl toggles,
  // shift adds, neither replaces the selection.
  void select_drones_in_box(const box<int>& b, int ctrl, int shift);
  void select_attractees();
  void select_attractors();
  void select_tracked_drones();
  void selection_changed();
  std::string get_selected_drone_ids() const;

  // Moving the selection.
  void toggle_move_drones();
  void stop_moving_drones();
  // move_selected_drones: every selected drone's base by (dx, dy) (move-drones mode).
  void move_selected_drones(int mdx, int mdy);
  void rotate_selection(float angle_step);
  void scale_selection(float scale_step);

  // Volumes and edits of the selected drones (all drones when none is selected).
  void change_drone_master_volume(float delta);
  // set_drone_master_volume: the master volume becomes v, when there are drones.
  void set_drone_master_volume(float v);
  void mute_drones();
  void set_drone_volume(int id, float v);
  void change_drone_velocity(float delta);
  void change_drone_acceleration(float delta);
  void rotate_drone_velocity(float degrees);
  void change_drones_per_minute(int delta);
  void change_handle_size(int delta);
  void change_drone_lifetime(float seconds);
  void change_orbit_insertion_time(float seconds);
  // for_selected: f(i, drone) for each selected drone, i its place in the selection; with nothing
  // selected, all drones are selected first (and without drones nothing happens).
  template <class F>
  void for_selected(F f) {
    if (drones.empty()) return;
    if (selection.empty()) select_all_drones();
    for (size_t i = 0; i < selection.size(); ++i) f(static_cast<int>(i), *selection[i]);
  }

  // Modulation and trails (keyboard/drone_modulation.cpp); the drones' AM and FM edits are
  // change_drones_depth and change_drones_bpm below.
  void change_trail_size(int delta);
  // modulate_drones, grow_trails: the per-buffer steps; result 1 when a drone moved (a trail grew).
  int modulate_drones(int n);
  int grow_trails();

  // Motion (keyboard/drone_motion.cpp): the commands that give the selected drones their roles,
  // with their console lines, and the steps of each rendered buffer.
  void move_drones_under_gravity();
  void launch_drones();
  // make_launcher: it fires at the next buffer.
  void make_launcher(drone& d);
  void stop_launching_drones();
  void toggle_launchers();
  void set_targets();
  void clear_targets();
  void orbit_selected_drones();
  void track_drones();
  void track_gravity();
  // buffer_step: gravity, launchers (not while quitting), tracking, satellites and orbits, once
  // per rendered buffer on the main thread.
  void buffer_step(int samples, int quitting) override;
  // drone_pitch_rule: how the drones' places give their pitches just now.
  pitch_rule drone_pitch_rule() const {
    return !num_ranges ? pitch_rule::none : (snap_drones ? pitch_rule::snapped : pitch_rule::linear);
  }
  int apply_gravity();
  int launch_from_launchers(double now);
  int steer_trackers();
  int insert_satellites(double now);
  int orbit_attractees();

  // Meshes (keyboard/drone_mesh.cpp). The mesh mode: the rubber band previews a grid of the
  // tir_info's rows and columns, and closing it makes the mesh.
  std::vector<int> mesh_points;          // the grid of the mesh being placed, two ints a point
  // toggle_create_drone_mesh: in the mesh mode, makes the mesh of the rubber band's box; else
  // asks for the box. Either way the mode flips.
  void toggle_create_drone_mesh();
  void create_drone_mesh();
  void stop_creating_mesh();
  // make_drone_mesh: rows x columns drones at the points and the mesh of their quads; a mesh of
  // more than max_mesh_drones is refused with a line.
  void make_drone_mesh(const std::vector<int>& points, int rows, int columns);
  // remove_finished_from_meshes: the quads that hold a drone whose fade-out ended go, and every
  // mesh left without quads.
  void remove_finished_from_meshes();

  // The drones file (keyboard/drone_file.cpp): the scale's name + ".drone".
  std::string drones_path() const;
  void save_drones();
  void load_drones();
  // release_drones: the drones there fade out with no roles, links or meshes.
  void release_drones();
  // forget_drones: every drone destroyed at once, every list emptied.
  void forget_drones();

  // Keeping the drones in step with the board.
  void update_drone_pitches();
  void reposition_drones(int first, int last);
  void update_drone_ranges();
  void update_drone_heights();
  // update_drone_waveform: after an edit of the drone waveform, every drone reads it and, when
  // the shape before had vertices, crossfades from it (the drone editor's listener calls it).
  void update_drone_waveform(multi_curve& old);
  void update_waveform(multi_curve& old) override { update_drone_waveform(old); }
  // render_drones: one buffer of the drones' steps and sound, added into out (n samples).
  // Result: 1 while the drone waveform's crossfade runs.
  int render_drones(float* out, int n, const render_scratch& s);

  // Screen.
  void enter() override;
  void calc_win_mouse() override;
  // bg: the phrase's playback and the drones' fades (drone_fades), at every input tick.
  void bg() override;
  int handle_input() override;
  void draw() override;
  void draw_board();
  void draw_drones();
  // parameter_text: what the show-parameters display reads: "Hz / volume" of the last buffer.
  std::string parameter_text() const;
  int handle_range_keys();
  void set_key_to_pitch_at_cursor();

  // The left button over the board: drones, the rubber band and the end of a phrase's recording.
  void handle_click();
  void toggle_add_drones();
  void toggle_modulation_target();
  // lower_step: step = max(floor, step + delta); raise_step: step += delta. Both print the text
  // and the new step.
  void lower_step(float& step, float delta, const std::string& text, float floor);
  void raise_step(float& step, float delta, const std::string& text);

  // The modulation edits. The pattern's bpm keeps to its minimum; the voice's depths show in
  // the menu; the drones' edits act on the selected drones.
  enum class modulation { am, fm };
  void change_pattern_bpm(beat2value& pattern, float delta);
  void change_bpm_by_target(modulation which, beat2value& pattern, float delta);
  void change_voice_depth(modulation which, float delta);
  void change_drones_depth(modulation which, float delta);
  void change_drones_bpm(modulation which, float delta);

  // The phrase. record_phrase finishes a recording or starts a new one; finish_phrase ends a
  // recording that has points and plays it (result 1); clear_phrase empties it.
  void record_phrase();
  int finish_phrase();
  void clear_phrase(int quiet);
  // pause_or_play_phrase: the key v.
  void pause_or_play_phrase();
};

extern tir* microtonal_keyboard_instrument;
constexpr int max_mesh_drones = 4096;        // the most drones one mesh may make at once
extern int drone_count;                      // live drones, for the exit report
extern float delta_drone_master_volume;      // the step of the keys , and . for the drones' master
                                             // volume; set-var ddmv

// set_num_octaves: NUM_OCTAVES = n, or 1 when n <= 0, at most max_octaves; the microtonal
// keyboard rebuilds its ranges for it.
void set_num_octaves(int n);

// tir_key_names: the keys of the microtonal keyboard's key tables, as the help names them.
std::vector<std::string> tir_key_names();
