// The screen manager: the list of screens, the current one, and the widgets shown on each. Each
// frame it draws the current screen and then its widgets; each input tick it hands the input out
// in a fixed order: the widget that captured the input, else the curve picker, else the current
// screen's widgets, then the right button, the current screen, and last the keys that work on
// every screen (instrument and editor switching, F2, ESC with its two-stage quit, Alt+F4).
// Screens and widgets that are not built yet are null entries: every walk skips them.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "widgets/ui.h"

class widget;

// Entries of the screen table after entry 0 (the current instrument).
enum {
  NUM_TABLE_SCREENS = 33,
  SCREEN_KEYBOARD_KEYBOARD = 7,
  SCREEN_MONDRIAN = 18,
  SCREEN_MICROTONAL_KEYBOARD = 19,
  SCREEN_BINAURAL_DRONES = 23,
};

class ui_list : public ui, public ui_host {
 public:
  std::vector<ui*> screens;  // 0: the current instrument (null until the first switch); 1-33: the table
  ui* current = nullptr;     // the screen shown and fed; null until the first switch
  curve_editor* current_curve_editor = nullptr;  // the current screen when entered as an editor
  std::map<ui*, std::vector<widget*>> screen_widgets;  // per screen, in input and drawing order
  double last_esc_time = -1;  // UI-clock time of an unanswered first ESC; -1 when none
  int right_latch = 0;        // the right button was down at the last input step

  ui_list();
  ~ui_list() override;

  // setup: fills the screen table: a null entry 0, then the 33 table screens (null while absent).
  void setup();
  // build_widget_map: appends each screen's widgets to screen_widgets.
  void build_widget_map();
  // set_current: leaves the current screen, prints "@ " + name in the console, enters the new one.
  void set_current(ui* screen, int is_editor, int make_first);
  // set_editor: binds digit key 2..8 to the curve editor named; 0 with command_result set on refusal.
  int set_editor(const std::string& name, int key);
  int has_widget(widget* w, ui* screen);
  void remove_widget(widget* w);
  // widgets_of: the screen's list; an empty list for a screen without one.
  const std::vector<widget*>& widgets_of(ui* screen) const;

  void draw() override;
  void bg() override;
  int handle_input() override;

  // close_menu: the screens' way to the menu (ui_host).
  int close_menu() override;

  // handle_esc: the ESC key's two stages (public so the quit rule can be tested on its own).
  void handle_esc();

 private:
  void global_keys();
};

extern ui_list* uis;
extern ui* editor_keys[9];  // entries 2..8: the editor screen each digit key opens

// table_screen: the screen of table entry i (1..33) as the program knows it now, or null.
ui* table_screen(int i);
