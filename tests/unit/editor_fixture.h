// A curve editor built for one test: its own user folder and log, a captured console, a
// window of 801 by 601 pixels over which the editor's view maps one window unit to one pixel
// (so the mouse is placed in window units directly), a hand-driven clock and key state, and a
// listener that records what it was told.
#pragma once
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/editor_host.h"
#include "editor_test_host.h"
#include "base/input.h"
#include "widgets/viewport.h"
#include "sound_test_support.h"
#include "widget_test_util.h"

namespace editor_test {

// One object unit is 100 window units; the view shows window units 0..800 by 0..600.
const char* const plain_ed =
    "editor test-editor\n"
    "window 0 0 800 600\n"
    "win_chunk 100 100\n"
    "obj_chunk 1 1\n"
    "snap 0\n"
    "win_resolution 5\n"
    "carry_tangents 0\n"
    "mirror_tangents 0\n"
    "sine_enabled 0\n"
    "label_vertex 0\n"
    "num_labels 0\n"
    "fft_enabled 0\n"
    "samples_enabled 0\n"
    "hz 440\n"
    "nperiods 3\n"
    "is_waveform_editor 1\n"
    "draw_curve_only 0\n"
    "sustain_editing 0\n";

// curve_of: a curve from rows of vertex, left tangent and right tangent (object units).
struct vertex_row {
  float vx, vy, lx, ly, rx, ry;
};
inline multi_curve curve_of(const std::string& name, std::vector<vertex_row> rows) {
  multi_curve c;
  for (auto& r : rows) {
    c.add_vertex(r.vx, r.vy);
    c.add_left_tangent(r.lx, r.ly);
    c.add_right_tangent(r.rx, r.ry);
  }
  c.name = name;
  c.evaluate();
  return c;
}

// What a listener was told, and whether the editor held a snapshot at that moment.
struct told {
  std::string what;  // "selected" or "edited"
  int item;
  int snapshot_vertices;  // vertices of mix_curve during the call
  int curve_vertices;     // vertices of the edited curve during the call
};

struct recording_listener : curve_listener {
  std::vector<told> calls;
  multi_curve last_snapshot;  // mix_curve at the last edited call
  void selected(int item) override { calls.push_back({"selected", item, -1, -1}); }
  void edited(curve_editor* ed, int item) override {
    multi_curve* c = ed->get_curve(item);
    calls.push_back({"edited", item, ed->mix_curve.num_vertices(), c ? c->num_vertices() : -1});
    last_snapshot = ed->mix_curve;
    curve_listener::edited(ed, item);
  }
  int count(const std::string& what) const {
    int n = 0;
    for (auto& c : calls) n += c.what == what;
    return n;
  }
};

// A curve picker that only notes that it was asked to open.
struct fake_picker : hit_chooser {
  int opened = 0;
  int shown = 0;
  void open(curve_editor&) override { ++opened; }
  int is_open() const override { return opened > 0; }
  int shown_hit() const override { return shown; }
};

class editor_fixture : public ::testing::Test {
 protected:
  sound_test::shared_handlers handlers;
  sound_test::captured_console console;
  std::unique_ptr<sound_test::own_user_dir> user;
  std::unique_ptr<sound_test::private_log> log;
  std::string dir;
  viewport own_view;
  viewport* saved_view = nullptr;
  ui_clock* saved_clock = ui_clk;
  input_state input;  // the keys, the mouse and a hand-driven clock
  unsigned char (&now_keys)[SDLK_LAST] = input.keys;
  ui_clock& clock = input.clock;
  multi_curve clipboard;
  fake_picker picker;
  std::unique_ptr<curve_editor> ed;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::string("ed_") + info->test_suite_name() + "_" + info->name();
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    log.reset(new sound_test::private_log(dir));
    saved_view = view;
    view = &own_view;
    handle_distance = 50;
    own_view.set_size(801, 601);
    clock.set_manual(10);
    curve_clipboard = &clipboard;
    curve_hit_chooser = &picker;
    set_editor_host(nullptr);
  }

  void TearDown() override {
    ed.reset();
    curve_hit_chooser = nullptr;
    curve_clipboard = nullptr;
    ui_clk = saved_clock;
    view = saved_view;
    log.reset();
    user.reset();
  }

  void write(const std::string& name, const std::string& text) { sound_test::spit(dir + "/" + name, text); }
  std::string read(const std::string& name) const { return read_file(dir + "/" + name); }
  std::string log_text() const { return log->text(); }

  curve_editor& make(const std::string& ed_text = plain_ed) {
    write("test.ed", ed_text);
    ed.reset(new curve_editor("test.ed", "curve_editor.hlp"));
    return *ed;
  }

  // mouse: the pointer at a point in window units (pixels, with the view of plain_ed).
  void mouse(float wx, float wy) {
    mouse_x = static_cast<int>(wx);
    mouse_y = static_cast<int>(wy);
    ed->calc_win_mouse();
  }
  // at: the pointer over an object-unit point.
  void at(float ox, float oy) { mouse(ox * 100, oy * 100); }

  // tick: one input tick of the editor, then the keys become the previous state.
  void tick() {
    ed->calc_win_mouse();
    ed->handle_input();
    input.end_tick();
  }
  void press(int key) {
    now_keys[key] = 1;
    tick();
    now_keys[key] = 0;
    tick();
  }
  void press_with(int modifier, int key) {
    now_keys[modifier] = 1;
    press(key);
    now_keys[modifier] = 0;
  }
  // click: the left button down for one tick and up for the next.
  void click() {
    left_button = 1;
    tick();
    left_button = 0;
    tick();
  }
  // drag: press over (ox, oy), move to (tx, ty) with the button held, release.
  void drag(float ox, float oy, float tx, float ty) {
    at(ox, oy);
    left_button = 1;
    tick();
    at(tx, ty);
    tick();
    left_button = 0;
    tick();
  }

  std::vector<std::string> lines() const { return console.texts(); }
  bool printed(const std::string& text, console_sink::colour c) const {
    for (auto& l : console.lines)
      if (l.first == text && l.second == c) return true;
    return false;
  }
};

}  // namespace editor_test
