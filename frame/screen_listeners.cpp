// The shared bottom buttons' listeners.
#include "frame/screen_listeners.h"
#include "base/rates.h"
#include "control/settings.h"
#include "frame/ui_list.h"
#include "sound/effects.h"

void delay_switch_listener::changed(checkbutton& cb) { set_delay_switch(cb.state); }
void compressor_switch_listener::changed(checkbutton& cb) { compress_on = cb.state; }

void record_switch_listener::changed(checkbutton& cb) {
  if (main_recorder) main_recorder->switch_on(cb.state);
}

void record_switch_listener::set_record_buttons(int on) { owner.record_button.set_state(on); }

// show_record_text: a frame is asked for only when the caption changes (once a second while
// recording), never for the buffers in between.
void record_switch_listener::show_record_text(const std::string& text) {
  if (owner.record_button.text == text) return;
  owner.record_button.set_text(text);
  owner.layout_buttons();  // the caption's width moves the row
  want_redraw();
}

void record_switch_listener::show_save_text(const std::string& text) { save_text = text; }

void settings_opener::clicked(button& b) {
  if (uis && settings_screen) uis->set_current(settings_screen, 0, 0);
}
