// The Bezier curve editor: a screen that edits one or more curves at once, each registered as
// an item together with the listener its owner wants told of picks and edits. Everything the
// user points at is found by one hit test over the vertices and tangent handles of all items;
// when several lie under the cursor the curve picker lets the user choose. The mouse work runs
// through a small state machine: idle (the left button drags what lies under the cursor), two
// moving modes, a pick step that comes before an operation on a whole curve when there are
// several, and one mode per operation that waits for clicks; ESC ends a mode. Every change is
// undoable together with the view it was made in, and every change reaches the owner through
// the item's listener, a one-step change with a snapshot of the curve as it was to crossfade
// from. The editor also steps the curve through a library of presets, shows it as an oscillator
// samples it, turns it, and writes it out as a drawing. The view and the options live in the
// editor's settings file (.ed).
#pragma once
#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <utility>
#include <vector>
#include "editors/basic_editor.h"
#include "editors/curve_listener.h"
#include "editors/sampled_waveform.h"
#include "widgets/help.h"
#include "sound/beat2value.h"
#include "sound/multi_curve.h"

class curve_library;
class curve_plugin;

struct curve_item {
  multi_curve* curve = nullptr;        // owned by the caller, who keeps it as long as the editor
  curve_listener* listener = nullptr;  // likewise
};

// What lies under the cursor: a vertex, a tangent handle or a whole curve of one item.
struct curve_hit {
  enum { whole = 0, vertex = 1, left_tangent = 2, right_tangent = 3 };
  multi_curve* curve = nullptr;
  int item = -1;            // -1: no hit
  int what = whole;
  int id = -1;              // vertex index; -1 for a whole curve
  float left_x = 0, left_y = 0;    // left tangent - vertex (object units), once prepared
  float right_x = 0, right_y = 0;  // right tangent - vertex
  float left_len = 0, right_len = 0;

  curve_hit() = default;
  curve_hit(multi_curve* c, int i, int w, int v) : curve(c), item(i), what(w), id(v) {}
  int is_valid() const { return item != -1; }
  void clear() { *this = curve_hit(); }
  // same_point: the same curve, kind and vertex.
  bool same_point(const curve_hit& h) const {
    return curve == h.curve && what == h.what && id == h.id;
  }
};

// The hit as text: the curve's name, " nothing", " vertex", " L-tangent" or " R-tangent", a
// blank and the id ("waveform1 vertex 3", "gater nothing -1").
std::string hit_text(const curve_hit& h);
std::ostream& operator<<(std::ostream& out, const curve_hit& h);

// take_shape: the curve becomes a copy of shape but keeps its own colour (an undo, a preset or a
// paste changes what a curve is, not how its editor shows it).
void take_shape(multi_curve& c, const multi_curve& shape);

// A curve as it was before an edit, with the view it was seen in.
struct undo_record {
  int item = 0;
  multi_curve curve;
  view_window win;
};

// The dialog that lets the user choose among several hits (the curve picker).
class hit_chooser {
 public:
  // open: shows the editor's hits under the mouse; the choice comes back through pick_hit.
  virtual void open(curve_editor& ed) = 0;
  virtual int is_open() const = 0;
  virtual int shown_hit() const = 0;  // the index of the hit it shows

 protected:
  ~hit_chooser() = default;
};

extern hit_chooser* curve_hit_chooser;  // null until the curve picker exists

// The most undo (and redo) records an editor keeps; past it the oldest is dropped.
constexpr int max_undo_records = 256;

class curve_editor : public basic_editor {
 public:
  enum {
    idle = 0, moving_point = 1, moving_curve = 2, picking = 3, inserting_vertex = 4,
    deleting_vertex = 5, folding_vertex = 6, unfolding_vertex = 7, mirroring_point = 10,
    drawing_curve = 14, capturing_mouse = 15
  };
  // follow-ups of the pick step besides the modes it can lead to (0, 4, 14)
  enum {
    fold_all = 8, unfold_all = 9, mirroring_curve = 11, copying = 12, pasting = 13,
    assigning_capture = 16, removing_capture = 17
  };

  std::vector<curve_item> items;   // in registration order; never removed
  std::vector<curve_hit> hits;     // the last hit test's candidates, in test order
  std::vector<float> hit_distances;  // scratch of the hit test: each hit's distance to the mouse
  int last_edited = -1;            // the item edited or picked last; its points win over
                                   // points of other items lying on them. -1: none yet, and
                                   // the item drawn on top (the last) wins
  curve_hit picked_hit;            // the target of the modes and operations
  int picked_from_picker = 0;      // picked_hit came from the picker: the next hit test returns it
  curve_hit drag_hit;              // what the left button moves in the idle mode
  int insert_item = -1;            // the item clicks insert into while mode 4 lasts; -1 none

