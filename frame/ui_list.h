// The screen manager: the stage (stage/stage.h: the screen table, the current screen and what
// each shows) with what the frame adds to it. Each frame it has the screens copy what the render
// writes under the world lock (snapshot), then draws the current screen, its widgets and the menu
// over them without it; each input tick it hands the input out in a fixed order: the widget that
// captured the input, else the curve picker, else the menu (stage/menu_face.h) and the current
// screen's widgets, then the right button (which opens and closes the menu), the
// current screen, and last the keys that work on every screen (instrument and editor switching,
// F2, the Menu key, ESC with its two-stage quit, Alt+F4). It owns the buttons every instrument's
// bottom row shares (Delay, Compressor, Settings, Record) and lays the row out with the
// instrument's own first widgets before them and the menu's button before Record.
#pragma once
#include <string>
#include <vector>
#include "editors/editor_host.h"
#include "frame/screen_listeners.h"
#include "stage/stage.h"
#include "widgets/button.h"
#include "widgets/ui.h"

class instrument;

class ui_list : public ui, public stage, public ui_host, public editor_host {
 public:
  double last_esc_time = -1;  // UI-clock time of an unanswered first ESC; -1 when none
  int right_latch = 0;        // the right button was down at the last input step

  // The buttons every instrument's bottom row shares, in construction order.
  checkbutton delay_button;
  delay_switch_listener delay_listener;
  checkbutton compressor_button;
  compressor_switch_listener compressor_listener;
  checkbutton record_button;
  record_switch_listener record_lsnr;
  button settings_button;
  settings_opener settings_lsnr;

  ui_list();
  ~ui_list() override;

  // setup: fills the screen table, sets the menu up, then the shared buttons.
  void setup();

  // snapshot: under the world lock, before a frame: the current instrument (drawn beneath an
  // editor's overlay), the current screen and its shown widgets copy what they will draw.
  void snapshot() override;
  // draw: the frame, without the world lock.
  void draw() override;
  // bg: the current screen's cursor, every table screen's background tick, then the widgets
  // show what moved (the shared switches' fades, each instrument's own).
  void bg() override;
  int handle_input() override;

  // close_menu: the screens' way to the menu (ui_host).
  int close_menu() override;
  // font_changed: the font was rescaled: everything is laid out again (ui_host).
  void font_changed() override;

  // setup_buttons: the shared buttons: listeners, colours, and the Delay and Compressor
  // switches' states from the settings file, telling their listeners, so a switch that is on
  // fades in.
  void setup_buttons();
  // layout: after every change of the window size: the shared captions, the bottom row, and each
  // instrument's own widgets.
  void layout(int w, int h, int old_w, int old_h);
  // layout_buttons: the bottom row of the current instrument, centred. Result: the row's y.
  int layout_buttons();
  // bottom_row: the widgets of the instrument's bottom row, left to right: its own first ones,
  // then the shared buttons.
  std::vector<widget*> bottom_row(instrument* ins);
  // show_values: the controls take the values the scripts left (start-up).
  void show_values();
  // update_switch_buttons: one step of the Delay fade, shown on its button.
  void update_switch_buttons();

  // The stage's hooks: the widgets each table screen shares with its kind (the curve picker on
  // the non-instruments, the console and the Close button on all, the shared bottom buttons on
  // the instruments), and the bottom row after an instrument switch.
  void add_shared_widgets(ui* screen, std::vector<widget*>& list) override;
  void add_other_widgets() override;
  void lay_out_bottom_row() override { layout_buttons(); }
  void reset_edit_buttons() override;

  // load_scope_view, save_scope_view: the oscilloscope takes up, or stores, the view of the
  // instrument that is the screen (ui_host: an instrument screen's enter and leave). The screen's
  // own record, not the current instrument's: switching moves the current one before the leave.
  void load_scope_view(ui* screen) override;
  void save_scope_view(ui* screen) override;

  // The editors' host: the menu's parts of it are handed on to the menu (editors_menu); the rest
  // is the manager's own.
  void show_snap(int mode) override;
  void show_carry_tangents(int on) override;
  void show_mirror_tangents(int on) override;
  int selection_only() override;
  void show_editor_options(curve_editor& ed) override;
  void show_curve(const std::string& name, float roughness, const std::string& shape) override;
  void turn_on_ui() override;
  void draw_current_instrument() override;
  curve_editor* editor_on_screen() override { return current_curve_editor; }
  int set_editor_key(const std::string& name, int key) override { return set_editor(name, key); }
  // The plug-in browser's part: its current plug-in, whether the editor's screen shows it, its
  // preview, and the plug-ins' own editors opened.
  curve_plugin* current_plugin() override;
  int plugin_browser_on(curve_editor& ed) override;
  void draw_plugin_preview(curve_editor& ed) override;
  void show_editor_screen(curve_editor& ed) override { set_current(&ed, 1, 0); }

  // handle_esc: the ESC key's two stages (public so the quit rule can be tested on its own). An
  // ESC that closes the open menu, or takes away a value it left on the screen, does nothing
  // more: it neither ends a mode nor starts the quit's two presses.
  void handle_esc();

 private:
  void global_keys();
  std::vector<widget*> drawn;  // the widgets a frame draws, reused from frame to frame
};

extern ui_list* uis;

// close_menu: takes away an edited menu value and closes an open menu; 1 when it was open.
int close_menu();
