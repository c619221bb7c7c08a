// The shared bottom buttons' listeners.
#include "frame/screen_listeners.h"
#include "base/rates.h"
#include "control/settings.h"
#include "frame/midi_in.h"
#include "frame/ui_list.h"
#include "frame/window.h"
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

// The settings screen's way to the MIDI input and the window.
namespace {
class frame_settings_host final : public settings_host {
 public:
  void probe_midi() override {
    if (midi_in) midi_in->probe();
  }
  int midi_port_count() override { return midi_in ? midi_in->num_ports : 0; }
  std::string midi_port_name(int port) override {
    if (!midi_in || port < 0 || port >= (int)midi_in->port_names.size()) return "?";
    return midi_in->port_names[port];
  }
  int midi_current_port() override { return midi_in ? midi_in->current_port : 0; }
  void set_midi_port(int port) override {
    if (midi_in) midi_in->set_port(port);
  }
  void resize_window(int width, int height, int full) override {
    ::resize_window(width, height, width, height, full);
  }
};
}  // namespace

void install_settings_host() {
  static frame_settings_host host;
  the_settings_host = &host;
}
