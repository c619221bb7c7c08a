// The .crv text: exact lines written, hand-edited files read and written back normalised, and
// files that are missing, truncated or garbage leaving the curve as it was.
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <vector>
#include "base/user_file.h"
#include "sound/multi_curve.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct CurveFile : ::testing::Test {
  own_user_dir dir{"crv_user"};
  std::string path(const std::string& f) { return user_data_dir + f; }
};

TEST_F(CurveFile, WritesOneLinePerItemInTheStreamsGeneralNotation) {
  multi_curve c;
  c.add_vertex(0, 0);
  c.add_left_tangent(0, 0);
  c.add_right_tangent(0, 0);
  std::ostringstream out;
  out.precision(2);  // the caller's stream settings do not leak into the file
  out << std::fixed;
  c.write(out);
  EXPECT_EQ(out.str(),
            "name noname\nnum_vertices 1\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
            "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n");
  EXPECT_EQ(out.precision(), 2);

  multi_curve small = polyline({{0.00001f, 1}, {123456789.0f, -0.5f}});
  small.name.clear();
  std::ostringstream o2;
  small.write(o2);
  EXPECT_EQ(small.name, "nameless");
  EXPECT_EQ(o2.str(),
            "name nameless\nnum_vertices 2\n"
            "vertex_0 1e-05 1\nleft_tangent_0 1e-05 1\nright_tangent_0 1e-05 1\n"
            "vertex_1 1.23457e+08 -0.5\nleft_tangent_1 1.23457e+08 -0.5\nright_tangent_1 1.23457e+08 -0.5\n"
            "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n");
}

TEST_F(CurveFile, RoundTripKeepsSixDigitsAndForcesTheFreeTangents) {
  multi_curve c;
  c.set_name("trip");
  float v[3][6] = {{0.1234567f, 2.5f, -3, 4, 0.3f, 2.6f},
                   {0.75f, -1.0f / 3, 0.6f, -0.3f, 0.9f, -0.4f},
                   {1.5f, 7.654321f, 1.4f, 7, 9, 9}};
  for (auto& r : v) {
    c.add_vertex(r[0], r[1]);
    c.add_left_tangent(r[2], r[3]);
    c.add_right_tangent(r[4], r[5]);
  }
  c.set_roughness(0.0025f);
  c.set_color(0.1f, 0.2f, 0.3f);
  c.shapeform = 1;
  ASSERT_TRUE(c.save("trip.crv"));
  multi_curve d;
  ASSERT_TRUE(d.load("trip.crv"));
  EXPECT_EQ(d.name, "trip");
  ASSERT_EQ(d.num_vertices(), 3);
  // six significant digits: within half a unit of the sixth digit
  auto near6 = [](float a, float b) { EXPECT_NEAR(a, b, std::fabs(b) * 5e-6 + 1e-12); };
  for (int i = 0; i < 3; ++i) {
    near6(d.vertices[i].x, v[i][0]);
    near6(d.vertices[i].y, v[i][1]);
  }
  near6(d.left_tangents[1].y, -0.3f);
  near6(d.right_tangents[1].x, 0.9f);
  near6(d.right_tangents[0].x, 0.3f);
  near6(d.left_tangents[2].y, 7);
  // the two tangents that belong to no segment sit on their vertices
  EXPECT_EQ(d.left_tangents[0].x, d.vertices[0].x);
  EXPECT_EQ(d.left_tangents[0].y, d.vertices[0].y);
  EXPECT_EQ(d.right_tangents[2].x, d.vertices[2].x);
  EXPECT_EQ(d.right_tangents[2].y, d.vertices[2].y);
  near6(d.get_roughness(), 0.0025f);
  near6(d.g, 0.2f);
  near6(d.hb, 0.15f);
  EXPECT_EQ(d.shapeform, 1);
  // read evaluates, arc-length points included
  EXPECT_FLOAT_EQ(d.get_points(1).back().x, 1);
  EXPECT_EQ(d.dirty, (std::vector<int>{0, 0}));
}

TEST_F(CurveFile, AHandEditedFileReadsAndIsWrittenBackNormalised) {
  private_log log("crv_hand_edited");
  spit(path("hand.crv"),
       "  name hand-edited\r\n"
       "num_vertices\t3\n"
       "vertex_0 0.0 0.50000\n"
       "lefttangent_0 -5 7\n"  // misspelt key and a tangent that belongs to no segment
       "right_tangent_0 1e-1 0.5\n"
       "vertex_1   0.5 1.0\n"
       "left_tangent_1 0.4 1\n"
       "right_tangent_1 0.6 1\n"
       "vertex_2 1 0.5\n"
       "left_tangent_2 0.9 0.5\n"
       "right_tangent_2 3 3\n"
       "curve_roughness 0.0010\n"
       "colour 1.0 0.5 0.25\n"
       "shapeform 0\n");
  multi_curve c("hand.crv");
  ASSERT_EQ(c.num_vertices(), 3);
  ASSERT_TRUE(c.save("hand.crv"));
  EXPECT_EQ(read_file(path("hand.crv")),
            "name hand-edited\n"
            "num_vertices 3\n"
            "vertex_0 0 0.5\n"
            "left_tangent_0 0 0.5\n"
            "right_tangent_0 0.1 0.5\n"
            "vertex_1 0.5 1\n"
            "left_tangent_1 0.4 1\n"
            "right_tangent_1 0.6 1\n"
            "vertex_2 1 0.5\n"
            "left_tangent_2 0.9 0.5\n"
            "right_tangent_2 1 0.5\n"
            "curve_roughness 0.001\n"
            "color 1 0.5 0.25\n"
            "shapeform 0\n");
  EXPECT_EQ(log.text(),
            "+++ loaded curve from: hand.crv +++\n+++ saved curve into: hand.crv +++\n");
}

