// The plug-ins that work on curves: the fractaliser's step at sampled points (the seed mapped on
// each stretch, the thresholds, the scale, the counts, the bound on a step's size), the morpher's
// samples and blends, the XY warper's transfers, their own editors' way in and back, and their
// curves kept across a restart.
#include <gtest/gtest.h>
#include <cmath>
#include "plugin_fixture.h"
#include "plugins/fractaliser.h"
#include "plugins/morpher.h"
#include "plugins/warper.h"

using namespace plugin_test;

namespace {

// profile_of: points as a curve's evaluated points.
std::vector<curve_point> profile_of(std::vector<xy> pts) {
  std::vector<curve_point> p;
  for (const xy& q : pts) {
    curve_point c;
    c.x = q.x;
    c.y = q.y;
    p.push_back(c);
  }
  return p;
}

// The Koch seed: (0,0) (1/3,0) (0.5,h) (2/3,0) (1,0), each handle a third of the way to its
// neighbour, as the factory's.
multi_curve koch() {
  // Height of an equilateral bump on the middle third: side 1/3 times sqrt(3)/2, about 0.2887.
  float h = std::sqrt(3.0f) / 6;
  // A row holds the vertex, then its left handle, then its right handle, all as absolute positions
  // and not offsets. For the second vertex the left handle is 1/3 - (1/3)/3 = 2/9 and the right
  // one is 1/3 + (1/6)/3 = 7/18. The first and last vertices have no neighbour outside, so the
  // outer handle lies on the vertex itself.
  multi_curve s = curve_of("koch", {{0, 0, 0, 0, 1 / 9.f, 0},
                                    {1 / 3.f, 0, 2 / 9.f, 0, 7 / 18.f, h / 3},
                                    {0.5f, h, 4 / 9.f, 2 * h / 3, 5 / 9.f, 2 * h / 3},
                                    {2 / 3.f, 0, 11 / 18.f, h / 3, 7 / 9.f, 0},
                                    {1, 0, 8 / 9.f, 0, 1, 0}});
  return s;
}

// on: the seed point (u, v) mapped on the stretch from a to b, as the complex product.
xy on(float u, float v, xy a, xy b) {
  // The result is a + (u + iv)(b - a), so a seed running from (0,0) to (1,0) lands with its ends
  // exactly on a and b, and v is measured at right angles to the stretch. Example: (0.5, h) on
  // (1,0) to (1,1) has dx = 0 and dy = 1, which gives (1 - h, 0.5).
  float dx = b.x - a.x, dy = b.y - a.y;
  return {a.x + u * dx - v * dy, a.y + u * dy + v * dx};
}

// Checks one step against positions worked out independently by on(). The three stretches are 1, 1
// and 0.05 long, so with the threshold at 0.5 the first two take the seed and the last is kept.
// Neighbouring stretches share their joint, which must appear once in the output.
TEST(FractalStep, EachLongStretchTakesTheSeedMappedOnIt) {
  multi_curve seed = koch();
  std::vector<curve_point> p = profile_of({{0, 0}, {1, 0}, {1, 1}, {1, 1.05f}});
  fractal_lists out;
  fractal_step(p, seed, 1, 0.5f, out);
  float h = std::sqrt(3.0f) / 6;
  // stretch 0 along x, stretch 1 up the side (turned a quarter), stretch 2 shorter than 0.5
  std::vector<xy> want = {{0, 0}, on(1 / 3.f, 0, {0, 0}, {1, 0}), on(0.5f, h, {0, 0}, {1, 0}),
                          on(2 / 3.f, 0, {0, 0}, {1, 0}), {1, 0}, on(1 / 3.f, 0, {1, 0}, {1, 1}),
                          on(0.5f, h, {1, 0}, {1, 1}), on(2 / 3.f, 0, {1, 0}, {1, 1}), {1, 1}, {1, 1.05f}};
  EXPECT_TRUE(near(out.points, want));
  // Indices 0 to 4 are the first copy, joint included, and 5 to 7 are the second copy's inner
  // vertices, so 6 is its peak. Written out as numbers, this does not depend on on() being right.
  EXPECT_TRUE(near({out.points[6]}, {{1 - h, 0.5f}})) << "the bump turns with the stretch";
  ASSERT_EQ(out.left_tangents.size(), want.size());
  ASSERT_EQ(out.right_tangents.size(), want.size());
  // Handles go through the same mapping as vertices. A joint gets its two handles from different
  // copies: index 4 has the last left handle of the copy before it, and its right handle belongs
  // to the copy after it.
  EXPECT_TRUE(near({out.right_tangents[0]}, {on(1 / 9.f, 0, {0, 0}, {1, 0})})) << "R[0] at the start";
  EXPECT_TRUE(near({out.left_tangents[4]}, {on(8 / 9.f, 0, {0, 0}, {1, 0})})) << "L[k-1] at the end";
  EXPECT_TRUE(near({out.left_tangents[2]}, {on(4 / 9.f, 2 * h / 3, {0, 0}, {1, 0})}));
  EXPECT_TRUE(near({out.right_tangents[8]}, {{1, 1}})) << "a kept stretch is straight";
  EXPECT_TRUE(near({out.left_tangents[9]}, {{1, 1.05f}}));
  EXPECT_TRUE(near({out.left_tangents[0], out.right_tangents[9]}, {{0, 0}, {1, 1.05f}}));
  // The count is worked out without building the lists, and must agree with what the step makes: 4
  // points plus 2 replaced stretches times 5 - 2 inner seed vertices is 10.
  EXPECT_EQ(fractal_vertices(p, 5, 0.5f), 10);
}

TEST(FractalStep, ThresholdsScalesAndSeeds) {
  multi_curve seed = koch();
  // Stretch lengths are about 0.559, 0 and 0.901. The doubled point is there for the zero length:
  // at threshold 0 it still counts as long enough, so the comparison includes equality.
  std::vector<curve_point> p = profile_of({{0, 0}, {0.25f, 0.5f}, {0.25f, 0.5f}, {1, 0}});
  fractal_lists out;
  struct {
    float threshold;
    size_t vertices;  // n + m (k - 2)
  } counts[] = {{0, 4 + 3 * 3}, {0.6f, 4 + 3}, {2, 4}};
  for (auto& c : counts) {
    // The same lists are passed in again with shrinking results, 13, then 7, then 4 vertices, so a
    // step has to replace what they held and not append to it.
    fractal_step(p, seed, 1, c.threshold, out);
    EXPECT_EQ(out.points.size(), c.vertices) << "threshold " << c.threshold << " (a stretch of 0 too at 0)";
    EXPECT_EQ(fractal_vertices(p, 5, c.threshold), static_cast<long long>(c.vertices));
    EXPECT_EQ(out.left_tangents.size(), out.points.size());
    EXPECT_EQ(out.right_tangents.size(), out.points.size());
  }
  fractal_step(p, seed, 1, 2, out);
  EXPECT_TRUE(near(out.points, {{0, 0}, {0.25f, 0.5f}, {0.25f, 0.5f}, {1, 0}})) << "above the longest: its own";
  // With nothing replaced, both handles sit on their own vertex, which is how a straight stretch
  // is expressed here.
  EXPECT_TRUE(near(out.left_tangents, out.points));
  EXPECT_TRUE(near(out.right_tangents, out.points));

  std::vector<curve_point> line = profile_of({{0, 0}, {1, 0}});
  fractal_step(line, seed, 0, 0, out);
  for (const xy& q : out.points) EXPECT_FLOAT_EQ(q.y, 0) << "Scale 0: onto the stretch";
  fractal_step(line, seed, -2, 0, out);
  // Scale multiplies the seed's offset from the stretch, not its position along it: the peak at
  // index 2 goes from h to -2h, about -0.577.
  EXPECT_NEAR(out.points[2].y, -2 * std::sqrt(3.0f) / 6, 1e-6) << "a negative scale mirrors the copy";

  // With k = 2 there are no inner vertices to add, yet the stretch still counts as replaced: its
  // ends take over the seed's handles, so a straight line can become curved with no change in the
  // vertex count.
  multi_curve two = curve_of("two", {{0, 0, 0, 0, 0.2f, 0.3f}, {1, 0, 0.7f, -0.3f, 1, 0}});
  fractal_step(line, two, 1, 0, out);
  EXPECT_TRUE(near(out.points, {{0, 0}, {1, 0}})) << "a seed of two vertices adds none";
  EXPECT_TRUE(near({out.right_tangents[0], out.left_tangents[1]}, {{0.2f, 0.3f}, {0.7f, -0.3f}}));

  multi_curve empty;
  fractal_step(line, empty, 1, 0, out);
  EXPECT_TRUE(near(out.points, {{0, 0}, {1, 0}})) << "a seed without vertices replaces nothing";
}

TEST(MorphSamples, WaveformsByXAndShapesByTheirLength) {
  multi_curve ramp = sound_test::polyline({{0, 0}, {1, 1}});
  solver s(ramp);
  std::vector<xy> out;
  // Five samples of a waveform stand at equal steps of x, here 0.25 apart, with both ends
  // included.
  morph_samples(ramp, s, 5, out);
  EXPECT_TRUE(near(out, {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1, 1}}));

