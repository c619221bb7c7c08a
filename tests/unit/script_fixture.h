// A fixture with what start-up builds for scripts: a log of the test's own, an interpreter, the
// command list and the 39 command objects, registered and linked by tcl_interp::setup.
#pragma once
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "base/lifetimes.h"
#include "base/log.h"
#include "base/paths.h"
#include "stage/command.h"
#include "control/commands.h"
#include "control/set_var.h"
#include "frame/frame_vars.h"
#include "frame/globals.h"
#include "frame/main_loop.h"
#include "frame/tcl_interp.h"
#include "keyboard/tir.h"
#include "sound/play.h"
#include "widgets/pan_zoom.h"

// make_script_commands: the interpreter, the command list and every command object, registered.
inline void make_script_commands(lifetimes& l) {
  make_global(l, "interp", interp);
  make_global(l, "cmdlist", cmdlist);
  make_commands(l);
  add_frame_var_rows();
}

class script_fixture : public ::testing::Test {
 protected:
  lifetimes l;
  std::string log_path;

  // replace_commands: a test may swap command objects here, before they are registered.
  virtual void replace_commands() {}

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    log_path = std::string("log_") + info->test_suite_name() + "_" + info->name() + ".txt";
    open_log(log_path.c_str());
    reset_values();
    make_script_commands(l);
    replace_commands();
    interp->setup();
  }

  void TearDown() override {
    l.run_all();
    close_log();
  }

  // The values the commands change, as at start-up.
  static void reset_values() {
    FPS = IPS = 0;
    frame_interval = input_interval = 0;
    pan_rate = zoom_rate = 100;
    pan_amount = zoom_amount = 0.1f;
    pan_repeat = zoom_repeat = 0.01;
    location_text.clear();
    midibpm = tapbpm = timenow = 0;
    volume = 0;
    console_prompt = ">>";
    delta_time = 0.025f;
    curve_mixing_time = 5;
  }

  std::string eval(const std::string& script) { return interp->eval(script).result; }

  std::vector<std::string> log_lines() const {
    std::ifstream f(log_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
};
