// The generators that draw a formula around the centre (0.5, 0) from numbers alone: the
// Lissajous figure (two sines of one angle at their own speeds) and the superformula with a and
// b at 1. Each is a plug-in of spinners whose every change renders and, with Auto apply on,
// applies; the renders read the spinners' texts (as numbers, 0 when they are not).
#pragma once
#include "plugins/plugin.h"
#include "widgets/spinner.h"

class lissajous : public plugin {
 public:
  float cx = 0.5f, cy = 0;        // the centre
  float x_speed = 0, y_speed = 0; // the speeds; 0 without a parameter file
  int num_points = 0;             // steps around the circle
  spinner<float> sp_x_speed{"X Speed"};
  spinner<float> sp_y_speed{"Y Speed"};
  spinner<int> sp_points{"Points"};

  // lissajous: "Lissajous", its parameter file read.
  lissajous();
  void setup() override;
  // render: N + 1 points, N the Points; nothing changes for Points 0; named lissajous_X_Y.
  void render() override;
  std::vector<plugin_param> params() override;
};

class superformula : public plugin {
 public:
  float cx = 0.5f, cy = 0;
  float m = 0, n1 = 0, n2 = 0, n3 = 0;
  int num_points = 0;
  spinner<float> sp_m{"m"}, sp_n1{"n1"}, sp_n2{"n2"}, sp_n3{"n3"};
  spinner<int> sp_points{"Points"};

  superformula();
  void setup() override;
  // render: N + 1 points; nothing changes (nothing is read) for Points 0; named
  // superformula_M_N1_N2_N3.
  void render() override;
  std::vector<plugin_param> params() override;
};
