// A microtonal keyboard with the shipped major scale at 440 Hz and the drones' shared patterns,
// a hand-driven UI clock and a captured console, for the tests of drones that move, mesh and are
// saved: buffers of motion, input ticks of fades, and the drones' sound.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "sound/beat2value.h"
#include "tir_fixture.h"

class motion_fixture : public tir_fixture {
 protected:
  static constexpr int frames = 1024;
  sound_test::manual_clock clock{100};
  double t = 100;
  sound_test::captured_console console;
  std::unique_ptr<beat2value> am, fm;
  scratch_arrays scratch{frames};
  std::vector<float> left = std::vector<float>(frames), right = std::vector<float>(frames);

  void SetUp() override {
    tir_fixture::SetUp();
    am.reset(new beat2value("drone AM", "dam.crv"));
    fm.reset(new beat2value("drone FM", "dfm.crv"));
    drone_am = am.get();
    drone_fm = fm.get();
    drone_uid = 0;
    drone_handle_size = 4;
    trail_length = 1;
    fade_time = 0.5f;
    load_major(440);  // range 7 runs from x 896 (440 Hz) to 1024; the board from y 100 to 300
    console.lines.clear();
  }
  void TearDown() override {
    k.reset();  // the drones go before the patterns they read
    drone_am = drone_fm = nullptr;
    am.reset();
    fm.reset();
    tir_fixture::TearDown();
  }

  void at(double when) {
    t = when;
    clock.at(t);
  }
  // one buffer's motion, dt after the last one
  void step(double dt = 0, int quitting = 0) {
    at(t + dt);
    k->buffer_step(frames, quitting);
  }
  // an input tick's fades
  void tick(double dt) {
    at(t + dt);
    k->drone_fades();
  }
  // one buffer of the keyboard's sound (the voice lies below the board: silent)
  void render() {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    k->render(left.data(), right.data(), frames, scratch.s);
  }
  // ticks and buffers until every fade has ended and been heard
  void settle() {
    for (int i = 0; i < 20; ++i) {
      tick(0.05);
      render();
    }
    tick(0.01);
  }
  void select(std::initializer_list<drone*> ds) {
    k->clear_selection();
    for (drone* d : ds) {
      d->selected = 1;
      k->selection.push_back(d);
    }
  }
  std::vector<std::string> lines() const { return console.texts(); }
  std::string last_line() const { return console.lines.empty() ? "" : console.lines.back().first; }
  console_sink::colour last_colour() const { return console.lines.empty() ? console_sink::yellow : console.lines.back().second; }
};
