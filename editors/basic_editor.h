// The screen base of every editor: a view window onto an object space (the coordinates of the
// curves or glyphs being edited) and the conversions between the two, a snap grid with Shift
// and Ctrl axis locks, the pan and zoom keys, the coordinate read-out under the cursor, the
// sustain marker with which the keyboard-keyboard's sustain point is dragged, the mouse-capture
// switch and the editor's labels. Window units are object units times the editor's
// window-per-object factors; the view window, the mouse position it tracks, the grid and the
// sustain marker are all in window units.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>
#include "editors/editor_label.h"
#include "editors/mocap.h"
#include "widgets/ui.h"
#include "widgets/view_window.h"
#include "sound/solver.h"

// The sustain point every editor's marker drags: the keyboard-keyboard's attack handler; null
// until that instrument exists, and then dragging the marker does nothing.
extern gotog* keyboard_keyboard_sustain;

// The most grid lines drawn on one axis: a denser grid than that is beyond what a screen shows.
constexpr int max_grid_lines = 4096;

// How far the pan and zoom keys take a view, measured on what the editor edits (its curves'
// extent, or the view its settings file gave): zoomed in to a thousandth of it at most, and never
// so narrow that a step is lost to float rounding (a width of a ten-thousandth of the view's
// distance from 0); zoomed out to five times it, and its middle no farther than that from it.
constexpr float min_view_share = 1e-3f;
constexpr float float_view_share = 1e-4f;
constexpr float max_view_times = 5;

// snap_to: v rounded to the nearest multiple of c, halves away from zero (c 10: 15 gives 20,
// -15 gives -20, 14.9 gives 10).
float snap_to(float v, int c);

// What the first six keys of an editor settings file hold.
struct view_settings {
  std::string name;
  float left = 0, bottom = 0, right = 0, top = 0;
  int win_chunk_x = 1, win_chunk_y = 1;
  float obj_chunk_x = 1, obj_chunk_y = 1;
  int snap = 0;
  int win_resolution = 0;
};

class basic_editor : public ui, public sustain_marker {
 public:
  enum { snap_none = 0, snap_x = 1, snap_y = 2, snap_both = 3 };

  view_window win;               // in window units, with the mouse and the hit distance D
  int win_chunk_x = 1, win_chunk_y = 1;      // grid spacing in window units; never below 1
  float obj_chunk_x = 1, obj_chunk_y = 1;    // object units one grid step stands for; never 0
  float win_per_obj_x = 1, win_per_obj_y = 1;  // win_chunk / obj_chunk
  float obj_per_win_x = 1, obj_per_win_y = 1;  // the reciprocals
  int win_resolution = 0;        // stored in the settings file, read by nothing else
  float obj_resolution = 0;      // win_resolution times obj_per_win_x, when the file is read
  int snap = snap_none;

  float shift_lock_x = 0, shift_lock_y = 0;  // where Shift went down (window units)
  int shift_locked = 0;
  float ctrl_lock_x = 0, ctrl_lock_y = 0;    // where Ctrl went down
  int ctrl_locked = 0;

  std::vector<int> xlines;       // x grid: two vertices per line, two ints per vertex
  std::vector<int> ylines;
  int num_xlines = 0, num_ylines = 0;  // vertex counts of the last build of each axis

  std::string prompt;            // shown in green under the read-out; empty for none
  float cursor_x = 0, cursor_y = 0;  // the last read-out, object units
  mocap capture;                 // the mouse capture; state recording while it runs
  int pan_count = 1, zoom_count = 1;  // view steps per key action
  editor_labels labels;

  float home_width = 0;          // the view's width as the settings file gave it; 0 until then
  float home_x = 0, home_y = 0;  // and its middle

  int sustain_editing = 0;       // from the settings file; 0: no sustain marker
  int dragging_sustain = 0;
  float sustain_x = 0;           // window units; its y is always 0
  box<float> sustain_box;        // the handle hanging from the top edge at sustain_x

  basic_editor();
  ~basic_editor() override = default;

  // ui
  void calc_win_mouse() override;
  void draw() override;          // the grid of the snapped axes; the caller set the projection
  int handle_input() override;   // the sustain drag, the capture, one key action; returns 1

  // conversions
  void obj2win(float x, float y, float& wx, float& wy) const {
    wx = x * win_per_obj_x;
    wy = y * win_per_obj_y;
  }
  void win2obj(float x, float y, float& ox, float& oy) const {
    ox = x * obj_per_win_x;
    oy = y * obj_per_win_y;
  }
  // snapped_mouse: the mouse in window units after snapping and the Shift and Ctrl axis locks.
  // Side effects: takes or releases the locks.
  void snapped_mouse(float& x, float& y);
  // warp_mouse: puts the system pointer (and mouse_x, mouse_y) over an object-unit point.
  void warp_mouse(float x, float y);

  void push_window_projection();
  void pop_window_projection();
  // draw_to_mouse: a line strip through the points (window units) and on to the snapped mouse,
  // in the current colour; scratch holds the vertices.
  void draw_to_mouse(const std::vector<xy>& points, std::vector<float>& scratch);

  // content_box: the extent of what is edited, in window units; false when there is none.
  virtual bool content_box(box<float>& b) const { return false; }
  // sane_view: whether the keys may take the view from `from` to w: not narrower nor wider than
  // the bounds above, nor farther away, unless the step comes back toward them.
  bool sane_view(const view_window& w, const view_window& from) const;

  void update_snaps();
  // calc_visual_params: after the view changed: the sustain box, the label positions, the grid.
  void calc_visual_params();
  // set_snap: the mode, the grid, and the menu's snap buttons.
  void set_snap(int mode);
  // pan_x, pan_y, zoom: n view steps, refused when the view would not be sane.
  void pan_x(int n);
  void pan_y(int n);
  void zoom(int n);
  // set_sustain: the marker follows the sustain handler tied to this editor (object units).
  void set_sustain(float x) override;
  void calc_sustain_box();
  // set_chunks: window chunks (at least 1) and object chunks (a zero or non-finite one is 1),
  // with both factor pairs.
  void set_chunks(int wx, int wy, float ox, float oy);

  // draw_cursor: the read-out " x, y" under the cursor, the sustain point while dragging it,
  // then the prompt in green; nothing while the mouse is over a widget.
  void draw_cursor();

  // The mouse-capture switch. Side effects: console lines "Capturing mouse" (yellow) and
  // "Captured mouse!" (green).
  void toggle_mouse_capture();
  void start_capture();
  void stop_capture();

  // The first six keys of the settings file. read_view_settings parses without changing the
  // editor (false on a missing or malformed value, or a view with no width or height);
  // apply_view_settings takes them in. Floats are written so that they read back exactly.
  static bool read_view_settings(std::istream& in, view_settings& s);
  void apply_view_settings(const view_settings& s);
  bool load_settings(std::istream& in);
  void save_settings(std::ostream& out) const;

 private:
  void take_chunk_key(int delta);
  void step_view(int axis, int n);
};
