// Mondrian: balls bounce inside a tree of boxes with slits (instruments/mondrian_world.h), and
// every bounce strikes a note whose pitch is where the wall stands in the root box: the tonic at
// its left and bottom walls, the octave above at its right and top walls, linear in frequency in
// between. The balls move once per input tick (bg) whether the screen is shown or not, on the
// main thread, which also strikes and drops the notes; the render thread only renders them. The
// notes are triggered notes on the instrument's waveform with its attack and decay curves, kept
// in a list (each note's oscillator points at the note's own solver, so a note never moves once
// struck). The drawing reads only what the main thread owns: the world, and a record of the
// notes' levels copied at each input tick under the world lock. The world lives in
// "mondrian.data", the view onto it in "mondrian.ed", both read at the screen's set-up and
// written when the instrument is destroyed at exit.
#pragma once
#include <list>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "editors/editor_label.h"
#include "instruments/mondrian_world.h"
#include "sound/multi_curve.h"
#include "sound/note.h"
#include "sound/solver.h"
#include "stage/instrument.h"
#include "widgets/help.h"
#include "widgets/label.h"
#include "widgets/view_window.h"

// A struck note and the ball that struck it, kept together so the two can never fall out of step.
struct struck_note {
  triggered_note tone;
  ball* striker;  // its attack and decay are read at every buffer
  // struck_note: the note made in its place in the list (no copy of its buffers).
  struck_note(const note& n, float volume, float x, float y, ball* b) : tone(n, 0, volume, x, y), striker(b) {}
};

// What the drawing shows of one sounding note: where it was struck and its polygon's radius (the
// polygon's full radius times its envelope at the last buffer), copied by the main thread under
// the lock.
struct note_shape {
  int x, y;
  float radius;
};

/*
 * line_batch: GL line vertices collected and drawn in one call. It holds 1023 vertices; a segment
 * that would not fit first flushes what is there, so an edge broken by any number of slits draws
 * whole. The sink draws (or, in tests, keeps) the vertices handed to it.
 */
class line_batch {
 public:
  static constexpr int capacity = 2046;  // floats: 1023 vertices, whole segments only
  using sink = void (*)(const float* xy, int vertices, void* context);
  sink out;
  void* context = nullptr;

  line_batch();
  void add_segment(float x1, float y1, float x2, float y2);
  void flush();
  int pending() const { return used / 2; }  // vertices waiting

 private:
  float xy[capacity];
  int used = 0;  // floats filled
};

// The note polygon: a unit circle of `points` vertices from the top, scaled by each note.
struct note_polygon {
  std::vector<float> cos_table, sin_table;  // points entries
  int points = 0;
  float radius = 0;
  float radius_step = 0;
  std::vector<float> vertices;  // one polygon's, 2 floats a point
};

// The most vertices of the note polygon, and of a ball's trail, that a file or a key may ask for.
constexpr int max_polygon_points = 4096;
constexpr int max_ball_trail = 4096;

class mondrian : public instrument, public scale_listener, public waveform_user, public envelope_user {
 public:
  help helptext{"mondrian.hlp"};

  multi_curve waveform{"mondrian_waveform.crv"};
  curve_editor waveform_editor{"mondrian_waveform.ed", "curve_editor.hlp"};
  wave_listener waveform_listener{wave_listener::mondrian};
  multi_curve attack{"mondrian_attack.crv"};
  curve_editor attack_editor{"mondrian_attack.ed", "curve_editor.hlp"};
  attack_listener attack_lsnr{this};
  multi_curve decay{"mondrian_decay.crv"};
  curve_editor decay_editor{"mondrian_decay.ed", "curve_editor.hlp"};
  decay_listener decay_lsnr{this};
  // The attack's upper x handler: its sustain point. The render reads it, so it shows in the
  // attack editor (set at the screen's set-up) without pointing at the editor: a sustain point
  // moved by the render must not reach a screen's drawing state from the render thread.
  gotog sustain{1, nullptr};
  float delta_attack_time = 0.01f, delta_decay_time = 0.01f;  // steps of the menu's controls

