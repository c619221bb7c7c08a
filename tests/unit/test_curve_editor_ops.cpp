// The curve editor's library keys and operations, the sampled-waveform display, rotation,
// scaling and a plug-in's apply, each as the keys, the menu or a command reaches them, and all
// of them doing nothing in an editor without curves.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <sstream>
#include "base/rates.h"
#include "editor_fixture.h"
#include "editors/curve_library.h"
#include "editors/curve_plugin.h"
#include "sound/sample_rate.h"

using namespace editor_test;

namespace {

multi_curve wave(const std::string& name, float peak) {
  multi_curve c = curve_of(name, {{0, 0, 0, 0, 0, 0}, {0.5f, peak, 0.5f, peak, 0.5f, peak}, {1, 0, 1, 0, 1, 0}});
  c.set_color(0.2f, 0.4f, 0.6f);
  return c;
}

struct plugin_host : quiet_host {
  curve_plugin* plugin = nullptr;
  int options_shown = 0;
  std::string shape;
  curve_plugin* current_plugin() override { return plugin; }
  void show_editor_options(curve_editor&) override { ++options_shown; }
  void show_curve(const std::string& name, float, const std::string& s) override { shape = name + ":" + s; }
};

struct fake_plugin : curve_plugin {
  int crossfade = 1, undo = 1, change = 1;
  int wants_crossfade() const override { return crossfade; }
  int wants_undo() const override { return undo; }
  int apply(multi_curve& c) override {
    if (!change) return 0;
    c.create_polyline({{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}});
    c.name = "plugged";
    return 1;
  }
};

class editor_ops : public editor_fixture {
 protected:
  multi_curve curve = wave("mine", 1);
  recording_listener listener;
  std::unique_ptr<curve_library> lib;
  plugin_host host;

  void SetUp() override {
    editor_fixture::SetUp();
    std::ostringstream s;
    s << "num_curves 3\n";
    for (const char* n : {"one", "two", "three"}) wave(n, 0.5f).write(s);
    write("presets.lib", s.str());
    lib.reset(new curve_library("presets.lib", 0));
    set_editor_host(&host);
    make();
    ed->add(&curve, &listener);
    ed->set_library(lib.get());
  }
  void TearDown() override {
    set_editor_host(nullptr);
    ed.reset();
    lib.reset();
    editor_fixture::TearDown();
  }
};

}  // namespace

TEST_F(editor_ops, NineAndZeroStepThroughTheLibraryAndCrossfadeToThePreset) {
  press(SDLK_0);
  EXPECT_EQ(lines().back(), "loaded two [2/3]");
  EXPECT_EQ(curve.name, "two") << "the preset's name";
  EXPECT_FLOAT_EQ(curve.vertices[1].y, 0.5f);
  EXPECT_FLOAT_EQ(curve.r, 0.2f) << "its own colour";
  ASSERT_EQ(listener.calls.back().what, "edited");
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 3) << "a snapshot to crossfade from";
  EXPECT_FLOAT_EQ(listener.last_snapshot.vertices[1].y, 1) << "of the curve as it was";
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0) << "and it serves one crossfade";
  press(SDLK_z);
  EXPECT_EQ(curve.name, "mine") << "undone";
  EXPECT_FLOAT_EQ(curve.vertices[1].y, 1);

  // 9 held: back at the press, again after a third of a second, then every twentieth
  now_keys[SDLK_9] = 1;
  struct { double t; const char* line; } held[] = {
      {20, "loaded one [1/3]"}, {20.3, "loaded one [1/3]"}, {20.34, "loaded three [3/3]"},
      {20.36, "loaded three [3/3]"}, {20.40, "loaded two [2/3]"},
  };
  for (auto& h : held) {
    clock.set_manual(h.t);
    tick();
    EXPECT_EQ(lines().back(), h.line) << h.t;
  }
  now_keys[SDLK_9] = 0;
  tick();
}

TEST_F(editor_ops, MinusAndEqualsDeleteAndAddAndNeedALibrary) {
  press(SDLK_0);  // "two" is the current preset, and the curve (edited since) is "mine"
  curve.name = "mine";
  press(SDLK_EQUALS);
  EXPECT_EQ(lines().back(), "added curve 3 (current: mine [4/4])");
  EXPECT_EQ(lib->curves.back().name, "mine");
  press(SDLK_MINUS);  // takes back what = added, and says what is current now
  EXPECT_EQ(lines().back(), "erased curve 2 (current: three [3/3])");
  EXPECT_EQ(lib->num_curves(), 3);
  EXPECT_EQ(lib->curves[1].name, "two");
  press(SDLK_MINUS);
  EXPECT_EQ(lines().back(), "erased curve 1 (current: two [2/2])");

  ed->set_library(nullptr);
  size_t before = lines().size();
  for (int k : {SDLK_9, SDLK_0, SDLK_MINUS, SDLK_EQUALS}) press(k);
  EXPECT_EQ(lines().size(), before);
  EXPECT_EQ(curve.name, "mine");

  // an empty library takes = but not the others
  curve_library empty("empty.lib", 0);
  ed->set_library(&empty);
  press(SDLK_0);
  press(SDLK_MINUS);
  EXPECT_EQ(lines().size(), before);
  press(SDLK_EQUALS);
  EXPECT_EQ(empty.num_curves(), 1);
}

