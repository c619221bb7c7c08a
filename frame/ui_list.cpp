// The screen manager: screen table, widget map, drawing and the input dispatch.
#include "frame/ui_list.h"
#include "editors/fft.h"
#include "editors/oscilloscope.h"
#include <GL/gl.h>
#include <SDL/SDL.h>
#include "base/clocks.h"
#include "base/input.h"
#include "base/log.h"
#include "base/rates.h"
#include "control/command.h"
#include "control/morse_code.h"
#include "control/settings.h"
#include "editors/curve_editor.h"
#include "editors/curve_picker.h"
#include "frame/console.h"
#include "frame/instruments.h"
#include "frame/run_state.h"
#include "keyboard/tir.h"
#include "widgets/font.h"
#include "widgets/viewport.h"
#include "widgets/widget.h"

ui_list* uis = nullptr;
ui* editor_keys[9] = {nullptr};

static const std::vector<widget*> no_widgets;

/*
 * table_screen: the screen of table entry i. Entries whose screens are not built yet are null
 * and every walk of the table skips them:
 *   1 voice waveform "waveform1.ed"   2 AM/FM "modulation.ed"   3 gater "gater.ed"
 *   4 delay "delay.ed"   5 octave shift "octave-shift.ed"   6 drone waveform "drone.ed"
 *   8-11 keyboard-keyboard waveform, attack, decay, velocity   12 compressor   13 morse code
 *   14 drone modulation   15 font editor   16 fractaliser seed   17 warper
 *   20-22 Mondrian waveform, attack, decay   24 binaural waveform   25-33 the plug-ins' editors
 */
ui* table_screen(int i) {
  tir* mkb = microtonal_keyboard_instrument;
  switch (i) {
    case SCREEN_VOICE_WAVEFORM_EDITOR: return mkb ? &mkb->waveform_editor : nullptr;
    case SCREEN_MODULATION_EDITOR: return mkb ? &mkb->modulation_editor : nullptr;
    case SCREEN_GATER_EDITOR: return mkb ? &mkb->gater_editor : nullptr;
    case SCREEN_DELAY_EDITOR: return delay_editor;
    case SCREEN_OCTAVE_SHIFT_EDITOR: return octave_shift_editor;
    case SCREEN_DRONE_WAVEFORM_EDITOR: return mkb ? &mkb->drone_editor : nullptr;
    case SCREEN_COMPRESSOR_EDITOR: return compressor_editor;
    case SCREEN_MORSE_CODE_EDITOR: return morse_code_editor;
    case SCREEN_DRONE_MODULATION_EDITOR: return drone_modulation_editor;
    case SCREEN_FONT_EDITOR: return uis ? uis->screen_font_editor.get() : nullptr;
    case SCREEN_KEYBOARD_KEYBOARD: return instruments[0];
    case SCREEN_MICROTONAL_KEYBOARD: return instruments[1];
    case SCREEN_MONDRIAN: return instruments[2];
    case SCREEN_BINAURAL_DRONES: return instruments[3];
    default: return nullptr;
  }
}

int ui_list::close_menu() { return ::close_menu(); }

void ui_list::turn_on_ui() {
  if (ui_off) ::turn_on_ui();
}

void ui_list::waveform_edited(multi_curve& curve) {
  if (fft_display && !fft_display->is_folded()) fft_display->go(curve);
}

multi_curve* ui_list::first_curve() {
  return current_curve_editor && current_curve_editor->num_items() ? current_curve_editor->get_curve(0) : nullptr;
}

void ui_list::draw_current_instrument() {
  if (screens.size() && screens[0]) screens[0]->draw();
}

void ui_list::setup() {
  screens.clear();
  screens.push_back(nullptr);
  for (int i = 1; i <= NUM_TABLE_SCREENS; ++i) screens.push_back(table_screen(i));
  setup_buttons();
}

/*
 * build_widget_map: appends each screen's widgets, in input and drawing order.
 * Side effects: screen_widgets. The FFT display on the waveform editors, the plug-in browser on
 * ten editors, the oscilloscope on the instruments, the curve picker on the non-instruments, the
 * menu, the Close button and the instruments' bottom rows join here as they are built; absent
 * objects and absent screens are skipped.
 */
