// The editors' host for tests: every call does nothing; tests override what they watch.
#pragma once
#include <string>
#include "editors/editor_host.h"

namespace editor_test {

struct quiet_host : editor_host {
  void show_snap(int) override {}
  void show_carry_tangents(int) override {}
  void show_mirror_tangents(int) override {}
  int selection_only() override { return 0; }
  void turn_on_ui() override {}
  void draw_current_instrument() override {}
  curve_editor* editor_on_screen() override { return nullptr; }
  int set_editor_key(const std::string&, int) override { return 0; }
};

}  // namespace editor_test
