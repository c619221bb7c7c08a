// The screen base. Every full-window view (an instrument, a curve editor, the settings screen) is a
// `ui`: it draws its own content, takes its own keys and mouse while current, and gets a background
// tick at every input tick whether shown or not. The screen manager decides which one is current.
#pragma once
#include <string>

class curve_editor;

class ui {
 public:
  std::string name;        // printed as "@ " + name at every switch; empty until the owner names it
  int ed = 0;              // 1 for editors and the settings screen, 0 for instruments
  int saved_mouse_x = -1;  // pointer position (pixels, y down from the top) when last left;
  int saved_mouse_y = -1;  // -1 until the screen was left once

  virtual ~ui() = default;
  // enter: the screen becomes current; puts the pointer back where it was when last left.
  virtual void enter();
  // leave: the screen stops being current; closes the menu, or remembers the pointer.
  virtual void leave();
  // handle_input: the screen's own keys and mouse; the manager ignores the result.
  virtual int handle_input() { return 1; }
  // calc_win_mouse: the screen's idea of the mouse position; current screen only.
  virtual void calc_win_mouse() {}
  // snapshot: under the world lock, just before a frame: copies what the render writes and the
  // next draw shows (positions it moved, fades, read positions, samples) into the screen's own
  // records, reused from frame to frame. draw then runs without the lock and reads only those
  // copies and what the main thread alone changes. Base: nothing to copy.
  virtual void snapshot() {}
  // draw: the frame, without the world lock (see snapshot).
  virtual void draw() {}
  virtual void bg() {}
  // as_curve_editor: this screen as a curve editor, or null; curve editors override it, so the
  // manager can tell them from instruments and the settings screen.
  virtual curve_editor* as_curve_editor() { return nullptr; }
};

// The screen manager as a screen's enter and leave see it. The manager installs itself as
// screen_host when it is built; without one (in tests) there is no menu to close.
class ui_host {
 public:
  // close_menu: takes away an edited menu value and closes an open menu; 1 when it was open.
  virtual int close_menu() = 0;
  // font_changed: the screen font was rescaled; what is laid out by text sizes lays out again.
  virtual void font_changed() {}
  // load_scope_view, save_scope_view: an instrument screen was entered (left): the oscilloscope
  // takes up (stores) that instrument's own view.
  virtual void load_scope_view(ui* screen) {}
  virtual void save_scope_view(ui* screen) {}

 protected:
  ~ui_host() = default;
};
extern ui_host* screen_host;

// ui_off: 1 while the widgets are turned off (F2); screens then draw only their bare content.
extern int ui_off;

// pointer_top_y: the pointer's y counted down from the window's top row, as the window library
// and the pointer warp count it.
int pointer_top_y();