void ui_list::build_widget_map() {
  // the FFT display over the five waveform editors, the oscilloscope over the instruments
  for (int i : {1, 8, 6, 20, 24})
    if (ui* s = table_screen(i); s && fft_display) screen_widgets[s].push_back(fft_display);
  for (instrument* ins : instruments)
    if (ins && scope) screen_widgets[ins].push_back(scope);
  for (int i = 1; i <= NUM_TABLE_SCREENS; ++i) {
    ui* s = table_screen(i);
    if (!s) continue;
    std::vector<widget*>& list = screen_widgets[s];
    if (curve_picker && !is_instrument(s)) list.push_back(curve_picker);
    if (cons) list.push_back(cons);
    list.push_back(&close_button);
  }
  close_button.hide();
  if (settings_screen && cons) screen_widgets[settings_screen].push_back(cons);
  // the bottom rows, the scroll arrows and "i", and the keyboard-keyboard's parameter panel
  auto add = [this](ui* s, std::initializer_list<widget*> ws) {
    if (!s) return;
    std::vector<widget*>& list = screen_widgets[s];
    list.insert(list.end(), ws);
  };
  add(instruments[1], {&voice_button, &gater_button, &delay_button, &compressor_button, &settings_button, &scroll_left,
                       &scroll_right, &scroll_up, &scroll_down, &info_button, &record_button});
  add(instruments[0], {&delay_button, &compressor_button, &settings_button, &attack_slider, &decay_slider,
                       &voices_slider, &pitch_bend_label, &pitch_bend_spinner, &nearby_notes_button,
                       &parameters_label, &parameters_arrow, &waveform_label, &waveform_left, &waveform_right,
                       &waveform_view, &min_max_title, &octave_shift_label, &octave_down, &octave_up, &octave_bpm,
                       &record_button, &min_label, &max_label, &min_field, &max_field});
  add(instruments[2], {&voices_label, &delay_button, &compressor_button, &settings_button, &record_button});
  add(instruments[3], {&delay_button, &compressor_button, &settings_button, &record_button});
}

/*
 * set_current: makes a screen current.
 * Side effects: the old screen's leave, the new screen's enter; "@ " + name in console_yellow;
 * current_curve_editor; with make_first, screens[0].
 */
void ui_list::set_current(ui* screen, int is_editor, int make_first) {
  if (!screen) return;
  want_redraw();
  if (current) current->leave();
  current = screen;
  if (cons) *cons << console_yellow << "@ " << screen->name << '\n';
  screen->enter();
  if (is_editor) {
    current_curve_editor = screen->as_curve_editor();
    multi_curve* first = first_curve();
    if (first && fft_display && !fft_display->is_folded() && has_widget(fft_display, screen))
      fft_display->go(*first);
  } else {
    current_curve_editor = nullptr;
    if (make_first) {
      if (screens.empty()) screens.push_back(nullptr);
      screens[0] = screen;
    }
  }
}

/*
 * set_editor: binds a digit key to the curve editor screen of that name.
 * Result: 1 when bound; 0 with command_result "bad screen number (valid: 2 to 8)" or
 * "bad editor name". Only curve editors are accepted: an instrument or the settings screen bound
 * to a key would be entered as an editor and used as one.
 */
int ui_list::set_editor(const std::string& screen_name, int key) {
  if (key < 2 || key > 8) {
    command_result = "bad screen number (valid: 2 to 8)";
    return 0;
  }
  for (ui* s : screens) {
    if (!s || !s->as_curve_editor()) continue;
    if (s->name == screen_name) {
      editor_keys[key] = s;
      return 1;
    }
  }
  command_result = "bad editor name";
  return 0;
}

const std::vector<widget*>& ui_list::widgets_of(ui* screen) const {
  auto it = screen_widgets.find(screen);
  return it == screen_widgets.end() ? no_widgets : it->second;
}

int ui_list::has_widget(widget* w, ui* screen) {
  for (widget* x : widgets_of(screen))
    if (x == w) return 1;
  return 0;
}

void ui_list::remove_widget(widget* w) {
  auto it = screen_widgets.find(current);
  if (it == screen_widgets.end()) return;
  auto& v = it->second;
  for (auto i = v.begin(); i != v.end(); ++i)
    if (*i == w) {
      v.erase(i);
      return;
    }
}

void ui_list::draw() {
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (current) current->draw();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, view->xmax, 0, view->ymax, 0, 1);
  // a copy: a widget's draw may change the list
  std::vector<widget*> shown = widgets_of(current);
  for (widget* w : shown)
    if (w && w->visible) w->draw();
}

