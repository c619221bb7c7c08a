// The morpher.
#include "plugins/morpher.h"
#include <algorithm>
#include "base/paths.h"
#include "base/safe_file.h"
#include "editors/curve_editor.h"
#include "editors/editor_host.h"

namespace {

/*
 * arc_walker: x of the point at a fraction of a shape's length, as multi_curve::point_at finds
 * it (the first pair of arc-length points that brackets the fraction, the subdivided points of
 * the same pair), for fractions that only grow: the arc-length points rise along the curve, so
 * the first bracketing pair never lies before the last one, and the walk goes once along it.
 */
struct arc_walker {
  const multi_curve& c;
  size_t seg = 0, j = 0;  // the pair tried last
  float x = 0;            // the last x found; kept where no pair brackets

  explicit arc_walker(const multi_curve& curve) : c(curve) {}
  float at(double u) {
    for (; seg < c.segments.size(); ++seg, j = 0) {
      const std::vector<curve_point>& d = c.segments[seg].dpts;
      for (; j + 1 < d.size(); ++j) {
        if (d[j + 1].x < u) continue;  // wholly before u: no later fraction finds it either
        if (d[j].x <= u) take(u, d);
        return x;
      }
    }
    return x;
  }
  void take(double u, const std::vector<curve_point>& d) {
    const std::vector<curve_point>& v = c.segments[seg].vpts;
    if (j + 1 >= v.size()) {
      if (!v.empty()) x = v.back().x;
      return;
    }
    double w = d[j + 1].x - d[j].x;
    double a = w != 0 ? (u - d[j].x) / w : 0;
    x = static_cast<float>(v[j].x + a * (v[j + 1].x - v[j].x));
  }
};

}  // namespace

void morph_samples(const multi_curve& c, solver& s, int n, std::vector<xy>& out) {
  out.clear();
  if (n < 1) return;
  float step = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
  float u = 0;
  arc_walker walker(c);
  for (int i = 0; i < n; ++i) {
    float y = s.value(u);
    out.push_back({c.shapeform ? walker.at(u) : u, y});
    u = u + step;
  }
}

void morph_blend(const std::vector<xy>& source, const std::vector<xy>& target, float t, int from, int to,
                 std::vector<xy>& out) {
  out.clear();
  int n = static_cast<int>(std::min(source.size(), target.size()));
  if (n < 1) return;
  int si = std::clamp(from, 0, n - 1), ti = std::clamp(to, 0, n - 1);
  float s = 1 - t;
  for (int k = 0; k < n; ++k) {
    const xy &a = source[si], &b = target[ti];
    out.push_back({s * a.x + t * b.x, s * a.y + t * b.y});
    if (++si == n) si = 0;
    if (++ti == n) ti = 0;
  }
}

morpher::morpher() : source("morph_source.crv"), target("morph_target.crv") {
  source_loaded = source.num_vertices() > 0;
  target_loaded = target.num_vertices() > 0;
  name = "Morpher";
  layout_word = "morpher";
  load_params();
}

morpher::~morpher() {
  // a curve that never read and was never fetched would write an empty file in its place
  if (source_loaded || source.num_vertices() > 0) source.save("morph_source.crv");
  if (target_loaded || target.num_vertices() > 0) target.save("morph_target.crv");
}

void morpher::setup() {
  plugin::setup();
  add_ctrls({&from_label, &to_label, &source_display, &target_display, &get_source, &get_target, &amount, &sp_points,
             &source_start, &target_start});
  take_color({&from_label, &to_label, &source_display, &target_display, &get_source, &get_target, &amount,
              &sp_points, &source_start, &target_start});
  from_label.set_text("From:");
  to_label.set_text("To:");
  get_source.set_text("Get");
  get_target.set_text("Get");
  get_source.listener = get_target.listener = this;
  for (slider<float>* s : {&amount, &source_start, &target_start}) {
    s->set_limits(0, 1);
    s->set_value(0.5f);
    s->listener = this;
  }
  set_up_spinner(*this, sp_points, "Points", 1, max_plugin_points, 8, num_samples);
  load_widgets(layout_file(), ctrls);
  show(source, source_solver, source_display, source_shape);
  show(target, target_solver, target_display, target_shape);
  resample();
  render();
}

void morpher::show(multi_curve& c, ::solver& s, curve_display& d, const curve_shape& shape) {
  s.attach(c);
  d.curve = &shape;
  d.calc_bbox();
}

void morpher::resample() {
  int cs = source.get_total_points(), ct = target.get_total_points();
  if (cs < 2 || ct < 2 || source.segments.empty() || target.segments.empty()) return;
  int p = sp_points.value_field.to_int();
  num_samples = std::max({cs, ct, p});
  morph_samples(source, source_solver, num_samples, source_samples);
  morph_samples(target, target_solver, num_samples, target_samples);
}

void morpher::render() {
  float t = amount.value;
  last_amount = t;
  if (t == 0 || t == 1) return;
  shapeform = source.shapeform;
  // never past the samples there are, whatever the parameter file said the count was
  int n = static_cast<int>(std::min({static_cast<size_t>(std::max(num_samples, 0)), source_samples.size(),
                                     target_samples.size()}));
  points.clear();
  if (n < 1) return;
  source_index = static_cast<int>(static_cast<float>(n - 1) * source_start.value);
  target_index = static_cast<int>(static_cast<float>(n - 1) * target_start.value);
  morph_blend(source_samples, target_samples, t, source_index, target_index, points);
}

int morpher::apply(multi_curve& c) {
  if (last_amount == 0 || last_amount == 1) {
    c = last_amount == 0 ? source : target;
    return 1;
  }
  return plugin::apply(c);
}

void morpher::clicked(button& b) {
  bool is_source = &b == &get_source;
  if (!is_source && &b != &get_target) {
    plugin::clicked(b);
    return;
  }
  curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
  multi_curve* picked = ed ? ed->picked_curve(1) : nullptr;
  if (!picked) return;
  multi_curve& fetched = is_source ? source : target;
  fetched = *picked;
  if (is_source)
    show(source, source_solver, source_display, source_shape);
  else
    show(target, target_solver, target_display, target_shape);
  amount.set_value(is_source ? 0.0f : 1.0f);
  changed(sp_points.value_field);
}

void morpher::changed(field& f) {
  resample();
  plugin::changed(f);
}

void morpher::changed(slider<float>& s) { plugin::changed(sp_points.value_field); }

void morpher::save_params() {
  save_atomically(user_data_dir + param_file(), [this](std::ostream& out) { out << "num_points " << num_samples << '\n'; });
}
