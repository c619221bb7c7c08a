// Bezier segments and curves: subdivision, the arc-length pass and every edit's bookkeeping.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "sound/multi_curve.h"
#include "sound_test_support.h"
#include "widgets/widget.h"

using sound_test::polyline;

namespace {

// Sums the cubic Bernstein form directly, as a reference for evaluate() that shares none of its
// subdivision. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
xy bez(const bezier_segment& s, float t) {
  float u = 1 - t;
  float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
  return {a * s.x0 + b * s.cx0 + c * s.cx1 + d * s.x1, a * s.y0 + b * s.cy0 + c * s.cy1 + d * s.y1};
}

TEST(BezierSegment, StraightSegmentsKeepTheirEndsAndTellTheLineKind) {
  // Rows cover the three values of inf: 1 for a vertical line, with m left at 0, 0 for a
  // horizontal one, and -1 for a slope, here 1/2 = 0.5.
  struct {
    float x1, y1;
    int inf;
    float m;
  } cases[] = {{0, 1, 1, 0}, {1, 0, 0, 0}, {2, 1, -1, 0.5f}};
  for (auto& c : cases) {
    multi_curve crv = polyline({{0, 0}, {c.x1, c.y1}});
    ASSERT_EQ(crv.segments.size(), 1u);
    const auto& v = crv.segments[0].vpts;
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].inf, c.inf);
    EXPECT_FLOAT_EQ(v[0].m, c.m);
    // The last point has no successor to aim at, so its slope fields stay zero.
    EXPECT_EQ(v[1].inf, 0);
    EXPECT_EQ(v[1].m, 0);
  }
  // control points at one and two thirds of the chord: still just the two ends
  bezier_segment s(0, 0, 3, 3, 1, 1, 2, 2, 0.001f);
  s.evaluate();
  EXPECT_EQ(s.vpts.size(), 2u);
}

TEST(BezierSegment, SubdividesDepthFirstUntilEveryChordIsWithinTolerance) {
  // The arguments are both ends, then both control points, then the roughness. The midpoint is x =
  // 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 + 1/8 = 0.875, which the t == 0.5 check below relies on.
  bezier_segment s(0, 0, 1, 1, 0, 1, 1, 1, 0.001f);
  s.evaluate();
  const auto& v = s.vpts;
  ASSERT_GT(v.size(), 3u);
  bool found_half = false;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    // Strictly rising t shows that depth-first splitting emits the points in curve order, with no
    // duplicate where two halves meet.
    EXPECT_LT(v[i].t, v[i + 1].t);
    // the split test passes for every final pair
    xy p = bez(s, (v[i].t + v[i + 1].t) / 2);
    // The error is the gap between the curve at the middle t and the middle of the chord. It stays
    // squared because limit2 is a squared tolerance.
    float ex = p.x - (v[i].x + v[i + 1].x) / 2, ey = p.y - (v[i].y + v[i + 1].y) / 2;
    EXPECT_LT(ex * ex + ey * ey, s.limit2);
    // slopes point to the next point
    EXPECT_NEAR(v[i].m, (v[i + 1].y - v[i].y) / (v[i + 1].x - v[i].x), 1e-3);
  }
  for (const curve_point& p : v) {
    xy q = bez(s, p.t);
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
    if (p.t == 0.5f) {
      found_half = true;
      EXPECT_FLOAT_EQ(p.x, 0.5f);
      EXPECT_FLOAT_EQ(p.y, 0.875f);
    }
  }
  EXPECT_TRUE(found_half);
  EXPECT_EQ(s.evaluated, 1);

  // An S-shaped curve whose point at t = 0.5 is (0.5, 0.5), exactly the chord's middle. The split
  // test measures no error there, so the curve ends as two points although it bends.
  bezier_segment through(0, 0, 1, 1, 0, 1, 1, 0, 0.001f);
  through.evaluate();
  EXPECT_EQ(through.vpts.size(), 2u);
}

