// The menu's life and behaviour: building, set-up and the layout file; opening and closing with
// the pointer saved and restored; the tabs per screen, the tab switch and the tab row; anchoring
// below the window's top; drawing and input; the instrument and editor buttons; the edited-value
// display.
#include "control/menu.h"
#include <GL/gl.h>
#include <algorithm>
#include <sstream>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/log.h"
#include "base/user_file.h"
#include "control/menu_table.h"
#include "editors/curve_editor.h"
#include "sound/beat2value.h"
#include "stage/instrument.h"
#include "stage/screens.h"
#include "stage/stage.h"
#include "stage/tempo_targets.h"
#include "widgets/draw_batch.h"
#include "widgets/font.h"
#include "widgets/pan_zoom.h"
#include "widgets/viewport.h"

menu* main_menu = nullptr;

const int editor_screen[mi_edit_binaural_waveform + 1] = {
    0, 0, 0, 0,
    SCREEN_VOICE_WAVEFORM_EDITOR, SCREEN_DRONE_WAVEFORM_EDITOR, SCREEN_DRONE_MODULATION_EDITOR,
    SCREEN_MODULATION_EDITOR, SCREEN_GATER_EDITOR, SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR,
    SCREEN_KEYBOARD_KEYBOARD_ATTACK_EDITOR, SCREEN_KEYBOARD_KEYBOARD_DECAY_EDITOR,
    SCREEN_KEYBOARD_KEYBOARD_VELOCITY_EDITOR, SCREEN_DELAY_EDITOR, SCREEN_OCTAVE_SHIFT_EDITOR,
    SCREEN_COMPRESSOR_EDITOR, SCREEN_MORSE_CODE_EDITOR, SCREEN_MONDRIAN_WAVEFORM_EDITOR,
    SCREEN_MONDRIAN_ATTACK_EDITOR, SCREEN_MONDRIAN_DECAY_EDITOR, SCREEN_BINAURAL_WAVEFORM_EDITOR};

namespace {

const char* const layout_file = "d_menu";

// The tempo spinners by the names of their targets.
struct tempo_spinner {
  const char* name;
  int item;
};
const tempo_spinner tempo_spinners[] = {
    {"os", mi_octave_shift_bpm}, {"fm", mi_fm_bpm}, {"am", mi_am_bpm}, {"gr", mi_gater_bpm}};

int text_line() { return screen_font ? screen_font->line_height + screen_font->line_spacing : 0; }
int window_ymax() { return view ? view->ymax : 0; }

instrument* instrument_on_screen() {
  int i = instrument_index(the_stage ? the_stage->current : nullptr);
  return i >= 0 ? instruments[i] : nullptr;
}

void set_gater_bpm(float v) {
  if (beat2value* g = find_tempo_target("gr")) g->set_bpm(v);
}
void set_voice_volume(float v) { voice_volume = v; }

}  // namespace

menu::menu()
    : store(new menu_store),
      gater_bpm(*this, mi_gater_bpm, set_gater_bpm),
      voice_volume_item(*this, mi_voice_volume, set_voice_volume),
      gater_style(*this, mi_gater_style, "gr", " Style = "),
      voice_am_style(*this, mi_voice_am_style, "am", " Voice AM style = "),
      voice_fm_style(*this, mi_voice_fm_style, "fm", " Voice FM style = ") {
  build_items(*store, items, tabs);
  // the lists only ever hold the items of the table: they never grow while the menu is used
  for (auto& l : tab_items) l.reserve(64);
  shown_tabs.reserve(num_menu_tabs);
  main_menu = this;
  install_menu(this);
  editors_menu = this;
}

menu::~menu() {
  if (set_up) save_layout();
  if (main_recorder && main_recorder->view == &recording) main_recorder->view = nullptr;
  if (recording.bottom_record && recording.bottom_record->state_listener == &recording)
    recording.bottom_record->state_listener = nullptr;
  if (editors_menu == this) editors_menu = nullptr;
  if (&the_menu() == this) install_menu(nullptr);
  if (main_menu == this) main_menu = nullptr;
  log_file << "--- destroyed menu ---" << std::endl;
}

