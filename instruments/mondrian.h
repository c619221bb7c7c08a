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
// written when the instrument is destroyed at exit. The world is edited by the keys and the mouse
// and by the menu's three tabs (instruments/mondrian_menu.h) through the plain operations below: box splits and
// deletions, slits, and the ball operations with their edit modes.
#pragma once
#include <list>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "editors/editor_label.h"
#include "instruments/mondrian_menu.h"
#include "instruments/mondrian_world.h"
#include "sound/multi_curve.h"
#include "sound/note.h"
#include "sound/solver.h"
#include "stage/box_selector.h"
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
// The most voices the volume rule may divide by.
constexpr int max_min_voices = 1 << 20;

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

  // The edit modes: each flag is on from its start operation to its stop operation; the hint of
  // the mode started last shows on the console's command line meanwhile.
  int pan_steps = 1, zoom_steps = 1;  // view steps of one pan or zoom key
  int adding_balls = 0;    // a press, drag and release launches a ball of added_ball_type
  int launching = 0;       // a ball is being launched (the button holds new_ball)
  ball* new_ball = nullptr;  // the ball being launched; owned until added
  int moving_balls = 0;    // the selected balls follow the mouse
  int slitting = 0;        // a click adds or removes a slit
  int editing_slit = 0;    // a slit's end follows the mouse
  int editing_edge = 0;    // edited_box's edited_edge follows the mouse
  rect* edited_box = nullptr;  // the leaf whose edge is dragged; none outside a drag
  int edited_edge = -1;    // the edge clicked or dragged (0 bottom .. 3 left); -1 none
  slit_drag drag;
  box_selector selector;   // the rubber band that selects balls (object units, truncated)
  int click_latch = 0;     // the left button was seen down at an earlier tick of this press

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
  mondrian_listener menu_listener{*this};  // the menu's Tools, Parameters and Misc tabs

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
  // show_values: the note markers; the menu's tabs show the values the scripts left.
  void show_values() override;
  void place_screens(int on);

  // The menu (instruments/mondrian_menu.cpp): Parameters, Tools and Misc on the screen, Tools
  // opening; Parameters over the editors; the waveform, attack and decay editors' buttons. The
  // menu's opening ends the modes and starts the ball change spinners at 0.
  void menu_tabs(std::vector<int>& tabs) const override;
  void menu_tabs_over_editors(std::vector<int>& tabs) const override;
  int menu_tab() const override;
  void editor_buttons(std::vector<int>& items) const override;
  void attach_menu(menu_face& menu) override;
  void menu_opened() override;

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
  // clear_world: every ball, slit and box destroyed; the lists emptied; every mode off.
  void clear_world();
  rect* box_under_cursor();
  const std::vector<ball*>& balls_under_cursor();
  const std::vector<ball*>& get_target_balls();
  void randomize_box_color();
  // rehome: the ball goes to the leaf at its position; outside every leaf it is held to the root
  // and looked for once more; when still none holds it (a position that is not a number, a tree
  // that does not cover the root) it goes back to the point given. Result: the leaf it is in.
  rect* rehome(ball& b, float back_x, float back_y);
  void add_ball(ball* b, rect* box);

  // Box editing (instruments/mondrian_boxes.cpp). dir 2 splits with a vertical line at an x,
  // any other dir with a horizontal line at a y; no box given: the leaf under the cursor.
  // split_box: the leaf in two at `at`, child1 left or below. Result: the box split; none when
  // no leaf was given or under the cursor (box_under_cursor's line). Side effects: the add-balls
  // and edge-edit modes end; leaves; the balls and the slits on its edges go to the children.
  rect* split_box(int dir, float at, rect* box = nullptr);
  rect* split_box_at_x(float x, rect* box = nullptr) { return split_box(SPLIT_VERTICAL, x, box); }
  rect* split_box_at_y(float y, rect* box = nullptr) { return split_box(SPLIT_HORIZONTAL, y, box); }
  // split_box_equally: n parts, all but the last exactly 1/n of the box; refused, nothing split,
  // when a part would be smaller than min_box_size. out (may be null) gets the parts in order.
  void split_box_equally(int n, int dir, rect* box = nullptr, std::vector<rect*>* out = nullptr);
  // split_box_at_notes: at every note of the scale strictly inside the box, where its ratio lies
  // on the root's linear ratio scale. out (may be null) gets the parts in order.
  void split_box_at_notes(int dir, rect* box = nullptr, std::vector<rect*>* out = nullptr);
  // make_box_grid, make_note_grid: an unsplit root into num_boxes by num_boxes equal boxes, or
  // at the notes both ways; refused on a root that has children.
  void make_box_grid();
  void make_note_grid();
  // split_in_mode: the menu's split of the box under the cursor: mode 0 in two at the position,
  // 1 at the notes, 2 into num_boxes parts; another mode does nothing.
  void split_in_mode(int mode, int dir, float position);
  // delete_box: the leaf under the cursor goes, its sibling taking its parent's place. Result:
  // 1 when a box was deleted. Side effects: an edge drag ends first; balls and slits rehomed.
  int delete_box();
  // delete_all_boxes: the cursor to the root's middle, then delete_box until the root is a leaf.
  // Result: the boxes deleted.
  int delete_all_boxes();
  // propagate_box_change: after one box's extents changed, its sibling and ancestors follow.
  void propagate_box_change(rect* box);
  // relayout_box: the subtree of a box fits the box's extents, each dividing line staying where
  // it was; with an edge being dragged, the leaves' crossing slits are held to their edges.
  void relayout_box(rect* box);
  // reslit_box: the slits on the box's edges removed and made again between the leaves that now
  // meet at their places.
  void reslit_box(rect* box);
  // edge_drag_bounds: the open interval the edited edge may move in: short of the far edge of
  // every leaf that touches its line. Result: 0 without an edge being edited.
  int edge_drag_bounds(float& low, float& high) const;
  // drag_edge: one input tick of the edge drag: the edge to the cursor, within its bounds.
  void drag_edge();
  void start_editing_edge();
  int stop_editing_edge();

  // Slits (instruments/mondrian_slits.cpp).
  int toggle_slit(float x, float y, float half, int flag);
  void remove_slit(slit* s);
  void start_slitting();
  int stop_slitting();
  int slit_at_cursor();
  // start_editing_slit: a click on edited_edge of edited_box: a slit end there within reach is
  // grabbed and follows the mouse. Result: 1 when one was grabbed.
  int start_editing_slit();
  int stop_editing_slit();
  void remove_slits_on_edge();
  void remove_slits_in_box();
  void remove_all_slits();

  // Ball operations (instruments/mondrian_ball_ops.cpp). Unless said otherwise they act on the
  // target balls (get_target_balls) and print their lines in the console.
  void clear_ball_selection();
  void select_ball(ball* b, int toggle);
  void report_selection();
  void select_all_balls();
  void invert_ball_selection();
  void select_balls_in_box();
  void select_balls_in_rect(const ::box<int>& r);
  void select_balls_of_kind(int kind);
  // delete_selected_balls: the selection leaves the world; "Deleted D balls".
  void delete_selected_balls();
  void delete_all_balls();
  // move_selected_balls: the selected balls moved by (dx, dy), each into the leaf it reaches.
  void move_selected_balls(float dx, float dy);
  void change_ball_speed(float d);
  void change_ball_volume(float d);
  void set_ball_volume(float v);
  void change_target_attack_time(float d);
  void change_target_decay_time(float d);
  void change_ball_direction(int steps);
  void change_ball_rotate_step(int steps);
  void set_auto_rotate(int dir);
  void toggle_auto_rotate(int dir);
  void change_ball_trail_size(int d);
  // change_ball_attack_time, change_ball_decay_time: the one selected ball's time. Result: 0
  // when refused (not exactly one selected) or when it stayed at its bound; the menu's spinner
  // then goes back to 0.
  int change_ball_attack_time(float d);
  int change_ball_decay_time(float d);
  // toggle_ball_kind: the selected balls of the kind become bouncers, the others take it.
  void toggle_ball_kind(int kind);
  void swap_healers_and_wreckers();
  // modulate_balls: the selected balls' pitch times the octave shift's ratio to the power dir.
  // Result: the balls selected (0: nothing done).
  int modulate_balls(int dir);
  void clear_modulations(const std::vector<ball*>& list);
  void flip_ball_direction();
  void change_min_voices(int d);
  // set_min_voices: the menu's "Min Voices" field: the count (0 to max_min_voices) and the label.
  void set_min_voices(int n);
  // pick_added_ball_type: the menu's ball-kind list: the kind of ball to add by dir, wrapping.
  void pick_added_ball_type(int dir);
  // change_note_polygon_radius: the radius by steps of radius_step. Result: 0 when held at 0.
  int change_note_polygon_radius(int steps);
  void start_adding_balls(int kind);
  int stop_adding_balls();
  // launch_ball: an input tick of the launch while the button is down (created on the first,
  // given the mouse's motion and the cursor on the later ones); release_ball: the button went
  // up: the ball joins the leaf under it, selected alone, or is destroyed outside every box.
  void launch_ball();
  void release_ball();
  void toggle_move_balls();
  int stop_moving_balls();
  int stop_all_modes();
  // toggle_edit_mode: flips the flag; a starting mode shows its hint on the command line, an
  // ending one empties it and prints its stop line in red.
  void toggle_edit_mode(int& flag, const std::string& hint, const std::string& stop);

  // Input (instruments/mondrian_keys.cpp).
  // handle_click: the left button's part of an input tick (clicks, drags, the launch).
  // Result: 1 when the click was taken by the open menu.
  int handle_click();
  void click_on_box();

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
  void move_view();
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

// mondrian_key_names: every key of Mondrian's key map, as its help names them, in table order.
std::vector<std::string> mondrian_key_names();

// change_slit_size: half_slit_size by d, never below min_half_slit_size; "Default slit size = "
// in green. Slits already made keep their size.
void change_slit_size(float d);

// The menu's split modes, as its option lists show them: " into 2 boxes", " at notes",
// " into N boxes" (split_in_mode's modes 0, 1 and 2).
extern const char* const split_mode_texts[3];