  view_window win;                     // onto object space; its mouse is the cursor
  int win_chunk_x = 1, win_chunk_y = 1;
  float obj_chunk_x = 1, obj_chunk_y = 1;
  float win_per_obj_x = 1, win_per_obj_y = 1;
  float obj_per_win_x = 1, obj_per_win_y = 1;
  float win_resolution = 1;
  float obj_resolution = 1;

  // The edit modes (the modes of the editing and their keys come with the editing itself).
  int pan_steps = 1, zoom_steps = 1;
  int slitting = 0;        // a click adds or removes a slit
  int editing_slit = 0;    // a slit's end follows the mouse
  int edited_edge = -1;
  ball* new_ball = nullptr;  // the ball being launched; owned until added
  slit_drag drag;

  // The drawing flags.
  int draw_boxes = 1, fill_boxes = 1, label_notes = 1, draw_notes = 1, draw_balls = 1;
  int show_cursor = 0;     // stored for the scripts only

  rect* root = nullptr;
  std::vector<rect*> leaves;  // in the order they became leaves; drawn in this order
  int num_boxes = 8;          // parts of a split into equal parts, and of a grid
  int min_box_size = 2;       // the smallest part of a box

  std::vector<ball*> balls;   // owned
  int added_ball_type = BOUNCER;
  float delta_velocity = 0.5f;         // the ball speed controls' step
  float delta_rotate_velocity = 1.0f;  // the ball direction controls' step
  std::vector<ball*> selected;
  std::vector<ball*> dying;   // deleted while their notes sound; destroyed after the last
  std::vector<slit*> slit_list;  // owned

  line_batch edges;                    // the box edges of one box
  std::vector<float> ball_points, ball_colours, ball_strokes;  // grown, never shrunk
  std::vector<float> markers;          // 8 vertices (16 floats) per interval
  int num_marker_vertices = 0;
  editor_labels labels;                // the note markers' names
  note_polygon poly;

  float volume = 0;                    // the last note's volume
  int divisor = 1;                     // the last divisor of the note volumes
  int min_voices = 0;
  int auto_adjust_voices = 0;
  note tone;                           // reused for every new note
  int voices = 0;                      // notes in the list
  std::list<struck_note> notes;        // node-stable: a note's oscillator reads its own solver

  // What the drawing reads of what the render writes, copied at each input tick.
  std::vector<note_shape> shown_notes;
  int shown_clip = 0;                  // the output went beyond full scale at the last buffer

  label voices_label{"Voices: ***/***"};  // opens the bottom row

  /*
   * mondrian: loads the three curves and their editors' settings and the help text; names the
   * screen "Mondrian"; adds its set-var keys. It reads no world: setup_screen does.
   */
  mondrian();
  // ~mondrian: saves the curves, "mondrian.ed" and "mondrian.data"; destroys every ball (those
  // deleted while sounding and a launched one among them), slit and box. Logs "--- destroyed
  // Mondrian --".
  ~mondrian() override;
  mondrian(const mondrian&) = delete;
  mondrian& operator=(const mondrian&) = delete;

  // What the frame drives (instrument).
  // setup_screen: logs "*** setting up Mondrian ***", reads the view and the world (a fresh
  // root when there is none), wires the editors, logs "+++ Mondrian setup complete +++".
  void setup_screen() override;
  void resized(int width, int height, int current) override { update_view(); }
  // render: every note not done, added into both halves. Result: the notes crossfading.
  int render(float* left, float* right, int n, const render_scratch& s) override;
  void buffer_size_changed(int frames) override;
  void sample_rate_changed() override;
  int live_count() const override { return voices; }
  int stop_modes() override { return stop_all_modes(); }
  void notation_changed() override { update_view(); }
  void bottom_row(std::vector<widget*>& row) override { row.push_back(&voices_label); }
  void own_widgets(std::vector<widget*>& list) override { list.push_back(&voices_label); }
  void lay_out_widgets(int width, int height) override { voices_label.update(); }
  // update_widgets: the notes' levels and the clip flag copied for the drawing; the voices label.
  void update_widgets() override;
  void show_values() override { calc_note_markers(); }
  void place_screens(int on);