  // a square walked by its length: a quarter of the way along is the first corner
  multi_curve square = sound_test::polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  // The shape flag switches sampling from x to length, needed because a closed outline has several
  // y for one x. The square is 4 long, so nine samples lie 0.5 apart: index 2 is the corner (1,0)
  // and index 4 is (1,1).
  square.set_shapeform(1);
  solver q(square);
  morph_samples(square, q, 9, out);
  ASSERT_EQ(out.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    float x = 0, y = 0;
    square.point_at(i / 8.0, x, y);
    EXPECT_NEAR(out[i].x, x, 1e-5) << i << ": x of the point at that fraction";
    EXPECT_NEAR(out[i].y, y, 1e-5) << i;
  }
  EXPECT_NEAR(out[2].x, 1, 1e-5);
  EXPECT_NEAR(out[4].y, 1, 1e-5);

  std::vector<xy> a = {{0, 0}, {1, 1}, {2, 2}}, b = {{10, 0}, {11, 1}, {12, 2}};
  // The amount is the target's share: x of the first sample is 0.75 * 0 + 0.25 * 10 = 2.5. The two
  // numbers after it are the starting indices in source and target.
  morph_blend(a, b, 0.25f, 0, 0, out);
  EXPECT_TRUE(near(out, {{2.5f, 0}, {3.5f, 1}, {4.5f, 2}})) << "sample k with sample k";
  // Starts 2 and 1 pair a[2] with b[1], then a[0] with b[2], then a[1] with b[0]. Each list wraps
  // by itself, so the first result is halfway between (2,2) and (11,1), which is (6.5, 1.5).
  morph_blend(a, b, 0.5f, 2, 1, out);
  EXPECT_TRUE(near(out, {{6.5f, 1.5f}, {6, 1}, {5.5f, 0.5f}})) << "from the starts, wrapping";
  // One empty list leaves no pairs. The output still held three points from the call before, so it
  // has to be emptied too.
  morph_blend(a, {}, 0.5f, 0, 0, out);
  EXPECT_TRUE(out.empty());
}

