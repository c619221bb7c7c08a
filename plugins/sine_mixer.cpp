// The sine mixer.
#include "plugins/sine_mixer.h"
#include <algorithm>
#include <cmath>
#include "base/angles.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "editors/curve_library.h"
#include "editors/editor_host.h"
#include "widgets/font.h"

// Builds a curve by adding harmonics of a sine, each weighted by a level bar, and offers it as a
// figure of cosine against sine or as a waveform over 0 to 1. Data passes three stages:
// make_harmonics fills a table per harmonic, mix sums them into mixed and names the result, render
// turns mixed into points. A change enters at the first stage it affects and runs the rest: the
// sample count or the sine at the first, the bars at the second, the shape checkbutton at the
// third.
int NUM_SINE_SAMPLES = 100;

// clamp_samples: a count of samples per harmonic as every setter takes it.
static int clamp_samples(int n) { return std::clamp(n, MIN_SINE_SAMPLES, max_sine_samples); }

sine_mixer::sine_mixer()
    : custom_sin("sine_mixer_sin.crv"),
      sin(&standard_sin),
      custom_sin_editor("sine_mixer_sin.ed", "curve_editor.hlp"),
      harmonic_levels("sine_levels") {
  name = "Sine_Mixer";
  layout_word = "sine_mixer";
  shapeform = 0;
  custom_sin_editor.add(&custom_sin.curve, this);
  custom_sin_editor.set_library(sin_library);
}

sine_mixer::~sine_mixer() { log_file << "--- destroyed sine mixer ---" << std::endl; }

// The first two values load into fields of their own, not into the controls; setup copies them
// over after load_params. save_params writes the same keys in the same order.
std::vector<plugin_param> sine_mixer::params() {
  return {{"num_points", &loaded_num_points, nullptr},
          {"make_shapeform", &loaded_make_shapeform, nullptr},
          {"type", &custom, nullptr}};
}

void sine_mixer::save_params() {
  loaded_num_points = sp_points.value_field.to_int();
  loaded_make_shapeform = make_shapeform.state == 1;
  save_atomically(user_data_dir + param_file(), [this](std::ostream& out) {
    out << "num_points " << loaded_num_points << " make_shapeform " << loaded_make_shapeform << " type " << custom
        << '\n';
  });
}

void sine_mixer::setup() {
  plugin::setup();
  add_ctrls({&harmonic_levels, &sp_points, &make_shapeform, &sin_chooser, &edit});
  load_params();
  // The file may hold another number, but picked toggles with 1 - custom, which needs exactly 0 or
  // 1.
  custom = custom != 0;
  set_up_spinner(*this, sp_points, "Points", 0, max_sine_samples, 16, loaded_num_points);
  harmonic_levels.listener = this;
  make_shapeform.set_text("Make Shapeform");
  set_checkbutton(make_shapeform, loaded_make_shapeform != 0);
  make_shapeform.state_listener = this;
  sin_chooser.option_listener = this;
  edit.set_text("Edit");
  edit.listener = this;
  load_widgets(layout_file(), ctrls);
  int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  // Comes after load_widgets, so the chooser keeps its distance of two text lines from the bars
  // wherever they were loaded, and its own stored position has no effect.
  sin_chooser.set_pos(harmonic_levels.extents.left, harmonic_levels.extents.bottom - 2 * line);
  take_color({&sp_points, &sin_chooser, &edit});
  update_sin();
  num_harmonics = std::clamp(harmonic_levels.num_levels, 1, max_sine_harmonics);
  make_harmonics();
  render();
}

void sine_mixer::update_sin() {
  if (custom) {
    sin = &custom_sin;
    sin_chooser.set_text(" Custom sin");
    edit.set_color(r, g, b);
    edit.listener = this;
  } else {
    sin = &standard_sin;
    sin_chooser.set_text(" Standard sin");
    edit.set_color(0.25f, 0.25f, 0.25f);
    // Without a listener the greyed button cannot open the editor while the standard sine is in
    // use.
    edit.listener = nullptr;
  }
  edit.set_pos(sin_chooser.option.extents.right + 10, sin_chooser.option.extents.bottom);
}

/*
 * make_harmonics: table h holds NUM_SINE_SAMPLES points (cos t, sin t) with t stepping h times
 * around one turn, wrapped once a step; then the mix. Side effects: harmonics, mixed, out_name.
 */