  // scale_listener
  void scale_loaded() override {}
  void scale_changed() override {}
  void tonic_changed() override;

  // waveform_user, envelope_user: the edited curves reach the sounding notes.
  void update_waveform(multi_curve& old) override;
  void update_attack() override;
  void update_decay() override;

  // Screen.
  // leave: the modes end (each printing its stop line), then the screen's own leave.
  void leave() override;
  void calc_win_mouse() override;
  // bg: every ball moves one step, then the notes that ended are dropped.
  void bg() override;
  int move_balls();
  int handle_input() override;
  void draw() override;

  // The world.
  float cursor_x() const { return win.mousex; }
  float cursor_y() const { return win.mousey; }
  // make_root: a fresh root box of 800 by 800 / golden ratio, with the default note polygon.
  void make_root();
  // clear_world: every ball, slit and box destroyed; the lists emptied.
  void clear_world();
  // propagate_box_change: after one box's extents changed, its sibling and ancestors follow.
  void propagate_box_change(rect* box);
  // relayout_box: the subtree of a box fits the box's extents, each dividing line staying where
  // it was; with an edge being dragged, the leaves' crossing slits are held to their edges.
  void relayout_box(rect* box);
  rect* box_under_cursor();
  const std::vector<ball*>& balls_under_cursor();
  const std::vector<ball*>& get_target_balls();
  void randomize_box_color();
  // rehome: the ball goes to the leaf at its position; outside every leaf it is held to the root
  // and looked for once more; when still none holds it (a position that is not a number, a tree
  // that does not cover the root) it goes back to the point given. Result: the leaf it is in.
  rect* rehome(ball& b, float back_x, float back_y);
  // move_selected_balls: the selected balls moved by (dx, dy), each into the leaf it reaches.
  void move_selected_balls(float dx, float dy);
  void add_ball(ball* b, rect* box);
  void clear_modulations(const std::vector<ball*>& list);

  // Slits.
  int toggle_slit(float x, float y, float half, int flag);
  void remove_slit(slit* s);
  void start_slitting();
  int stop_slitting();
  int slit_at_cursor();
  int stop_editing_slit();
  int stop_all_modes();
  // toggle_edit_mode: flips the flag; an ending mode prints its stop line in red.
  void toggle_edit_mode(int& flag, const std::string& hint, const std::string& stop);

  // Notes.
  // make_note: the note of a bounce at pos, the wall picked from the edge pair.
  void make_note(ball& b, float pos, float origin, float inverse_size, const float* edges);
  // update_voices: the notes that ended dropped, and the balls that waited for them destroyed.
  void update_voices();
  void update_voices_label();
  void calc_note_markers();
  // drop_ball: a ball leaves the lists; destroyed now, or after its last note when it sounds.
  void drop_ball(ball* b);

  // The view and the drawing (instruments/mondrian_drawing.cpp).
  void update_view();
  void pan_x(int n);
  void pan_y(int n);
  void zoom(int n);
  void obj2win(float x, float y, float& wx, float& wy) const {
    wx = x * win_per_obj_x;
    wy = y * win_per_obj_y;
  }
  void place_labels();
  // change_note_polygon_points: points = max(2, points + delta), at most max_polygon_points;
  // prints "Note polygon points = N". Result: 0 when held to a bound.
  int change_note_polygon_points(int delta);
  // polygon_radius: the radius of a note's polygon at its level; 0 for a silent note.
  float polygon_radius(float level, float note_volume) const;
  void draw_box(rect* box);
  void draw_edge_with_slits(float start, float end, float at, int horizontal, const std::vector<slit*>& slits);
  void draw_ball_points();
  void draw_note_polygons();

  // The files (instruments/mondrian_file.cpp).
  bool load_view();
  bool save_view() const;
  // load_world: reads "mondrian.data" into the world, or leaves the world empty (the file kept
  // aside when it does not read). Result: true when a world was read.
  bool load_world();
  bool save_world();
  void write_world(std::ostream& out);
};

extern mondrian* mondrian_instrument;