// A warp scales the curve's own bounding box to -1..1 on both axes, sends each coordinate through
// that axis's transfer curve and scales the result back into the same box. The wave used here
// spans 0..2 in x and -1..1 in y, so x and y need different scaling.
TEST(WarpCurve, TheTransferCurvesMapEachAxisInsideTheBox) {
  multi_curve wave = sound_test::polyline({{0, 0}, {0.5f, 1}, {2, -1}});
  std::vector<curve_point> own;
  wave.get_all_points(own);
  auto through = [&](multi_curve tx, multi_curve ty, const multi_curve& c) {
    solver sx(tx), sy(ty);
    std::vector<xy> out;
    EXPECT_TRUE(warp_curve(c, sx, sy, out));
    return out;
  };
  multi_curve identity = sound_test::polyline({{-1, -1}, {1, 1}});
  std::vector<xy> same = through(identity, identity, wave);
  // The warp gives one point for each evaluated point of the curve, in the same order, which is
  // what lets the loops below compare by index.
  ASSERT_EQ(same.size(), own.size());
  for (size_t i = 0; i < own.size(); ++i) EXPECT_TRUE(near({same[i]}, {{own[i].x, own[i].y}}));

  // Example: x = 0.5 in the box 0..2 is -0.5 on the transfer's axis, comes out as 0.5 and lands on
  // 1.5, which is 2 - x.
  std::vector<xy> mirrored = through(sound_test::polyline({{-1, 1}, {1, -1}}), identity, wave);
  for (size_t i = 0; i < own.size(); ++i)
    EXPECT_TRUE(near({mirrored[i]}, {{2 - own[i].x, own[i].y}})) << "left to right in the box 0..2";

  std::vector<xy> right = through(sound_test::polyline({{-1, 1}, {1, 1}}), identity, wave);
  for (const xy& q : right) EXPECT_FLOAT_EQ(q.x, 2) << "a transfer at 1: the box's right edge";

  // This transfer covers only -0.5..0.5. The wave's first x is -1 on that axis and is held at
  // -0.25, which in the box is (-0.25 + 1) / 2 * 2 = 0.75.
  std::vector<xy> held = through(sound_test::polyline({{-0.5f, -0.25f}, {0.5f, 0.25f}}), identity, wave);
  EXPECT_FLOAT_EQ(held.front().x, 0.75f) << "before its first x the transfer's first y";
  EXPECT_FLOAT_EQ(held.back().x, 1.25f) << "after its last x its last y";

  // A vertical line has a box of zero width, so scaling x by the width would divide 0 by 0. The
  // comparison below would fail on a NaN.
  multi_curve upright = sound_test::polyline({{0.5f, -1}, {0.5f, 1}});
  std::vector<xy> edge = through(sound_test::polyline({{-1, 0}, {1, 0.5f}}), identity, upright);
  for (const xy& q : edge) EXPECT_FLOAT_EQ(q.x, 0.5f) << "zero width: every x at -1, the left edge";

  multi_curve dot = sound_test::polyline({{0.5f, 0.5f}});
  solver sx(identity), sy(identity);
  std::vector<xy> kept = {{9, 9}};
  // A single point is refused with false, and the caller's list must keep what it held, so a
  // caller can go on using its earlier result.
  EXPECT_FALSE(warp_curve(dot, sx, sy, kept));
  EXPECT_TRUE(near(kept, {{9, 9}}));
}

