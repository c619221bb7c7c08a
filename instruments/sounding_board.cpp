// The binaural drones instrument: its construction, the operations of the sounder command and the
// menu, the fade and the render. A fade runs from the buffer that follows its start: the render
// reads the fade curve from fade_pos on and leaves fade_pos at 1 when it has gone all the way,
// and the main thread's next buffer step ends it, so a render never changes the list, the ramps
// or anything the screen reads, and never calls Tcl.
#include "instruments/sounding_board.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "base/console_sink.h"
#include "base/log.h"
#include "base/rates.h"
#include "editors/curve_library.h"
#include "instruments/sounding_board_commands.h"
#include "instruments/sounding_board_vars.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "stage/menu_items.h"
#include "stage/run_requests.h"
#include "stage/screens.h"

sounding_board* binaural_drones_instrument = nullptr;

sounding_board::sounding_board() : waveform("swav.crv"), fade_curve("fader.crv") {
  name = "binaural-drones";
  tuned_rate = SAMPLE_RATE;
  set_fade_curve();
  reader.attach(waveform);
  set_fade_seconds(fade_seconds);
  place_screen(SCREEN_BINAURAL_WAVEFORM_EDITOR, &editor);
  offer_sounding_board_commands();
  add_sounding_board_var_rows();
}

sounding_board::~sounding_board() {
  place_screen(SCREEN_BINAURAL_WAVEFORM_EDITOR, nullptr);
  drones.clear();
  waveform.save("swav.crv");
  log_file << "--- destroyed sounding_board ---" << std::endl;
}

/*
 * set_fade_curve: the fade curve as loaded, when it weighs from 0 to 1 and never outside: its
 * values are what the ramps weigh the new volumes by, and one that ends short of 1 or strays
 * above it would jump or overshoot. Else a straight line from (0, 0) to (1, 1).
 * Side effects: a log line when the loaded curve is replaced.
 */
void sounding_board::set_fade_curve() {
  std::vector<curve_point> points;
  fade_curve.get_all_points(points);
  const float slack = 0.01f;
  bool ok = fade_curve.table && !points.empty() && std::fabs(points.front().y) <= slack &&
            std::fabs(points.back().y - 1) <= slack;
  for (const curve_point& p : points) ok = ok && p.y >= -slack && p.y <= 1 + slack;
  if (!ok) {
    log_file << "!!! fader.crv does not run from 0 to 1: the binaural drones fade along a straight line !!!"
             << std::endl;
    fade_curve.create_polyline({{0, 0}, {1, 1}});
    fade_curve.set_name("fader");
  }
  fade_solver.attach(fade_curve);
}

void sounding_board::setup_screen() {
  waveform_listener.user = this;
  editor.add(&waveform, &waveform_listener);
  editor.set_library(waveforms_library);
}

void sounding_board::update_waveform(multi_curve& old) {
  reader.attach(waveform);
  reader.set_mix(old);
}

float sounding_board::fade_value(float pos) {
  const float x0 = fade_solver.startx, w = fade_solver.endx - fade_solver.startx;
  return fade_solver.value(x0 + std::min(std::max(pos, 0.0f), 1.0f) * w);
}

void sounding_board::start_fade(float seconds) {
  for (binaural_drone& d : drones)
    if (d.ramping) d.rebase(fading ? fade_now : 1);
  set_fade_seconds(std::min(std::max(seconds, min_fade_time), max_fade_time));
  fading = 1;
  fade_pos = 0;
  fade_now = fade_value(0);
  show_fade();
  want_redraw();
}

bool sounding_board::create_drone(const std::string& drone_name, float hz, float left, float right, int side) {
  if (num_drones() >= max_drones || quit_state == QUITTING) return false;
  start_fade();
  drones.emplace_back(drone_name, hz, left, right, side);
  return true;
}

bool sounding_board::edit_drone(int i, const std::string& what, float value) {
  if (i < 0 || i >= num_drones()) return false;
  binaural_drone& d = drones[i];
  if (what == "hz") {
    d.set_hz(value);
  } else if (what == "l" || what == "r") {
    start_fade();
    d.leaving = 0;  // a drone given a volume is wanted after all
    if (what == "l")
      d.set_volume(value, 0, binaural_left, fade_now);
    else
      d.set_volume(0, value, binaural_right, fade_now);
  }
  return true;
}

bool sounding_board::delete_drone(int i) {
  if (i < 0 || i >= num_drones()) return false;
  drones.erase(drones.begin() + i);
  return true;
}

void sounding_board::delete_all(float seconds) {
  if (drones.empty()) return;
  start_fade(seconds);
  for (binaural_drone& d : drones) {
    d.set_volume(0, 0, d.side, fade_now);
    d.leaving = 1;
  }
}

void sounding_board::sync_all() {
  for (binaural_drone& d : drones)
    for (float& x : d.x) x = -d.step;
}

