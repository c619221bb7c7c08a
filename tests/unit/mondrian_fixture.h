// A Mondrian built for one test: a user folder of its own with the shipped curves, editors' files,
// help and tuning (no mondrian.data, no factory to restore from), a captured console, a window of
// 1024 by 768 pixels, a hand-driven UI clock, the x-handlers, and helpers that build worlds by
// hand (the box editing comes with its own change), place balls and render buffers.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "base/input.h"
#include "instruments/live_counts.h"
#include "instruments/mondrian.h"
#include "mondrian_worlds.h"
#include "scratch_folder.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "stage/run_requests.h"
#include "widgets/viewport.h"

namespace mondrian_test {

// The keyboard's arrays as one input tick sees them, installed for as long as the object lives.
struct key_input {
  unsigned char now[SDLK_LAST] = {};
  unsigned char before[SDLK_LAST] = {};
  double repeat[SDLK_LAST] = {};
  key_input() {
    key_state = now;
    prev_key_state = before;
    key_repeat_time = repeat;
    key_presses = nullptr;
    key_count = SDLK_LAST;
  }
  ~key_input() {
    key_state = prev_key_state = nullptr;
    key_repeat_time = nullptr;
    key_count = 0;
  }
};

// The shipped files a Mondrian reads.
inline void copy_factory(const std::string& dir) {
  std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
  for (const char* f : {"mondrian_waveform.crv", "mondrian_attack.crv", "mondrian_decay.crv", "mondrian_waveform.ed",
                        "mondrian_attack.ed", "mondrian_decay.ed", "mondrian.ed", "mondrian.hlp", "curve_editor.hlp",
                        "western.tuning"})
    std::system(("cp " + src + f + " " + dir + "/").c_str());
}

// Scratch arrays for one render of n frames, and the buffer's two halves.
struct buffer {
  std::vector<float> v[11];
  render_scratch s{};
  std::vector<float> left, right;
  explicit buffer(int n) {
    for (auto& a : v) a.assign(n, 0);
    s = {v[0].data(), v[1].data(), v[2].data(), v[3].data(), v[4].data(), v[5].data(), v[6].data(), v[7].data()};
    s.envelope = v[8].data();
    s.work3 = v[9].data();
    s.work4 = v[10].data();
    left.assign(n, 0);
    right.assign(n, 0);
  }
};

class fixture : public ::testing::Test {
 protected:
  sound_test::shared_handlers handlers;
  sound_test::captured_console console;
  sound_test::manual_clock clock{1};
  viewport own_view;
  viewport* saved_view = nullptr;
  std::unique_ptr<scratch_folder> folder;
  std::unique_ptr<mondrian> m;
  std::string dir;

  void SetUp() override {
    folder.reset(new scratch_folder("mondrian_"));
    dir = folder->dir;
    copy_factory(dir);
    saved_view = view;
    view = &own_view;
    own_view.set_size(1024, 768);
    set_sample_rate(44100);
    load_intervals("western.tuning");
    notation_name = "western";
    quit_state = RUNNING;
    left_button = 0;
    half_slit_size = 20;
    ball_attack_time = 0.01f;  // what the last test's envelope keys left
    ball_decay_time = 2;
    mouse_x = mouse_y = 0;
    restart_box_colours();
  }
  void TearDown() override {
    m.reset();
    mondrian_instrument = nullptr;  // also after a test destroyed its own: the next test's table
    keys.reset();
    left_button = 0;
    view = saved_view;
    quit_state = RUNNING;
    folder.reset();
  }

  // build: the instrument, its screen set up (reading whatever world the folder holds).
  mondrian& build() {
    m.reset();  // the old one saves its world first, not over the new one's
    m.reset(new mondrian());
    mondrian_instrument = m.get();
    m->setup_screen();
    return *m;
  }
  // rebuild: the instrument destroyed (saving its files) and built again from them.
  mondrian& rebuild() { return build(); }

  std::pair<rect*, rect*> split(rect* leaf, float at, bool vertical) {
    return mondrian_test::split(*m, leaf, at, vertical);
  }
  // place: an unfrozen ball of the kind at (x, y) moving by (vx, vy) a tick, in the leaf there.
  ball* place(float x, float y, float vx, float vy, int kind = BOUNCER) {
    ball* b = new ball(kind);
    b->x = x;
    b->y = y;
    b->set_velocity(vx, vy);
    b->frozen = 0;
    m->add_ball(b, find_leaf_box(m->root, x, y));
    return b;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) m->bg();
  }
  // at: the cursor moves to (x, y) in object units, as the view's mouse does at an input tick.
  void at(float x, float y) {
    m->win.prev_mousex = m->win.mousex;
    m->win.prev_mousey = m->win.mousey;
    m->win.mousex = x;
    m->win.mousey = y;
  }
  // The keys and the left button of the input ticks that input() drives.
  std::unique_ptr<key_input> keys;
  key_input& input() {
    if (!keys) keys.reset(new key_input());
    return *keys;
  }
  void hold(int key) { input().now[key] = 1; }
  void let_go(int key) { input().now[key] = 0; }
  // tick: one input tick of the screen (the motion, then the input); then this tick's keys and
  // cursor are the previous tick's, as the view's mouse update makes them at the next tick.
  void tick() {
    input();
    m->bg();
    m->handle_input();
    std::memcpy(keys->before, keys->now, sizeof keys->now);
    m->win.prev_mousex = m->win.mousex;
    m->win.prev_mousey = m->win.mousey;
  }
  // press: the key down for one tick (with the modifiers given held), then up for one.
  void press(int key, std::initializer_list<int> modifiers = {}) {
    for (int k : modifiers) hold(k);
    hold(key);
    tick();
    let_go(key);
    for (int k : modifiers) let_go(k);
    tick();
  }
  // click: the left button down at (x, y) for one tick, then up for one.
  void click(float x, float y) {
    at(x, y);
    left_button = 1;
    tick();
    left_button = 0;
    tick();
  }
  bool printed(const std::string& line) const {
    auto t = console.texts();
    return std::find(t.begin(), t.end(), line) != t.end();
  }
  std::string last_line() const { return console.lines.empty() ? "" : console.lines.back().first; }
  // render: one buffer of n frames into a fresh pair of halves.
  buffer render(int n = 441) {
    buffer out(n);
    m->render(out.left.data(), out.right.data(), n, out.s);
    return out;
  }
  std::string data_file() const { return folder->read("mondrian.data"); }
  // write_data: the world file as a user leaves it between runs (an instrument still built saves
  // its own first).
  void write_data(const std::string& text) {
    m.reset();
    folder->write("mondrian.data", text);
  }
  bool exists(const std::string& name) const {
    return std::ifstream(dir + "/" + name).good();
  }
  std::vector<std::string> console_texts() const { return console.texts(); }
};

// The lines of a text.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace mondrian_test