// Puts the seed and an identity pair of transfer curves on disk before a test calls a plug-in's
// setup(). The morpher's two files are not written here, so tests that depend on them write their
// own.
class Transformers : public plugin_fixture {
 protected:
  void SetUp() override {
    plugin_fixture::SetUp();
    write("seed.crv", curve_text(koch()));
    write("warpx.crv", curve_text(sound_test::polyline({{-1, -1}, {1, 1}})));
    write("warpy.crv", curve_text(sound_test::polyline({{-1, -1}, {1, 1}})));
  }
  static std::string curve_text(multi_curve c) {
    std::ostringstream out;
    c.write(out);
    return out.str();
  }
};

TEST_F(Transformers, TheFractaliserStepsThePickedCurveWithItsTangents) {
  fractaliser f;
  f.setup();
  f.sp_threshold.set_value(0.0f);
  std::vector<curve_point> p;
  // Taken before the step, because applying replaces the editor's curve and the expected count is
  // based on the points it had.
  curve.get_all_points(p);
  f.apply_to_editor();
  EXPECT_EQ(curve.name, "wave_koch");
  // At threshold 0 all p - 1 stretches are replaced, and the five-vertex seed adds 3 inner
  // vertices to each. The step works on the evaluated points, not on the vertices.
  EXPECT_EQ(curve.num_vertices(), static_cast<int>(p.size() + (p.size() - 1) * 3)) << "never thinned";
  EXPECT_EQ(curve.shapeform, 1);
  EXPECT_NEAR(curve.right_tangents[0].x, p[0].x + (p[1].x - p[0].x) / 9, 1e-6) << "the seed's tangents kept";
  // A tolerance of 0 asks for exact equality: the lists have to reach the curve without resampling
  // or refitting.
  EXPECT_TRUE(near(curve.vertices, f.lists.points, 0));
  EXPECT_TRUE(near(curve.left_tangents, f.lists.left_tangents, 0)) << "every tangent as the step made it";
  EXPECT_TRUE(near(curve.right_tangents, f.lists.right_tangents, 0));
  EXPECT_EQ(listener.count("edited"), 1);
  EXPECT_EQ(ed->undos.size(), 1u);

  std::vector<xy> stepped = f.points;
  f.clicked(f.flip_button);
  EXPECT_LT(f.seed.vertices[2].y, 0) << "Flip mirrors the seed";
  // The preview waits for the next apply, so after Flip the seed and the points on show differ for
  // a while.
  EXPECT_TRUE(near(f.points, stepped, 0)) << "but renders nothing";
  f.apply_to_editor();
  EXPECT_EQ(curve.name, "wave_koch_koch");
}

