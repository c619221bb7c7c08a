// The screen manager: drawing, the input dispatch and the keys of every screen.
#include "frame/ui_list.h"
#include <GL/gl.h>
#include <SDL/SDL.h>
#include "base/clocks.h"
#include "base/input.h"
#include "base/rates.h"
#include "control/settings.h"
#include "editors/curve_editor.h"
#include "editors/curve_picker.h"
#include "editors/oscilloscope.h"
#include "frame/console.h"
#include "frame/run_state.h"
#include "stage/instrument.h"
#include "widgets/viewport.h"
#include "widgets/widget.h"

ui_list* uis = nullptr;

int close_menu() {
  // the menu's edited value is taken away and an open menu closed here once the menu exists
  return 0;
}

int ui_list::close_menu() { return ::close_menu(); }

void ui_list::turn_on_ui() {
  if (ui_off) ::turn_on_ui();
}

void ui_list::draw_current_instrument() {
  if (screens.size() && screens[0]) screens[0]->draw();
}

void ui_list::setup() {
  setup_table();
  setup_buttons();
}

void ui_list::add_shared_widgets(ui* s, std::vector<widget*>& list) {
  if (curve_picker && !is_instrument(s)) list.push_back(curve_picker);
  if (cons) list.push_back(cons);
  list.push_back(&close_button);
  close_button.hide();
  if (is_instrument(s)) list.insert(list.end(), {&delay_button, &compressor_button, &settings_button, &record_button});
}

void ui_list::add_other_widgets() {
  if (settings_screen && cons) screen_widgets[settings_screen].push_back(cons);
}

void ui_list::snapshot() {
  ui* beneath = screens.size() ? screens[0] : nullptr;
  if (beneath && beneath != current) beneath->snapshot();
  if (current) current->snapshot();
  for (widget* w : widgets_of(current))
    if (w && w->visible) w->snapshot();
}

void ui_list::draw() {
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (current) current->draw();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, view->xmax, 0, view->ymax, 0, 1);
  // a copy, kept between frames: a widget's draw may change the list
  drawn.assign(widgets_of(current).begin(), widgets_of(current).end());
  for (widget* w : drawn)
    if (w && w->visible) w->draw();
}

void ui_list::bg() {
  if (current) current->calc_win_mouse();
  for (size_t i = 1; i < screens.size(); ++i)
    if (screens[i]) screens[i]->bg();
  update_switch_buttons();
  for_each_instrument([](instrument* ins) { ins->update_widgets(); });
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

void ui_list::load_scope_view(ui* screen) {
  int i = instrument_index(screen);
  if (scope && i >= 0) scope->load_params(i);
}

void ui_list::save_scope_view(ui* screen) {
  int i = instrument_index(screen);
  if (scope && i >= 0) scope->save_params(i);
}

void ui_list::global_keys() {
  // the menu shows an opened editor's tabs here once it exists
  if (screen_keys()) return;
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
 * instruments' running modes end; on the instrument screen the first ESC prints "Press ESC again
 * to quit" and a second within one second starts the quit; on any other screen the current
 * instrument comes back.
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