TEST_F(editor_ops, ALibraryCurveReplacingAPickedVertexLeavesNoStalePick) {
  ed->picked_hit = curve_hit(&curve, 0, curve_hit::vertex, 2);
  ed->picked_from_picker = 1;
  std::ostringstream s;
  s << "num_curves 1\n";
  curve_of("short", {{0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0}}).write(s);
  std::istringstream in(s.str());
  ASSERT_TRUE(lib->read(in));
  ed->load_library_curve(1);
  EXPECT_EQ(curve.num_vertices(), 2);
  EXPECT_EQ(ed->picked_hit.what, curve_hit::whole);
  EXPECT_EQ(ed->picked_from_picker, 0);
}

TEST_F(editor_ops, TheSampledWaveformFollowsTheCurveAsAnOscillatorReadsIt) {
  sampled_waveform& w = ed->samples;
  struct { float hz; int periods; float want_hz; int want_periods; } setups[] = {
      {441, 2, 441, 2}, {0, 0, 440, 1}, {-5, 3, 440, 3}, {NAN, 1, 440, 1},
  };
  for (auto& s : setups) {
    w.setup(s.hz, s.periods);
    EXPECT_FLOAT_EQ(w.hz, s.want_hz);
    EXPECT_EQ(w.periods, s.want_periods);
    double dx = s.want_hz / SAMPLE_RATE;
    EXPECT_EQ(w.n, (int)(s.want_periods * (1 / dx + 1) + 0.5));
  }
  w.setup(1e-6f, 3);
  EXPECT_EQ(w.n, max_sampled_points) << "a tiny frequency asks for no more than the bound";

  // / in a waveform editor turns it on and computes it; the trace starts right of the curve
  ed->set_hz(SAMPLE_RATE / 10.0f);  // ten samples a period
  press(SDLK_SLASH);
  ASSERT_EQ(ed->samples_enabled, 1);
  EXPECT_GT(host.options_shown, 0) << "the menu's checkbutton follows";
  ASSERT_EQ(w.n, (int)(3 * 11 + 0.5));
  for (int k = 0; k < 12; ++k) {
    float x = std::fmod(k * 0.1f, 1.0f);
    float want = x <= 0.5f ? 2 * x : 2 - 2 * x;
    EXPECT_NEAR(w.sample_y[k], want, 1e-3) << k;
    EXPECT_NEAR(w.trace_x[k], 1 + (k + 1) * 0.1f, 1e-5) << k;
  }
  // an edit recomputes it
  curve.set_vertex(1, 0.5f, 2);
  curve.evaluate();
  ed->notify_edited(0);
  EXPECT_NEAR(w.sample_y[5], 2, 1e-3);
  // a negative Hz is a hundredth of the sample rate
  ed->set_hz(-1);
  EXPECT_FLOAT_EQ(ed->hz, SAMPLE_RATE / 100);

  // outside a waveform editor / does nothing and says nothing
  ed->is_waveform_editor = 0;
  size_t before = lines().size();
  press(SDLK_SLASH);
  EXPECT_EQ(ed->samples_enabled, 1);
  EXPECT_EQ(lines().size(), before);

  // the trace grows by two a frame, holds one frame at its end, then starts again
  w.setup(441, 1);
  w.n = 6;
  std::vector<int> counts;
  for (int f = 0; f < 8; ++f) {
    w.advance();
    counts.push_back(w.count);
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 4, 5, 0, 2, 4, 5, 0}));
}

TEST_F(editor_ops, AShapeInAWaveformEditorShowsItsSamplesAndNamesItselfInTheMenu) {
  ed->toggle_shapeform();
  EXPECT_EQ(curve.shapeform, 1);
  EXPECT_EQ(ed->samples_enabled, 1);
  EXPECT_EQ(host.shape, "mine: Waveform is a shape");
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 3);
  ed->toggle_shapeform();
  EXPECT_EQ(host.shape, "mine: Waveform is classical");
  ed->is_waveform_editor = 0;
  ed->sync_curve_menu();
  EXPECT_EQ(host.shape, "mine: Curve is classical");
}

