// The starrer turns the curve being edited into a star polygon: it walks the curve's evaluated
// points in strides of Steps, wrapping around, and joins the points it visits until it is back at
// the first. It makes nothing from its parameters alone, so it has no preview: its work is done
// when it is applied, on the curve it is applied to.
#pragma once
#include "plugins/plugin.h"

class starrer : public plugin {
 public:
  int steps = 0;               // the stride; from the parameter file, then from the control
  spinner<int> sp_steps{"Steps"};

  starrer();
  void setup() override;
  void render() override {}
  void draw_preview(curve_editor& ed) override {}
  // apply: the star of the target's own points, named starrer_STEPS. Result: 0 (the target as it
  // was) for a curve without points.
  int apply(multi_curve& target) override;
  std::vector<plugin_param> params() override { return {{"steps", &steps, nullptr}}; }

 private:
  std::vector<curve_point> evaluated;  // the target's points, reused between applies
  std::vector<xy> walked;
};
