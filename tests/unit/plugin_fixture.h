// A fixture for the curve generators: the curve editor fixture (its own user folder and log, a
// window of 801 by 601, a hand-driven clock and keys) with the small font as the screen font, and
// an editors' host whose editor on screen is the fixture's editor, so a plug-in's Apply, Auto
// apply and key r reach it; it notes which editor screen a plug-in asked to show.
#pragma once
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "base/angles.h"
#include "editor_fixture.h"
#include "plugins/plugin.h"
#include "widgets/font.h"
#include "widgets/label.h"

namespace plugin_test {

using namespace editor_test;

struct screen_host : quiet_host {
  curve_editor* on_screen = nullptr;
  curve_editor* shown = nullptr;  // the last editor a plug-in asked to show
  curve_plugin* plugin = nullptr;
  curve_editor* editor_on_screen() override { return on_screen; }
  void show_editor_screen(curve_editor& ed) override { shown = &ed; }
  curve_plugin* current_plugin() override { return plugin; }
};

class plugin_fixture : public editor_fixture {
 protected:
  std::unique_ptr<font> small;
  screen_host host;
  multi_curve curve;  // the editor's one item
  recording_listener listener;

  void SetUp() override {
    editor_fixture::SetUp();
    write("small.fnt", small_font_text);
    small.reset(new font("small.fnt"));
    screen_font = small.get();
    plugin_resample = 1;
    plugin_resample_limit = 0.0001f;
    set_editor_host(&host);
    make();
    curve = sound_test::polyline({{0, 0}, {0.5f, 1}, {1, 0}});
    curve.name = "wave";
    ed->add(&curve, &listener);
    host.on_screen = ed.get();
  }
  void TearDown() override {
    set_editor_host(nullptr);
    ed.reset();
    screen_font = nullptr;
    small.reset();
    editor_fixture::TearDown();
  }
};

// near: two lists of points within tol of each other, point by point.
inline ::testing::AssertionResult near(const std::vector<xy>& got, const std::vector<xy>& want, float tol = 1e-5f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " points, not " << want.size();
  for (size_t i = 0; i < got.size(); ++i)
    if (!(std::fabs(got[i].x - want[i].x) <= tol && std::fabs(got[i].y - want[i].y) <= tol))
      return ::testing::AssertionFailure() << "point " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), not (" << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

inline std::vector<xy> vertices_of(const multi_curve& c) { return c.vertices; }

// note_plugin: a plug-in whose one control is a line of text and which makes no points.
class note_plugin : public plugin {
 public:
  label note;
  explicit note_plugin(const std::string& title) { name = title; }
  void setup() override {
    plugin::setup();
    ctrls = {&note};
    num_ctrls = 1;
    note.set_text(name);
  }
  void render() override {}
};

// finishes: the work ends within seconds in a child process (a hang is a failure, not a stall).
template <class F>
void finishes(F work) {
  EXPECT_EXIT(
      {
        alarm(5);
        work();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace plugin_test
