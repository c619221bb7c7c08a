// The on-screen menu over a real microtonal keyboard and keyboard-keyboard, stand-ins for Mondrian
// and the binaural drones (a test may build either for real), the screen manager with its shared
// widgets, the shipped font and the factory layout "d_menu", the current instrument activated as
// at start-up. The pointer and the interpreter are stand-ins that record what the menu asks of
// them.
#pragma once
#include <SDL/SDL_keysym.h>
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "base/clocks.h"
#include "control/menu.h"
#include "frame/console.h"
#include "frame/ui_list.h"
#include "instruments/keyboard_keyboard.h"
#include "stage/command.h"
#include "stage/instrument.h"
#include "stage/stage.h"
#include "stage/var_rows.h"
#include "screen_parts.h"
#include "test_files.h"
#include "tir_fixture.h"
#include "widget_test_util.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

// The pointer: where it is (y from the top) and every warp asked of it.
struct recorded_pointer : pointer_device {
  int x = 0, top_y = 0;
  std::vector<std::pair<int, int>> warps;
  void warp(int wx, int wy) override {
    x = wx;
    top_y = wy;
    warps.emplace_back(wx, wy);
  }
  void where(int& wx, int& wy) override {
    wx = x;
    wy = top_y;
  }
};

// The interpreter: every call's words, and answers by the call's first two words.
struct recorded_scripts : script_runner {
  std::vector<std::vector<std::string>> calls;
  std::map<std::string, std::string> answers;  // "set taptarget" -> "am os"
  void call_silently(const std::vector<std::string>& words) override { call(words); }
  std::string call(const std::vector<std::string>& words) override {
    calls.push_back(words);
    std::string key = words.empty() ? "" : words[0] + (words.size() > 1 ? " " + words[1] : "");
    auto it = answers.find(key);
    return it == answers.end() ? "" : it->second;
  }
  std::vector<std::string> joined() const {
    std::vector<std::string> out;
    for (auto& c : calls) {
      std::string s;
      for (auto& w : c) s += (s.empty() ? "" : " ") + w;
      out.push_back(s);
    }
    return out;
  }
};

class menu_fixture : public tir_fixture, protected screen_parts {
 protected:
  std::unique_ptr<instrument> mon;
  std::unique_ptr<instrument> binaural;
  std::unique_ptr<menu> m;
  recorded_pointer pointer;
  recorded_scripts scripts;
  std::string desktop;  // the recordings' folder

  // With_layout: the factory d_menu is in user/ (a test of the layout file writes its own first).
  virtual bool with_layout() const { return true; }
  // make_mondrian, make_binaural: the third and fourth instruments, built after the
  // keyboard-keyboard and before the menu.
  virtual instrument* make_mondrian() { return new placeholder_instrument("mondrian"); }
  virtual instrument* make_binaural() { return new placeholder_instrument("binaural-drones"); }

  void SetUp() override {
    tir_fixture::SetUp();
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    std::string files = src + "qor.fnt " + src + "waveform2.crv ";
    if (with_layout()) files += src + "d_menu ";
    std::system(("cp " + files + dir + "/").c_str());
    factory_data_dir = src;
    // the desktop folder of the recordings: the test's own
    desktop = dir + "/desktop";
    mkdir(desktop.c_str(), 0755);
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    window_pointer = &pointer;
    command_scripts = &scripts;
    make_screen_parts();
    mon.reset(make_mondrian());
    binaural.reset(make_binaural());
    instruments[2] = mon.get();
    instruments[3] = binaural.get();
    voice_fader.set(0, 1, 0, 0);
    k->info.voice = 0;  // the pointer plays no voice: values edited from the menu stay on the screen
    m.reset(new menu);
    manager.reset(new ui_list);
    uis = manager.get();
    manager->build_widget_map();
    manager->setup();
    kkb->setup_screen();
    manager->layout(1024, 768, 1024, 768);
    current_instrument = 1;
    current_instrument_name = instrument_names[1];
    activate_instrument();
    scripts.calls.clear();
  }

  void TearDown() override {
    manager.reset();
    uis = nullptr;
    m.reset();
    for (auto*& i : instruments) i = nullptr;
    instruments[1] = nullptr;
    binaural.reset();
    mon.reset();
    drop_screen_parts();
    command_scripts = nullptr;
    window_pointer = nullptr;
    factory_data_dir = "factory/";
    unsetenv("XDG_DESKTOP_DIR");
    tir_fixture::TearDown();
  }

  void press(int key) {
    keys[key] = 1;
    tick();
    keys[key] = 0;
    tick();
  }
  void right_click() {
    right_button = 4;
    tick();
    right_button = 0;
    tick();
  }
  // open_on: the menu open (by the right button) on that tab.
  void open_on(int tab) {
    if (m->current_tab != tab) m->switch_tab(tab);
    if (!m->open) right_click();
  }
  template <class W>
  W& item(int id) {
    return m->as<W>(id);
  }
  // step_up: the spinner's increase arrow, as a click.
  template <class T>
  void step_up(spinner<T>& s) {
    click(s.increase);
  }
  // type: a field's text typed and committed (no evaluator here: the text stands as typed); by
  // item, a label field's field or a spinner's value field.
  void type(field& f, const std::string& text) {
    f.set_text(text, 1);
    f.commit();
  }
  void type(int id, const std::string& text) {
    widget* w = m->items[id];
    if (auto* lf = dynamic_cast<label_field*>(w)) type(lf->field, text);
    else if (auto* s = dynamic_cast<spinner<float>*>(w)) type(s->value_field, text);
    else if (auto* s = dynamic_cast<spinner<int>*>(w)) type(s->value_field, text);
  }
  // set_var: the key's set-var row with the words after it. Result: what the row skipped.
  std::string set_var(const std::string& key, const std::string& value) {
    for (auto& table : added_var_rows())
      for (int i = 0; i < table.second; ++i)
        if (key == table.first[i].key) {
          tokenizer t(std::vector<std::string>{value});
          var_args a(t);
          a.key = key;
          table.first[i].set(a);
          return a.skipped;
        }
    ADD_FAILURE() << "no row " << key;
    return "";
  }
  std::vector<std::string> console_texts() const {
    std::vector<std::string> out;
    for (auto& l : the_console->lines) out.push_back(l.text);
    return out;
  }
  bool console_has(const std::string& line) const {
    for (auto& l : the_console->lines)
      if (l.text == line) return true;
    return false;
  }
  int line_step() const { return screen_font->line_height + screen_font->line_spacing; }
  // tab_names: the offered tabs' captions.
  std::vector<std::string> tab_names() const {
    std::vector<std::string> out;
    for (int t : m->shown_tabs) out.push_back(m->tabs[t]->text);
    return out;
  }
  // captions: the texts of a tab's buttons, in list order.
  std::vector<std::string> captions(int tab) const {
    std::vector<std::string> out;
    for (widget* w : m->tab_items[tab])
      if (auto* b = dynamic_cast<button*>(w)) out.push_back(b->text);
    return out;
  }
};