  int mode = idle;
  int todo = 0;                    // the follow-up of the pick step
  std::string next_prompt;         // the prompt once the follow-up becomes the mode
  int moving = 0;                  // a left-button drag is on
  int click_handled = 0;           // this press was used; cleared when the button goes up
  int carry_tangents = 0;          // a moved vertex takes its tangents along
  int mirror_tangents = 0;         // a moved tangent puts its partner opposite
  int drawing = 0;                 // a draw-and-replace stroke is being collected
  std::vector<xy> stroke_win;      // its points in window units
  std::vector<xy> stroke_obj;      // and in object units
  std::vector<std::pair<mocap, curve_hit>> captures;  // assigned captures and the hits they drive

  std::list<undo_record> undos;    // newest at the back
  std::list<undo_record> redos;
  multi_curve mix_curve;           // the snapshot of a one-step edit; empty when none is pending

  // options from the settings file
  int sine_enabled = 0;            // kept for the file
  int label_vertex = 0;            // number every vertex with a temporary label
  int fft_enabled = 0;             // kept for the file
  int samples_enabled = 0;         // the sampled-waveform display is on
  float hz = 0;                    // the sampled-waveform display's frequency
  int nperiods = 0;                // its periods, as read from the file and as set since
  int is_waveform_editor = 0;
  int draw_curve_only = 0;         // no handles drawn

  std::string settings_file;       // remembered once read; empty: nothing is saved at exit
  help helptext;
  int overlay = 0;                 // the current instrument is drawn beneath
  int shapeform = 0;               // of the curve edited last; hides vertical label texts

  curve_library* library = nullptr;    // the presets 9 and 0 step through; set by the owner
  std::vector<beat2value*> patterns;   // modulators whose read position is marked on their curve
  std::vector<float> pattern_x;        // their read positions at the last snapshot (the render
                                       // moves them); only grows
  int plugin_preview = 0;              // the plug-in browser is shown on this screen

  int rpm = 0;                     // rotation in turns per minute; 0: off
  curve_hit rotation_hit;          // the curve being rotated
  float rotation_step = 0;         // radians per frame interval
  double last_rotation = 0;        // UI-clock time of the last rotation step

  sampled_waveform samples;        // the sampled-waveform display

  /*
   * curve_editor: loads the help text and reads the settings file (both from user/).
   * Side effects: log lines of the settings file; the screen's name.
   */
  curve_editor(const std::string& settings_file, const std::string& help_file);
  // ~curve_editor: saves the settings file when it was read.
  ~curve_editor() override;
  curve_editor(const curve_editor&) = delete;
  curve_editor& operator=(const curve_editor&) = delete;

  curve_editor* as_curve_editor() override { return this; }

  // the settings file
  bool load_settings(const std::string& file_name);
  void save_settings();
  void write_settings(std::ostream& out);

  // items and hits
  void add(multi_curve* curve, curve_listener* listener);
  int num_items() const { return static_cast<int>(items.size()); }
  multi_curve* get_curve(int i) const;
  curve_hit hittest();
  void pick_hit(int i);
  // pick_first: item 0 as a whole becomes the picked hit; null when there is no item.
  multi_curve* pick_first();
  // picked_curve: the picked hit's curve; else, with the flag, item 0's (picking it).
  multi_curve* picked_curve(int first_when_none);

  // the modes
  void start_pick_curve();
  void start_insert_vertex();
  void start_delete_vertex();
  void start_fold_tangents();
  void start_unfold_tangents();
  void start_mirror();
  void start_copy();
  void start_paste();
  void start_draw_replace();
  void start_assign_mocap();
  void start_remove_mocap();
  void start_mouse_capture();
  void clear_todo();
  int mode_in_progress() const { return mode != idle; }
  void picked();

  // the operations
  int move_hit(const curve_hit& h, float x, float y);
  void move_curve();
  void insert_vertex();
  void delete_vertex();
  void fold_vertex(int fold);
  void fold_all_tangents(int item, int fold);
  void mirror_about_x(int whole);
  void copy_curve(int item, int with_period);
  void paste_curve(int item);
  void assign_capture();
  void remove_capture();
  void add_stroke_point();
  void finish_draw_replace();

  // undo and redo
  void push_undo(int item);
  void drop_last_undo();
  void take_snapshot(int item);
  void undo();
  void redo();
  void do_undo_redo(std::list<undo_record>& from, std::list<undo_record>& to, const char* message);

  // notification
  void notify_selected(int item);
  void notify_edited(int item);

  // content_box: every vertex and handle of every item, in window units.
  bool content_box(box<float>& b) const override;

