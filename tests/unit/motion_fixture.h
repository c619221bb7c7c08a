// The drones' fixture with what the tests of drones that move, mesh and are saved add: ids from 1
// and the new-drone settings at their starts, buffers of motion on the clock, a selection made at
// once, and the console's last line.
#pragma once
#include <initializer_list>
#include <string>
#include "drones_fixture.h"

class motion_fixture : public drones_fixture {
 protected:
  void SetUp() override {
    drones_fixture::SetUp();
    drone_uid = 0;
    drone_handle_size = 4;
    trail_length = 1;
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
  void select(std::initializer_list<drone*> ds) {
    k->drones.clear_selection();
    for (drone* d : ds) {
      d->selected = 1;
      k->drones.selection.push_back(d);
    }
  }
  std::string last_line() const { return console.lines.empty() ? "" : console.lines.back().first; }
  console_sink::colour last_colour() const {
    return console.lines.empty() ? console_sink::yellow : console.lines.back().second;
  }
};
