// The starrer.
#include "plugins/starrer.h"
#include "plugins/figures.h"

starrer::starrer() {
  name = "Starrer";
  layout_word = "starrer";
  load_params();
}

void starrer::setup() {
  plugin::setup();
  add_ctrls({&sp_steps});
  set_up_spinner(*this, sp_steps, "Steps", 1, max_plugin_points, 1, steps);
  // Comes after add_ctrls, so that sp_steps is already in ctrls when the layout is read into that
  // list.
  load_widgets(layout_file(), ctrls);
}

int starrer::apply(multi_curve& target) {
  target.get_all_points(evaluated);
  // Cleared before the empty test, so a curve without points reaches plugin::apply with an empty
  // list, not with the star of an earlier apply.
  points.clear();
  steps = sp_steps.value_field.to_int();
  if (evaluated.empty()) return plugin::apply(target);
  walked.clear();
  for (const curve_point& p : evaluated) walked.push_back({p.x, p.y});
  star_walk(walked, steps, points);
  set_out_name("starrer_");
  out_name << steps;
  return plugin::apply(target);
}
