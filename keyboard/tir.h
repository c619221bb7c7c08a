// The microtonal keyboard, the program's main instrument: one screen whose board is cut into
// ranges between neighbouring notes of its scale, and a voice that follows a cursor over them.
// The cursor moves by the pointer's relative motion, so the board can scroll under a resting
// pointer. Once per audio buffer the render aims the voice (keyboard/tir_voice.h) at the pitch
// taken linearly between the two notes of the range under the cursor and at the volume of the
// cursor's height, and the voice renders itself; the screen draws from the numbers it leaves.
// Its state lives in "tir_info" and in the ranges file named after the scale (+ ".ranges"),
// both written only by the quit sequence. Its cursor phrase (keyboard/phrasor.h) is recorded
// and played on the input tick. Its drones are notes planted on the board that keep sounding: a
// set of their own (keyboard/drone_set.h), rendered after the voice, to which the keyboard is the
// board they stand on (keyboard/drone_board.h).
#pragma once
#include <string>
#include <vector>
#include <memory>
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_listener.h"
#include "keyboard/board_controls.h"
#include "stage/box_selector.h"
#include "keyboard/drone_board.h"
#include "keyboard/drone_set.h"
#include "stage/instrument.h"
#include "keyboard/phrasor.h"
#include "keyboard/range.h"
#include "keyboard/tir_info.h"
#include "keyboard/tir_menu_items.h"
#include "keyboard/tir_voice.h"
#include "sound/beat2value.h"
#include "widgets/help.h"

class tir : public instrument, public scale_listener, public drone_board {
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
  int show_current_range = 0;               // outline the current range ("i")
  int highlight_range = 0;                  // outline it while the menu's range buttons are hovered

  box<int> board_view;        // the part of the board shown in the window

  int cursor_x = 0, cursor_y = 0;   // the board cursor (board pixels, y up)
  int dx = 0, dy = 0;               // the last pointer motion (pixels, dy downwards)
  int voice_x = 0, voice_y = 0;     // where the voice plays: the board cursor, or the phrase's
                                    // point while the phrase plays
  int voice_height = 0;             // voice_y - board_bottom

  box_selector rubber_band;         // opened and closed by clicks on the board

  int adding_drones = 0;            // a click plants a drone
  int mesh_mode = 0;                // the rubber band places a drone mesh
  std::vector<int> mesh_points;     // the grid of the mesh being placed, two ints a point
  // The voice is the first target: with no drones at start, the keys should change what sounds.
  int modulate_voice_target = 1;    // 1: the keys modulate the voice, 0: the selected drones

  tir_info info;              // "tir_info", read at construction; built before the drones, which
                              // read its gravity and display flags

  drone_set drones{*this, ranges, info};  // the drones, their bank and the drone waveform
  curve_editor drone_editor{"drone.ed", "curve_editor.hlp"};  // edits drones.waveform
  wave_listener drone_listener{wave_listener::drones};         // hands its edits to the drones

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

  help helptext;              // "tir.hlp"
  board_controls controls{*this};  // Voice, Gater, the scroll arrows and "i"
  tir_menu_items menu_items{*this};  // its items of the on-screen menu