TEST(BezierSegment, RoughnessAtOrBelowZeroStillEndsTheSubdivision) {
  const float bad[] = {0, -1, std::numeric_limits<float>::quiet_NaN()};
  for (float r : bad) {
    multi_curve c = polyline({{0, 0}, {1, 1}});
    // Bows the segment: its middle rises to y = 0.875 against 0.5 on the chord, so there is
    // something to subdivide.
    c.set_right_tangent(0, 0, 1);
    c.set_roughness(r);
    // Equality also proves that NaN was replaced, since NaN compares equal to nothing.
    EXPECT_EQ(c.get_roughness(), min_curve_roughness) << r;
    c.evaluate();
    size_t n = c.segments[0].vpts.size();
    EXPECT_GT(n, 2u);
    EXPECT_LE(n, static_cast<size_t>(max_segment_points));
    // the field set directly, behind set_roughness's back
    c.curve_roughness = r;
    // Writing the field marks nothing, so without this evaluate() could keep the old points and
    // the count would match for the wrong reason.
    c.set_dirty();
    c.evaluate();
    EXPECT_EQ(c.segments[0].vpts.size(), n);
  }
  // coordinates so large that float rounding exceeds any tolerance: the cap ends it
  bezier_segment huge(0, 0, 3e7f, 1e7f, 0, 3e7f, 3e7f, -3e7f, 1e-6f);
  huge.evaluate();
  EXPECT_LE(huge.vpts.size(), static_cast<size_t>(max_segment_points));
  // Even when the cap stops the splitting, the last point must be the exact end, or neighbouring
  // segments would no longer meet.
  EXPECT_EQ(huge.vpts.back().x, 3e7f);
}

TEST(MultiCurve, ShapeformLaysPointsOutByArcLength) {
  multi_curve c = polyline({{0, 0}, {3, 4}, {3, 10}});
  // Shapeform replaces x by the fraction of arc length covered and keeps y. The segments measure 5
  // (a 3-4-5 triangle) and 6, so the joint lies at 5/11.
  c.set_shapeform(1);
  const auto& d0 = c.get_points(0);
  const auto& d1 = c.get_points(1);
  ASSERT_EQ(d0.size(), 2u);
  EXPECT_FLOAT_EQ(d0.front().x, 0);
  EXPECT_FLOAT_EQ(d0.back().x, 5.0f / 11);
  EXPECT_FLOAT_EQ(d1.front().x, 5.0f / 11);
  EXPECT_FLOAT_EQ(d1.back().x, 1);
  EXPECT_FLOAT_EQ(d1.back().y, 10);
  float x = -1, y = -1;
  // Distance 8 of 11 is 5 + 3, so the point is 3 units up from (3, 4), at (3, 7).
  c.point_at(8.0 / 11, x, y);  // 3 of the second segment's 6 units
  EXPECT_NEAR(x, 3, 1e-5);
  EXPECT_NEAR(y, 7, 1e-5);
  c.set_shapeform(0);
  // Comparing addresses shows that with shapeform off the segment's own points are returned, not a
  // copy.
  EXPECT_EQ(&c.get_points(0), &c.segments[0].vpts);

  // All vertices coincide, so the total length is 0 and no fraction can be formed. Each segment
  // then runs from x = 0 to 1 by itself.
  multi_curve dot = polyline({{2, 2}, {2, 2}, {2, 2}});
  dot.set_shapeform(1);
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(dot.get_points(s).size(), 2u);
    EXPECT_EQ(dot.get_points(s)[0].x, 0);
    EXPECT_EQ(dot.get_points(s)[1].x, 1);
    EXPECT_EQ(dot.get_points(s)[1].y, 2);
  }
}

