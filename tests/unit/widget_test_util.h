// Helpers shared by the font, widget and button tests: files in user/, the log's text, and a
// small hand-made font whose sizes are easy to reason about.
#pragma once
#include "test_files.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include "base/log.h"
#include "base/paths.h"

inline void write_user_file(const std::string& name, const std::string& text) {
  mkdir("user", 0755);
  std::ofstream(user_data_dir + name, std::ios::binary) << text;
}

// test_file_name: a name of the running test's own, since CTest runs tests in parallel in one
// working folder.
inline std::string test_file_name(const std::string& suffix) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(t->test_suite_name()) + "." + t->name() + suffix;
}

inline std::string read_user_file(const std::string& name) { return read_file(user_data_dir + name); }

// In cell units (cell size 2): 'a' 3 wide and 4 tall, 'b' 2 wide and 7 tall with an empty
// line, 'g' a descender 2 wide whose highest point is 4, 'x' one line of negative points,
// kerning a->b -1 and b->a 2.
const char* const small_font_text =
    "name small\n"
    "num_chars 4\n"
    "a 1 4 0 0 3 0 3 4 0 4 \n"
    "b 2 3 0 7 0 0 2 0 0 \n"
    "g 1 3 0 4 2 4 2 -2 \n"
    "x 1 2 -1 -3 1 -1 \n"
    "num_kerns 2\n"
    "a b -1\n"
    "b a 2\n";

// A fixture for driving controls by hand: the small font as the screen font, a UI clock set by
// hand, the keyboard arrays, the mouse and the input tick (handle_input, then this tick's keys
// become the previous tick's).
#include <SDL/SDL_keysym.h>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include "base/input.h"
#include "base/clocks.h"
#include "widgets/field.h"
#include "widgets/font.h"
#include "widgets/widget.h"

// A stand-in for the interpreter: records each word; answers from a table, else the word without
// its braces and without a spinner's int( ) or double( ). An answer of "!" is a failed evaluation.
struct fake_evaluator : expression_evaluator {
  std::vector<std::string> words;
  std::map<std::string, std::string> answers;
  bool evaluate(const std::string& word, std::string& result) override {
    words.push_back(word);
    auto it = answers.find(word);
    if (it != answers.end()) {
      result = it->second;
    } else {
      result = word.substr(1, word.size() - 2);
      for (std::string wrap : {"int(", "double("})
        if (result.compare(0, wrap.size(), wrap) == 0 && result.back() == ')')
          result = result.substr(wrap.size(), result.size() - wrap.size() - 1);
    }
    if (result == "!") {
      result = "invalid bareword";
      return false;
    }
    return true;
  }
};

// input_state: the keyboard arrays, the mouse and a UI clock set by hand, installed as the
// program's input for as long as the object lives.
struct input_state {
  unsigned char keys[SDLK_LAST] = {};
  unsigned char prev_keys[SDLK_LAST] = {};
  double repeat_times[SDLK_LAST] = {};
  ui_clock clock;
  input_state() {
    ui_clk = &clock;
    clock.set_manual(0);
    key_state = keys;
    prev_key_state = prev_keys;
    key_repeat_time = repeat_times;
    key_count = SDLK_LAST;
    set_us_layout();
    mouse_x = mouse_y = 0;
    left_button = 0;
    capture_widget = nullptr;
    hovered_widgets = 0;
  }
  ~input_state() {
    ui_clk = nullptr;
    key_state = prev_key_state = nullptr;
    key_repeat_time = nullptr;
    capture_widget = nullptr;
  }
  // end_tick: this tick's keys become the previous tick's.
  void end_tick() {
    std::memcpy(prev_keys, keys, sizeof keys);
    clear_key_events();
  }
};

struct widget_fixture : ::testing::Test {
  std::unique_ptr<input_state> input;
  unsigned char* keys = nullptr;
  ui_clock* clock = nullptr;
  font* f = nullptr;
  double now = 0;

  void SetUp() override {
    user_data_dir = "user/";
    write_user_file(test_file_name(".fnt"), small_font_text);
    f = new font(test_file_name(".fnt"));
    screen_font = f;
    input.reset(new input_state);
    keys = input->keys;
    clock = &input->clock;
  }
  void TearDown() override {
    delete f;
    screen_font = nullptr;
    input.reset();
  }
  // tick: one input tick of the widget, 0.01 s after the last one. As the screen manager does,
  // a widget that captured the input is fed alone.
  void tick(widget& w) {
    now += 0.01;
    clock->set_manual(now);
    widget* fed = capture_widget ? capture_widget : &w;
    fed->handle_input();
    input->end_tick();
  }
  // press: the key down for one tick and up for the next; the press reaches the tick's key
  // events with the character it types, as the window library reports it.
  void press(widget& w, int key, unsigned typed = 0) {
    keys[key] = 1;
    add_key_event(key, typed, keys[SDLK_LSHIFT] ? KMOD_LSHIFT : 0);
    tick(w);
    keys[key] = 0;
    tick(w);
  }
  // type: each character through its key on the typing layout (Shift for the shifted ones).
  void type(widget& w, const std::string& text) {
    for (char c : text) {
      size_t i = key_layout.normal.find(c);
      bool shifted = i == std::string::npos;
      if (shifted) i = key_layout.shifted.find(c);
      ASSERT_NE(i, std::string::npos) << c;
      if (shifted) keys[SDLK_LSHIFT] = 1;
      press(w, layout_key_code((int)i), (unsigned char)c);
      keys[SDLK_LSHIFT] = 0;
    }
  }
  void click(widget& w, int x, int y) {
    mouse_x = x;
    mouse_y = y;
    left_button = 1;
    tick(w);
    left_button = 0;
    tick(w);
  }
};
