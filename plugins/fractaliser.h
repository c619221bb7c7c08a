// The fractaliser makes one fractal step on the curve being edited: every stretch between two of
// its evaluated points that is at least Threshold long is replaced by a copy of a small seed curve,
// its height times Scale, turned and stretched so that its (0, 0) lies on the stretch's start and
// its (1, 0) on its end; shorter stretches stay straight. The copies keep the seed's curvature:
// unlike the other plug-ins it writes each vertex with its own tangents and never thins. The seed
// is the plug-in's own curve ("seed.crv") with its own editor ("Edit", then "Go back") and library
// ("seed.lib", stepped by the arrows); it draws no preview.
//
// Each step multiplies the vertices, and every vertex becomes a segment sampled into several
// points for the next step: a step that would make more than max_fractal_vertices is refused
// with a console line, and the curve stays as it was.
#pragma once
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_listener.h"
#include "plugins/editor_trip.h"
#include "plugins/plugin.h"
#include "widgets/curve_display.h"

// The most vertices one step may make: a curve that still saves, reads back and draws.
constexpr long long max_fractal_vertices = 1 << 16;

// A step's result: vertex i of the curve with its left and right tangent.
struct fractal_lists {
  std::vector<xy> points, left_tangents, right_tangents;
};

// fractal_vertices: the vertices a step makes of the profile: its points plus, for each stretch
// at least threshold long, the seed's inner vertices (k - 2 of k).
long long fractal_vertices(const std::vector<curve_point>& profile, int seed_vertices, float threshold);
/*
 * fractal_step: the step of the profile with the seed's vertices and tangents (their y times
 * scale) into out, replaced. A seed without vertices replaces nothing. Every coordinate is held
 * inside what a curve file holds.
 */
void fractal_step(const std::vector<curve_point>& profile, const multi_curve& seed, float scale, float threshold,
                  fractal_lists& out);

class fractaliser : public plugin {
 public:
  multi_curve seed;                  // "seed.crv"
  int seed_loaded = 0;               // it read at start: it is written back at exit
  curve_editor seed_editor;          // "seed.ed"; its one item the seed
  curve_listener seed_listener;      // the editors' own part only: an edit starts nothing here
  curve_library seed_lib;            // "seed.lib"
  editor_trip trip;                  // "Edit" / "Go back"
  float threshold = 0;               // the parameter file's, then the control's at each render
  fractal_lists lists;               // the last step; points mirrors lists.points
  label seed_label;                  // "Seed"
  arrow_button prev_seed{10, 1}, next_seed{10, 2};
  curve_display seed_display{96, 96};
  curve_shape_of<multi_curve> seed_shape{&seed};
  spinner<float> sp_threshold{"Threshold"};
  spinner<float> sp_scale{"Scale"};
  button flip_button;                // "Flip"
  std::vector<curve_point> profile;  // scratch: the evaluated points of the curve stepped

  fractaliser();
  // ~fractaliser: the seed back into "seed.crv" (when it read or has vertices since).
  ~fractaliser() override;

  void setup() override;
  // render: the step of the picked curve of the editor on screen.
  void render() override;
  void draw_preview(curve_editor& ed) override {}
  /*
   * apply: the step of the target itself, written vertex by vertex with its tangents, named
   * CURVE_SEED. Result: 0 (the target untouched) for a curve of fewer than two points or a step
   * refused as too large (its console line).
   */
  int apply(multi_curve& target) override;
  // clicked: the seed arrows load the library's previous or next seed; Edit goes and comes back;
  // Flip mirrors the seed (no render); Apply applies.
  void clicked(button& b) override;
  std::vector<plugin_param> params() override { return {{"threshold", nullptr, &threshold}}; }
  // reset_edit_button: "Edit" again (an instrument or another editor was chosen).
  void reset_edit_button() { trip.reset(); }
  // save_params: "threshold X" from the control.
  void save_params() override;

 private:
  // step: the step of the curve into lists (and points). Result: false when the curve has
  // fewer than two points (the lists as they were) or the step is refused (the lists emptied).
  bool step(const multi_curve& curve);
};
