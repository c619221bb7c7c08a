// The settings screen ("settings", opened by the bottom row's Settings button, left by "Go back",
// ESC or key 1): one column of controls for the key, the scale's notes, the octaves, the notation
// and tuning, the two delays, the audio device with its rate and buffer size, the MIDI input, the
// display mode, the reset to factory settings, the frame and input rates and the curve mixing
// time, with two arrows that scroll the column. Rows are widgets in a fixed order, laid out top
// down; the screen is the listener of every one. What goes to the sound goes through the
// program's own commands in the console (set-delay, set-audio), so the console shows their
// answers; the tuning and the MIDI monitor are the scripts' procedures. What the screen needs of
// the MIDI input and the window, which live above it, it asks through settings_host.
#pragma once
#include <string>
#include <vector>
#include "control/scale_notes.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"
#include "widgets/spinner.h"
#include "widgets/ui.h"

struct display_mode {
  int width = 0;
  int height = 0;
  int fullscreen = 0;  // 1 for the display's full-screen modes, 0 for the windowed mode
};

// The MIDI input and the window as the settings screen reaches them; the frame installs one.
class settings_host {
 public:
  virtual void probe_midi() = 0;               // counts the input ports again
  virtual int midi_port_count() = 0;
  virtual std::string midi_port_name(int port) = 0;
  virtual int midi_current_port() = 0;
  virtual void set_midi_port(int port) = 0;    // opens it
  // resize_window: the window takes the size and the full-screen flag, and is laid out again.
  virtual void resize_window(int width, int height, int full_screen) = 0;

 protected:
  ~settings_host() = default;
};
extern settings_host* the_settings_host;  // null until the frame installs it

class settings : public ui,
                 public click_listener,
                 public option_listener,
                 public state_listener,
                 public change_listener<field> {
 public:
  // The rows, in screen order (rows lists them).
  button go_back;
  separator separators[8];
  spinner<float> key{"Key (Hz) "};
  options_list nearest_note_list;
  scale_notes notes;
  spinner<int> octaves{"Number of Octaves"};
  options_list notation_list;
  options_list tuning_list;
  label_field left_delay_field;
  label_field right_delay_field;
  options_list audio_list;
  options_list sample_rate_list;
  options_list buffer_size_list;
  button refresh_audio;
  options_list midi_list;
  button refresh_midi;
  checkbutton show_midi;
  options_list display_list;
  button factory_reset;
  spinner<int> fps{"Frames Per Second"};
  spinner<int> ips{"Inputs Per Second"};
  spinner<float> mixing_time{"Curve mixing time"};
  arrow_button scroll_up{10, 3};
  arrow_button scroll_down{10, 4};

  enum { num_rows = 29 };
  widget* rows[num_rows] = {};     // every row, in order
  int row_heights[num_rows] = {};  // pixels from a row down to the next, from the last layout

  std::vector<std::string> tuning_names;  // what "tuning list" answered at the last enter
  int tuning_index = 0;                   // the current tuning's place in tuning_names
  std::string tuning_name;                // what "tuning get" answered

  int midi_port = 0;                      // the MIDI port shown
  static constexpr int num_buffer_sizes = 7;
  static constexpr int buffer_sizes[num_buffer_sizes] = {64, 128, 256, 512, 1024, 2048, 4096};
  int buffer_size_index = 0;              // the buffer size shown

  std::vector<display_mode> modes;  // full-screen modes first, the windowed mode last
  int current_mode = 0;             // index into modes; stored in the "window" file

  settings();
  ~settings() override;

  // setup: the limits, steps, listeners and lists; once, as the screen manager is set up.
  void setup();
  // layout: every row placed and every label showing program state written again; at start-up
  // and after every change of the window's size or font.
  void layout();

  // enter: the key, the scale's notes, the notation, the tunings, the octaves and the delays
  // from the program and its scripts; then the screen's pointer, and the console folds.
  void enter() override;
  void draw() override;
  int handle_input() override;

  void clicked(button& b) override;
  void picked(label& l, int dir) override;
  void changed(checkbutton& cb) override;
  void changed(field& f) override;

  // show_buffer_size: the buffer size shown becomes v when it is one of buffer_sizes; else it
  // stays as it was.
  void show_buffer_size(int v);
  // The labels of program state: the audio device, rate and buffer size as the audio output has
  // them, the MIDI port, the key with its nearest note.
  void show_audio();
  void show_midi_port();
  void show_key();
  void show_tuning();
  // refresh_notes_row: the scale's notes from the tuning and scale in use, the column laid out
  // again when they now take another number of lines.
  void refresh_notes_row();

  // load_fullscreen_modes: logs "*** loading fullscreen modes ***" and keeps the display's
  // full-screen OpenGL modes at least 1024 pixels wide, with the log lines of what it found.
  void load_fullscreen_modes();
  // add_fullscreen_modes: the same filter over a given list (the library's answer), logged.
  void add_fullscreen_modes(const std::vector<display_mode>& found);
  void add_windowed_mode(int width, int height);
  void set_windowed_mode(int width, int height);
  // clamp_mode: keeps current_mode inside the list (a stored index may be stale or garbage).
  void clamp_mode();
  // update_display_label: " display = W x H, windowed" (or "full screen") of the current mode.
  void update_display_label();
  std::string display_label;

 private:
  void pick_tuning(int dir);
  void change_delay(field& f, int right);
};

extern settings* settings_screen;

// wrap_index: index + dir, below 0 the last of count, at count 0.
int wrap_index(int index, int dir, int count);
