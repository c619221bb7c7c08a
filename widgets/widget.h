// The widget toolkit's base: the rectangle record box, the widget every control derives from
// (extents in window pixels with y up, colour, visibility, children, and a move-by-key
// behaviour that lets the user pick a panel up and carry it with the mouse), the one-operation
// listener interfaces through which controls report to their owners, and the layout files
// "d_" + panel name that keep widget positions between runs.
//
// Owners hold their widgets as members, configure them after construction, register themselves
// as listeners by plain pointer and call handle_input once per input tick and draw once per
// frame, on the main thread only; draw runs without the world lock (snapshot below).
#pragma once
#include <initializer_list>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// box: a rectangle with its derived values. A zero width (height) leaves its reciprocal as it was.
template <class T>
struct box {
  T left = 0, bottom = 0, right = 0, top = 0;  // the edges
  T width = 0, height = 0;                     // right - left, top - bottom
  T midx = 0, midy = 0;                        // the middles; truncated halves for int boxes
  double width_1 = 0, height_1 = 0;            // 1 / width, 1 / height

  box() = default;
  box(T l, T b, T r, T t) : left(l), bottom(b), right(r), top(t) { calc(); }
  // calc: orders the edges and recomputes the derived values.
  void calc() {
    if (right < left) std::swap(left, right);
    if (top < bottom) std::swap(bottom, top);
    width = right - left;
    height = top - bottom;
    midx = (left + right) / 2;
    midy = (bottom + top) / 2;
    if (width != 0) width_1 = 1.0 / width;
    if (height != 0) height_1 = 1.0 / height;
  }
  bool inside(T x, T y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

class widget {
 public:
  std::string name;               // blank-free; the first word of the widget's layout line
  box<int> extents;               // the rectangle the widget occupies
  float r = 1, g = 1, b = 1;      // colour
  float dr = 0, dg = 0, db = 0;   // dim colour, half the colour once set_color ran
  int posx = 0, posy = 0;         // the position last given to set_pos
  int visible = 1;                // drawn and fed by the screen manager
  int enabled = 1;                // fed by the screen manager
  int hover = 0;                  // the mouse was inside the extents at the last handle_input
  std::vector<widget*> children;  // move, show and hide with this one; not owned
  int moveable = 0;               // can be picked up with move_key
  widget* move_target;            // what is carried when this one is picked up; itself at first
  int* move_key;                  // the flag whose press picks up and drops; &left_button at first
  int key_was_down = 0;           // the move key was down at the previous handle_input
  int moving = 0;                 // the target follows the mouse
  int last_mousex = 0, last_mousey = 0;  // mouse position at the previous move step

  widget(int left = 0, int bottom = 0, int right = 0, int top = 0);
  virtual ~widget() = default;

  // set_pos: stores posx, posy and moves the extents to start there. Composite widgets
  // override it to lay out their parts (called with their own position, they lay out again).
  virtual void set_pos(int x, int y);
  virtual void set_moveable(int on, int* key);
  virtual void set_color(unsigned char cr, unsigned char cg, unsigned char cb);
  virtual void set_color(float cr, float cg, float cb);
  // Double literals, as in set_color(1.0, 0.25, 0.25), would be ambiguous between the two above.
  void set_color(double cr, double cg, double cb) { set_color((float)cr, (float)cg, (float)cb); }
  // handle_input: the hover test and move-by-key. Returns 1 when the widget took the input.
  virtual int handle_input();
  // snapshot: as ui::snapshot, for a widget that shows what the render writes (the oscilloscope):
  // under the world lock, before a frame in which the widget is drawn. Base: nothing.
  virtual void snapshot() {}
  // draw: without the world lock. The base only makes the widget colour the current colour.
  virtual void draw();
  // update: recomputes the extents from the contents (text, size); empty here.
  virtual void update() {}
  // load: one layout record: a word (ignored) and posx, posy, then set_pos. A missing or
  // malformed record keeps the position, which still goes through set_pos.
  virtual void load(std::istream& in);
  // save: "name posx posy\n", flushed.
  virtual void save(std::ostream& out);

  // set_name: "_" + word for every blank-separated word; a text without words gives the
  // widget's address, so every widget has a name without blanks.
  void set_name(const std::string& text);
  // set_extents: the edges, ordered, with the derived values; the position is not touched.
  void set_extents(int left, int bottom, int right, int top);
  // move: every descendant (deepest first), then the widget itself, by (dx, dy).
  void move(int dx, int dy);
  void show();
  // hide: hides the descendants, and the widget itself unless keep_self is non-zero.
  void hide(int keep_self = 0);
  void add_child(widget* w) { children.push_back(w); }
  // draw_bbox: the outline of the extents in the widget colour.
  void draw_bbox();
  // draw_shaded_bbox: the extents filled black at alpha 0.25, then the outline.
  void draw_shaded_bbox();
};

// span_extents: a composite's extents become the smallest box holding its parts' extents; its
// position is not touched.
void span_extents(widget& composite, std::initializer_list<const widget*> parts);

// Widgets that took the input this tick (hover or move); the screen manager resets it each tick.
extern int hovered_widgets;

// Layout files: user_data_dir + file_name, one line per widget in list order. Reading matches
// lines to widgets by order alone; a missing file or missing lines keep the positions.
// Saving writes through a temporary file, so a crash never leaves half a layout.
void load_widgets(const std::string& file_name, const std::vector<widget*>& widgets);
void save_widgets(const std::string& file_name, const std::vector<widget*>& widgets);
void load_widgets(const std::string& file_name, widget* const* widgets, int count);
void save_widgets(const std::string& file_name, widget* const* widgets, int count);

// Drawing helper of the toolkit: n points (x, y pairs) in the given GL primitive mode through a
// vertex array; queued instead while a drawing batch is open (widgets/draw_batch.h).
void draw_points(unsigned int mode, const int* xy, int n);
void draw_points(unsigned int mode, const float* xy, int n);

// The listener interfaces: one operation each, called synchronously on the main thread by the
// control from its handle_input or from the setter that changed it. Owners implement several
// by multiple inheritance; controls hold them by plain pointer and never delete them.
class button;
class checkbutton;
class label;
class field;

class click_listener {
 public:
  virtual void clicked(button& b) = 0;  // on press, and on every auto-repeat
 protected:
  ~click_listener() = default;
};

// change_listener<T>: T is field, levels, bit_display, tap_display, slider<int>, slider<float>.
template <class T>
class change_listener {
 public:
  virtual void changed(T& control) = 0;  // after the control's value changed
 protected:
  ~change_listener() = default;
};

class state_listener {
 public:
  virtual void changed(checkbutton& cb) = 0;  // the checkbutton's state changed
 protected:
  ~state_listener() = default;
};

class option_listener {
 public:
  virtual void picked(label& l, int dir) = 0;  // dir -1 left arrow, +1 right arrow
 protected:
  ~option_listener() = default;
};

class typing_listener {
 public:
  virtual void typing(field& f) = 0;  // after every character inserted or deleted
 protected:
  ~typing_listener() = default;
};

// val_handler<T>: T is int or float; told of every value change of a label_field_slider.
template <class T>
class val_handler {
 public:
  virtual void operator()(T& value) = 0;
 protected:
  ~val_handler() = default;
};