TEST_F(editor_ops, RotationTurnsByElapsedTimeWhateverTheTickRate) {
  FPS = 50;
  frame_interval = 1.0 / FPS;
  curve = curve_of("bar", {{-1, 0, -1, 0, -1, 0}, {1, 0, 1, 0, 1, 0}});
  ed->set_rpm(60);  // a turn a second
  EXPECT_EQ(ed->undos.size(), 1u);
  // the turn so far, in turns, against what is expected
  auto off = [&](double turns) {
    double a = std::atan2(curve.vertices[1].y, curve.vertices[1].x);
    return std::remainder(a - turns * 6.283192, 6.283192);
  };
  // the start counts one frame interval back, so the first tick turns by that interval too
  clock.set_manual(10.01);
  ed->bg();
  EXPECT_NEAR(off(0.03), 0, 1e-4);
  // no step before a frame interval has passed
  clock.set_manual(10.015);
  ed->bg();
  EXPECT_NEAR(off(0.03), 0, 1e-4);
  // a slow tick turns by all the time that passed
  clock.set_manual(10.25);
  ed->bg();
  EXPECT_NEAR(off(0.27), 0, 1e-4);
  EXPECT_EQ(listener.count("edited"), 2);
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 0) << "no crossfade for a turn";

  ed->set_rpm(45);
  EXPECT_EQ(ed->undos.size(), 1u) << "a change of speed is no new start";
  ed->set_rpm(0);
  clock.set_manual(11);
  ed->bg();
  EXPECT_NEAR(off(0.27), 0, 1e-4) << "stopped";
  ed->set_rpm(30);
  EXPECT_EQ(ed->undos.size(), 2u);

  // without a frame rate there is no interval: the curve stands still and stays finite
  FPS = 0;
  frame_interval = 0;
  clock.set_manual(30);
  ed->bg();
  EXPECT_TRUE(std::isfinite(curve.vertices[1].x) && std::isfinite(curve.vertices[1].y));
  EXPECT_NEAR(off(0.27), 0, 1e-4);
  FPS = 60;
  clock.set_manual(30.5);
  ed->bg();
  EXPECT_NEAR(off(0.27 + 0.25), 0, 1e-3) << "half a second at 30 rpm, from when the rate came back";
  ed->set_rpm(0);
  FPS = 0;
}

TEST_F(editor_ops, ScalingPushesAnUndoRecordButTellsNoListener) {
  EXPECT_EQ(ed->scale_curve(2, -1), 1);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FLOAT_EQ(curve.vertices[2].x, 1.5f) << "about the centre of its points";
  EXPECT_FLOAT_EQ(curve.vertices[1].y, 0);
  EXPECT_EQ(ed->scale_curve(1e7f, 1), 0) << "past what a curve file holds";
  EXPECT_EQ(ed->scale_curve(NAN, 1), 0);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_FLOAT_EQ(curve.vertices[2].x, 1.5f);
}

TEST_F(editor_ops, RAppliesThePluginWithTheRecordsItAsksFor) {
  fake_plugin p;
  host.plugin = &p;
  press(SDLK_r);
  EXPECT_EQ(curve.name, "plugged");
  EXPECT_EQ(curve.num_vertices(), 4);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 3);

  p.change = 0;  // no change: the record goes again and nothing is told
  size_t told = listener.calls.size();
  press(SDLK_r);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_EQ(listener.calls.size(), told);
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0) << "no snapshot left for the next drag";

  p.change = 1;
  p.crossfade = p.undo = 0;  // auto apply: neither
  press(SDLK_r);
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 0);
  host.plugin = nullptr;
}

TEST_F(editor_ops, AnEditorWithoutCurvesTakesEveryOperationAsNothing) {
  curve_editor none("none.ed", "curve_editor.hlp");
  none.set_library(lib.get());
  fake_plugin p;
  none.load_library_curve(1);
  none.step_library(-1);
  none.add_to_library();
  none.replace_in_library();
  none.insert_into_library();
  none.set_curve_roughness(0.1f);
  none.toggle_shapeform();
  none.sync_curve_menu();
  EXPECT_EQ(none.scale_curve(2, 2), 0);
  none.set_rpm(60);
  none.bg();
  none.apply_plugin(p);
  none.samples_enabled = 1;
  none.set_hz(100);
  none.calc_samples();
  none.write_svg();
  none.write_hpgl(100, 10);
  EXPECT_EQ(lib->num_curves(), 3);
  EXPECT_TRUE(none.undos.empty());
  EXPECT_TRUE(lines().empty());
}