  /*
   * tir: loads "waveform1.crv", the modulators' curves, "drone.crv", "tir_info" and "tir.hlp";
   * names the screen "microtonal-keyboard" and listens to its own scale. No ranges yet: they are
   * built when the scale loads (setup).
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
  // sample_rate_changed: the ranges' note steps, the voice's and the octave shift's modulators,
  // the drones' pitches and modulators at the new rate.
  void sample_rate_changed() override;
  // buffer_size_changed: the voice's oscillator takes blocks of frames (the drones' bank keeps no
  // per-buffer array).
  void buffer_size_changed(int frames) override { voice.resize(frames); }

  // The board.
  // find_range: the range holding x, searched from start (keyboard/range.h).
  int find_range(int x, int start) const { return ::find_range(ranges, x, start); }
  void calc_visible_ranges();
  void scroll(int sdx, int sdy, int warp);
  void update_board();
  void set_board_view(int left, int bottom, int right, int top);
  // relayout: the board view over a window of w by h from (win_left, win_bottom), the board's
  // height by its share of the window, then update_board.
  void relayout(int w, int h);

  // Sound: n samples with the given scratch. Result: the crossfades running.
  int render(float* left, float* right, int n, const render_scratch& s) override;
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
  // notation_changed: the note labels follow the notation.
  void notation_changed() override { update_note_labels(); }
  void num_octaves_changed() override;
  // tuning_changed: the scale takes the tuning's ratios; notes, labels and drones follow.
  void tuning_changed() override;
  // The screen's own widgets (keyboard/board_controls.h).
  void bottom_row(std::vector<widget*>& row) override { controls.bottom_row(row); }
  void own_widgets(std::vector<widget*>& list) override { controls.own_widgets(list); }
  void lay_out_widgets(int width, int height) override { controls.lay_out(width); }
  void update_widgets() override;
  void show_values() override { menu_items.show_values(); }
  // The menu's asks (stage/instrument.h): the Parameters and Tools tabs (Parameters over the
  // editors too), Tools opening first; the editor buttons of the voice's waveform, the drones'
  // waveform and modulation, the voice's modulation and the gater; the listeners of its items.
  void menu_tabs(std::vector<int>& tabs) const override;
  void menu_tabs_over_editors(std::vector<int>& tabs) const override;
  int menu_tab() const override;
  void editor_buttons(std::vector<int>& items) const override;
  void attach_menu(menu_face& menu) override { menu_items.attach(menu); }
  // menu_opened: the add-drones, move-drones and mesh modes end, a phrase being recorded plays,
  // the drone change spinners start at 0. menu_closed: no range highlighted.
  void menu_opened() override { menu_items.opened(); }
  void menu_closed() override { highlight_range = 0; }
  // menu_idle: with the Tools tab open, the current range is outlined while a range button that
  // would change it is hovered.
  void menu_idle(int open_tab) override;
  // plays_by_pointer: while the voice is on.
  int plays_by_pointer() const override { return info.voice; }
  // place_screens: the editors in the screen table (1) or out of it (0).
  void place_screens(int on);
  // buffer_step: the drones' motion of one rendered buffer (drone_set::buffer_step).
  void buffer_step(int samples, int quitting) override { drones.buffer_step(quitting); }

  // What the drones see of the keyboard (drone_board).
  point<int> board_cursor() const override { return {cursor_x, cursor_y}; }
  int range_under_cursor() const override { return current_range; }
  // window_point: through the board view onto the window (or the board view's own size before
  // there is a window).
  point<int> window_point(int x, int y) const override;
  const std::string& scale_name() const override { return scale.name; }
  // set_modulation_target: modulate_voice_target, the AM-depth step in force, the menu told.
  void set_modulation_target(int voice) override;
  // drone_created: the cursor's height and the Tcl-linked volume are taken afresh.
  void drone_created() override;
  // moving_stopped: "@ microtonal-keyboard", and the rubber band lets go.
  void moving_stopped() override;

  // Screen.
  void enter() override;
  void calc_win_mouse() override;
  // bg: the phrase's playback and the drones' fades (drone_set::fades), at every input tick.
  void bg() override;
  int handle_input() override;
  // snapshot: what the render leaves for the frame: the current range, the pitch and volume of
  // the last buffer, and the drones in view (drone_set::snapshot).
  void snapshot() override;
  // draw: without the world lock, from what snapshot took and what the main thread changes.
  void draw() override;
  void draw_board();
  // draw_drones: the drones (drone_set::draw) and the rubber band over them.
  void draw_drones();
  // parameter_text: what the show-parameters display reads: "Hz / volume" of the last buffer
  // as the last snapshot took them.
  std::string parameter_text() const;
  // What the render left for the frame, as the last snapshot took it.
  struct render_view {
    int range = 0;      // current_range
    float hz = 0;       // the voice's pitch
    float volume = 0;   // the cursor's volume
  } shown;
  int handle_range_keys();
  void set_key_to_pitch_at_cursor();

  // The left button over the board: drones, the rubber band and the end of a phrase's recording.
  void handle_click();
  void toggle_add_drones();
  void toggle_modulation_target();
  // The mesh mode: the rubber band previews a grid of the tir_info's rows and columns, and closing
  // it makes the mesh. toggle_create_drone_mesh: in the mesh mode, makes the mesh of the rubber
  // band's box; else asks for the box. Either way the mode flips.
  void toggle_create_drone_mesh();
  void create_drone_mesh();
  void stop_creating_mesh();
  // lower_step: step = max(floor, step + delta); raise_step: step += delta. Both print the text
  // and the new step.
  void lower_step(float& step, float delta, const std::string& text, float floor);
  void raise_step(float& step, float delta, const std::string& text);

  // The modulation edits. The pattern's bpm keeps to its minimum; the voice's depths show in
  // the menu; the drones' edits (drone_set::change_depth, change_bpm) act on the selected drones.
  using modulation = ::modulation;
  void change_pattern_bpm(beat2value& pattern, float delta);
  void change_bpm_by_target(modulation which, beat2value& pattern, float delta);
  void change_voice_depth(modulation which, float delta);

  // The phrase. record_phrase finishes a recording or starts a new one; finish_phrase ends a
  // recording that has points and plays it (result 1); clear_phrase empties it.
  void record_phrase();
  int finish_phrase();
  void clear_phrase(int quiet);
  // pause_or_play_phrase: the key v.
  void pause_or_play_phrase();
};

extern tir* microtonal_keyboard_instrument;
extern float delta_drone_master_volume;      // the step of the keys , and . for the drones' master
                                             // volume; set-var ddmv

// tir_key_names: the keys of the microtonal keyboard's key tables, as the help names them.
std::vector<std::string> tir_key_names();
