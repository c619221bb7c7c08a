// The screen manager: the list of screens, the current one, and the widgets shown on each. Each
// frame it draws the current screen and then its widgets; each input tick it hands the input out
// in a fixed order: the widget that captured the input, else the curve picker, else the current
// screen's widgets, then the right button, the current screen, and last the keys that work on
// every screen (instrument and editor switching, F2, ESC with its two-stage quit, Alt+F4).
// Screens and widgets that are not built yet are null entries: every walk skips them.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "editors/editor_host.h"
#include "editors/font_editor.h"
#include "widgets/ui.h"

class widget;

// Entries of the screen table after entry 0 (the current instrument).
enum {
  NUM_TABLE_SCREENS = 33,
  SCREEN_VOICE_WAVEFORM_EDITOR = 1,
  SCREEN_MODULATION_EDITOR = 2,
  SCREEN_GATER_EDITOR = 3,
  SCREEN_OCTAVE_SHIFT_EDITOR = 5,
  SCREEN_KEYBOARD_KEYBOARD = 7,
  SCREEN_MORSE_CODE_EDITOR = 13,
  SCREEN_DRONE_MODULATION_EDITOR = 14,
  SCREEN_FONT_EDITOR = 15,
  SCREEN_MONDRIAN = 18,
  SCREEN_MICROTONAL_KEYBOARD = 19,
  SCREEN_BINAURAL_DRONES = 23,
};

class ui_list : public ui, public ui_host, public editor_host {
 public:
  std::vector<ui*> screens;  // 0: the current instrument (null until the first switch); 1-33: the table
  ui* current = nullptr;     // the screen shown and fed; null until the first switch
  curve_editor* current_curve_editor = nullptr;  // the current screen when entered as an editor
  std::map<ui*, std::vector<widget*>> screen_widgets;  // per screen, in input and drawing order
  double last_esc_time = -1;  // UI-clock time of an unanswered first ESC; -1 when none
  int right_latch = 0;        // the right button was down at the last input step
  // The font editor ("font.ed", "font.hlp") over the screen font; none without a font. Destroyed
  // with the manager, before the font, so its last commit reaches the font before it saves.
  std::unique_ptr<font_editor> screen_font_editor;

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

  // The editors' host: the menu's parts of it wait for the menu; the rest is the manager's own.
  void show_snap(int mode) override {}
  void show_carry_tangents(int on) override {}
  void show_mirror_tangents(int on) override {}
  int selection_only() override { return 0; }
  void turn_on_ui() override;
  void draw_current_instrument() override;
  void waveform_edited(multi_curve& curve) override {}
  curve_editor* editor_on_screen() override { return current_curve_editor; }
  int set_editor_key(const std::string& name, int key) override { return set_editor(name, key); }

  // handle_esc: the ESC key's two stages (public so the quit rule can be tested on its own).
  void handle_esc();

 private:
  void global_keys();
};

extern ui_list* uis;
extern ui* editor_keys[9];  // entries 2..8: the editor screen each digit key opens

// table_screen: the screen of table entry i (1..33) as the program knows it now, or null.
ui* table_screen(int i);