void menu::setup() {
  log_file << "*** setting up menu ***" << std::endl;
  open = 0;
  screen_mouse_x = screen_mouse_y = 0;
  set_up_items(items, tabs);
  build_tab_lists();
  wire();
  for_each_instrument([this](instrument* ins) { ins->attach_menu(*this); });
  set_up = load_layout();
  open_button.set_text("Menu");
  open_button.set_color(250 / 255.0f, 202 / 255.0f, 130 / 255.0f);
  open_button.listener = this;
  close_button.set_text("Close");
  close_button.set_color(1.0f, 0.25f, 0.25f);
  close_button.listener = &misc;
  close_button.hide();
  set_pan_repeat(pan_repeat);
  set_zoom_repeat(zoom_repeat);
  // the Save button reads "Save" or "Overwrite" from the start
  recording.typing(as<label_field>(mi_file_on_desktop).field);
  log_file << "+++ menu setup complete +++" << std::endl;
}

// build_tab_lists: each tab's items from its table, then the separator.
void menu::build_tab_lists() {
  for (int t = 0; t < num_menu_tabs; ++t) {
    tab_items[t].clear();
    for (int i = 0; i < tab_lists[t].count; ++i) tab_items[t].push_back(items[tab_lists[t].ids[i]]);
    tab_items[t].push_back(items[mi_tab_separator]);
  }
}

/*
 * wire: the listeners of the items that belong to no instrument. The instrument and editor
 * buttons report their clicks to the menu (the instrument checkbuttons no longer toggle
 * themselves), the tabs their state.
 */
void menu::wire() {
  for (checkbutton* t : tabs) t->state_listener = this;
  for (int i = 0; i <= mi_edit_binaural_waveform; ++i) on_click(i, this);
  // the File tab
  on_state(mi_record, &recording);
  on_click(mi_clear_recording, &recording);
  on_click(mi_save_recording, &recording);
  as<label_field>(mi_file_on_desktop).field.typing_listener = &recording;
  on_click(mi_exit, &misc);
  on_click(mi_turn_off_ui, &misc);
  on_state(mi_show_oscilloscope, &scope_items);
  on_field(mi_scope_height, &scope_items);
  on_field(mi_scope_samples, &scope_items);
  // the tempo items
  octave_row.up = &as<button>(mi_octave_shift_up);
  octave_row.bpm = &as<spinner<float>>(mi_octave_shift_bpm);
  on_click(mi_octave_shift_down, &octave_row);
  on_click(mi_octave_shift_up, &octave_row);
  on_field(mi_octave_shift_bpm, &octave_row);
  on_field(mi_gater_bpm, &gater_bpm);
  on_field(mi_voice_volume, &voice_volume_item);
  for (style_listener* s : {&gater_style, &voice_am_style, &voice_fm_style}) on_option(s->item, s);
  on_tap(mi_tap_display, &tap);
  for (const tap_target& t : tap_targets) on_state(t.item, &tap);
  on_state(mi_tap_auto_reset, &tap);
  // the curve editors' Tools
  for (int i : {mi_pick_curve, mi_insert_vertex, mi_delete_vertex, mi_fold_tangents, mi_unfold_tangents,
                mi_mirror_about_x, mi_undo, mi_redo, mi_copy, mi_paste, mi_library_previous, mi_library_next,
                mi_library_add, mi_library_replace, mi_library_delete, mi_draw_replace, mi_capture_start,
                mi_capture_assign, mi_capture_delete, mi_stop_rotation})
    on_click(i, &curve_ops);
  for (int i : {mi_label_vertices, mi_show_waveform, mi_draw_curve_only}) on_state(i, &curve_ops);
  for (int i : {mi_hz, mi_cycles, mi_rpm, mi_curve_roughness, mi_curve_name}) on_field(i, &curve_ops);
  for (int i : {mi_carry_tangents, mi_mirror_tangents, mi_shapeform}) on_option(i, &curve_ops);
  for (int i : {mi_snap_none, mi_snap_x, mi_snap_y, mi_snap_both}) on_state(i, &snap);
  for (int i : {mi_pan_left, mi_pan_right, mi_pan_up, mi_pan_down, mi_zoom_in, mi_zoom_out}) on_click(i, &pan_zoom);
}