TEST_F(CurveFile, UnusableFilesLeaveThePreviousCurve) {
  private_log log("crv_unusable");
  const char* texts[] = {
      "",
      "garbage",
      "name x\nnum_vertices 2\nvertex_0 0 0\n",
      "name x\nnum_vertices 2000000000\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0 0\n",
      "name x\nnum_vertices -3\ncurve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n",
      "name x\nnum_vertices 1\nvertex_0 a b\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
      "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n",
      "name x\nnum_vertices 1\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
      "curve_roughness 0.001\ncolor 1 1 1\n",
      "name x\nnum_vertices 1\nvertex_0 0 0\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
      "curve_roughness 0.001\ncolor 1 1 1e99\nshapeform 0\n",
      "name x\nnum_vertices 1\nvertex_0 0 nan\nleft_tangent_0 0 0\nright_tangent_0 0 0\n"
      "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n",
      "name x\nnum_vertices 1\nvertex_0 0 0\nleft_tangent_0 0 1e30\nright_tangent_0 0 0\n"
      "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n",
  };
  int k = 0;
  for (const char* t : texts) {
    spit(path("bad.crv"), t);
    multi_curve c = polyline({{0, 0}, {1, 1}});
    c.set_name("before");
    EXPECT_FALSE(c.load("bad.crv")) << k;
    EXPECT_EQ(c.name, "before") << k;
    EXPECT_EQ(c.num_vertices(), 2) << k;
    EXPECT_EQ(c.segments[0].vpts.size(), 2u) << k;
    // kept aside, so that saving the curve cannot write over it
    EXPECT_EQ(read_file(path("bad.crv.bad")), t) << k;
    EXPECT_EQ(read_file(path("bad.crv")), "") << k;
    ++k;
  }
  std::string expected;
  for (int i = 0; i < k; ++i)
    expected += "!!! bad curve file: " + path("bad.crv") + " !!!\n!!! damaged file " + path("bad.crv") +
                " kept as " + path("bad.crv.bad") + " !!!\n!!! failed to load curve from: bad.crv !!!\n";
  EXPECT_EQ(log.text(), expected);
}

// Tangents thrown far out make every segment split to its cap; a small file must not turn into
// gigabytes of points.
TEST_F(CurveFile, WildTangentsSampleToABoundedNumberOfPoints) {
  std::ostringstream t;
  int n = 200;
  t << "name wild\nnum_vertices " << n << "\n";
  for (int i = 0; i < n; ++i)
    t << "vertex_" << i << " " << i << " 0\nleft_tangent_" << i << " " << i << " 1e6\nright_tangent_"
      << i << " " << i << " 1e6\n";
  t << "curve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n";
  spit(path("wild.crv"), t.str());
  multi_curve c;
  ASSERT_TRUE(c.load("wild.crv"));
  EXPECT_LE(c.get_total_points(), max_curve_points + n);  // past the budget, segments keep their ends
  for (const bezier_segment& s : c.segments) EXPECT_GE(s.vpts.size(), 2u);
}

TEST_F(CurveFile, MissingFilesAndEmptyCurves) {
  private_log log("crv_missing");
  std::remove(path("absent.crv").c_str());
  multi_curve c("absent.crv");
  EXPECT_EQ(c.name, "");
  EXPECT_EQ(c.num_vertices(), 0);
  ASSERT_TRUE(c.save("absent.crv"));
  EXPECT_EQ(read_file(path("absent.crv")),
            "name nameless\nnum_vertices 0\ncurve_roughness 0.001\ncolor 1 1 1\nshapeform 0\n");
  // zero vertices is a well-formed curve, and a roughness of 0 in a file is clamped
  spit(path("zero.crv"), "name z\nnum_vertices 0\ncurve_roughness 0\ncolor 1 1 1\nshapeform 1\n");
  multi_curve z("zero.crv");
  EXPECT_EQ(z.name, "z");
  EXPECT_EQ(z.num_vertices(), 0);
  EXPECT_EQ(z.get_roughness(), min_curve_roughness);
  EXPECT_FALSE(c.save("no/such/folder.crv"));
  EXPECT_EQ(log.text(),
            "!!! failed to load curve from: absent.crv !!!\n"
            "+++ saved curve into: absent.crv +++\n"
            "+++ loaded curve from: zero.crv +++\n"
            "!!! failed writing curve to: no/such/folder.crv\n");
}

TEST_F(CurveFile, ANameWithBlanksSetBehindSetNameStillWritesOneToken) {
  multi_curve c = polyline({{0, 0}, {1, 1}});
  c.name = "two words";
  std::stringstream s;
  c.write(s);
  multi_curve d;
  ASSERT_TRUE(d.read(s));
  EXPECT_EQ(d.name, "two_words");
  EXPECT_EQ(d.num_vertices(), 2);
}

}  // namespace

// A curve as long as editing makes one (a paste of a long Morse text: tens of thousands of
// vertices) is a file larger than the user files' limit: it reads back all the same.
TEST_F(CurveFile, ACurveOfTwoHundredThousandVerticesReadsBack) {
  std::vector<xy> points;
  for (int i = 0; i < 200000; ++i) points.push_back({i * 1e-5f, (i % 7) * 0.1f});
  multi_curve big = polyline(points);
  ASSERT_TRUE(big.save("big.crv"));
  std::istringstream probe;
  ASSERT_EQ(open_file_text(path("big.crv"), probe, max_curve_file_bytes), file_status::ok);
  ASSERT_GT(probe.str().size(), max_user_file_bytes);
  multi_curve back;
  ASSERT_TRUE(back.load("big.crv"));
  EXPECT_EQ(back.num_vertices(), 200000);
}