TEST_F(Transformers, AStepTooLargeForMemoryIsRefusedWithALine) {
  fractaliser f;
  f.setup();
  // At 0 no stretch is spared, which gives the largest step possible: 30000 + 29999 * 3 = 119997
  // vertices, the number in the message below.
  f.sp_threshold.set_value(0.0f);
  // a curve of 30000 points: each stretch would take three more vertices
  std::vector<xy> pts;
  for (int i = 0; i < 30000; ++i) pts.push_back({i / 29999.0f, (i % 2) * 0.01f});
  curve = sound_test::polyline(pts);
  curve.name = "wave";
  multi_curve before = curve;
  f.apply_to_editor();
  EXPECT_EQ(curve.num_vertices(), before.num_vertices()) << "the curve as it was";
  EXPECT_EQ(curve.name, "wave");
  EXPECT_TRUE(printed("Fractaliser: the step would make 119997 vertices, more than 65536; raise the Threshold",
                      console_sink::red));
  // The size has to be checked before the undo record is made, or a refused step would leave an
  // undo that changes nothing.
  EXPECT_TRUE(ed->undos.empty()) << "no undo record for a step not made";
  // The zigzag's stretches are about 0.01 long, so at 0.5 none is replaced and the count stays at
  // 30000, under the limit.
  f.sp_threshold.set_value(0.5f);
  f.apply_to_editor();
  EXPECT_EQ(curve.num_vertices(), 30000) << "a threshold above every stretch: a step that fits";

  multi_curve one = curve_of("one", {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
  EXPECT_EQ(f.apply(one), 0) << "a curve of one point takes no older step";
  EXPECT_EQ(one.num_vertices(), 1);
}

TEST_F(Transformers, EditTakesTheUserToTheOwnEditorAndBack) {
  fractaliser f;
  f.setup();
  f.clicked(f.trip.edit_button);
  EXPECT_EQ(host.shown, &f.seed_editor);
  EXPECT_EQ(f.trip.edit_button.text, "Go back");
  // The fake host notes what it was asked to show in one field and has the current screen in
  // another, so the test moves the screen by hand between presses.
  host.on_screen = &f.seed_editor;
  f.clicked(f.trip.edit_button);
  EXPECT_EQ(host.shown, ed.get()) << "back to where the first press was";
  EXPECT_EQ(f.trip.edit_button.text, "Edit");
  f.clicked(f.trip.edit_button);
  f.reset_edit_button();
  EXPECT_EQ(f.trip.edit_button.text, "Edit");
  // The third press came while the seed editor was still set as the screen, so that is the way
  // back it recorded. Resetting restores the button's text and leaves this pointer alone.
  EXPECT_EQ(f.trip.back_screen, &f.seed_editor) << "the way back is kept";

  // the seed arrows step the library
  write("seed.lib", "num_curves 1\n" + curve_text(sound_test::polyline({{0, 0}, {0.5f, 0.5f}, {1, 0}})));
  fractaliser g;
  g.setup();
  g.clicked(g.next_seed);
  EXPECT_EQ(g.seed.num_vertices(), 3);
}

TEST_F(Transformers, TheMorpherBlendsAndCopiesAtItsEnds) {
  morpher m;
  m.setup();
  multi_curve src = sound_test::polyline({{0, 0}, {1, 1}});
  src.name = "rise";
  src.set_color(1, 0, 0);
  curve = src;
  m.clicked(m.get_source);
  EXPECT_EQ(m.amount.value, 0);
  EXPECT_EQ(m.source.name, "rise");
  curve = sound_test::polyline({{0, 1}, {1, 0}});
  curve.name = "fall";
  m.clicked(m.get_target);
  EXPECT_EQ(m.amount.value, 1);
  // Both curves have two points, so the 5 set here is the larger number and decides the sample
  // count.
  m.sp_points.set_value(5);
  m.changed(m.sp_points.value_field);
  EXPECT_EQ(m.num_samples, 5) << "the larger of the point counts and Points";

  m.amount.set_value(0.5f);
  m.source_start.set_value(0);
  m.target_start.set_value(0);
  m.changed(m.amount);
  // Samples at the same x are averaged: source y = x and target y = 1 - x always make 0.5.
  EXPECT_TRUE(near(m.points, {{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {1, 0.5f}}));
  m.source_start.set_value(1);
  m.changed(m.source_start);
  EXPECT_EQ(m.source_index, 4) << "a start of 1: the last sample";
  // Source sample 4, (1,1), meets target sample 0, (0,1), and gives (0.5, 1). The source then
  // wraps to (0,0) against (0.25, 0.75), giving (0.125, 0.375).
  EXPECT_TRUE(near({m.points[0], m.points[1]}, {{0.5f, 1}, {0.125f, 0.375f}})) << "the last with the first";
  plugin_resample = 0;
  m.apply_to_editor();
  EXPECT_EQ(curve.name, "from_plugin");
  EXPECT_EQ(curve.num_vertices(), 5);

  // The ends of the slider are a special case: applying at 0 copies the stored source itself, with
  // its own vertices, name and colour, instead of a blend of samples.
  m.amount.set_value(0);
  std::vector<xy> kept = m.points;
  m.changed(m.amount);
  EXPECT_TRUE(near(m.points, kept, 0)) << "at 0 the preview stays";
  m.apply_to_editor();
  EXPECT_EQ(curve.name, "rise") << "a copy of the source, name and colour";
  EXPECT_FLOAT_EQ(curve.g, 0);

  m.auto_apply.toggle();
  // Counted after the toggle, so that an edit caused by switching Auto apply on is not mistaken
  // for one caused by Get.
  int edits = listener.count("edited");
  curve = sound_test::polyline({{0, 0}, {0.5f, -1}, {1, 0}});
  m.clicked(m.get_source);
  EXPECT_EQ(m.source.num_vertices(), 3);
  EXPECT_EQ(listener.count("edited"), edits + 1) << "Get with Auto apply on applies the new source at once";
}

TEST_F(Transformers, TheMorpherKeepsItsCountAndReadsNoSampleItHasNot) {
  write("p_Morpher", "num_points 500\n");
  write("morph_source.crv", curve_text(sound_test::polyline({{0.5f, 0.5f}})));  // one point
  {
    morpher m;
    m.setup();
    EXPECT_EQ(m.num_samples, 500) << "no resampling with a curve of one point";
    m.amount.set_value(0.5f);
    m.changed(m.amount);
    // The stored count can be larger than the sample lists, which are empty here. Blending has to
    // go by the lists' real sizes, or it would read past their end.
    EXPECT_TRUE(m.points.empty()) << "500 samples said, none there";
  }
  std::vector<xy> pts;
  for (int i = 0; i < 120; ++i) pts.push_back({i / 119.0f, 0});
  write("morph_source.crv", curve_text(sound_test::polyline(pts)));
  write("morph_target.crv", curve_text(sound_test::polyline(pts)));
  {
    morpher m;
    m.setup();
    // Asking for 8 cannot go below the curves' own 120 points, so the count saved is 120 and not
    // the number typed.
    m.sp_points.set_value(8);
    m.changed(m.sp_points.value_field);
    m.save_params();
  }
  EXPECT_EQ(read("p_Morpher"), "num_points 120\n");
}

TEST_F(Transformers, TheWarperKeepsTheNameAndWarpsBackFromItsEditor) {
  warper w;
  w.setup();
  w.warp_x = sound_test::polyline({{-1, 1}, {1, -1}});
  // Assigning the curve directly tells nobody. Index 0 stands for the x transfer and 1 for the y
  // transfer, and without this call the warp would still use the old curve's solver.
  w.warp_editor.notify_edited(0);  // the listener: the solver reads the new curve
  std::vector<curve_point> own;
  curve.get_all_points(own);
  plugin_resample = 0;
  w.apply_to_editor();
  EXPECT_EQ(curve.name, "wave");
  ASSERT_EQ(curve.num_vertices(), static_cast<int>(own.size()));
  EXPECT_NEAR(curve.vertices[0].x, 1, 1e-6) << "the first point mirrored to the right edge";

  // with Auto apply on an edit of a transfer curve warps the curve come from, as it was at Edit
  curve = sound_test::polyline({{0, 0}, {0.5f, 1}, {1, 0}});
  curve.name = "wave";
  // Back to the identity before Edit, so the apply that the toggle below sets off leaves the shape
  // as it is.
  w.warp_x = sound_test::polyline({{-1, -1}, {1, 1}});
  w.warp_editor.notify_edited(0);
  w.clicked(w.trip.edit_button);
  EXPECT_EQ(host.shown, &w.warp_editor);
  w.auto_apply.toggle();  // applies once to the editor on screen (still the fixture's here)
  // Both counts are taken after the toggle's own apply, so what follows measures the three
  // transfer edits alone.
  int edits = listener.count("edited");
  size_t undos = ed->undos.size();
  host.on_screen = &w.warp_editor;
  for (int i = 0; i < 3; ++i) {
    w.warp_y = sound_test::polyline({{-1, 1}, {1, -1}});
    w.warp_editor.notify_edited(1);
  }
  // In the box 0..1 a y of 1 is 1 on the transfer's axis, comes out as -1 and lands on 0. The ends
  // go the other way, from 0 to 1.
  EXPECT_NEAR(curve.vertices[1].y, 0, 1e-6) << "upside down once, not three times over";
  EXPECT_NEAR(curve.vertices[0].y, 1, 1e-6);
  EXPECT_EQ(listener.count("edited"), edits + 3) << "the sound follows each warp";
  EXPECT_EQ(ed->undos.size(), undos) << "without undo records";
  EXPECT_EQ(ed->mix_curve.num_vertices(), 0) << "nor a snapshot";

  warper lost;
  lost.setup();
  lost.auto_apply.toggle();
  // No expectation follows: the test is that the call returns when there is no curve to go back
  // to.
  lost.warp_editor.notify_edited(0);  // reached without Edit: nothing to warp back into
}

TEST_F(Transformers, TheirCurvesComeBackAfterARestart) {
  write("morph_source.crv", curve_text(sound_test::polyline({{0, 0}, {1, 1}})));
  write("morph_target.crv", curve_text(sound_test::polyline({{0, 1}, {1, 0}})));
  curve = sound_test::polyline({{0, 0}, {0.25f, 0.75f}, {1, 0}});
  curve.name = "picked";
  {
    fractaliser f;
    morpher m;
    warper w;
    f.setup();
    m.setup();
    w.setup();
    // No save is asked for in this block. The seed and transfers assigned directly reach their
    // files as the plug-ins go out of scope at its end, so the files must be read after the
    // closing brace.
    f.seed = curve;
    m.clicked(m.get_source);
    m.clicked(m.get_target);
    w.warp_x = curve;
    w.warp_y = curve;
  }
  for (const char* file : {"seed.crv", "morph_source.crv", "morph_target.crv", "warpx.crv", "warpy.crv"}) {
    // Reading through a new curve object checks the file itself, not something still in memory.
    // All five hold the same picked curve, so one comparison serves for each file.
    multi_curve back(file);
    EXPECT_EQ(back.name, "picked") << file;
    EXPECT_TRUE(near(back.vertices, curve.vertices)) << file;
  }
}

}  // namespace