/*
 * load_layout: "d_menu" must hold exactly one record of a name and a place for every item, and
 * nothing more; only then do the items take their places. A file that is not so is kept aside
 * and the factory's read in its place; a missing one is restored from the factory.
 * Result: 1 when the items took the places of a file.
 */
int menu::load_layout() {
  int places[num_menu_items][2];
  auto parse = [&](std::istringstream& in) {
    std::string name;
    for (int i = 0; i < num_menu_items; ++i)
      if (!(in >> name) || !read_int(in, -max_pixels, max_pixels, places[i][0]) ||
          !read_int(in, -max_pixels, max_pixels, places[i][1]))
        return false;
    return !(in >> name);  // a record past the last item: another program's file
  };
  load_result r = load_user_file(layout_file, "menu layout", parse);
  if (r == load_result::missing && restore_from_factory(layout_file))
    r = load_user_file(layout_file, "menu layout", parse);
  if (r != load_result::loaded) {
    log_file << "!!! no menu layout read: the menu's items have no places !!!" << std::endl;
    return 0;
  }
  for (int i = 0; i < num_menu_items; ++i) items[i]->set_pos(places[i][0], places[i][1]);
  return 1;
}

void menu::save_layout() { save_widgets(layout_file, items, num_menu_items); }

int menu::close() {
  remove_edited_widget();
  if (!open) return 0;
  toggle();
  return 1;
}

int menu::escape() {
  if (open) return close();
  if (!edited_widget) return 0;
  remove_edited_widget();
  return 1;
}

void menu::show_tempo(const std::string& name, float bpm) {
  for (const tempo_spinner& t : tempo_spinners)
    if (name == t.name) as<spinner<float>>(t.item).set_value(bpm);
}

/*
 * toggle: opening takes away a value left on the screen, refreshes what the items show (styles,
 * the editor's curve, the scope), lets every instrument leave what the pointer was doing, and
 * puts the pointer just right of the tab row, where the menu was left at its last closing;
 * closing remembers that place and puts the pointer back where it was (unless a value stays on
 * the screen to be changed there, and the pointer plays no instrument). Both lay the bottom row
 * out again, whose Menu button changes its caption.
 * Side effects: the pointer, the instruments' modes, the console (the instruments' lines).
 */
void menu::toggle() {
  open = !open;
  if (open) {
    remove_edited_widget();
    open_button.set_text("Close menu");
    for (style_listener* s : {&gater_style, &voice_am_style, &voice_fm_style}) s->sync();
    if (curve_editor* ed = editor_on_screen()) ed->sync_curve_menu();
    for_each_instrument([](instrument* ins) { ins->menu_opened(); });
    screen_mouse_x = mouse_x;
    screen_mouse_y = pointer_top_y();
    int x = std::clamp(menu_mouse_x, 0, view ? view->xmax : 0);
    int y = std::clamp(menu_mouse_y, 0, window_ymax());
    warp_mouse(x, y);
    mouse_x = x;
    mouse_y = window_ymax() - y;
    scope_items.sync();
  } else {
    open_button.set_text("Menu");
    menu_mouse_x = mouse_x;
    menu_mouse_y = pointer_top_y();
    instrument* ins = instrument_on_screen();
    if (!edited_widget || (ins && ins->plays_by_pointer())) restore_mouse();
    for_each_instrument([](instrument* i) { i->menu_closed(); });
  }
  if (the_stage) the_stage->lay_out_bottom_row();
}

void menu::restore_mouse() {
  warp_mouse(screen_mouse_x, screen_mouse_y);
  mouse_x = screen_mouse_x;
  mouse_y = window_ymax() - screen_mouse_y;
}

void menu::changed(checkbutton& tab) {
  for (int t = 0; t < num_menu_tabs; ++t)
    if (tabs[t] == &tab) switch_tab(t);
}

/*
 * switch_tab: the tab becomes the open one (a click on the open tab, which turned it off, leaves
 * it on); the items of the tab shown before hide, the new tab's show, and the panel follows.
 */
