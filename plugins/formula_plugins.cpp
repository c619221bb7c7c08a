// The Lissajous and superformula plug-ins.
#include "plugins/formula_plugins.h"
#include "plugins/figures.h"

// Two generators whose numbers travel from the parameter file through the spinners into a figure.
// The constructor loads the members, setup hands them to the spinners, and render reads them back
// before computing. The spinners must therefore be filled before the first render, or it would
// overwrite the loaded values.
lissajous::lissajous() {
  name = "Lissajous";
  layout_word = "lissajous";
  load_params();
}

std::vector<plugin_param> lissajous::params() {
  return {{"x_speed", nullptr, &x_speed}, {"y_speed", nullptr, &y_speed}, {"num_points", &num_points, nullptr}};
}

void lissajous::setup() {
  plugin::setup();
  add_ctrls({&sp_x_speed, &sp_y_speed, &sp_points});
  set_up_spinner(*this, sp_x_speed, "X Speed", 0.0f, 1000000.0f, 0.01f, x_speed);
  set_up_spinner(*this, sp_y_speed, "Y Speed", 0.0f, 1000000.0f, 0.01f, y_speed);
  set_up_spinner(*this, sp_points, "Points", 0, max_plugin_points, 8, num_points);
  load_widgets(layout_file(), ctrls);
  render();
}

void lissajous::render() {
  x_speed = sp_x_speed.value_field.to_float();
  y_speed = sp_y_speed.value_field.to_float();
  num_points = sp_points.value_field.to_int();
  // For Points 0 the speeds and the count have already been taken over here, but the points and
  // the name stay as they were.
  if (!lissajous_figure(x_speed, y_speed, num_points, cx, cy, points)) return;
  set_out_name("lissajous_");
  out_name << static_cast<double>(x_speed) << '_' << static_cast<double>(y_speed);
}

superformula::superformula() {
  name = "Superformula";
  layout_word = "superformula";
  load_params();
}

std::vector<plugin_param> superformula::params() {
  return {{"m", nullptr, &m}, {"n1", nullptr, &n1}, {"n2", nullptr, &n2}, {"n3", nullptr, &n3},
          {"num_points", &num_points, nullptr}};
}

void superformula::setup() {
  plugin::setup();
  add_ctrls({&sp_m, &sp_n1, &sp_n2, &sp_n3, &sp_points});
  set_up_spinner(*this, sp_m, "m", 0.01f, 1000000.0f, 0.1f, m);
  set_up_spinner(*this, sp_n1, "n1", 0.01f, 1000000.0f, 0.1f, n1);
  set_up_spinner(*this, sp_n2, "n2", 0.01f, 1000000.0f, 0.1f, n2);
  set_up_spinner(*this, sp_n3, "n3", 0.01f, 1000000.0f, 0.1f, n3);
  set_up_spinner(*this, sp_points, "Points", 0, max_plugin_points, 8, num_points);
  load_widgets(layout_file(), ctrls);
  render();
}

void superformula::render() {
  num_points = sp_points.value_field.to_int();
  // Tested before the other spinners are read, so m and the exponents keep their earlier values
  // too.
  if (num_points == 0) return;
  m = sp_m.value_field.to_float();
  n1 = sp_n1.value_field.to_float();
  n2 = sp_n2.value_field.to_float();
  n3 = sp_n3.value_field.to_float();
  // The result can be ignored because the one count that is refused, 0, has already returned
  // above.
  superformula_figure(m, n1, n2, n3, num_points, cx, cy, points);
  set_out_name("superformula_");
  out_name << static_cast<double>(m) << '_' << static_cast<double>(n1) << '_' << static_cast<double>(n2) << '_'
           << static_cast<double>(n3);
}
