// The fractaliser.
#include "plugins/fractaliser.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "base/console_sink.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "editors/editor_host.h"

long long fractal_vertices(const std::vector<curve_point>& profile, int seed_vertices, float threshold) {
  long long n = static_cast<long long>(profile.size());
  if (n < 2 || seed_vertices < 3) return n;
  long long replaced = 0;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    float dx = profile[i + 1].x - profile[i].x, dy = profile[i + 1].y - profile[i].y;
    if (!(std::sqrt(dx * dx + dy * dy) < threshold)) ++replaced;
  }
  return n + replaced * (seed_vertices - 2);
}

namespace {

// held: a coordinate inside what a curve file holds (not a number: 0).
float held(float v) {
  const float most = static_cast<float>(max_curve_coordinate);
  return v == v ? std::clamp(v, -most, most) : 0.0f;
}

// The seed point (u, v s) on the stretch from a to b: (u + i v s)(dx + i dy) + a, s the Scale.
xy mapped(const xy& p, float s, const curve_point& a, const curve_point& b) {
  float dx = b.x - a.x, dy = b.y - a.y, v = p.y * s;
  return {held(a.x + p.x * dx - v * dy), held(a.y + p.x * dy + v * dx)};
}

xy at(const curve_point& p) { return {p.x, p.y}; }

}  // namespace

void fractal_step(const std::vector<curve_point>& profile, const multi_curve& seed, float scale, float threshold,
                  fractal_lists& out) {
  out.points.clear();
  out.left_tangents.clear();
  out.right_tangents.clear();
  size_t n = profile.size();
  if (n < 2) return;
  // the seed's vertices and tangents, read as far as all three lists reach
  int k = std::min({seed.num_vertices(), static_cast<int>(seed.left_tangents.size()),
                    static_cast<int>(seed.right_tangents.size())});
  const std::vector<xy> &v = seed.vertices, &l = seed.left_tangents, &r = seed.right_tangents;
  const float s = scale;
  bool replaced = false;
  for (size_t i = 0; i + 1 < n; ++i) {
    const curve_point &a = profile[i], &b = profile[i + 1];
    out.points.push_back(at(a));
    out.left_tangents.push_back(i == 0 || !replaced ? at(a) : mapped(l[k - 1], s, profile[i - 1], a));
    float dx = b.x - a.x, dy = b.y - a.y;
    // a seed without vertices has nothing to put in a stretch's place
    if (k < 1 || std::sqrt(dx * dx + dy * dy) < threshold) {
      out.right_tangents.push_back(at(a));
      replaced = false;
      continue;
    }
    out.right_tangents.push_back(mapped(r[0], s, a, b));
    for (int j = 1; j < k - 1; ++j) {
      out.points.push_back(mapped(v[j], s, a, b));
      out.left_tangents.push_back(mapped(l[j], s, a, b));
      out.right_tangents.push_back(mapped(r[j], s, a, b));
    }
    replaced = true;
  }
  const curve_point& z = profile[n - 1];
  out.points.push_back(at(z));
  out.left_tangents.push_back(replaced ? mapped(l[k - 1], s, profile[n - 2], z) : at(z));
  out.right_tangents.push_back(at(z));
}

fractaliser::fractaliser()
    : seed("seed.crv"),
      seed_editor("seed.ed", "curve_editor.hlp"),
      seed_lib("seed.lib", 0),
      trip(seed_editor) {
  seed_loaded = seed.num_vertices() > 0;
  name = "Fractaliser";
  layout_word = "fractaliser";
  seed_editor.add(&seed, &seed_listener);
  seed_editor.set_library(&seed_lib);
  load_params();
}

fractaliser::~fractaliser() {
  // a seed that never read and was never drawn would write an empty curve in the file's place
  if (seed_loaded || seed.num_vertices() > 0) seed.save("seed.crv");
}

void fractaliser::setup() {
  plugin::setup();
  add_ctrls({&sp_threshold, &seed_display, &prev_seed, &next_seed, &seed_label, &trip.edit_button, &flip_button,
             &sp_scale});
  set_up_spinner(*this, sp_threshold, "Threshold", 0.0f, 1000000.0f, 0.05f, threshold);
  set_up_spinner(*this, sp_scale, "Scale", -1000000.0f, 1000000.0f, 0.1f, 1.0f);
  // a new Threshold or Scale waits for the next step
  sp_threshold.set_listener(nullptr);
  sp_scale.set_listener(nullptr);
  seed_label.set_text("Seed");
  trip.setup(this);
  flip_button.set_text("Flip");
  seed_display.curve = &seed_shape;
  seed_display.set_default_bbox();
  prev_seed.repeat = next_seed.repeat = 1;
  load_widgets(layout_file(), ctrls);
  for (button* k : std::initializer_list<button*>{&prev_seed, &next_seed, &flip_button}) k->listener = this;
  for (widget* w : ctrls)
    if (w != &auto_apply) w->set_color(r, g, b);
}

bool fractaliser::step(const multi_curve& curve) {
  curve.get_all_points(profile);
  if (profile.size() < 2) return false;
  threshold = sp_threshold.value_field.to_float();
  float scale = sp_scale.value_field.to_float();
  long long made = fractal_vertices(profile, seed.num_vertices(), threshold);
  if (made > max_fractal_vertices) {
    console_print("Fractaliser: the step would make " + std::to_string(made) + " vertices, more than " +
                      std::to_string(max_fractal_vertices) + "; raise the Threshold",
                  console_sink::red);
    lists = fractal_lists();
    points.clear();
    return false;
  }
  fractal_step(profile, seed, scale, threshold, lists);
  points = lists.points;
  set_out_name(curve.name + "_" + seed.name);
  return true;
}

void fractaliser::render() {
  curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
  multi_curve* c = ed ? ed->picked_curve(1) : nullptr;
  if (c) step(*c);
}

int fractaliser::apply(multi_curve& target) {
  // the target's own step: a curve of one point is left as it is, not given an older curve's step
  if (!step(target) || lists.points.empty()) return 0;
  write_curve(target, lists.points, lists.left_tangents, lists.right_tangents);
  return 1;
}

void fractaliser::clicked(button& b) {
  if (&b == &prev_seed || &b == &next_seed) {
    seed_editor.win.calc();
    seed_editor.load_library_curve(&b == &prev_seed ? -1 : 1);
    render();
  } else if (&b == &trip.edit_button) {
    trip.go();
  } else if (&b == &flip_button) {
    seed_editor.picked_curve(1);
    seed_editor.mirror_about_x(1);
  } else {
    plugin::clicked(b);
  }
}

void fractaliser::save_params() {
  save_atomically(user_data_dir + param_file(),
                  [this](std::ostream& out) { out << "threshold " << sp_threshold.value_field.to_float() << '\n'; });
}