void menu::switch_tab(int t) {
  if (t < 0 || t >= num_menu_tabs) return;
  current_tab = t;
  set_checkbutton(*tabs[t], 1);
  if (current_tab == previous_tab) return;
  if (previous_tab >= 0) {
    set_checkbutton(*tabs[previous_tab], 0);
    for (widget* w : tab_items[previous_tab]) w->hide();
  }
  for (widget* w : tab_items[t]) w->show();
  previous_tab = t;
  if (!shown_tabs.empty()) calc_panel();
}

/*
 * set_tabs: File, Instrument and Editors, then an instrument's own tabs on its screen; on any
 * other screen the tabs the current instrument shows over editors and the editors' Tools, which
 * opens.
 */
void menu::set_tabs(ui* screen) {
  shown_tabs.clear();
  for (int t : {tab_file, tab_instrument, tab_editors}) shown_tabs.push_back(t);
  int i = instrument_index(screen);
  if (i >= 0) {
    instruments[i]->menu_tabs(shown_tabs);
  } else {
    if (instrument* current = get_current_instrument()) current->menu_tabs_over_editors(shown_tabs);
    shown_tabs.push_back(tab_editor_tools);
    switch_tab(tab_editor_tools);
  }
  layout_tabs();
}

/*
 * layout_tabs: the offered tabs in one row from the File tab's place, 20 pixels apart; the
 * separator under them as long as the row; the panel; and the pointer's place for the next
 * opening, just right of the row.
 */
void menu::layout_tabs() {
  if (shown_tabs.empty()) return;
  checkbutton& first = *tabs[tab_file];
  int x0 = first.posx, y0 = first.posy;
  for (size_t i = 1; i < shown_tabs.size(); ++i) {
    checkbutton& before = *tabs[shown_tabs[i - 1]];
    tabs[shown_tabs[i]]->set_pos(before.posx + get_text_width(before.text) + 20, y0);
  }
  checkbutton& last = *tabs[shown_tabs.back()];
  int row_width = last.posx + get_text_width(last.text) - x0;
  widget& rule = *items[mi_tab_separator];
  rule.set_extents(rule.extents.left, rule.extents.bottom, rule.extents.left + row_width, rule.extents.bottom + 1);
  if (current_tab >= 0) calc_panel();
  menu_mouse_x = last.extents.right + 1;
  menu_mouse_y = window_ymax() - last.posy;
}

// calc_panel: the box around the open tab's items and the tab row, 5 pixels wider on every side.
void menu::calc_panel() {
  if (current_tab < 0 || tab_items[current_tab].empty() || shown_tabs.empty()) return;
  const std::vector<widget*>& list = tab_items[current_tab];
  int left = tabs[tab_file]->extents.left, right = left;
  int bottom = list.front()->extents.bottom, top = tabs[shown_tabs.front()]->extents.top;
  for (const widget* w : list) {
    left = std::min(left, w->extents.left);
    right = std::max(right, w->extents.right);
    bottom = std::min(bottom, w->extents.bottom);
    top = std::max(top, w->extents.top);
  }
  panel = box<int>(left - 5, bottom - 5, right + 5, top + 5);
}

/*
 * lay_out: every item moves by the same amount, which puts the File tab's bottom four text lines
 * under the window's top (so the console's lines stay readable above the menu), and lays itself
 * out again (its caption's size follows the font); then the tab row. A value left on the screen
 * keeps its Close button under it.
 */
void menu::lay_out() {
  int line = text_line();
  int dy = window_ymax() - 4 * line - tabs[tab_file]->extents.bottom;
  for (widget* w : items) w->move(0, dy);
  for (widget* w : items) w->update();
  // an item without a caption keeps its record's name (an empty caption would name it afresh)
  for (int i = 0; i < num_menu_items; ++i)
    if (menu_rows[i].name) items[i]->name = menu_rows[i].name;
  for (int t : {tab_mondrian_tools, tab_mondrian_parameters, tab_mondrian_misc}) tabs[t]->update();
  open_button.update();
  close_button.update();
  if (edited_widget) close_button.set_pos(edited_widget->posx, edited_widget->posy - line);
  layout_tabs();
}

