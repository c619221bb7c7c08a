// What the sound engine's tests share: the seven x-handlers built for one test, a console that
// keeps what it is told, a hand-driven UI clock, a private log and curve-building shorthands.
#pragma once
#include "test_files.h"
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "sound/multi_curve.h"
#include "sound/sample_rate.h"
#include "sound/solver.h"

namespace sound_test {

struct shared_handlers {
  atmin a;
  atmax b;
  tomin c;
  loopmin d;
  loopmax e;
  pongmin f;
  pongmax g;
  shared_handlers() {
    xh_atmin = &a;
    xh_atmax = &b;
    xh_tomin = &c;
    xh_loopmin = &d;
    xh_loopmax = &e;
    xh_pongmin = &f;
    xh_pongmax = &g;
  }
  ~shared_handlers() {
    xh_atmin = nullptr;
    xh_atmax = nullptr;
    xh_tomin = nullptr;
    xh_loopmin = nullptr;
    xh_loopmax = nullptr;
    xh_pongmin = nullptr;
    xh_pongmax = nullptr;
  }
};

struct captured_console : console_sink {
  std::vector<std::pair<std::string, colour>> lines;
  std::vector<std::string> scripts;
  int folds = 0;  // fold requests
  std::pair<std::string, colour> command_line{"", current};  // the last mode hint shown
  captured_console() { sound_console = this; }
  ~captured_console() { sound_console = nullptr; }
  void print(const std::string& line, colour c) override { lines.emplace_back(line, c); }
  void set_command_line(const std::string& text, colour c) override { command_line = {text, c}; }
  void run(const std::string& script) override { scripts.push_back(script); }
  void fold() override { ++folds; }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (auto& l : lines) t.push_back(l.first);
    return t;
  }
};

struct manual_clock {
  ui_clock clock;
  ui_clock* saved;
  explicit manual_clock(double t = 0) : saved(ui_clk) {
    ui_clk = &clock;
    clock.set_manual(t);
  }
  ~manual_clock() { ui_clk = saved; }
  void at(double t) { clock.set_manual(t); }
};

inline void spit(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

// A log of the test's own, so tests running side by side do not read each other's lines.
struct private_log {
  std::string path;
  explicit private_log(const std::string& name) : path(name + ".log") { open_log(path.c_str()); }
  ~private_log() { close_log(); }
  std::string text() const { return read_file(path); }
};

// A user folder of the test's own, for as long as the object lives.
struct own_user_dir {
  std::string saved;
  explicit own_user_dir(const std::string& dir) : saved(user_data_dir) {
    mkdir(dir.c_str(), 0755);
    user_data_dir = dir + "/";
  }
  ~own_user_dir() { user_data_dir = saved; }
};

// vertices with both tangents on them: straight segments
inline multi_curve polyline(std::vector<xy> pts) {
  multi_curve c;
  c.create_polyline(pts);
  return c;
}

// a curve of the factory folder, read as the program reads it; empty when the file is missing
inline multi_curve factory_curve(const std::string& file) {
  multi_curve c;
  std::ifstream in(std::string(TIRREL_SOURCE_DIR) + "/factory/" + file);
  c.read(in);
  return c;
}

// a sine over x 0..1 through five vertices, tangents fitted to sin(2 pi x)
inline multi_curve sine_curve() {
  const float a = 0.083f, q = 0.09f, s = 6.2831853f * 0.083f;
  multi_curve c;
  float v[5][6] = {{0, 0, 0, 0, a, s},
                   {0.25f, 1, 0.25f - q, 1, 0.25f + q, 1},
                   {0.5f, 0, 0.5f - a, s, 0.5f + a, -s},
                   {0.75f, -1, 0.75f - q, -1, 0.75f + q, -1},
                   {1, 0, 1 - a, -s, 1, 0}};
  for (auto& r : v) {
    c.add_vertex(r[0], r[1]);
    c.add_left_tangent(r[2], r[3]);
    c.add_right_tangent(r[4], r[5]);
  }
  c.evaluate();
  return c;
}

}  // namespace sound_test
