// The morpher blends two curves into the curve being edited. "Get" fetches the source (From) and
// the target (To) from whatever curve editor is on screen; both are sampled at one count (the
// larger of their point counts and Points) and blended point by point by the amount between 0
// and 1, each sample list starting where its start slider says (which turns the pairing of
// points around a closed shape). At an amount of exactly 0 or 1 nothing is blended: applying
// copies the source or the target whole, name and colour included. The two curves live in
// "morph_source.crv" and "morph_target.crv" between runs; the sliders start at the half.
#pragma once
#include <vector>
#include "plugins/plugin.h"
#include "sound/solver.h"
#include "widgets/curve_display.h"
#include "widgets/label.h"
#include "widgets/slider.h"

/*
 * morph_samples: n samples of the curve at u = 0, then u + 1 / (n - 1) rounded to a float after
 * each: for a shape, x of the point at that fraction of its length and the solver's y there; for a
 * waveform (u, the solver's y). The solver reads the curve. One walk along the curve, whatever n.
 */
void morph_samples(const multi_curve& c, solver& s, int n, std::vector<xy>& out);
/*
 * morph_blend: the blend of two sample lists by t, pairing source sample from + k with target
 * sample to + k (each wrapping); as many points as the shorter list, none when one is empty.
 */
void morph_blend(const std::vector<xy>& source, const std::vector<xy>& target, float t, int from, int to,
                 std::vector<xy>& out);

class morpher : public plugin, public change_listener<slider<float>> {
 public:
  label from_label, to_label;                    // "From:", "To:"
  curve_display source_display{64, 64}, target_display{64, 64};
  button get_source, get_target;                 // "Get"
  slider<float> amount{128, 10};                 // 0 the source, 1 the target
  spinner<int> sp_points{"Points"};              // the least number of samples
  slider<float> source_start{128, 10}, target_start{128, 10};
  multi_curve source, target;                    // "morph_source.crv", "morph_target.crv"
  int source_loaded = 0, target_loaded = 0;      // they read: they are written back
  curve_shape_of<multi_curve> source_shape{&source}, target_shape{&target};
  ::solver source_solver, target_solver;
  std::vector<xy> source_samples, target_samples;
  int num_samples = 0;                           // of the last resampling (the parameter file's before)
  float last_amount = 0;                         // of the last render
  int source_index = 0, target_index = 0;        // the start samples of the last render

  morpher();
  // ~morpher: the two curves back into their files (when they read or have vertices).
  ~morpher() override;

  void setup() override;
  // resample: both curves sampled at the larger of their point counts and Points; nothing
  // changes while either has fewer than two points.
  void resample();
  // render: the blend at the amount; at exactly 0 or 1 the figure stays as it was.
  void render() override;
  // apply: at the amount 0 or 1 a copy of the source or the target; else the blend (named
  // "from_plugin", thinned).
  int apply(multi_curve& c) override;
  // clicked: a "Get" copies the picked curve of the editor on screen as the source (amount 0)
  // or the target (amount 1), then resamples, renders and applies with Auto apply on.
  void clicked(button& b) override;
  using plugin::changed;
  // changed (field): Points: resample, then render and Auto apply.
  void changed(field& f) override;
  // changed (slider): the amount or a start moved: render and Auto apply, no resampling.
  void changed(slider<float>& s) override;
  std::vector<plugin_param> params() override { return {{"num_points", &num_samples, nullptr}}; }
  // save_params: "num_points N".
  void save_params() override;

 private:
  // show: a fetched curve in its display, its solver reading it.
  void show(multi_curve& c, ::solver& s, curve_display& d, const curve_shape& shape);
};
