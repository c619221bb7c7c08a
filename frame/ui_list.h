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
#include "editors/fft.h"
#include "frame/screen_listeners.h"
#include "sound/multi_curve.h"
#include "widgets/button.h"
#include "widgets/curve_display.h"
#include "widgets/field.h"
#include "widgets/label.h"
#include "widgets/slider.h"
#include "widgets/spinner.h"
#include "widgets/ui.h"

class instrument;

// Entries of the screen table after entry 0 (the current instrument).
enum {
  NUM_TABLE_SCREENS = 33,
  SCREEN_VOICE_WAVEFORM_EDITOR = 1,
  SCREEN_MODULATION_EDITOR = 2,
  SCREEN_GATER_EDITOR = 3,
  SCREEN_DELAY_EDITOR = 4,
  SCREEN_OCTAVE_SHIFT_EDITOR = 5,
  SCREEN_DRONE_WAVEFORM_EDITOR = 6,
  SCREEN_KEYBOARD_KEYBOARD = 7,
  SCREEN_COMPRESSOR_EDITOR = 12,
  SCREEN_MORSE_CODE_EDITOR = 13,
  SCREEN_DRONE_MODULATION_EDITOR = 14,
  SCREEN_FONT_EDITOR = 15,
  SCREEN_MONDRIAN = 18,
  SCREEN_MICROTONAL_KEYBOARD = 19,
  SCREEN_BINAURAL_DRONES = 23,
};

class ui_list : public ui, public ui_host, public editor_host, public fft_source {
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

  // The bottom rows of the instruments, in construction order.
  checkbutton voice_button, gater_button, delay_button;
  voice__listener voice_listener;
  gater__listener gater_listener;
  delay__listener delay_listener;
  checkbutton compressor_button;
  compress__listener compressor_listener;
  checkbutton record_button;
  record__listener record_lsnr;
  label voices_label;  // Mondrian's voice count
  // The keyboard-keyboard's parameter panel.
  label parameters_label;
  arrow_button parameters_arrow;
  parameters_listener parameters_lsnr;
  label_field_slider<float> attack_slider, decay_slider;
  label_field_slider<int> voices_slider;
  label pitch_bend_label;
  spinner<float> pitch_bend_spinner;
  checkbutton nearby_notes_button;
  pitch_bend_listener pitch_bend_lsnr;
  label waveform_label;
  curve_display waveform_view;
  curve_shape_of<multi_curve> waveform_shape;  // what the view reads of the keyboard-keyboard's waveform
  arrow_button waveform_left, waveform_right;
  waveform_display_listener waveform_display_lsnr;
  // The min/max dialog of the panel's sliders.
  label min_max_title, min_label, max_label;
  field min_field, max_field;
  min_max_clicked<float> attack_min_max, decay_min_max;
  min_max_clicked<int> voices_min_max;
  button* min_max_opener = nullptr;  // the min/max button that opened the dialog last
  // The octave shift.
  label octave_shift_label;
  arrow_button octave_down, octave_up;
  spinner<float> octave_bpm;
  octave_shift_listener octave_shift_lsnr;
  int octave_shift_percent = -1;  // the progress the label shows; -1 while no shift runs
  button settings_button;
  settings__listener settings_lsnr;
  // The microtonal keyboard's scroll arrows and its "i".
  arrow_button scroll_left, scroll_right, scroll_up, scroll_down;
  scroll_arrow_listener scroll_arrow_lsnr;
  checkbutton info_button;
  info_listener info_lsnr;
  button close_button;  // under a value the menu leaves on the screen
  attack_val attack_handler;
  decay_val decay_handler;
  num_voices_val num_voices_handler;
  int buttons_set_up = 0;  // setup_buttons read the layout files, so the exit may write them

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
  // font_changed: the font was rescaled: everything is laid out again (ui_host).
  void font_changed() override;

  // setup_buttons: the buttons, panels and dialogs: listeners, colours, children, their layout
  // and limits files, and the switches' states from the microtonal keyboard's flags.
  void setup_buttons();
  // layout: after every change of the window size: captions, the bottom row, the scroll arrows
  // and "i", the panel's controls. The dialogs keep the positions of their layout files.
  void layout(int w, int h, int old_w, int old_h);
  // layout_buttons: the bottom row of the current instrument, centred. Result: the row's y.
  int layout_buttons();
  // bottom_row: the widgets of the instrument's bottom row, left to right.
  std::vector<widget*> bottom_row(instrument* ins);
  // show_values: the panel's controls take the values the scripts left (start-up).
  void show_values();
  // update_switch_buttons: one step of the voice, gater and delay fades, shown on their buttons.
  void update_switch_buttons();
  // The panel's layout files, and "d_parameter_limits" in its own format.
  void load_layouts();
  void save_layouts();
  int load_parameter_limits();
  void save_parameter_limits();
  void write_parameter_limits(std::ostream& out);
  int read_parameter_limits(std::istream& in);

  // load_scope_view, save_scope_view: the oscilloscope takes up, or stores, the view of the
  // instrument that is the screen (ui_host: an instrument screen's enter and leave). The screen's
  // own record, not the current instrument's: switching moves the current one before the leave.
  void load_scope_view(ui* screen) override;
  void save_scope_view(ui* screen) override;

  // The editors' host: the menu's parts of it wait for the menu; the rest is the manager's own.
  void show_snap(int mode) override {}
  void show_carry_tangents(int on) override {}
  void show_mirror_tangents(int on) override {}
  int selection_only() override { return 0; }
  void turn_on_ui() override;
  void draw_current_instrument() override;
  void waveform_edited(multi_curve& curve) override;
  // first_curve: the first curve of the curve editor on screen, for the FFT display (fft_source).
  multi_curve* first_curve() override;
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
