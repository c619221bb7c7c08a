// The circler, the rose milker and the spiraler.
#include "plugins/angle_tracers.h"
#include "plugins/figures.h"

// finish_setup: the positions from the layout file; the chooser's rows one line under Auto apply,
// wherever the file put the panel, in the plug-in's colour; the first figure.
static void finish_setup(plugin& p, ui_sin_cos_radius& scr) {
  // The order matters: the file's positions come first so that set_pos can override the chooser's,
  // and render comes last because it reads the spinners that setup has filled.
  load_widgets(p.layout_file(), p.ctrls);
  scr.refresh();
  scr.set_pos(p.auto_apply.posx, p.auto_apply.posy);
  scr.set_color(p.r, p.g, p.b);
  p.render();
}

circler::circler()
    : sin_cos_radius(this, "circler.scr", "circler_sin.crv", "circler_cos.crv", "circler_radius.crv",
                     "circler_sin.ed", "circler_cos.ed", "circler_radius.ed", 1) {
  name = "Circler";
  layout_word = "circler";
  // Loaded here, ahead of setup, which hands phase and num_points to the spinners as their
  // starting values.
  load_params();
}

std::vector<plugin_param> circler::params() {
  // Each row fills one of two pointers, the first for an int and the second for a float, and
  // leaves the other null. They point into this object.
  return {{"radius", nullptr, &radius}, {"phase", &phase, nullptr}, {"num_points", &num_points, nullptr}};
}

void circler::setup() {
  plugin::setup();
  // The controls are registered before finish_setup, which passes ctrls to load_widgets.
  add_ctrls({&sp_radius, &sp_phase, &sp_points, &sin_cos_radius});
  set_up_spinner(*this, sp_phase, "Phase", -max_plugin_points, max_plugin_points, 45, phase);
  set_up_spinner(*this, sp_points, "Points", 2, max_plugin_points, 1, num_points);
  // Starts from 1 and not from the member, so the render at the end of setup replaces a loaded
  // radius with 1.
  set_up_spinner(*this, sp_radius, "Radius", 0.0f, 1000000.0f, 0.1f, 1.0f);
  finish_setup(*this, sin_cos_radius);
}

void circler::render() {
  // The spinners are the source: each render copies them into the members that params lists, so a
  // value set only in a member is lost here.
  radius = sp_radius.value_field.to_float();
  phase = sp_phase.value_field.to_int();
  num_points = sp_points.value_field.to_int();
  circler_figure(*sin_cos_radius.sin_fn, *sin_cos_radius.cos_fn, *sin_cos_radius.radius_fn, radius, phase,
                 num_points, cx, cy, points);
  set_out_name("circle_");
  // With 12 points the name becomes circle_12.
  out_name << num_points;
}

// The radius files are the circler's, but the final 0 leaves out the radius row and render passes
// no radius function on.
rose_milker::rose_milker()
    : sin_cos_radius(this, "rose_milker.scr", "rose_milker_sin.crv", "rose_milker_cos.crv", "circler_radius.crv",
                     "rose_milker_sin.ed", "rose_milker_cos.ed", "circler_radius.ed", 0) {
  name = "Rose_Milker";
  layout_word = "rose_milker";
  load_params();
}

std::vector<plugin_param> rose_milker::params() {
  return {{"N", &N, nullptr}, {"D", &D, nullptr}, {"num_points", &num_points, nullptr},
          {"end_angle", nullptr, &end_angle}};
}

void rose_milker::setup() {
  plugin::setup();
  add_ctrls({&sp_n, &sp_d, &sp_points, &sp_end_angle, &sin_cos_radius});
  set_up_spinner(*this, sp_n, "N", 0, max_plugin_points, 1, N);
  set_up_spinner(*this, sp_d, "D", 0, max_plugin_points, 1, D);
  set_up_spinner(*this, sp_points, "Points", 0, max_plugin_points, 8, num_points);
  // Unlike the Radius controls of the other two, this one starts from the loaded value.
  set_up_spinner(*this, sp_end_angle, "End angle", 0.0f, 1000000.0f, 90.0f, end_angle);
  finish_setup(*this, sin_cos_radius);
}

void rose_milker::render() {
  N = sp_n.value_field.to_int();
  D = sp_d.value_field.to_int();
  // N/D has no value for D 0. The earlier points and name stay, although N and D already hold what
  // the spinners show.
  if (D == 0) return;
  num_points = sp_points.value_field.to_int();
  if (num_points == 0) return;
  end_angle = sp_end_angle.value_field.to_float();
  rose_figure(*sin_cos_radius.sin_fn, *sin_cos_radius.cos_fn, N, D, num_points, end_angle, cx, cy, points);
  set_out_name("rose_");
  // The cast drops the fraction and keeps large angles out of exponent form: N 3, D 2 and 720.5
  // degrees give rose_3by2_720, and 1000000 is not written as 1e+06.
  out_name << N << "by" << D << '_' << static_cast<long long>(end_angle);
}

spiraler::spiraler()
    : sin_cos_radius(this, "spiraler.scr", "spiraler_sin.crv", "spiraler_cos.crv", "spiraler_radius.crv",
                     "spiraler_sin.ed", "spiraler_cos.ed", "spiraler_radius.ed", 1) {
  name = "Spiraler";
  layout_word = "spiraler";
  load_params();
}

std::vector<plugin_param> spiraler::params() {
  return {{"radius", nullptr, &radius}, {"turns", &turns, nullptr}, {"num_points", &num_points, nullptr}};
}

void spiraler::setup() {
  plugin::setup();
  add_ctrls({&sp_radius, &sp_turns, &sp_points, &sin_cos_radius});
  set_up_spinner(*this, sp_turns, "Turns", 0, max_plugin_points, 1, turns);
  set_up_spinner(*this, sp_points, "Points", 0, max_plugin_points, 8, num_points);
  set_up_spinner(*this, sp_radius, "Radius", 0.0f, 1000000.0f, 0.1f, 1.0f);
  finish_setup(*this, sin_cos_radius);
}

void spiraler::render() {
  radius = sp_radius.value_field.to_float();
  turns = sp_turns.value_field.to_int();
  num_points = sp_points.value_field.to_int();
  // On false the name is left alone, so it still fits the figure kept in points, while radius,
  // turns and num_points have already taken the spinners' values.
  if (!spiral_figure(*sin_cos_radius.sin_fn, *sin_cos_radius.cos_fn, *sin_cos_radius.radius_fn, radius, turns,
                     num_points, cx, cy, points))
    return;
  set_out_name("spiral_");
  // 5 turns with 800 points give spiral_5_800.
  out_name << turns << '_' << num_points;
}
