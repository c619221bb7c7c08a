// The plug-in base as every generator uses it: thinning, what an apply writes into the curve,
// the Auto apply states with the editor's snapshot and undo record, hidden controls, and the
// parameter and layout files.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "plugin_fixture.h"
#include "plugins/formula_plugins.h"
#include "plugins/starrer.h"
#include "sound/play.h"
#include "sound/sample_rate.h"

using namespace plugin_test;

namespace {

// Every row is thinned at a tolerance of 0.0001: a point 0.01 off its neighbours' segment stays,
// and a point on it goes. Where both neighbours share a place the segment has no length, so the
// distance to that place decides: 0.5 stays, 0.00001 goes.
TEST(Thinning, MiddlePointsNearTheirNeighboursSegmentGo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    const char* what;
    std::vector<xy> in, out;
  } cases[] = {
      {"collinear", {{0, 0}, {0.5f, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
      {"off the line", {{0, 0}, {0.5f, 0.01f}, {1, 0}}, {{0, 0}, {0.5f, 0.01f}, {1, 0}}},
      {"a run of them", {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1, 1}}, {{0, 0}, {1, 1}}},
      {"neighbours on one place, far", {{0, 0}, {0.5f, 0}, {0, 0}}, {{0, 0}, {0.5f, 0}, {0, 0}}},
      {"neighbours on one place, near", {{0, 0}, {0.00001f, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
      {"not a number stays", {{0, 0}, {nan, 0}, {1, 0}}, {{0, 0}, {nan, 0}, {1, 0}}},
      {"a closed figure keeps both ends", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}},
       {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
      {"doubling back keeps the turn", {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}}, {{0, 0}, {1, 1}, {0, 0}}},
      {"two points", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
  };
  for (auto& t : cases) {
    // thin_points works in place, so the row's input is copied first.
    std::vector<xy> p = t.in;
    thin_points(p, 0.0001f);
    // The sizes have to agree before the loop below may index t.out by p's positions.
    ASSERT_EQ(p.size(), t.out.size()) << t.what;
    for (size_t i = 0; i < p.size(); ++i) {
      // Not a number compares unequal even to itself, so EXPECT_EQ would fail on a point that was
      // kept correctly.
      if (std::isnan(t.out[i].x)) {
        EXPECT_TRUE(std::isnan(p[i].x)) << t.what;
        continue;
      }
      EXPECT_EQ(p[i].x, t.out[i].x) << t.what << " " << i;
      EXPECT_EQ(p[i].y, t.out[i].y) << t.what << " " << i;
    }
  }
}

// A plug-in whose points are set by hand.
struct fixed_plugin : plugin {
  using plugin::set_out_name;
  // render() is empty, so points a test assigns are not replaced by a figure; only the apply's own
  // thinning and filtering change them.
  fixed_plugin() { name = "Fixed"; }
  void render() override {}
};

class PluginBase : public plugin_fixture {
 protected:
  // set_up: the Lissajous plug-in set up with these speeds and points, its figure rendered.
  static void set_up(lissajous& l, float xs, float ys, int n) {
    l.setup();
    l.sp_x_speed.set_value(xs);
    l.sp_y_speed.set_value(ys);
    l.sp_points.set_value(n);
    l.render();
  }
};

TEST_F(PluginBase, ApplyWritesEveryPointAsAVertexWithItsTangentsOnIt) {
  fixed_plugin p;
  p.setup();
  // An apply without points returns 0 and leaves the curve's name and its three vertices as they
  // were.
  EXPECT_EQ(p.apply(curve), 0) << "no points";
  EXPECT_EQ(curve.name, "wave");
  EXPECT_EQ(curve.num_vertices(), 3);

  curve.set_color(0.1f, 0.2f, 0.3f);
  p.points = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}};
  // A saved curve has its name on a line of text, so blanks of all three kinds, space, tab and
  // newline, must become underscores.
  p.set_out_name("a name\twith\nspaces");
  ASSERT_EQ(p.apply(curve), 1);
  EXPECT_EQ(curve.name, "a_name_with_spaces") << "one token, whatever the plug-in names it";
  EXPECT_TRUE(near(vertices_of(curve), {{0, 0}, {1, 0}, {1, 1}})) << "the collinear point thinned";
  EXPECT_TRUE(near(curve.left_tangents, curve.vertices, 0));
  EXPECT_TRUE(near(curve.right_tangents, curve.vertices, 0));
  EXPECT_EQ(curve.shapeform, 1);
  EXPECT_FLOAT_EQ(curve.r, 0.1f) << "the curve keeps its colour";
  EXPECT_EQ(p.points.size(), 3u) << "the preview shows the thinned points";

  // With thinning off the same collinear (0.5, 0) that was dropped above stays, so three points
  // give three vertices. The cases below run with it off too.
  plugin_resample = 0;
  p.shapeform = 0;
  p.points = {{0, 0}, {0.5f, 0}, {1, 0}};
  p.apply(curve);
  EXPECT_EQ(curve.num_vertices(), 3) << "thinning off";
  EXPECT_EQ(curve.shapeform, 0);

  p.points = {{0.25f, 0.5f}};
  p.apply(curve);
  EXPECT_TRUE(near(vertices_of(curve), {{0.25f, 0.5f}})) << "one point, one vertex";

  // The point with a y that is not a number is dropped, and 1e9 is limited to 1e6 on either side
  // of zero: three points in, two vertices out.
  p.points = {{0, std::numeric_limits<float>::quiet_NaN()}, {0, 0}, {1e9f, -1e9f}};
  p.apply(curve);
  EXPECT_TRUE(near(vertices_of(curve), {{0, 0}, {1e6f, -1e6f}}, 0)) << "what a curve file can hold";
  // When the dropped point was the only one, nothing is left to write and the apply returns 0, as
  // it does without points.
  p.points = {{std::numeric_limits<float>::quiet_NaN(), 0}};
  EXPECT_EQ(p.apply(curve), 0);
}

// With equal speeds the figure is a line walked there and back, so every point is collinear with
// the others. Thinning must still keep the ends: 36 points step by 10 degrees and reach y = 1 at
// 90 and y = -1 at 270 degrees, where both neighbours lie on the same side.
TEST_F(PluginBase, ALissajousOneToOneKeepsItsTurningPoints) {
  lissajous l;
  set_up(l, 1, 1, 36);
  ASSERT_EQ(l.apply(curve), 1);
  // Both starts lie outside the sine's range, so the first vertex replaces them.
  float top = -2, bottom = 2;
  for (const xy& v : curve.vertices) {
    top = std::max(top, v.y);
    bottom = std::min(bottom, v.y);
  }
  EXPECT_NEAR(top, 1, 1e-5) << "out along y = x - 0.5 to its end";
  EXPECT_NEAR(bottom, -1, 1e-5) << "and back past the centre to the other end";
  EXPECT_EQ(curve.name, "lissajous_1_1");
}

TEST_F(PluginBase, AutoApplyAppliesOnceWithTheRecordsThenFollowsEveryChangeWithout) {
  // Without thinning the vertex count below is exactly the points plus the closing one.
  plugin_resample = 0;
  lissajous l;
  set_up(l, 3, 2, 8);
  EXPECT_TRUE(listener.calls.empty());

  // Switching on applies at once, still with the snapshot and the undo record, and leaves mix and
  // undo at 0 for the applies that follow. The 3 vertices in the snapshot are those of the
  // fixture's curve before the apply.
  l.auto_apply.toggle();
  EXPECT_EQ(curve.name, "lissajous_3_2");
  EXPECT_EQ(ed->undos.size(), 1u);
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 3) << "the sound crossfades from the curve as it was";
  EXPECT_EQ(l.mix, 0);
  EXPECT_EQ(l.undo, 0);

  // set_value changes the number and changed() reports it, as the control would; that report
  // renders and applies. 16 points make 17 vertices.
  l.sp_points.set_value(16);
  l.changed(l.sp_points.value_field);
  ASSERT_EQ(listener.calls.size(), 2u);
  EXPECT_EQ(curve.num_vertices(), 17);
  EXPECT_EQ(ed->undos.size(), 1u) << "no record while auto applying";
  EXPECT_EQ(listener.calls.back().snapshot_vertices, 0) << "heard at once";

  // The only record was taken when auto apply went on, so this restores the curve from before the
  // first apply, not the 8 point figure.
  ed->undo();
  EXPECT_EQ(curve.name, "wave") << "one undo goes back past the whole run";

  l.auto_apply.toggle();
  EXPECT_EQ(l.mix, 1);
  EXPECT_EQ(l.undo, 1);
  // The count is taken here so that calls made by the undo or by switching off do not blur the
  // check.
  size_t told = listener.calls.size();
  l.changed(l.sp_points.value_field);
  EXPECT_EQ(listener.calls.size(), told) << "off: a change renders, nothing is applied";
  l.clicked(l.apply_button);
  // The undo above used up the first record; the one counted here comes from the Apply button,
  // which again takes a snapshot as well.
  EXPECT_EQ(ed->undos.size(), 1u);
  EXPECT_GT(listener.calls.back().snapshot_vertices, 0);
}

TEST_F(PluginBase, HiddenControlsTakeNoInput) {
  lissajous l;
  set_up(l, 3, 0, 8);
  l.apply_button.set_pos(100, 100);
  // The mouse is put over Apply before the controls are hidden, so it is the hiding and not the
  // position that keeps the press away.
  mouse_x = l.apply_button.extents.left + 1;
  mouse_y = l.apply_button.extents.bottom;
  l.hide_ctrls();
  left_button = 1;
  EXPECT_EQ(l.handle_input(), 0);
  left_button = 0;
  l.handle_input();
  EXPECT_EQ(l.apply_button.hover, 0) << "not even asked";
  EXPECT_TRUE(listener.calls.empty());

  l.show_ctrls();
  EXPECT_EQ(l.ctrls_hidden, 0);
  // The mouse has not moved since; the same press and release now reach the button and give
  // exactly one apply.
  left_button = 1;
  EXPECT_NE(l.handle_input(), 0) << "the pressed Apply";
  left_button = 0;
  l.handle_input();
  EXPECT_EQ(listener.calls.size(), 1u) << "applied";
}

TEST_F(PluginBase, TheParameterAndLayoutFilesRoundTrip) {
  write("p_Lissajous", "x_speed 2.5\ny_speed 1\nnum_points 8\n");
  // The layout is read by position and not by tag: the fifth line, e 90 100, places the Points
  // control, and saving writes the controls' own names in the same order.
  write("d_lissajous", "a 10 20\nb 30 40\nc 50 60\nd 70 80\ne 90 100\n");
  {
    lissajous l;
    // The parameters are there after construction; setup() then fills the fields and renders, so 8
    // points give 9 with the closing one.
    EXPECT_FLOAT_EQ(l.x_speed, 2.5f);
    l.setup();
    EXPECT_EQ(l.sp_x_speed.value_field.text, "2.500");
    EXPECT_EQ(l.sp_points.posx, 90);
    EXPECT_EQ(l.points.size(), 9u);
    l.save_files();
  }
  EXPECT_EQ(read("p_Lissajous"), "x_speed 2.5\ny_speed 1\nnum_points 8\n");
  EXPECT_EQ(read("d_lissajous"), "_Auto_apply 10 20\n_Apply 30 40\n_X_Speed 50 60\n_Y_Speed 70 80\n_Points 90 100\n");

  write("p_Superformula", "m 4\nn1 2\n");
  superformula short_file;
  EXPECT_FLOAT_EQ(short_file.m, 4);
  EXPECT_FLOAT_EQ(short_file.n1, 2);
  EXPECT_EQ(short_file.n2, 0) << "a short file keeps the values not read";

  // A value that is not a number is refused and leaves 0, and the file's text is copied to a .bad
  // file.
  write("p_Starrer", "steps nan\n");
  starrer bad;
  EXPECT_EQ(bad.steps, 0);
  EXPECT_EQ(read("p_Starrer.bad"), "steps nan\n") << "kept aside before the exit writes the file";
}

TEST_F(PluginBase, ANegativeCountFromAFileRendersNothingToApply) {
  write("p_Lissajous", "x_speed 3\ny_speed 2\nnum_points -8\n");
  lissajous l;
  // The render still builds the name from the speeds, but a count of -8 makes no points, so the
  // apply returns 0 and the curve stays.
  l.setup();
  EXPECT_TRUE(l.points.empty());
  EXPECT_EQ(l.out_name.str(), "lissajous_3_2");
  EXPECT_EQ(l.apply(curve), 0);
  EXPECT_EQ(curve.name, "wave");
}

TEST_F(PluginBase, TheStarrerStarsTheCurvesOwnPoints) {
  std::vector<xy> zigzag;
  // Heights alternate between 0 and 0.5. A stride of 3 wrapped at 10 always goes from an even
  // index to an odd one or back, so no stop lies on its neighbours' segment and thinning takes
  // none away.
  for (int i = 0; i < 11; ++i) zigzag.push_back({i * 0.1f, i % 2 ? 0.5f : 0});
  curve.create_polyline(zigzag);
  curve.evaluate();
  starrer st;
  st.setup();
  st.sp_steps.set_value(3);
  ASSERT_EQ(st.apply(curve), 1);
  EXPECT_EQ(curve.name, "starrer_3");
  std::vector<xy> want;
  // The eleventh point counts as the first one's place, so indices wrap at 10: from 9 the stride
  // of 3 leads to 12, which is 2.
  for (int i : {0, 3, 6, 9, 2, 5, 8, 1, 4, 7, 0}) want.push_back(zigzag[i]);
  EXPECT_TRUE(near(vertices_of(curve), want));
  multi_curve empty;
  EXPECT_EQ(st.apply(empty), 0);
}

}  // namespace

namespace {

// Figures of one point (a circler of Points 0, a rose of Points 1) reach a playing voice: its
// oscillator crossfades from the old waveform to a curve with one vertex and no segment, and then
// reads that curve alone, with every sample a number within the old curve's range.
TEST_F(PluginBase, AFigureOfOnePointPlaysThroughTheCrossfadeAndAfter) {
  sound_test::shared_handlers handlers;
  set_sample_rate(44100);
  float saved_mixing = curve_mixing_time;
  // A short crossfade leaves room in the eight blocks, 2048 samples in all, for the new curve to
  // play alone afterwards.
  curve_mixing_time = 0.01f;
  multi_curve voice_wave = sound_test::sine_curve();
  solver s(voice_wave);
  // Each object here points to ones declared before it, so destruction in reverse order never
  // leaves a pointer to something gone.
  play osc(&s, 256);
  wave_listener voice(&s, &osc);
  curve_editor waves("waves.ed", "curve_editor.hlp");
  waves.add(&voice_wave, &voice);
  // Pitch is given as periods per sample, about 0.00998 here, so the eight blocks cover some 20
  // periods.
  osc.fill_pitch(440.0f / SAMPLE_RATE);
  osc.fill_volume(1);

  fixed_plugin one;
  one.setup();
  for (int shape : {1, 0}) {
    one.points = {{0.5f, 0.25f}};
    one.shapeform = shape;
    waves.apply_plugin(one);
    ASSERT_EQ(voice_wave.num_vertices(), 1);
    std::vector<float> out(256), old_shape(256), alpha(256);
    for (int block = 0; block < 8; ++block) {
      osc.gen_wav(out.data(), 256, old_shape.data(), alpha.data());
      for (float v : out) {
        ASSERT_TRUE(std::isfinite(v)) << "shape " << shape << " block " << block;
        ASSERT_LE(std::fabs(v), 1.0f);
      }
    }
    // The sine is put back and the solver updated, so that the second shape also crossfades from a
    // full waveform.
    voice_wave = sound_test::sine_curve();
    s.update();
  }
  curve_mixing_time = saved_mixing;
}

}  // namespace

namespace {

// A press over a control that lies over the curves (the sine mixer's bars, a plug-in's label) is
// the control's: the vertex beneath stays where it is; with no control there, it moves.
TEST_F(PluginBase, APressOnAControlOverAVertexLeavesTheVertex) {
  curve = curve_of("wave", {{0, 0, 0, 0, 1, 0}, {3, 3, 2, 3, 4, 3}, {6, 0, 5, 0, 6, 0}});
  at(3, 3);
  // No real control is under the mouse, so the count is set by hand and held until after the
  // release.
  hovered_widgets = 1;
  left_button = 1;
  tick();
  at(3, 2);
  tick();
  left_button = 0;
  tick();
  hovered_widgets = 0;
  EXPECT_FLOAT_EQ(curve.vertices[1].y, 3);
  EXPECT_TRUE(ed->undos.empty());
  // The same drag without a control moves the vertex, which shows that the first press did land on
  // it.
  drag(3, 3, 3, 2);
  EXPECT_FLOAT_EQ(curve.vertices[1].y, 2);
}

}  // namespace
