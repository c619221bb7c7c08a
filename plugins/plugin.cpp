// The plug-in base: controls, applying, thinning, the preview and the files.
#include "plugins/plugin.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "editors/curve_editor.h"
#include "editors/editor_host.h"

int plugin_resample = 1;
float plugin_resample_limit = 0.0001f;

void thin_points(std::vector<xy>& pts, float limit) {
  size_t n = pts.size();
  if (n < 3) return;
  size_t kept = 0;  // pts[0..kept] are the points kept so far; pts[kept] is P
  for (size_t mi = 1; mi + 1 < n; ++mi) {
    const xy& p = pts[kept];
    const xy& m = pts[mi];
    const xy& q = pts[mi + 1];
    float dx = q.x - p.x, dy = q.y - p.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float ux = 0, uy = 0, s = 0;
    if (len > 0) {
      ux = dx / len;
      uy = dy / len;
      s = ((m.x - p.x) * dx + (m.y - p.y) * dy) / len;
      // the foot stays on the segment: past either end the distance is to that end, so a
      // point where the figure turns back is never taken for a point on its way
      s = s < 0 ? 0 : (s > len ? len : s);
    }
    float fx = p.x + ux * s, fy = p.y + uy * s;
    float d = std::sqrt((m.x - fx) * (m.x - fx) + (m.y - fy) * (m.y - fy));
    if (!(d < limit)) pts[++kept] = m;
  }
  pts[++kept] = pts[n - 1];
  pts.resize(kept + 1);
}

plugin::plugin() : widget(0, 0, 0, 0) { out_name << "from_plugin"; }

int plugin::handle_input() {
  if (ctrls_hidden) return 0;
  int r = 0;
  for (widget* w : ctrls) r |= w->handle_input();
  return r;
}

void plugin::draw() {
  if (ctrls_hidden) return;
  for (widget* w : ctrls) w->draw();
}

void plugin::update() {
  for (widget* w : ctrls) w->update();
}

void plugin::clicked(button& b) { apply_to_editor(); }

void plugin::changed(field& f) {
  render();
  apply_if_auto();
}

void plugin::changed(checkbutton& cb) {
  if (&cb != &auto_apply) return;
  if (auto_apply.state) {
    apply_to_editor();
    mix = undo = 0;
  } else {
    mix = undo = 1;
  }
}

void plugin::setup() {
  widget::set_color(1.0f, 0.6f, 0.3f);
  ctrls.push_back(&auto_apply);
  ctrls.push_back(&apply_button);
  num_ctrls = static_cast<int>(ctrls.size());
  apply_button.set_color(r, g, b);
  apply_button.set_text("Apply");
  auto_apply.set_text("Auto apply");
  apply_button.listener = this;
  auto_apply.state_listener = this;
  out_name.precision(10);
}

void plugin::add_ctrls(std::initializer_list<widget*> w) {
  ctrls.insert(ctrls.end(), w);
  num_ctrls = static_cast<int>(ctrls.size());
}

void plugin::take_color(std::initializer_list<widget*> w) {
  for (widget* c : w) c->set_color(r, g, b);
}

void plugin::set_out_name(const std::string& text) {
  out_name.str("");
  out_name.clear();
  out_name << text;
}

/*
 * apply: the points into the target. Points that are not numbers are left out and the others
 * held inside what a curve file holds, so the curve always saves and reads back.
 * Side effects: the target's vertices, name and shape; points thinned in place.
 */
int plugin::apply(multi_curve& target) {
  points.erase(std::remove_if(points.begin(), points.end(),
                              [](const xy& p) { return std::isnan(p.x) || std::isnan(p.y); }),
               points.end());
  if (points.empty()) return 0;
  const float most = static_cast<float>(max_curve_coordinate);
  for (xy& p : points) {
    p.x = std::clamp(p.x, -most, most);
    p.y = std::clamp(p.y, -most, most);
  }
  if (plugin_resample && points.size() > 2) thin_points(points, plugin_resample_limit);
  write_curve(target, points, points, points);
  return 1;
}

void plugin::write_curve(multi_curve& target, const std::vector<xy>& vertices, const std::vector<xy>& lefts,
                         const std::vector<xy>& rights) {
  target.clear(0);
  target.set_name(out_name.str());
  for (size_t i = 0; i < vertices.size(); ++i) {
    target.add_vertex(vertices[i].x, vertices[i].y);
    target.add_left_tangent(lefts[i].x, lefts[i].y);
    target.add_right_tangent(rights[i].x, rights[i].y);
  }
  if (shapeform)
    target.set_shapeform(1);
  else
    target.evaluate();
}

/*
 * draw_preview: the points as one line strip in the editor's window units, in the plug-in's
 * colour. The buffer grows when a figure has more points than it held, and never shrinks.
 */
void plugin::draw_preview(curve_editor& ed) {
  size_t n = points.size();
  if (!n) return;
  if (point_buffer.size() < 2 * n) point_buffer.resize(2 * n);
  float* out = point_buffer.data();
  for (const xy& p : points) {
    ed.obj2win(p.x, p.y, out[0], out[1]);
    out += 2;
  }
  glColor3f(r, g, b);
  draw_points(GL_LINE_STRIP, point_buffer.data(), static_cast<int>(n));
}

void plugin::apply_to_editor() {
  curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
  if (ed) ed->apply_plugin(*this);
}

void plugin::apply_if_auto() {
  if (auto_apply.state == 1) apply_to_editor();
}

void plugin::show_ctrls() {
  for (widget* w : ctrls) w->show();
  ctrls_hidden = 0;
}

void plugin::hide_ctrls() {
  for (widget* w : ctrls) w->hide(0);
  ctrls_hidden = 1;
}

/*
 * load_params: the parameter file's values in the order of params(), each after its key word.
 * Side effects: the values read; a value that is not a number in bounds makes the file damaged
 * (kept aside as .bad, the factory's copy read instead, their log lines) and none of its values
 * is taken from it.
 */
void plugin::load_params() {
  std::vector<plugin_param> list = params();
  if (list.empty()) return;
  load_user_file(param_file(), "plug-in parameters", [&](std::istringstream& in) {
    std::vector<int> ints(list.size());
    std::vector<float> floats(list.size());
    size_t read = 0;
    std::string key, word;
    for (; read < list.size() && in >> key >> word; ++read) {
      const plugin_param& p = list[read];
      if (p.int_value ? !parse_int(word, -max_plugin_points, max_plugin_points, ints[read])
                      : !parse_float(word, -max_plugin_points, max_plugin_points, floats[read]))
        return false;
    }
    for (size_t i = 0; i < read; ++i) {
      if (list[i].int_value) *list[i].int_value = ints[i];
      else *list[i].float_value = floats[i];
    }
    return true;
  });
}

/*
 * save_params: "key value" lines in the order of params() (6 significant digits for a float),
 * through a temporary file. A file that cannot be written is not reported.
 */
void plugin::save_params() {
  std::vector<plugin_param> list = params();
  if (list.empty()) return;
  save_atomically(user_data_dir + param_file(), [&](std::ostream& out) {
    for (const plugin_param& p : list) {
      out << p.key << ' ';
      if (p.int_value) out << *p.int_value;
      else out << *p.float_value;
      out << '\n';
    }
  });
}

void plugin::save_files() {
  if (!layout_word.empty()) save_widgets(layout_file(), ctrls);
  save_params();
}
