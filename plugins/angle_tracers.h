// The generators that trace a figure by an angle through the sin/cos/radius chooser: the circler
// (a closed figure around the centre, radius function times Radius, from a phase), the rose
// milker (radius sin(N/D t) from 0 to an end angle) and the spiraler (turns whole turns, the
// radius function read once across the winding). Switching a row or editing a drawn curve
// renders the preview again but never applies, even with Auto apply on. The Radius control
// starts at 1 at every start, whatever the parameter file kept.
#pragma once
#include "plugins/plugin.h"
#include "plugins/ui_sin_cos_radius.h"

class circler : public plugin, public ui_sin_cos_radius_listener {
 public:
  ui_sin_cos_radius sin_cos_radius;
  float cx = 0.5f, cy = 0;
  float radius = 0;        // of the last render
  int num_points = 0;      // steps around the circle
  int phase = 0;           // the starting angle, degrees
  spinner<float> sp_radius{"Radius"};
  spinner<int> sp_phase{"Phase"};
  spinner<int> sp_points{"Points"};

  circler();
  void setup() override;
  // render: N + 1 points, the last on the first; named circle_N.
  void render() override;
  std::vector<plugin_param> params() override;
  void sin_cos_radius_optioned() override { render(); }
  void sin_cos_radius_edited() override { render(); }
};

class rose_milker : public plugin, public ui_sin_cos_radius_listener {
 public:
  ui_sin_cos_radius sin_cos_radius;  // without a radius row
  float cx = 0.5f, cy = 0;
  int N = 0, D = 0;
  int num_points = 0;
  float end_angle = 0;     // degrees
  spinner<int> sp_n{"N"}, sp_d{"D"}, sp_points{"Points"};
  spinner<float> sp_end_angle{"End angle"};

  rose_milker();
  void setup() override;
  // render: nothing changes for D 0 or Points 0; named rose_NbyD_END.
  void render() override;
  std::vector<plugin_param> params() override;
  void sin_cos_radius_optioned() override { render(); }
  void sin_cos_radius_edited() override { render(); }
};

class spiraler : public plugin, public ui_sin_cos_radius_listener {
 public:
  ui_sin_cos_radius sin_cos_radius;
  float cx = 0.5f, cy = 0;
  float radius = 0;        // of the last render
  int turns = 0;
  int num_points = 0;
  spinner<float> sp_radius{"Radius"};
  spinner<int> sp_turns{"Turns"};
  spinner<int> sp_points{"Points"};

  spiraler();
  void setup() override;
  // render: nothing changes for Radius, Turns or Points 0; named spiral_TURNS_POINTS.
  void render() override;
  std::vector<plugin_param> params() override;
  void sin_cos_radius_optioned() override { render(); }
  void sin_cos_radius_edited() override { render(); }
};
