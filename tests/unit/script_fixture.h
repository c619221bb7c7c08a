// A fixture with what start-up builds for scripts: a log of the test's own, an interpreter, the
// command list and the 39 command objects, registered and linked by tcl_interp::setup.
#pragma once
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "control/command.h"
#include "control/commands.h"
#include "control/set_var.h"
#include "frame/globals.h"
#include "frame/lifetimes.h"
#include "frame/log.h"
#include "frame/main_loop.h"
#include "frame/pan_zoom.h"
#include "frame/tcl_interp.h"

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
    make_global(l, "interp", interp);
    make_global(l, "cmdlist", cmdlist);
    // the table's order; start-up builds them in an order of its own
    make_global(l, "key", key_command, "key", "key");
    make_global(l, "set-var", set_var_command, "set-var", "sv");
    make_global(l, "get-var", get_var_command, "get-var", "gv");
    make_global(l, "set-delay", set_delay_command, "set-delay", "sd");
    make_global(l, "get-delay", get_delay_command, "get-delay", "gd");
    make_global(l, "set-bpm", set_bpm_command, "set-bpm", "sb");
    make_global(l, "get-bpm", get_bpm_command, "get-bpm", "gb");
    make_global(l, "set-beat", set_beat_command, "set-beat", "sbt");
    make_global(l, "get-beat", get_beat_command, "get-beat", "gbt");
    make_global(l, "set-style", set_style_command, "set-style", "ss");
    make_global(l, "get-style", get_style_command, "get-style", "gs");
    make_global(l, "set-kern", set_kern_command, "set-kern", "sk");
    make_global(l, "get-kern", get_kern_command, "get-kern", "gk");
    make_global(l, "set-font-size", set_font_size_command, "set-font-size", "sfs");
    make_global(l, "get-font-size", get_font_size_command, "get-font-size", "gfs");
    make_global(l, "note-distance", note_distance_command, "note-distance", "nd");
    make_global(l, "chord", chord_command, "chord", "ch");
    make_global(l, "notation", notation_command, "notation", "no");
    make_global(l, "echo", echo_command, "echo", "eo");
    make_global(l, "curve-value", curve_value_command, "curve-value", "cv");
    make_global(l, "curve-name", curve_name_command, "curve-name", "cn");
    make_global(l, "curve-library", curve_library_command, "curve-library", "cl");
    make_global(l, "morse-code", morse_code_command, "morse-code", "mc");
    make_global(l, "set-curve-editor", set_curve_editor_command, "set-curve-editor", "sced");
    make_global(l, "set-scope", set_scope_command, "set-scope", "ssco");
    make_global(l, "get-scope", get_scope_command, "get-scope", "gsco");
    make_global(l, "get-drone", get_drone_command, "get-drone", "gdro");
    make_global(l, "set-drone", set_drone_command, "set-drone", "sdro");
    make_global(l, "set-text-color", set_text_color_command, "set-text-color", "stc");
    make_global(l, "paste-gater", paste_gater_command, "paste-gater", "paste-gater");
    make_global(l, "get-intervals", get_intervals_command, "get-intervals", "gint");
    make_global(l, "num-octaves", num_octaves_command, "num-octaves", "noct");
    make_global(l, "set-kb-layout", set_kb_layout_command, "set-kb-layout", "kbl");
    make_global(l, "set-audio", set_audio_command, "set-audio", "sa");
    make_global(l, "load-scale", load_scale_command, "load-scale", "los");
    make_global(l, "scale-curve", scale_curve_command, "scale-curve", "scrv");
    make_global(l, "write-svg", write_svg_command, "write-svg", "wsvg");
    make_global(l, "write-hpgl", write_hpgl_command, "write-hpgl", "hpgl");
    make_global(l, "sounder", sounder_command, "sounder", "snd");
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
  }

  std::string eval(const std::string& script) { return interp->eval(script).result; }

  std::vector<std::string> log_lines() const {
    std::ifstream f(log_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
};