void ui_list::bg() {
  if (current) current->calc_win_mouse();
  for (size_t i = 1; i < screens.size(); ++i)
    if (screens[i]) screens[i]->bg();
  update_switch_buttons();
}

/*
 * handle_input: one input tick's dispatch, in order, stopping where a step says so.
 * Result: 1. Side effects: quit_state on Alt+F4; whatever the widgets, the screen and the global
 * keys do.
 */
int ui_list::handle_input() {
  if (alt_down() && key_down(SDLK_F4)) {
    quit_state = LEAVE_NOW;
    return 1;
  }
  hovered_widgets = 0;
  if (capture_widget) {
    capture_widget->handle_input();
    return 1;
  }
  if (curve_picker && curve_picker->visible) {
    curve_picker->handle_input();
    return 1;
  }
  std::vector<widget*> fed = widgets_of(current);
  for (widget* w : fed) {
    if (w && w->visible && w->enabled) w->handle_input();
    if (capture_widget) return 1;
  }
  if (right_button) {
    if (!right_latch) {
      right_latch = 1;
      if (ui_off) turn_on_ui();
      // else the menu opens or closes here once it exists
    }
  } else {
    right_latch = 0;
  }
  if (current) current->handle_input();
  global_keys();
  return 1;
}

// instrument_index: the entry of the instruments' table that is the screen; -1 for none.
static int instrument_index(ui* screen) {
  for (int i = 0; i < NUM_INSTRUMENTS; ++i)
    if (screen && instruments[i] == screen) return i;
  return -1;
}

void ui_list::load_scope_view(ui* screen) {
  int i = instrument_index(screen);
  if (scope && i >= 0) scope->load_params(i);
}

void ui_list::save_scope_view(ui* screen) {
  int i = instrument_index(screen);
  if (scope && i >= 0) scope->save_params(i);
}

void ui_list::global_keys() {
  if (key_pressed(SDLK_1)) {
    if (current && current->ed == 0) next_instrument();
    activate_instrument();
  } else {
    for (int k = 2; k <= 8; ++k) {
      if (key_pressed(SDLK_0 + k) && editor_keys[k]) {
        // the menu shows the editor's tabs here once it exists
        set_current(editor_keys[k], 1, 0);
        return;
      }
    }
  }
  // Ctrl+Enter switches Record; Alt+Enter discards the recording here once the menu exists
  if (key_pressed(SDLK_RETURN) && !alt_down() && ctrl_down()) record_button.toggle();
  if (key_pressed(SDLK_F2)) {
    if (ui_off) turn_on_ui();
    else turn_off_ui();
  }
  if (key_pressed(SDLK_PAUSE) && scope) scope->set_visible(!scope->shown);
  // the Menu key clicks the menu button here once the menu exists
  // each press counts: two taps within one slow input tick are the double ESC
  for (int n = key_press_count(SDLK_ESCAPE); n > 0; --n) handle_esc();
}

/*
 * handle_esc: ESC's two stages. First it turns the widgets back on (when off); an open menu or an
 * edited menu value goes away here once the menu exists. Then the first case that applies: the
 * instruments' running modes end (joining as the instruments are built); on the instrument screen
 * the first ESC prints "Press ESC again to quit" and a second within one second starts the quit;
 * on any other screen the current instrument comes back.
 * Side effects: last_esc_time, the console, try_quit.
 */
void ui_list::handle_esc() {
  if (ui_off) turn_on_ui();
  // the microtonal keyboard's modes, then Mondrian's: a mode that ends takes the ESC
  for (instrument* ins : instruments)
    if (ins && ins->stop_modes()) return;
  if (current && screens.size() && current == screens[0]) {
    double now = ui_clk->now();
    // at a slow input rate the second press is seen a whole tick later: it still counts
    if (last_esc_time == -1 || now - last_esc_time > 1 + input_interval) {
      if (cons) *cons << console_red << "Press ESC again to quit" << '\n';
      last_esc_time = now;
    } else if (quit_state != QUITTING) {
      try_quit();
    }
    return;
  }
  if (current_curve_editor && current_curve_editor->mode_in_progress()) {
    current_curve_editor->clear_todo();
    return;
  }
  activate_instrument();
  last_esc_time = -1;
}