void sounding_board::maximise_volumes(int total) {
  if (drones.empty()) return;
  // in float: 1 shared by 4 is 0.25 each, not 0
  float v = std::min(static_cast<float>(total) / static_cast<float>(num_drones()), static_cast<float>(max_volume));
  for (binaural_drone& d : drones) d.left = d.right = v;
}

void sounding_board::list_drones() const {
  for (const binaural_drone& d : drones) {
    std::string note;
    float hz = d.hz, distance = 0;
    nearest_note(note, hz, distance);
    char line[256];
    std::snprintf(line, sizeof line, "@%sHz, Nearest note = %s, L = %.3f, R = %.3f", d.name.c_str(), note.c_str(),
                  d.left, d.right);
    console_print(line, console_sink::green);
    log_file << line << std::endl;
  }
}

void sounding_board::set_fade_time(float seconds) {
  fadet = seconds > 0 ? std::min(seconds, max_fade_time) : min_fade_time;
  if (fading) set_fade_seconds(fadet);
}

// wrap: v + dir held to 0 .. top, going round at either end.
static int wrap(int v, int dir, int top) {
  v += dir;
  if (v < 0) return top;
  if (v > top) return 0;
  return v;
}

int sounding_board::change_justification(int dir) { return justification = wrap(justification, dir, 2); }
int sounding_board::change_key_note(int dir) { return keynote = wrap(keynote, dir, 1); }

void sounding_board::save_state() {
  scale.save_scale();
  save();
}

void sounding_board::show_values() {
  load();
  menu_listener.show_all();
}

void sounding_board::menu_tabs(std::vector<int>& tabs) const { tabs.push_back(tab_binaural_tools); }
int sounding_board::menu_tab() const { return tab_binaural_tools; }
void sounding_board::editor_buttons(std::vector<int>& items) const { items.push_back(mi_edit_binaural_waveform); }

void sounding_board::fade_out() { delete_all(std::min(fadet, max_quit_fade_time)); }

void sounding_board::quit_status(std::string& line) const {
  if (drones.empty()) return;
  line += " | Fading Binaurals: " + std::to_string(static_cast<int>(shown_progress * 100 + 0.5f)) + "%";
}

// retune: the steps at the stream's rate, after the rate changed under the drones.
void sounding_board::retune() {
  for (binaural_drone& d : drones) d.set_hz(d.hz);
  set_fade_seconds(fade_seconds);
  tuned_rate = SAMPLE_RATE;
}

void sounding_board::set_fade_seconds(float seconds) {
  fade_seconds = seconds;
  fade_step = 1.0f / (fade_seconds * static_cast<float>(SAMPLE_RATE));
}

void sounding_board::advance_fade(double part) {
  fade_pos = static_cast<float>(std::min(1.0, fade_pos + part));
  fade_now = fade_value(fade_pos);
}

/*
 * fade_block: the fade curve across its width, read from fade_pos on, x advancing by one step
 * before each sample and held at the curve's end once the fade has gone all the way.
 * Side effects: fade_pos (at most 1) and fade_now.
 */
void sounding_board::fade_block(float* out, int n) {
  const float x0 = fade_solver.startx, w = fade_solver.endx - fade_solver.startx;
  float x = x0 + fade_pos * w, dx = fade_step * w;
  fade_solver.generate(x, dx, n, out, xh_atmin, xh_atmax);
  fade_pos = static_cast<float>(std::min(1.0, fade_pos + static_cast<double>(fade_step) * n));
  fade_now = out[n - 1];
}

int sounding_board::render(float* left, float* right, int n, const render_scratch& s) {
  if (n <= 0) return reader.mixer.active;
  ++blocks;
  if (tuned_rate != SAMPLE_RATE) retune();
  binaural_fade f;
  if (fading) {
    if (s.envelope) {
      fade_block(s.envelope, n);
      f.values = s.envelope;
    } else {
      f.first = fade_now;
      advance_fade(static_cast<double>(fade_step) * n);
      f.last = fade_now;
    }
  }
  return reader.render(drones, left, right, n, f, s);
}

void sounding_board::end_fade(int quitting) {
  if (!fading || fade_pos < 1) return;
  fading = 0;
  fade_now = 1;
  for (binaural_drone& d : drones) d.end_ramp();
  drones.erase(std::remove_if(drones.begin(), drones.end(), [](const binaural_drone& d) { return d.leaving; }),
               drones.end());
  show_fade();
  want_redraw();
  // a script chained on after-fade could start a fade again and hold the quit for ever
  if (!quitting) console_run("after-fade");
}

void sounding_board::show_fade() {
  shown_fade = fading ? fade_now : 1;
  shown_progress = fading ? fade_pos : 1;
}

void sounding_board::buffer_step(int samples, int quitting) {
  end_fade(quitting);
  if (fading) {
    show_fade();
    want_redraw();
  }
}
