// The settings screen over a stand-in instrument with a tuning of a chosen size, the shipped
// font, a view, a console and an interpreter that record what the screen asks of them, and a
// stand-in for the MIDI input and the window.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "control/settings.h"
#include "menu_fixture.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"
#include "sound_test_support.h"
#include "stage/instrument.h"
#include "widget_test_util.h"
#include "widgets/viewport.h"

// The MIDI input's ports and the window, as the screen asks for them.
struct recorded_host : settings_host {
  std::vector<std::string> ports;
  int current = 0;
  int probes = 0;
  std::vector<int> opened;                       // every port set
  std::vector<std::vector<int>> resizes;         // width, height, full screen
  void probe_midi() override { ++probes; }
  int midi_port_count() override { return (int)ports.size(); }
  std::string midi_port_name(int port) override { return ports.at(port); }
  int midi_current_port() override { return current; }
  void set_midi_port(int port) override {
    current = port;
    opened.push_back(port);
  }
  void resize_window(int w, int h, int full) override { resizes.push_back({w, h, full}); }
};

// use_tuning: the interval list becomes n intervals named "1" .. n, equally spaced in an octave.
inline void use_tuning(int n) {
  interval_names.clear();
  interval_index.clear();
  interval_ratios.clear();
  interval_values.clear();
  for (int i = 0; i < n; ++i) {
    std::string name = std::to_string(i + 1);
    float ratio = n > 1 ? std::pow(2.0f, (float)i / (n - 1)) : 1;
    interval_names.push_back(name);
    interval_index[name] = i;
    interval_ratios[name] = ratio;
    interval_values.push_back(ratio);
  }
  num_intervals = n;
}

struct settings_fixture : widget_fixture {
  sound_test::captured_console console;
  recorded_scripts scripts;
  recorded_host host;
  viewport v;
  std::unique_ptr<placeholder_instrument> ins;
  std::unique_ptr<settings> s;
  instrument* saved_instruments[NUM_INSTRUMENTS] = {};

  void SetUp() override {
    widget_fixture::SetUp();
    // the shipped font, so captions have the widths the program gives them
    write_user_file(test_file_name(".qor.fnt"), read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/qor.fnt"));
    delete f;
    f = new font(test_file_name(".qor.fnt"));
    screen_font = f;
    v.set_size(1024, 768);
    view = &v;
    use_tuning(13);
    notation_name = "numeric";
    for (int i = 0; i < NUM_INSTRUMENTS; ++i) saved_instruments[i] = instruments[i];
    ins.reset(new placeholder_instrument("microtonal-keyboard"));
    for (instrument*& i : instruments) i = nullptr;
    instruments[0] = ins.get();
    current_instrument = 0;
    command_scripts = &scripts;
    the_settings_host = &host;
    s.reset(new settings);
    settings_screen = s.get();
    s->setup();
    s->layout();
  }
  void TearDown() override {
    settings_screen = nullptr;
    s.reset();
    the_settings_host = nullptr;
    command_scripts = nullptr;
    for (int i = 0; i < NUM_INSTRUMENTS; ++i) instruments[i] = saved_instruments[i];
    ins.reset();
    view = nullptr;
    use_tuning(0);
    widget_fixture::TearDown();
  }
  // type_into: the text typed into the field and committed, as Enter commits it.
  static void type_into(field& f, const std::string& text) {
    f.set_text(text, 1);
    f.commit();
  }
  void pick(options_list& list, int dir) { list.clicked(dir < 0 ? (button&)list.left : (button&)list.right); }
};
