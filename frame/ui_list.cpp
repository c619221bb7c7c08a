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
#include "plugins/plugin.h"
#include "plugins/plugin_browser.h"
#include "plugins/plugin_set.h"
#include "stage/instrument.h"
#include "stage/menu_face.h"
#include "widgets/viewport.h"
#include "widgets/widget.h"

ui_list* uis = nullptr;

int close_menu() { return the_menu().close(); }

int ui_list::close_menu() { return ::close_menu(); }

void ui_list::turn_on_ui() {
  if (ui_off) ::turn_on_ui();
}

void ui_list::draw_current_instrument() {
  if (screens.size() && screens[0]) screens[0]->draw();
}

void ui_list::setup() {
  setup_table();
  the_menu().setup();
  setup_buttons();
  install_settings_host();
  if (settings_screen) settings_screen->setup();
}

curve_plugin* ui_list::current_plugin() { return main_plugin_browser ? main_plugin_browser->current() : nullptr; }

int ui_list::plugin_browser_on(curve_editor& ed) {
  return main_plugin_browser && has_widget(main_plugin_browser, &ed);
}

void ui_list::draw_plugin_preview(curve_editor& ed) {
  if (main_plugin_browser) main_plugin_browser->draw_current(ed);
}

void ui_list::show_snap(int mode) {
  if (editors_menu) editors_menu->show_snap(mode);
}
void ui_list::show_carry_tangents(int on) {
  if (editors_menu) editors_menu->show_carry_tangents(on);
}
void ui_list::show_mirror_tangents(int on) {
  if (editors_menu) editors_menu->show_mirror_tangents(on);
}
int ui_list::selection_only() { return editors_menu ? editors_menu->selection_only() : 0; }
void ui_list::show_editor_options(curve_editor& ed) {
  if (editors_menu) editors_menu->show_editor_options(ed);
}
void ui_list::show_curve(const std::string& name, float roughness, const std::string& shape) {
  if (editors_menu) editors_menu->show_curve(name, roughness, shape);
}
void ui_list::reset_edit_buttons() { reset_plugin_edit_buttons(); }

void ui_list::add_shared_widgets(ui* s, std::vector<widget*>& list) {
  if (main_plugin_browser)
    for (int i : plugin_browser_screens)
      if (table_screen(i) == s) list.push_back(main_plugin_browser);
  if (curve_picker && !is_instrument(s)) list.push_back(curve_picker);
  if (cons) list.push_back(cons);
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
  if (!ui_off) the_menu().draw();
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
  // the open menu lies over the screen: what it takes, nothing beneath it gets
  int menu_took = ui_off ? 0 : the_menu().handle_input();
  if (capture_widget) return 1;
  if (!menu_took) {
    std::vector<widget*> fed = widgets_of(current);
    for (widget* w : fed) {
      if (w && w->visible && w->enabled) w->handle_input();
      if (capture_widget) return 1;
    }
  }
  if (right_button) {
    if (!right_latch) {
      right_latch = 1;
      if (ui_off) turn_on_ui();
      else the_menu().toggle();
    }
  } else {
    right_latch = 0;
  }
  // a press on the menu is not the screen's; its keys still are
  if (current && !(menu_took && left_button)) current->handle_input();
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
  // Alt+Enter discards the recording (as the menu's Clear), Ctrl+Enter switches Record
  if (key_pressed(SDLK_RETURN) && alt_down()) the_menu().clear_recording();
  else if (key_pressed(SDLK_RETURN) && ctrl_down()) record_button.toggle();
  if (key_pressed(SDLK_F2)) {
    if (ui_off) turn_on_ui();
    else turn_off_ui();
  }
  if (key_pressed(SDLK_PAUSE) && scope) scope->set_visible(!scope->shown);
  if (key_pressed(SDLK_MENU)) the_menu().click_menu_button();
  // each press counts: two taps within one slow input tick are the double ESC
  for (int n = key_press_count(SDLK_ESCAPE); n > 0; --n) handle_esc();
}

/*
 * handle_esc: ESC's two stages. First it turns the widgets back on (when off); else it closes the
 * open menu or takes away a value the menu left on the screen, and then it is used up (so an ESC
 * meant for the menu never arms the quit). Then the first case that applies: the instruments'
 * running modes end; on the instrument screen the first ESC prints "Press ESC again to quit" and a
 * second within one second starts the quit; on any other screen the current instrument comes back.
 * Side effects: last_esc_time, the console, try_quit, the menu.
 */
void ui_list::handle_esc() {
  if (ui_off) turn_on_ui();
  else if (the_menu().escape()) return;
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