void sine_mixer::make_harmonics() {
  int n = NUM_SINE_SAMPLES;
  // n points span n - 1 steps, so the last one completes the turn: n = 5 gives steps of 90
  // degrees, and harmonic 2 then moves by 180. n must be at least 2, or this divides by zero.
  float delta = TWO_PI / static_cast<float>(n - 1);
  harmonics.resize(num_harmonics);
  for (int h = 1; h <= num_harmonics; ++h) {
    std::vector<xy>& table = harmonics[h - 1];
    table.resize(n);
    float dtheta = static_cast<float>(h) * delta;
    float theta = 0, c = 1;
    for (int j = 0; j < n; ++j) {
      // x is the true cosine and y comes from the chosen sine, so a custom sine alters only y.
      table[j] = {c, sin->value(theta)};
      theta += dtheta;
      // One subtraction is enough as long as a step is at most a full turn, that is, while h <= n
      // - 1.
      if (theta > TWO_PI) theta -= TWO_PI;
      c = static_cast<float>(std::cos(static_cast<double>(theta)));
    }
  }
  mix();
}

void sine_mixer::mix() {
  size_t n = static_cast<size_t>(NUM_SINE_SAMPLES);
  mixed.assign(n, xy{});
  set_out_name(name);
  const std::vector<float>& bars = harmonic_levels.values;
  for (int h = 1; h <= num_harmonics; ++h) {
    float l = h - 1 < static_cast<int>(bars.size()) ? bars[h - 1] : 0;
    // The negated test skips a level that is not a number as well as zero and negative ones. A
    // skipped harmonic stays out of the name too: with bars 1 and 3 up it is Sine_Mixer_1_3.
    if (!(l > 0)) continue;
    const std::vector<xy>& table = harmonics[h - 1];
    for (size_t j = 0; j < n && j < table.size(); ++j) {
      mixed[j].x += l * table[j].x;
      mixed[j].y += l * table[j].y;
    }
    out_name << '_' << h;
  }
  // Each axis is scaled by its own peak: peaks of 1.5 in x and 0.75 in y both become 1. With no
  // bar up both peaks are 0 and the points stay at the origin instead of becoming 0 / 0.
  float mx = 0, my = 0;
  for (const xy& p : mixed) {
    mx = std::max(mx, std::fabs(p.x));
    my = std::max(my, std::fabs(p.y));
  }
  for (xy& p : mixed) {
    if (mx != 0) p.x /= mx;
    if (my != 0) p.y /= my;
  }
}

void sine_mixer::render() {
  shapeform = make_shapeform.state == 1;
  size_t n = mixed.size();
  points.resize(n);
  if (shapeform) {
    std::copy(mixed.begin(), mixed.end(), points.begin());
    return;
  }
  // The waveform drops the cosine and spaces the samples evenly: n = 5 gives x = 0, 0.25, 0.5,
  // 0.75, 1.
  float x = 0, dx = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0;
  for (size_t j = 0; j < n; ++j) {
    points[j] = {x, mixed[j].y};
    x += dx;
  }
}

void sine_mixer::clicked(button& b) {
  if (&b == &edit) {
    if (editors_host) editors_host->show_editor_screen(custom_sin_editor);
    return;
  }
  plugin::clicked(b);
}

void sine_mixer::changed(field& f) {
  set_num_samples(sp_points.value_field.to_int());
  render();
  apply_if_auto();
}

void sine_mixer::set_num_samples(int n) {
  NUM_SINE_SAMPLES = clamp_samples(n);
  // The clamped count goes back into the spinner, so a number typed out of range is replaced by
  // the one in use.
  sp_points.set_value(NUM_SINE_SAMPLES);
  make_harmonics();
  render();
}

void sine_mixer::changed(checkbutton& cb) {
  if (&cb != &make_shapeform) {
    plugin::changed(cb);
    return;
  }
  render();
  if (auto_apply.state == 1) {
    // a shape becoming a waveform (or back) is a change worth a crossfade and an undo
    plugin::mix = undo = 1;
    // plugin::mix is the base's flag, since the bare name means this class's mixing method. Both
    // flags return to 0 afterwards, their state while Auto apply is on.
    apply_to_editor();
    plugin::mix = undo = 0;
  }
}

void sine_mixer::changed(::levels& l) {
  mix();
  render();
  apply_if_auto();
}

void sine_mixer::picked(label& l, int dir) {
  custom = 1 - custom;
  update_sin();
  make_harmonics();
  render();
}

void sine_mixer::edited(curve_editor* ed, int item) {
  // The solver takes in the edited curve before make_harmonics samples the sine again. With the
  // standard sine in use the tables come out unchanged.
  custom_sin.solver.update();
  curve_listener::edited(ed, item);
  make_harmonics();
  render();
}
