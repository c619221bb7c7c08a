// The stage: the screen table, the current screen, each screen's widgets, the digit keys and the
// instrument switch.
#include "stage/stage.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/rates.h"
#include "editors/curve_editor.h"
#include "editors/curve_picker.h"
#include "editors/oscilloscope.h"
#include "stage/command.h"
#include "stage/instrument.h"
#include "stage/menu_face.h"
#include "widgets/font.h"
#include "widgets/widget.h"

stage* the_stage = nullptr;
ui* editor_keys[9] = {nullptr};

namespace {

ui* placed[NUM_TABLE_SCREENS + 1] = {nullptr};
const std::vector<widget*> no_widgets;

}  // namespace

void place_screen(int i, ui* screen) {
  if (i >= 1 && i <= NUM_TABLE_SCREENS) placed[i] = screen;
}

/*
 * table_screen: the shared editors where the editors keep them, the four instruments where the
 * instrument table has them, the font editor where the stage keeps it, every other screen where
 * its owner placed it.
 */
ui* table_screen(int i) {
  switch (i) {
    case SCREEN_DELAY_EDITOR: return delay_editor;
    case SCREEN_OCTAVE_SHIFT_EDITOR: return octave_shift_editor;
    case SCREEN_COMPRESSOR_EDITOR: return compressor_editor;
    case SCREEN_DRONE_MODULATION_EDITOR: return drone_modulation_editor;
    case SCREEN_FONT_EDITOR: return the_stage ? the_stage->screen_font_editor.get() : nullptr;
    case SCREEN_KEYBOARD_KEYBOARD: return instruments[0];
    case SCREEN_MICROTONAL_KEYBOARD: return instruments[1];
    case SCREEN_MONDRIAN: return instruments[2];
    case SCREEN_BINAURAL_DRONES: return instruments[3];
    default: return i >= 1 && i <= NUM_TABLE_SCREENS ? placed[i] : nullptr;
  }
}

stage::stage() {
  if (screen_font) screen_font_editor.reset(new font_editor(*screen_font, "font.ed", "font.hlp"));
  the_stage = this;
  if (fft_display) fft_display->source = this;
}

stage::~stage() {
  if (fft_display && fft_display->source == this) fft_display->source = nullptr;
  if (the_stage == this) the_stage = nullptr;
}

void stage::setup_table() {
  screens.clear();
  screens.push_back(nullptr);
  for (int i = 1; i <= NUM_TABLE_SCREENS; ++i) screens.push_back(table_screen(i));
}

multi_curve* stage::first_curve() {
  return current_curve_editor && current_curve_editor->num_items() ? current_curve_editor->get_curve(0) : nullptr;
}

/*
 * build_widget_map: appends each screen's widgets, in input and drawing order.
 * Side effects: screen_widgets. Absent objects and absent screens are skipped.
 */
void stage::build_widget_map() {
  for (int i : waveform_editor_screens)
    if (ui* s = table_screen(i); s && fft_display) screen_widgets[s].push_back(fft_display);
  for (instrument* ins : instruments)
    if (ins && scope) screen_widgets[ins].push_back(scope);
  for (int i = 1; i <= NUM_TABLE_SCREENS; ++i)
    if (ui* s = table_screen(i)) add_shared_widgets(s, screen_widgets[s]);
  for (instrument* ins : instruments)
    if (ins) ins->own_widgets(screen_widgets[ins]);
  add_other_widgets();
}

/*
 * set_current: makes a screen current.
 * Side effects: the old screen's leave, the new screen's enter; "@ " + name in console_yellow;
 * current_curve_editor; with make_first, screens[0].
 */
void stage::set_current(ui* screen, int is_editor, int make_first) {
  if (!screen) return;
  want_redraw();
  if (current) current->leave();
  current = screen;
  console_print("@ " + screen->name, console_sink::yellow);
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
 * set_editor: binds a digit key to the curve editor screen of that name. Only curve editors are
 * accepted: an instrument or the settings screen bound to a key would be entered as an editor
 * and used as one.
 */
int stage::set_editor(const std::string& screen_name, int key) {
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

int stage::screen_keys() {
  if (key_pressed(SDLK_1)) {
    if (current && current->ed == 0) next_instrument();
    activate_instrument();
    return 0;
  }
  for (int k = 2; k <= 8; ++k) {
    if (key_pressed(SDLK_0 + k) && editor_keys[k]) {
      the_menu().set_tabs(editor_keys[k]);
      set_current(editor_keys[k], 1, 0);
      return 1;
    }
  }
  return 0;
}

const std::vector<widget*>& stage::widgets_of(ui* screen) const {
  auto it = screen_widgets.find(screen);
  return it == screen_widgets.end() ? no_widgets : it->second;
}

int stage::has_widget(widget* w, ui* screen) {
  for (widget* x : widgets_of(screen))
    if (x == w) return 1;
  return 0;
}

void stage::remove_widget(widget* w) {
  auto it = screen_widgets.find(current);
  if (it == screen_widgets.end()) return;
  auto& v = it->second;
  for (auto i = v.begin(); i != v.end(); ++i)
    if (*i == w) {
      v.erase(i);
      return;
    }
}

int bottom_row_y() {
  int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  return (int)(line * 0.25 + 0.5);
}

void activate_instrument() {
  instrument* current = get_current_instrument();
  if (the_stage && current) the_stage->set_current(current, 0, 1);
  if (current) the_menu().instrument_activated();
  if (the_stage) the_stage->reset_edit_buttons();
  console_run("setup-editors");
  if (the_stage) the_stage->lay_out_bottom_row();
}

void turn_off_ui() {
  if (the_stage && the_stage->current_curve_editor) {
    console_print("Cant turn off UI in curve editors", console_sink::red);
    return;
  }
  ui_off = 1;
  if (the_menu().is_open()) the_menu().toggle();
  if (the_stage) the_stage->screen_widgets.clear();
}

void turn_on_ui() {
  ui_off = 0;
  if (the_stage) {
    // the map is rebuilt from scratch, so a second F2 cannot double the lists
    the_stage->screen_widgets.clear();
    the_stage->build_widget_map();
  }
}