TEST(MultiCurve, InsertVertexSplitsTheSpanAndKeepsFlagsInStep) {
  multi_curve c = polyline({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(c.insert_vertex(1, 5), 1);  // x equal to vertex 1: goes after vertex 0
  ASSERT_EQ(c.num_vertices(), 4);
  EXPECT_EQ(c.vertices[1].x, 1);
  EXPECT_EQ(c.vertices[1].y, 5);
  EXPECT_EQ(c.left_tangents.size(), 4u);
  EXPECT_EQ(c.right_tangents.size(), 4u);
  ASSERT_EQ(c.segments.size(), 3u);
  ASSERT_EQ(c.dirty.size(), 3u);
  // The split span becomes two segments that both need evaluating. The old second segment only
  // moves up an index and keeps its points.
  EXPECT_EQ(c.dirty, (std::vector<int>{1, 1, 0}));
  c.evaluate();
  for (auto& s : c.segments) EXPECT_FALSE(s.vpts.empty());
  EXPECT_EQ(c.segments[0].vpts.back().y, 5);
  EXPECT_EQ(c.segments[1].vpts.front().y, 5);
  EXPECT_EQ(c.segments[2].vpts.back().x, 2);

  // Insertion needs a span whose x rises across the new x. A backward curve, an x past the last
  // vertex and a single vertex offer none, so each call returns 0.
  multi_curve back = polyline({{2, 0}, {0, 1}});
  EXPECT_EQ(back.insert_vertex(1, 1), 0);
  EXPECT_EQ(c.insert_vertex(9, 9), 0);
  multi_curve one;
  one.add_vertex(0, 0);
  EXPECT_EQ(one.insert_vertex(0, 0), 0);
}

TEST(MultiCurve, RemoveVertexNeedsThreeAndMarksTheJoinedSegment) {
  multi_curve two = polyline({{0, 0}, {1, 1}});
  EXPECT_EQ(two.remove_vertex(0), 0);
  EXPECT_EQ(two.num_vertices(), 2);

  multi_curve c = polyline({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(c.remove_vertex(0), 1);
  ASSERT_EQ(c.segments.size(), 1u);
  // The one segment left is marked for evaluation even though neither of its ends moved.
  EXPECT_EQ(c.dirty, (std::vector<int>{1}));
  c.evaluate();
  EXPECT_EQ(c.segments[0].vpts.front().x, 1);
  EXPECT_EQ(c.segments[0].vpts.back().x, 2);

  multi_curve d = polyline({{0, 0}, {1, 1}, {2, 0}, {3, 3}});
  EXPECT_EQ(d.remove_vertex(3), 1);  // the last: its segment goes
  EXPECT_EQ(d.segments.size(), 2u);
  EXPECT_EQ(d.dirty, (std::vector<int>{0, 0}));
  // Vertices 0 and 2 become neighbours, so the segment joining them has a new shape and must be
  // evaluated again.
  EXPECT_EQ(d.remove_vertex(1), 1);
  EXPECT_EQ(d.dirty, (std::vector<int>{1}));
  EXPECT_EQ(d.remove_vertex(7), 0);
}

TEST(MultiCurve, VertexAndTangentEditsMarkOnlyWhatChanged) {
  multi_curve c = polyline({{0, 0}, {1, 1}, {2, 0}});
  // The return value tells whether anything changed. Setting the same position gives 0 and leaves
  // every segment unmarked.
  EXPECT_EQ(c.set_vertex(1, 1, 1), 0);
  EXPECT_EQ(c.dirty, (std::vector<int>{0, 0}));
  // Vertex 1 ends segment 0 and starts segment 1, so moving it marks both.
  EXPECT_EQ(c.set_vertex(1, 1.5f, 2), 1);  // carries both tangents by default
  EXPECT_EQ(c.dirty, (std::vector<int>{1, 1}));
  EXPECT_EQ(c.left_tangents[1].x, 1.5f);
  EXPECT_EQ(c.right_tangents[1].y, 2);
  // Clears the marks, so that the next check sees only those of the next edit.
  c.evaluate();
  EXPECT_EQ(c.set_vertex(2, 3, 0, 0), 1);  // no carry
  EXPECT_EQ(c.left_tangents[2].x, 2);
  EXPECT_EQ(c.dirty, (std::vector<int>{0, 1}));
  c.evaluate();
  // The value is stored and 1 returned, yet nothing is marked: no segment arrives at vertex 0.
  EXPECT_EQ(c.set_left_tangent(0, 5, 5), 1);  // belongs to no segment
  EXPECT_EQ(c.dirty, (std::vector<int>{0, 0}));
  EXPECT_EQ(c.set_right_tangent(0, 0, 1), 1);
  EXPECT_EQ(c.dirty, (std::vector<int>{1, 0}));
  EXPECT_EQ(c.set_right_tangent(0, 0, 1), 0);
  EXPECT_EQ(c.set_vertex(-1, 0, 0), 0);
}

TEST(MultiCurve, NamesColoursAndCopies) {
  multi_curve c;
  // Each space becomes its own underscore, so the double space gives two and the length is
  // unchanged.
  c.set_name("a  b c");
  EXPECT_EQ(c.name, "a__b_c");
  c.set_color(0.2f, 0.4f, 1);
  EXPECT_FLOAT_EQ(c.hg, 0.2f);
  c.hr = 9;  // a stale half colour is recomputed by a copy
  multi_curve d(c);
  // Half colours are derived from the full ones: red 0.2 gives 0.1, whatever hr held in the
  // source.
  EXPECT_FLOAT_EQ(d.hr, 0.1f);
  // The argument decides whether the name goes too: 0 keeps it, 1 resets it to the default.
  c.clear(0);
  EXPECT_EQ(c.name, "a__b_c");
  c.clear(1);
  EXPECT_EQ(c.name, "noname");
  EXPECT_EQ(c.hb, 0.5f);
}

TEST(MultiCurve, PointCountsShareSegmentEnds) {
  multi_curve c;
  for (int i = 0; i < 4; ++i) c.add_vertex(static_cast<float>(i), 0);
  int sizes[] = {2, 3, 2};
  // Sizes are set by hand to make the sum plain: 2 + 3 + 2 = 7, less the 2 joints that
  // neighbouring segments share, gives 5.
  for (int s = 0; s < 3; ++s) c.segments[s].vpts.resize(sizes[s]);
  EXPECT_EQ(c.get_total_points(), 5);
  std::vector<curve_point> all;
  c.get_all_points(all);
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(multi_curve().get_total_points(), 1);
}

TEST(MultiCurve, CatmullRomTangentsAndPolylineFolding) {
  multi_curve c = polyline({{0, 0}, {1, 1}, {2, 0}});
  // An inner handle lies a quarter of the way along the line between the vertex's neighbours: 1 -
  // 0.25 * (2 - 0) = 0.5 on the left, 1.5 on the right. An end vertex has one neighbour, so it
  // uses that single span: 0 + 0.25 * 1 = 0.25.
  c.convert_to_catmull_rom(0.25f);
  EXPECT_FLOAT_EQ(c.left_tangents[1].x, 0.5f);
  EXPECT_FLOAT_EQ(c.left_tangents[1].y, 1);
  EXPECT_FLOAT_EQ(c.right_tangents[1].x, 1.5f);
  EXPECT_FLOAT_EQ(c.right_tangents[1].y, 1);
  EXPECT_FLOAT_EQ(c.right_tangents[0].x, 0.25f);
  EXPECT_FLOAT_EQ(c.left_tangents[2].x, 1.75f);
  // No evaluate() call comes between, so the conversion itself must refresh the points.
  EXPECT_GT(c.segments[0].vpts.size(), 2u);
  c.convert_to_polyline();
  EXPECT_EQ(c.segments[0].vpts.size(), 2u);
  EXPECT_EQ(c.segments[1].vpts.size(), 2u);
}

TEST(MultiCurve, RotateScaleAndBoundingBoxTurnAboutTheCentre) {
  multi_curve c = polyline({{0, 0}, {2, 0}});
  c.calc_centre();
  EXPECT_EQ(c.centre_x, 1);
  // A quarter turn about (1, 0) takes (0, 0) to (1, -1), so positive angles run counterclockwise.
  c.rotate(static_cast<float>(M_PI / 2));
  EXPECT_NEAR(c.vertices[0].x, 1, 1e-6);
  EXPECT_NEAR(c.vertices[0].y, -1, 1e-6);
  // Vertex 1 stands 1 above the centre after the turn, and tripling that offset gives y = 3.
  c.scale(1, 3);
  EXPECT_NEAR(c.vertices[1].y, 3, 1e-5);
  // Any type with these four sides and a calc() will do for calc_bbox. The counter shows that
  // calc() runs once, after the sides are set.
  struct fbox {
    float left = 0, bottom = 0, right = 0, top = 0, width = 0;
    int calcs = 0;
    void calc() {
      width = right - left;
      ++calcs;
    }
  } bx;
  c.calc_bbox(bx);
  EXPECT_NEAR(bx.bottom, -3, 1e-5);
  EXPECT_NEAR(bx.top, 3, 1e-5);
  EXPECT_EQ(bx.calcs, 1);
  box<float> real;  // the widgets' own box takes it the same way
  c.calc_bbox(real);
  EXPECT_NEAR(real.height, 6, 1e-5);
  EXPECT_NEAR(real.midy, 0, 1e-5);
  // With no vertices the sides are left as they were, but calc() still runs, so derived values
  // such as width agree with them.
  fbox empty;
  empty.left = 4;
  multi_curve().calc_bbox(empty);
  EXPECT_EQ(empty.left, 4);
  EXPECT_EQ(empty.calcs, 1);
}

}  // namespace