/*
 * draw: the Menu button; while open, the panel black at alpha 0.9 with a grey outline, the tab
 * row and the open tab's items, in list order, as one drawing batch (the items never overlap):
 * under a software GL each call costs more than its lines, and a tab holds dozens of controls.
 */
void menu::draw() {
  open_button.draw();
  if (!open) return;
  const box<int>& p = panel;
  int corners[] = {p.left, p.bottom, p.right, p.bottom, p.right, p.top, p.left, p.top};
  begin_draw_batch();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, 0.9f);
  draw_points(GL_QUADS, corners, 4);
  glDisable(GL_BLEND);
  glColor3f(0.5f, 0.5f, 0.5f);
  draw_points(GL_LINE_LOOP, corners, 4);
  for (int t : shown_tabs) tabs[t]->draw();
  if (current_tab >= 0)
    for (widget* w : tab_items[current_tab])
      if (w->visible) w->draw();
  end_draw_batch();
}

/*
 * handle_input: the Menu button first; while open, every offered tab, then the open tab's items
 * in list order until one takes the input. When none does, the instruments hear of the tick (the
 * keyboard highlights the range a hovered range button would change). Result: 1 when the button
 * or an item took the input, or the pointer lies on the open panel.
 */
int menu::handle_input() {
  if (open_button.handle_input()) return 1;
  if (!open) return 0;
  for (int t : shown_tabs) tabs[t]->handle_input();
  if (current_tab < 0) return 0;
  // by index: a listener may change the list it is called from
  const std::vector<widget*>& list = tab_items[current_tab];
  for (size_t i = 0; i < list.size(); ++i) {
    widget* w = list[i];
    if (w->visible && w->enabled && w->handle_input()) return 1;
  }
  int tab = current_tab;
  for_each_instrument([tab](instrument* ins) { ins->menu_idle(tab); });
  return panel.inside(mouse_x, mouse_y) ? 1 : 0;
}

/*
 * clicked: the Menu button prints how the right button does the same and opens or closes the
 * menu; while open, an instrument button makes its instrument current (from an editor saying how
 * key 1 and ESC come back) and an editor button makes its editor the screen, the menu offering
 * its tabs. The screen's leave closes the menu.
 */
void menu::clicked(button& b) {
  if (&b == &open_button) {
    hint("You can right-click to open or close the menu!");
    toggle();
    return;
  }
  if (!open) return;
  for (int i = 0; i <= mi_edit_binaural_waveform; ++i) {
    if (items[i] != &b) continue;
    if (i < NUM_INSTRUMENTS) {
      if (!instruments[i]) return;
      int from_editor = editor_on_screen() != nullptr;
      current_instrument = i;
      current_instrument_name = instrument_names[i];
      activate_instrument();
      if (from_editor) hint("From a curve editor, you can press 1 or ESC to come here!");
    } else if (ui* s = table_screen(editor_screen[i])) {
      set_tabs(s);
      if (the_stage) the_stage->set_current(s, 1, 0);
    }
    return;
  }
}

/*
 * instrument_activated: the instrument buttons show the current instrument alone (telling
 * nobody), its tab opens, the Editors tab takes its editor buttons, and its screen's tabs are
 * offered.
 */
void menu::instrument_activated() {
  for (int i = 0; i < NUM_INSTRUMENTS; ++i) set_checkbutton(as<checkbutton>(i), i == current_instrument);
  instrument* ins = get_current_instrument();
  if (!ins) return;
  switch_tab(ins->menu_tab());
  remove_instrument_editors();
  add_instrument_editors();
  set_tabs(ins);
}

void menu::remove_instrument_editors() {
  for (int i = mi_edit_waveform; i <= mi_edit_binaural_waveform; ++i) {
    if (i >= mi_edit_delays && i <= mi_edit_morse_code) continue;  // every instrument's
    remove_from_tab(tab_editors, items[i]);
  }
}

