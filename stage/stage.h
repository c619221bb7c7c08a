// The stage the players stand on: the screens in their table, the one shown, and the widgets each
// screen shows. A screen brings its own widgets (an instrument through `instrument`); the screen
// manager above adds the ones every screen of a kind shares (the console, the curve picker, the
// shared bottom buttons). The stage also keeps the digit keys that open editors, switches
// instruments, turns the widgets off and on, and asks the frame to end the run, so the menu and
// the instruments can do all of these without reaching above the stage.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "editors/fft.h"
#include "editors/font_editor.h"
#include "stage/screens.h"

class curve_editor;
class instrument;
class ui;
class widget;

class stage : public fft_source {
 public:
  std::vector<ui*> screens;  // 0: the current instrument (null until the first switch); 1-33: the table
  ui* current = nullptr;     // the screen shown and fed; null until the first switch
  curve_editor* current_curve_editor = nullptr;  // the current screen when entered as an editor
  std::map<ui*, std::vector<widget*>> screen_widgets;  // per screen, in input and drawing order
  // The font editor ("font.ed", "font.hlp") over the screen font; none without a font. Destroyed
  // with the stage, before the font, so its last commit reaches the font before it saves.
  std::unique_ptr<font_editor> screen_font_editor;

  stage();
  virtual ~stage();
  stage(const stage&) = delete;
  stage& operator=(const stage&) = delete;

  // setup_table: fills the screen table: a null entry 0, then the 33 table screens (null while
  // absent).
  void setup_table();
  // build_widget_map: appends each screen's widgets: the FFT display over the waveform editors,
  // the oscilloscope over the instruments, then for every table screen what the manager adds
  // (add_shared_widgets), each instrument's own widgets, and the screens outside the table.
  void build_widget_map();
  // set_current: leaves the current screen, prints "@ " + name in the console, enters the new one.
  // is_editor: entered as an editor (the FFT display analyses its first curve); else make_first
  // makes it entry 0.
  void set_current(ui* screen, int is_editor, int make_first);
  // set_editor: binds digit key 2..8 to the curve editor named. Result: 1 when bound; 0 with
  // command_result "bad screen number (valid: 2 to 8)" or "bad editor name".
  int set_editor(const std::string& name, int key);
  // screen_keys: 1 switches to the next instrument (on an editor: back to the instrument), 2..8
  // open the editors bound to them, the menu offering that editor's tabs. Result: 1 when an
  // editor opened (nothing else of the tick's keys then applies).
  int screen_keys();
  int has_widget(widget* w, ui* screen);
  void remove_widget(widget* w);
  // widgets_of: the screen's list; an empty list for a screen without one.
  const std::vector<widget*>& widgets_of(ui* screen) const;
  // first_curve: the first curve of the curve editor on screen, for the FFT display.
  multi_curve* first_curve() override;

  // What the screen manager adds. add_shared_widgets: the widgets every table screen of its
  // kind shows. lay_out_bottom_row: after an instrument switch. Base: nothing.
  virtual void add_shared_widgets(ui* screen, std::vector<widget*>& list) {}
  // add_other_widgets: the widgets of screens outside the table (the settings screen's).
  virtual void add_other_widgets() {}
  virtual void lay_out_bottom_row() {}
  // reset_edit_buttons: the plug-ins' "Go back" buttons become "Edit" again, when an instrument
  // becomes the screen or an editor is chosen from the menu. Base: nothing.
  virtual void reset_edit_buttons() {}
};

extern stage* the_stage;    // the screen manager; null until it is built
extern ui* editor_keys[9];  // entries 2..8: the editor screen each digit key opens

// bottom_row_y: the y of every instrument's bottom row: a quarter of a text line above the
// window's bottom.
int bottom_row_y();

// activate_instrument: the instrument switch, and start-up's first screen: the current
// instrument becomes the current screen and entry 0 of the screen table; the menu shows its
// button, tab, editor buttons and tabs; the console runs "setup-editors" so the scripts bind its
// editor keys; the bottom row is laid out for it.
void activate_instrument();
// turn_off_ui: closes the open menu and hides every widget of every screen (refused in curve
// editors, with a red line); turn_on_ui undoes it.
void turn_off_ui();
void turn_on_ui();
