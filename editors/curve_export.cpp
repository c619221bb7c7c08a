// SVG and HPGL export of the curve being edited: its sampled profile as one SVG polyline in the
// editor's window units (y turned downward, so the view's top is the drawing's top), or as HPGL
// relative pen moves over the square -1..1 scaled to the plotter, with a pen drawn at random
// every so much path length. Both files go into the user folder, named after the curve, and are
// written through a temporary file so an old drawing is never left half-replaced.
#include <cmath>
#include <ostream>
#include "base/console_sink.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "base/world_lock.h"
#include "editors/curve_editor.h"

static void defaults(std::ostream& out) {
  out.unsetf(std::ios::floatfield);
  out.precision(6);
}

void write_svg_text(std::ostream& out, const std::vector<curve_point>& pts, const basic_editor& e) {
  defaults(out);
  const view_window& w = e.win;
  int width = static_cast<int>(w.width), height = static_cast<int>(w.height), left = static_cast<int>(w.left);
  out << "<?xml version=\"1.0\"?>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"" << left << " 0 " << width << ' ' << height << "\">\n";
  out << "<polyline style=\"stroke-width:10;stroke-linecap:round;stroke-miterlimit:4;\" fill=\"none\" "
         "stroke=\"black\" points=\"";
  for (const curve_point& p : pts) {
    float wx, wy;
    e.obj2win(p.x, p.y, wx, wy);
    out << wx << ',' << w.top - wy << ' ';
  }
  out << "\"/>\n";
  out << "</svg>\n";
}

int hpgl_pen(uint32_t r) { return static_cast<int>(r / 4294967295.0 * 7 + 1); }

void write_hpgl_text(std::ostream& out, const std::vector<curve_point>& pts, float scale, float pen_switch) {
  defaults(out);
  out << "IN;\n";
  out << "PD;\n";
  double run = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    double px = scale * (pts[i - 1].x + 1.0) / 2, py = scale * (pts[i - 1].y + 1.0) / 2;
    double x = scale * (pts[i].x + 1.0) / 2, y = scale * (pts[i].y + 1.0) / 2;
    float dx = static_cast<float>(x - px), dy = static_cast<float>(y - py);
    run += std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (run >= pen_switch) {
      run -= pen_switch;
      out << "SP" << hpgl_pen(genrand_int32()) << ";\n";
    }
    out << "PR" << dx << ", " << dy << ";\n";
  }
  out << "PU;\n";
}

/*
 * export_curve: the picked (or first) curve's profile written by the writer into user/ + its name
 * + the extension. Result: "" when written, else the refusal ("no curve to write" for an editor
 * without curves). Side effects: the file; "written curve to: PATH" in green, or in red the
 * refusal: "cannot write curve to: PATH", or, for a curve whose name is not a plain file name
 * (one that would reach outside the user folder), "not a file name: NAME" and nothing written.
 */
template <class W>
static std::string export_curve(curve_editor& e, const char* extension, W writer) {
  multi_curve* c = e.picked_curve(1);
  if (!c) return "no curve to write";
  std::string refusal;
  if (!plain_file_name(c->name + extension)) {
    refusal = "not a file name: " + c->name + extension;
  } else {
    std::vector<curve_point> pts;
    c->get_all_points(pts);
    std::string path = user_data_dir + c->name + extension;
    // the points are a copy and the editor is the main thread's: the file is written off the lock
    bool written = false;
    outside_world_lock([&] { written = save_atomically(path, [&](std::ostream& out) { writer(out, pts); }); });
    if (written) {
      console_print("written curve to: " + path, console_sink::green);
      return "";
    }
    refusal = "cannot write curve to: " + path;
  }
  console_print(refusal, console_sink::red);
  return refusal;
}

std::string curve_editor::write_svg() {
  return export_curve(*this, ".svg", [this](std::ostream& out, const std::vector<curve_point>& pts) {
    write_svg_text(out, pts, *this);
  });
}

std::string curve_editor::write_hpgl(float scale, float pen_switch) {
  return export_curve(*this, ".hpgl", [=](std::ostream& out, const std::vector<curve_point>& pts) {
    write_hpgl_text(out, pts, scale, pen_switch);
  });
}