void menu::add_instrument_editors() {
  instrument* ins = get_current_instrument();
  if (!ins) return;
  editor_scratch.clear();
  ins->editor_buttons(editor_scratch);
  for (int i : editor_scratch)
    if (i >= mi_edit_waveform && i <= mi_edit_binaural_waveform && table_screen(editor_screen[i])) {
      tab_items[tab_editors].push_back(items[i]);
      items[i]->show();
    }
  if (current_tab == tab_editors) calc_panel();
}

void menu::add_to_tab(int tab, widget* w) {
  if (tab < 0 || tab >= num_menu_tabs || !w) return;
  auto& l = tab_items[tab];
  if (std::find(l.begin(), l.end(), w) == l.end()) l.push_back(w);
  if (tab == current_tab) {
    w->show();
    calc_panel();
  }
}

void menu::remove_from_tab(int tab, widget* w) {
  if (tab < 0 || tab >= num_menu_tabs) return;
  auto& l = tab_items[tab];
  auto i = std::find(l.begin(), l.end(), w);
  if (i == l.end()) return;
  l.erase(i);
  if (tab == current_tab) calc_panel();
}

/*
 * show_edited: the value item stays alone on the current screen with the red Close one text line
 * under it, and the menu closes. Nothing when an item is on show already (the user goes on
 * changing it there), or while the pointer plays the screen's instrument (the menu stays open).
 */
void menu::show_edited(widget& w) {
  if (edited_widget) return;
  instrument* ins = instrument_on_screen();
  if (ins && ins->plays_by_pointer()) return;
  if (!the_stage || !the_stage->current) return;
  edited_widget = &w;
  std::vector<widget*>& list = the_stage->screen_widgets[the_stage->current];
  list.push_back(&w);
  list.push_back(&close_button);
  close_button.set_pos(w.posx, w.posy - text_line());
  close_button.show();
  if (open) toggle();
}

void menu::remove_edited_widget() {
  close_button.hide();
  if (!edited_widget) return;
  if (the_stage) {
    the_stage->remove_widget(edited_widget);
    the_stage->remove_widget(&close_button);
  }
  edited_widget = nullptr;
}

// repeat_every: the buttons repeat while held, every t seconds from the first.
void menu::repeat_every(std::initializer_list<int> ids, double t) {
  for (int i : ids) {
    button& b = as<button>(i);
    b.repeat = 1;
    b.first_delay = b.wait = b.repeat_interval = t;
  }
}

void menu::set_pan_repeat(double t) {
  repeat_every({mi_pan_left, mi_pan_right, mi_pan_up, mi_pan_down, mi_view_pan_left, mi_view_pan_right,
                mi_view_pan_up, mi_view_pan_down},
               t);
}

void menu::set_zoom_repeat(double t) { repeat_every({mi_zoom_in, mi_zoom_out, mi_view_zoom_in, mi_view_zoom_out}, t); }

void menu::take_record_button(checkbutton& b) {
  recording.bottom_record = &b;
  b.state_listener = &recording;
  if (main_recorder) main_recorder->view = &recording;
}

void menu::give_back_record_button(checkbutton& b) {
  if (recording.bottom_record != &b) return;
  if (b.state_listener == &recording) b.state_listener = nullptr;
  recording.bottom_record = nullptr;
}

void menu::clear_recording() { recording.clicked(as<button>(mi_clear_recording)); }

/*
 * show_values: the items that belong to no instrument take the values start-up left: the tempo
 * spinners and styles, the voice volume, the tap targets the scripts named, the scope.
 */
void menu::show_values() {
  if (octave_shift) as<spinner<float>>(mi_octave_shift_bpm).set_value(octave_shift->get_bpm());
  if (beat2value* g = find_tempo_target("gr")) as<spinner<float>>(mi_gater_bpm).set_value(g->get_bpm());
  as<spinner<float>>(mi_voice_volume).set_value(voice_volume);
  for (style_listener* s : {&gater_style, &voice_am_style, &voice_fm_style}) s->sync();
  tap.sync_targets();
  scope_items.sync();
}

void menu::hint(const std::string& text) { console_print(text, console_sink::yellow); }
void menu::error(const std::string& text) { console_print(text, console_sink::red); }
