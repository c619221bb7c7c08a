// The factory editors as a hand meets them: each editor's settings file and curves, read from
// factory/ as the program reads them, in the smallest window the program opens (800 by 600)
// with the factory handle distance. A press on a vertex must take that vertex: the hit test is
// asked with the mouse on every vertex of every curve, and the share of presses that would
// open the curve picker instead is counted per editor.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/editor_host.h"
#include "sound_test_support.h"
#include "test_name.h"
#include "widgets/viewport.h"

namespace {

// An editor of the factory: its settings file and its curves in the order they are added.
struct factory_editor {
  const char* name;
  const char* settings;
  std::vector<const char*> curves;
};

const std::vector<factory_editor> factory_editors = {
    {"voice-waveform", "waveform1.ed", {"waveform1.crv"}},
    {"voice-am-fm", "modulation.ed", {"fm.crv", "am.crv"}},
    {"gater", "gater.ed", {"gater.crv"}},
    {"octave-shift", "octave-shift.ed", {"octave-shift.crv"}},
    {"drone-waveform", "drone.ed", {"drone.crv"}},
    {"drone-am-fm", "drone-modulation.ed", {"dam.crv", "dfm.crv"}},
    {"delays", "delay.ed", {"feedback-l.crv", "volume-l.crv", "feedback-r.crv", "volume-r.crv"}},
    {"compressor", "compressor.ed", {"coml.crv", "comr.crv"}},
    {"morse-code", "morse-code.ed", {"dot.crv", "dash.crv", "inner.crv", "letter.crv", "word.crv"}},
};

struct counting_picker : hit_chooser {
  int opened = 0;
  void open(curve_editor&) override { ++opened; }
  int is_open() const override { return 0; }
  int shown_hit() const override { return 0; }
};

class factory_editors_test : public ::testing::Test {
 protected:
  sound_test::shared_handlers handlers;
  sound_test::captured_console console;
  std::string dir = test_name("factory_editors_");  // the cases run side by side
  std::unique_ptr<sound_test::own_user_dir> user;
  std::unique_ptr<sound_test::private_log> log;
  viewport own_view;
  viewport* saved_view = view;
  counting_picker picker;

  void SetUp() override {
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    log.reset(new sound_test::private_log(dir + "/test"));
    std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/* " + dir + "/").c_str());
    view = &own_view;
    handle_distance = 50;
    own_view.set_size(800, 600);
    curve_hit_chooser = &picker;
    set_editor_host(nullptr);
  }
  void TearDown() override {
    curve_hit_chooser = nullptr;
    view = saved_view;
    log.reset();
    user.reset();
  }
};

// The presses on the vertices of one factory editor that open the picker, of all its vertices.
struct press_count {
  int vertices = 0;
  int pickers = 0;
};

press_count count_presses(const factory_editor& e, counting_picker& picker) {
  std::vector<std::unique_ptr<multi_curve>> curves;
  curve_editor ed(e.settings, "curve_editor.hlp");
  ed.settings_file.clear();  // nothing is written back
  curve_listener plain;
  for (const char* f : e.curves) {
    curves.emplace_back(new multi_curve);
    EXPECT_TRUE(curves.back()->load(f)) << f;
    ed.add(curves.back().get(), &plain);
  }
  ed.fix_aspect();  // as entering the screen does
  press_count n;
  for (int i = 0; i < ed.num_items(); ++i) {
    const multi_curve& c = *ed.get_curve(i);
    for (int j = 0; j < c.num_vertices(); ++j) {
      float wx, wy;
      ed.obj2win(c.vertices[j].x, c.vertices[j].y, wx, wy);
      ed.win.mousex = wx;
      ed.win.mousey = wy;
      int before = picker.opened;
      curve_hit h = ed.hittest();
      ++n.vertices;
      if (picker.opened > before) {
        ++n.pickers;
      } else {
        // that vertex, or one of another curve lying on it
        const multi_curve* took = ed.get_curve(h.item);
        bool vertex_there = h.is_valid() && h.what == curve_hit::vertex && took &&
                            took->vertices[h.id].x == c.vertices[j].x && took->vertices[h.id].y == c.vertices[j].y;
        EXPECT_TRUE(vertex_there) << e.name << ": a press on vertex " << j << " of " << c.name
                                  << " took " << hit_text(h);
      }
    }
  }
  return n;
}

TEST_F(factory_editors_test, EachFactoryViewShowsEveryVertexOfItsCurves) {
  for (const factory_editor& e : factory_editors) {
    std::vector<std::unique_ptr<multi_curve>> curves;
    curve_editor ed(e.settings, "curve_editor.hlp");
    ed.settings_file.clear();
    ed.fix_aspect();
    const view_window& w = ed.win;
    for (const char* f : e.curves) {
      multi_curve c;
      ASSERT_TRUE(c.load(f)) << f;
      for (const xy& v : c.vertices) {
        float wx, wy;
        ed.obj2win(v.x, v.y, wx, wy);
        const float m = 4 * w.per_pixel_x;  // a few pixels clear of the edges
        EXPECT_TRUE(wx - m > w.left && wx + m < w.right && wy - m > w.bottom && wy + m < w.top)
            << e.name << ": " << c.name << " (" << v.x << ", " << v.y << ") is outside the view "
            << w.left << " " << w.bottom << " " << w.right << " " << w.top;
      }
    }
  }
}

TEST_F(factory_editors_test, APressOnAFactoryVertexDragsItRatherThanAsking) {
  int all = 0, asked = 0;
  for (const factory_editor& e : factory_editors) {
    press_count n = count_presses(e, picker);
    ASSERT_GT(n.vertices, 0) << e.name;
    std::printf("%-16s %2d of %2d vertices open the picker\n", e.name, n.pickers, n.vertices);
    EXPECT_LE(n.pickers * 10, n.vertices) << e.name << ": more than a tenth of its vertices ask";
    all += n.vertices;
    asked += n.pickers;
  }
  std::printf("all factory editors: %d of %d vertices (%.0f%%) open the picker\n", asked, all,
              100.0 * asked / all);
}

}  // namespace
