// curve_display: a read-only preview of a curve drawn into the widget's rectangle, scaled so that
// a box of curve space fills it. The toolkit knows no curve class: a display reads its curve
// through curve_shape, and curve_shape_of adapts any curve type that can count, list and bound
// its sampled points (the sound engine's multi_curve among them) where both are known.
#pragma once
#include <vector>
#include "widgets/widget.h"

// curve_shape: the sampled points of a curve, as a display reads them.
class curve_shape {
 public:
  // num_points: the sampled points over all segments.
  virtual int num_points() const = 0;
  // copy_points: x and y of at most n points, in order, into xy (2 n floats). Result: copied.
  virtual int copy_points(float* xy, int n) const = 0;
  // bounds: the points' bounding box; false when there are none.
  virtual bool bounds(box<float>& b) const = 0;

 protected:
  ~curve_shape() = default;
};

// curve_shape_of<C>: C offers segments and get_points(i), the sampled points of segment i (with x
// and y), and calc_bbox(box). Neighbouring segments share their end point, which is listed once.
template <class C>
class curve_shape_of : public curve_shape {
 public:
  const C* curve;  // not owned
  explicit curve_shape_of(const C* c = nullptr) : curve(c) {}
  int num_points() const override {
    int k = 0;
    for (int s = 0; curve && s < (int)curve->segments.size(); ++s) {
      int n = (int)curve->get_points(s).size();
      if (n) k += k ? n - 1 : n;
    }
    return k;
  }
  int copy_points(float* xy, int n) const override {
    int k = 0;
    for (int s = 0; curve && s < (int)curve->segments.size(); ++s) {
      const auto& pts = curve->get_points(s);
      for (size_t i = k ? 1 : 0; i < pts.size(); ++i) {
        if (k == n) return k;
        xy[2 * k] = pts[i].x;
        xy[2 * k + 1] = pts[i].y;
        ++k;
      }
    }
    return k;
  }
  bool bounds(box<float>& b) const override {
    if (num_points() == 0) return false;
    curve->calc_bbox(b);
    return true;
  }
};

class curve_display : public widget {
 public:
  const curve_shape* curve = nullptr;  // not owned; set by the owner
  box<float> bbox;                     // the part of curve space shown
  std::vector<float> points;           // x, y of each point; only ever grows

  curve_display(int width = 0, int height = 0);

  // set_default_bbox: x -0.01..1.01, y -1.01..1.01: a waveform with a margin of 0.01.
  void set_default_bbox();
  // calc_bbox: the curve's bounding box grown by 0.01 on every side; a curve without points
  // keeps the box shown.
  void calc_bbox();
  // draw: the curve as one line strip, projected from bbox onto the widget's rectangle; the
  // projection and the drawing viewport are restored afterwards.
  void draw() override;
  // fetch_points: the curve's points into the buffer. Result: the number of points.
  int fetch_points();
};
