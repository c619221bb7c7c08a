// The keyboard-keyboard's screen and the values of its parameter panel.
#include "instruments/keyboard_keyboard.h"
#include "base/log.h"
#include "instruments/keyboard_keyboard_vars.h"
#include "editors/curve_library.h"
#include "stage/menu_items.h"
#include "stage/screens.h"

keyboard_keyboard* keyboard_keyboard_instrument = nullptr;

keyboard_keyboard::keyboard_keyboard() : waveform("waveform2.crv"), note_volume(0.75f * voice_volume) {
  name = "keyboard-keyboard";
  live_name = "Keyboard-Keyboard";
  add_keyboard_keyboard_var_rows();
  waveform_listener.user = this;
  place_screen(SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR, &waveform_editor);
}

keyboard_keyboard::~keyboard_keyboard() {
  if (table_screen(SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR) == &waveform_editor)
    place_screen(SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR, nullptr);
  log_file << "--- destroyed keyboard-keyboard ---" << std::endl;
}

void keyboard_keyboard::setup_screen() {
  panel.setup();
  waveform_editor.add(&waveform, &waveform_listener);
  waveform_editor.set_library(waveforms_library);
}

void keyboard_keyboard::update_waveform(multi_curve&) { panel.waveform_view.calc_bbox(); }

void keyboard_keyboard::save_state() { waveform.save("waveform2.crv"); }

void keyboard_keyboard::menu_tabs_over_editors(std::vector<int>& tabs) const {
  tabs.push_back(tab_keyboard_parameters);
}

void keyboard_keyboard::editor_buttons(std::vector<int>& items) const {
  for (int i : {mi_edit_kkb_waveform, mi_edit_kkb_attack, mi_edit_kkb_decay, mi_edit_kkb_velocity})
    items.push_back(i);
}

void keyboard_keyboard::layout() {}
