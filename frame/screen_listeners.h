// The listeners of the buttons every instrument's bottom row shares: the Delay and Compressor
// switches, Record and Settings. Each listener knows the screen manager that owns it where it
// must show something on the manager's buttons.
#pragma once
#include "sound/recorder.h"
#include "widgets/button.h"

class ui_list;

// delay_switch_listener: the button's state switches the delays through their fade; refused
// while the fade runs.
class delay_switch_listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
// compressor_switch_listener: the compressors are applied while the button is on (no fade).
class compressor_switch_listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
// record_switch_listener: the Record button records while it is on; and the recorder's way to
// the screen: it turns the button, captions it with the time recorded, and keeps the Save
// button's caption for the menu ("Save", the progress of a save, "Overwrite").
class record_switch_listener : public state_listener, public recorder_view {
 public:
  ui_list& owner;
  std::string save_text = "Save";
  explicit record_switch_listener(ui_list& o) : owner(o) {}
  void changed(checkbutton& cb) override;
  void set_record_buttons(int on) override;
  void show_record_text(const std::string& text) override;
  void show_save_text(const std::string& text) override;
};

// settings_opener: the settings screen becomes current.
class settings_opener : public click_listener {
 public:
  void clicked(button& b) override;
};

// install_settings_host: the settings screen reaches the MIDI input and the window through the
// frame's settings_host from now on.
void install_settings_host();
