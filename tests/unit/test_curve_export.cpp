// SVG and HPGL export: the exact text of both files, the pen changes along the path with the
// remainder carried, and the files as the editor writes them into the user folder, refused for a
// curve whose name would reach outside it and reported when they cannot be written.
#include "base/safe_file.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <sstream>
#include "base/random.h"
#include "editor_fixture.h"

using namespace editor_test;

namespace {

struct curve_export : editor_fixture {
  multi_curve line = curve_of("line", {{-1, -1, -1, -1, -1, -1}, {1, 1, 1, 1, 1, 1}});

  std::vector<std::string> hpgl(const std::vector<xy>& pts, float scale, float pen_switch) {
    std::vector<curve_point> p;
    for (const xy& v : pts) {
      curve_point c;
      c.x = v.x;
      c.y = v.y;
      p.push_back(c);
    }
    std::ostringstream out;
    write_hpgl_text(out, p, scale, pen_switch);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

}  // namespace

TEST_F(curve_export, SvgIsFourLinesOfThePolylineInWindowUnitsWithYDown) {
  make();
  ed->win.set(-0.1f, -50, 700.9f, 550);  // width 701, height 600: truncated to ints
  std::vector<curve_point> pts(3);
  pts[0].x = 0, pts[0].y = 0;
  pts[1].x = 0.5f, pts[1].y = 2.5f;
  pts[2].x = 1.25f, pts[2].y = -0.5f;
  std::ostringstream out;
  write_svg_text(out, pts, *ed);
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"701\" height=\"600\" viewBox=\"0 0 701 600\">\n"
            "<polyline style=\"stroke-width:10;stroke-linecap:round;stroke-miterlimit:4;\" fill=\"none\" "
            "stroke=\"black\" points=\"0,550 50,300 125,600 \"/>\n"
            "</svg>\n");
}

TEST_F(curve_export, HpglMovesOverTheScaledSquareAndChangesPenEverySoMuchPath) {
  // a straight line from corner to corner: moves that add up to the scale, no pen change
  std::vector<std::string> straight = hpgl({{-1, -1}, {0, 0}, {1, 1}}, 100, 1000);
  EXPECT_EQ(straight, (std::vector<std::string>{"IN;", "PD;", "PR50, 50;", "PR50, 50;", "PU;"}));

  // moves of length 1 (scale 2 maps the object square onto 0..2) against a switch length of
  // 1.5: the run reaches 2, 1.5, 1, 2, 1.5 before each move, so a pen is chosen before the
  // second, third, fifth and sixth move, the remainder carried over each time
  seed_random(7);
  std::vector<std::string> lines = hpgl({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, 2, 1.5f);
  std::vector<std::string> kinds;
  for (const std::string& l : lines) kinds.push_back(l.substr(0, 2));
  EXPECT_EQ(kinds, (std::vector<std::string>{"IN", "PD", "PR", "SP", "PR", "SP", "PR", "PR", "SP", "PR", "SP",
                                             "PR", "PU"}));
  for (const std::string& l : lines) {
    if (l.substr(0, 2) == "PR") {
      EXPECT_EQ(l, "PR1, 0;");
    }
    if (l.substr(0, 2) == "SP") {
      int pen = std::stoi(l.substr(2));
      EXPECT_TRUE(pen >= 1 && pen <= 7) << l;
      EXPECT_EQ(l.back(), ';');
    }
  }

  // a switch length below every move: a pen before every move
  lines = hpgl({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 2, 0.25f);
  EXPECT_EQ(lines.size(), 2u + 3 * 2 + 1);

  struct { uint32_t draw; int pen; } pens[] = {{0, 1}, {613566756, 1}, {613566757, 2}, {4294967294u, 7},
                                               {4294967295u, 8}};
  for (auto& p : pens) EXPECT_EQ(hpgl_pen(p.draw), p.pen) << p.draw;
}

TEST_F(curve_export, TheEditorWritesThePickedOrFirstCurveIntoTheUserFolder) {
  make();
  ed->add(&line, nullptr);
  ed->write_svg();
  EXPECT_TRUE(printed("written curve to: " + dir + "/line.svg", console_sink::green));
  std::string svg = read("line.svg");
  EXPECT_NE(svg.find("points=\"-100,700 100,500 \""), std::string::npos) << svg;
  EXPECT_EQ(ed->picked_hit.item, 0) << "the first curve, picked as a whole";

  ed->write_hpgl(100, 1000);
  EXPECT_TRUE(printed("written curve to: " + dir + "/line.hpgl", console_sink::green));
  EXPECT_EQ(read("line.hpgl"), "IN;\nPD;\nPR100, 100;\nPU;\n");

  // names that are not plain file names are refused, whatever the curve was called
  std::remove((dir + "/../outside.svg").c_str());
  for (const char* bad : {"../outside", "a/b", ".."}) {
    line.name = bad;
    ed->write_svg();
    EXPECT_TRUE(printed(std::string("not a file name: ") + bad + ".svg", console_sink::red)) << bad;
  }
  struct stat st;
  EXPECT_NE(stat((dir + "/../outside.svg").c_str(), &st), 0);

  // a file that cannot be written is reported, never announced as written
  line.name = "blocked";
  mkdir(save_temporary_name(dir + "/blocked.svg").c_str(), 0755);
  EXPECT_EQ(ed->write_svg(), "cannot write curve to: " + dir + "/blocked.svg");
  EXPECT_TRUE(printed("cannot write curve to: " + dir + "/blocked.svg", console_sink::red));
  EXPECT_FALSE(printed("written curve to: " + dir + "/blocked.svg", console_sink::green));
}
