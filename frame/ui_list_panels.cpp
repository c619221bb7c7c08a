// The screen manager's shared bottom buttons: their set-up, the bottom row of each instrument,
// the layout after a resize, and the Delay switch's fade shown on its button.
#include "base/log.h"
#include "control/settings.h"
#include "frame/console.h"
#include "frame/ui_list.h"
#include "sound/effects.h"
#include "stage/instrument.h"
#include "stage/menu_face.h"
#include "stage/switch_buttons.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

ui_list::ui_list() : record_lsnr(*this) {
  screen_host = this;
  set_editor_host(this);
  log_file << "+++ created screen manager +++" << std::endl;
}

ui_list::~ui_list() {
  // the menu is built before the manager and goes after it: it must not reach this button then
  the_menu().give_back_record_button(record_button);
  if (main_recorder && main_recorder->view == &record_lsnr) main_recorder->view = nullptr;
  if (screen_host == this) screen_host = nullptr;
  if (editors_host == this) set_editor_host(nullptr);
  log_file << "--- destroyed screen manager ---" << std::endl;
}

void ui_list::font_changed() {
  if (cons) cons->update_layout();
  if (view) layout(view->width, view->height, view->width, view->height);
}

/*
 * setup_buttons: once at start-up, after the screen table. Side effects: the Delay and
 * Compressor buttons take the switches' states from the settings file, telling their listeners,
 * so a switch that is on fades in.
 */
void ui_list::setup_buttons() {
  delay_button.state_listener = &delay_listener;
  compressor_button.state_listener = &compressor_listener;
  record_button.state_listener = &record_lsnr;
  if (main_recorder) main_recorder->view = &record_lsnr;
  settings_button.listener = &settings_lsnr;
  delay_button.colorize = 0;
  settings_button.set_color((unsigned char)255, (unsigned char)66, (unsigned char)147);
  // the switches take the settings file's flags: one that is on fades in
  int d = delay_on;
  delay_on = 0;
  delay_button.set_state(d);
  compressor_button.set_state(compress_on);
  // the menu's recording items serve both Record checkbuttons from now on
  the_menu().take_record_button(record_button);
}

/*
 * bottom_row: the instrument's own first widgets (the microtonal keyboard's Voice and Gater,
 * Mondrian's voice count), then Delay, Compressor, Settings, the menu's own button and Record.
 */
std::vector<widget*> ui_list::bottom_row(instrument* ins) {
  std::vector<widget*> row;
  if (ins) ins->bottom_row(row);
  row.insert(row.end(), {&delay_button, &compressor_button, &settings_button});
  if (widget* m = the_menu().menu_button()) row.push_back(m);
  row.push_back(&record_button);
  return row;
}

/*
 * layout_buttons: the row centred in the window, 35 pixels after each widget, a quarter of a
 * text line above the bottom. Result: the row's y.
 */
int ui_list::layout_buttons() {
  std::vector<widget*> row = bottom_row(get_current_instrument());
  int total = 0;
  for (widget* w : row) total += w->extents.width + 35;
  int x = ((view ? view->xmax : 0) - total) / 2;
  int y = bottom_row_y();
  for (widget* w : row) {
    w->set_extents(x, y, x + w->extents.width, y + w->extents.height);
    w->set_pos(x, y);
    x = w->extents.right + 35;
  }
  return y;
}

/*
 * layout: the shared captions (their sizes follow the font), the bottom row, then each
 * instrument's own widgets above it or at their own positions.
 */
void ui_list::layout(int w, int h, int old_w, int old_h) {
  delay_button.set_text("Delay");
  compressor_button.set_text("Compressor");
  settings_button.set_text("Settings");
  record_button.set_text(record_button.text.empty() ? "Record" : record_button.text);  // or its time
  for_each_instrument([&](instrument* ins) { ins->lay_out_widgets(view ? view->xmax : 0, h); });
  the_menu().lay_out();
  layout_buttons();
  if (settings_screen) settings_screen->layout();
}

void ui_list::show_values() {
  for_each_instrument([](instrument* ins) { ins->show_values(); });
  the_menu().show_values();
}

void ui_list::update_switch_buttons() {
  delay_switch.advance(&delay_on);
  show_switch(delay_button, delay_fader, delay_on);
}