  // the screen
  void enter() override;
  int handle_input() override;
  void bg() override;
  // snapshot: the tracked modulators' read positions, which the render moves.
  void snapshot() override;
  // What a frame draws of a curve, in window units: two floats a vertex.
  struct item_drawing {
    std::vector<float> tangents;  // lines from the vertices to their handles and the handles'
                                  // diamonds, as GL_LINES
    std::vector<float> vertices;  // the vertices' diamonds, as GL_LINES
    std::vector<float> profile;   // the profile, as one GL_LINE_STRIP
  };
  // gather_item: item i's drawing (its tangents and vertices only without draw_curve_only),
  // bounded by the window: a handle or diamond within min_apart_pixels of the one gathered
  // before it, or out of view, is left out, and so is a point of the profile within a pixel of
  // the one before (the curve's last is always kept). The arrays only grow.
  static constexpr float min_apart_pixels = 2;
  void gather_item(int i, item_drawing& out);
  // draw: without the world lock; the modulators' squares stand where the last snapshot found them.
  void draw() override;
  void fix_aspect();
  // set_curve_name: the picked curve takes the name, each blank made '_'. Result: false, and
  // nothing done, when no curve is picked or the name is empty.
  bool set_curve_name(const std::string& text);
  // add_vertex_labels: the number of every vertex as a temporary label, drawn at the next frame.
  void add_vertex_labels();

  // the library
  void set_library(curve_library* l) { library = l; }
  /*
   * load_library_curve: the picked curve (item 0 as a whole when none) takes the library's next
   * (dir 1) or previous curve, keeping its colour, after a snapshot and an undo record, so the
   * sound crossfades to it. Side effects: "loaded NAME [K/N]", the listener, the console folded,
   * the menu's curve name.
   */
  void load_library_curve(int dir);
  void step_library(int dir);
  void add_to_library();
  void replace_in_library();
  void insert_into_library();
  void delete_from_library();

  // the menu's curve operations
  void set_curve_roughness(float r);
  void toggle_shapeform();
  void sync_curve_menu();
  // scale_curve: the picked (or first) curve scaled about its centre after an undo record; the
  // listener is not told. Result: 0, and nothing done, for a factor that is not a number or one
  // that would take a point past max_curve_coordinate (the saved curve would not read back).
  int scale_curve(float sx, float sy);
  /*
   * set_rpm: turns the picked (or first) curve about its centre at rpm turns a minute in the
   * background tick; 0 stops it. Starting pushes one undo record. Nothing turns while the
   * frame rate is unset.
   */
  void set_rpm(int rpm);
  void apply_plugin(curve_plugin& p);
  // The sampled-waveform display: its frequency (negative: the sample rate / 100), its periods
  // (the display's own, not the settings file's), on and off (waveform editors only).
  void set_hz(float hz);
  void set_nperiods(int n);
  void toggle_samples();
  void calc_samples();

  // export into the user folder, named after the picked (or first) curve. Result: "" when the
  // file was written, else the refusal, which is also printed in the console.
  std::string write_svg();
  std::string write_hpgl(float scale, float pen_switch);

 private:
  void prepare_hit(curve_hit& h);
  int handle_left_button();
  void handle_keys();
  void toggle(int& flag, const char* on, const char* off);
  void draw_items();
  void draw_sustain();
  void draw_stroke();
  void draw_picker_hit();
  void draw_patterns();
  void draw_samples();
  void rotate_step();
  multi_curve* item_curve(int& item);
  std::vector<float> draw_scratch;           // window-unit vertices while drawing
  item_drawing item_scratch;                 // one item's drawing while drawing
};

// The export files' text: the profile points (object units) of a curve as the SVG drawing in the
// editor's window units, or as HPGL moves; hpgl_pen: a pen 1 to 7 (8 for the largest draw) from a
// 32-bit random draw.
void write_svg_text(std::ostream& out, const std::vector<curve_point>& pts, const basic_editor& e);
void write_hpgl_text(std::ostream& out, const std::vector<curve_point>& pts, float scale, float pen_switch);
int hpgl_pen(uint32_t r);

// The editors of the shared modulators' patterns and their listeners, built at start-up: the
// octave shift's, and the drone modulation's (AM, then FM).
extern curve_editor* octave_shift_editor;
extern beat2value_listener* octave_shift_curve_listener;
extern curve_editor* drone_modulation_editor;
extern beat2value_listener* drone_am_listener;
extern beat2value_listener* drone_fm_listener;
// The editor of the delays' curves (left feedback, left volume, right feedback, right volume) and
// the compressors' (left, right), with their listeners, built with the delays and compressors.
extern curve_editor* delay_editor;
extern delay_listener* delay_listeners[4];
extern curve_editor* compressor_editor;
extern compressor_listener* compressor_listeners[2];
