// A microtonal keyboard with the shipped major scale at 440 Hz and the drones' shared AM and FM
// patterns, a hand-driven UI clock and a captured console: for the tests of the drones, their
// fades at the input tick and their sound buffer by buffer.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "sound/beat2value.h"
#include "tir_fixture.h"

constexpr int frames = 1024;

class drones_fixture : public tir_fixture {
 protected:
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

  // advance the UI clock and run the keyboard's input-tick fades
  void tick(double dt) {
    t += dt;
    clock.at(t);
    k->drones.fades();
  }
  // one buffer of the keyboard's sound (the voice is silent: its cursor lies below the board),
  // then the trails of the main thread's share of it (the motion steps are tested apart)
  void render() {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    k->render(left.data(), right.data(), frames, scratch.s);
    k->drones.grow_trails();
  }
  // ticks and buffers until every fade has ended and been heard: 0.5 s is 22 buffers
  void settle() {
    for (int i = 0; i < 24; ++i) {
      tick(0.02);
      render();
    }
    tick(0.01);
  }
  std::vector<std::string> lines() const { return console.texts(); }
  std::set<int> selected_ids() const {
    std::set<int> s;
    for (drone* d : k->drones.selection) s.insert(d->id);
    return s;
  }
  const osc_voice& voice_of(const drone* d) const { return k->drones.bank.voices[d->slot]; }
};
