// Mondrian's ball operations from outside the motion: the selection, the balls an operation acts
// on (the selected ones, else those of the box under the cursor, else all), deleting, moving and
// launching balls, the family of value changes (speed, volume, envelope times, direction,
// rotation, trail), kinds and pitch, and the edit modes with their hints and stop lines. Every
// report is one console line; numbers are printed as the console prints them ("%d", "%f").
#include <algorithm>
#include <cmath>
#include "base/console_sink.h"
#include "base/input.h"
#include "instruments/mondrian.h"
#include "instruments/mondrian_menu.h"
#include "sound/beat2value.h"

namespace {
struct stand_in : mondrian_menu {} no_menu;
mondrian_menu* installed = &no_menu;

// the shortest attack or decay a ball may have, seconds
constexpr float min_envelope_time = 0.01f;

std::string numbered(int n, const char* what, float value) {
  return "Ball " + std::to_string(n) + ", " + what + " = " + console_number(value);
}
}  // namespace

mondrian_menu& mondrian_tabs() { return *installed; }

void install_mondrian_menu(mondrian_menu* m) { installed = m ? m : &no_menu; }

// --- the selection ---

void mondrian::clear_ball_selection() {
  for (ball* b : selected) b->selected = 0;
  selected.clear();
}

void mondrian::select_ball(ball* b, int toggle) {
  auto at = std::find(selected.begin(), selected.end(), b);
  const bool listed = at != selected.end();
  if (!toggle) {
    if (listed) return;
    b->selected = 1;
    selected.push_back(b);
  } else if (listed && b->selected) {
    b->selected = 0;
    selected.erase(at);
  } else if (!listed && !b->selected) {
    b->selected = 1;
    selected.push_back(b);
  }
}

/*
 * report_selection: "Selected N balls" in cyan, with the envelope of a lone ball; or the red
 * "No balls selected.". Side effects: the add-balls mode ends when there is a selection.
 */
void mondrian::report_selection() {
  if (selected.empty()) {
    console_print("No balls selected.", console_sink::red);
    return;
  }
  stop_adding_balls();
  std::string line = "Selected " + std::to_string(selected.size()) + " balls";
  if (selected.size() == 1)
    line += ", attack time = " + console_number(selected[0]->attack) + ", decay time = " +
            console_number(selected[0]->decay) + " secs.";
  console_print(line, console_sink::cyan);
}

// select_all_balls: after clearing, no ball is listed, so none is looked for
void mondrian::select_all_balls() {
  clear_ball_selection();
  for (ball* b : balls) b->selected = 1;
  selected = balls;
  report_selection();
}

void mondrian::invert_ball_selection() {
  selected.clear();
  for (ball* b : balls) {
    b->selected = !b->selected;
    if (b->selected) selected.push_back(b);
  }
  report_selection();
}

// select_by_modifiers: the balls join the selection by the modifiers held: none replaces it,
// Shift adds to it, Ctrl (with Shift or not) toggles each.
template <class Pick>
static void select_by_modifiers(mondrian& m, const std::vector<ball*>& from, Pick pick) {
  const int ctrl = ctrl_down(), shift = shift_down();
  if (!ctrl && !shift) m.clear_ball_selection();
  for (ball* b : from)
    if (pick(b)) m.select_ball(b, ctrl ? 1 : 0);
}

void mondrian::select_balls_in_box() {
  rect* leaf = find_leaf_box(root, cursor_x(), cursor_y());
  if (!leaf) return;
  std::vector<ball*> inside = leaf->balls;  // the selection may be the box's list's only reader
  select_by_modifiers(*this, inside, [](ball*) { return true; });
  report_selection();
}

void mondrian::select_balls_in_rect(const ::box<int>& r) {
  select_by_modifiers(*this, balls, [&r](ball* b) {
    const int x = to_pixel(b->x), y = to_pixel(b->y);
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
  });
  report_selection();
}

void mondrian::select_balls_of_kind(int kind) {
  clear_ball_selection();
  for (ball* b : balls)
    if (b->kind == kind) {
      b->selected = 1;
      selected.push_back(b);
    }
}

// --- deleting and moving ---

void mondrian::delete_selected_balls() {
  const size_t before = balls.size();
  std::vector<ball*> going;
  going.swap(selected);
  for (ball* b : going) drop_ball(b);
  console_print("Deleted " + std::to_string(before - balls.size()) + " balls", console_sink::cyan);
}

void mondrian::delete_all_balls() {
  select_all_balls();
  delete_selected_balls();
}

void mondrian::move_selected_balls(float dx, float dy) {
  for (ball* b : selected) {
    const float x0 = b->x, y0 = b->y;
    b->x += dx;
    b->y += dy;
    if (b->box && b->box->extents.inside(b->x, b->y)) continue;
    rehome(*b, x0, y0);
  }
}

// --- the value changes, each on the target balls in order ---

void mondrian::change_ball_speed(float d) {
  if (!std::isfinite(d)) return;
  int n = 0;
  for (ball* b : get_target_balls()) {
    b->speed += d;
    if (b->speed <= 0) b->speed = 0;
    console_print(numbered(++n, "speed", b->speed), console_sink::yellow);
  }
}

void mondrian::change_ball_volume(float d) {
  if (!std::isfinite(d)) return;
  int n = 0;
  for (ball* b : get_target_balls()) {
    b->volume_mult += d;
    if (b->volume_mult < 0) b->volume_mult = 0;
    console_print(numbered(++n, "volume multiplier", b->volume_mult), console_sink::green);
  }
}

void mondrian::set_ball_volume(float v) {
  if (!std::isfinite(v) || v < 0) return;
  for (ball* b : get_target_balls()) b->volume_mult = v;
}

/*
 * change_target_envelope: each target ball's attack or decay by d, at least 0.01 s; the global a
 * new ball takes follows. Side effects: a green line per ball ("Ball n, attack time = T secs.").
 */
static void change_target_envelope(mondrian& m, float ball::*time, float& global, const char* what, float d) {
  if (!std::isfinite(d)) return;
  int n = 0;
  for (ball* b : m.get_target_balls()) {
    float& t = b->*time;
    t += d;
    if (t < min_envelope_time) t = min_envelope_time;
    global = t;
    console_print(numbered(++n, what, t) + " secs.", console_sink::green);
  }
}

void mondrian::change_target_attack_time(float d) {
  change_target_envelope(*this, &ball::attack, ball_attack_time, "attack time", d);
}

void mondrian::change_target_decay_time(float d) {
  change_target_envelope(*this, &ball::decay, ball_decay_time, "decay time", d);
}

void mondrian::change_ball_direction(int steps) {
  for (ball* b : get_target_balls()) b->rotate(steps);
}

void mondrian::change_ball_rotate_step(int steps) {
  int n = 0;
  for (ball* b : get_target_balls()) {
    b->rotate_step += steps * one_degree;
    if (b->rotate_step <= 0) b->rotate_step = 0;
    console_print(numbered(++n, "delta_rotate_velocity", b->rotate_step), console_sink::current);
  }
}

void mondrian::set_auto_rotate(int dir) {
  for (ball* b : get_target_balls()) b->auto_rotate = dir;
}

void mondrian::toggle_auto_rotate(int dir) {
  for (ball* b : get_target_balls()) b->auto_rotate = b->auto_rotate ? 0 : dir;
}

// change_ball_trail_size: the trail's length is held to what a file may ask for, so a held key
// cannot grow a ring without bound.
void mondrian::change_ball_trail_size(int d) {
  int n = 0;
  for (ball* b : get_target_balls()) {
    b->trail.active = 1;
    long long len = static_cast<long long>(b->trail.max_len) + d;
    if (len <= 0) len = 1;
    if (len > max_ball_trail) len = max_ball_trail;
    b->trail.set_max_len(static_cast<int>(len));
    console_print("Ball " + std::to_string(++n) + ", trail size = " + std::to_string(b->trail.num_points),
                  console_sink::yellow);
  }
}

/*
 * change_lone_envelope_time: the menu's spinners of one ball's attack or decay. Result: 0 when
 * refused (not exactly one ball selected) or when the time stayed at its least.
 */
static int change_lone_envelope_time(mondrian& m, float ball::*time, float& global, const char* what, float d) {
  if (!std::isfinite(d)) return 0;
  if (m.selected.size() != 1) {
    console_print("Please select 1 ball at a time to use this menu item", console_sink::red);
    return 0;
  }
  ball* b = m.selected[0];
  const float was = b->*time, wanted = was + d;
  int result = 1;
  if (wanted < min_envelope_time) {
    b->*time = min_envelope_time;
    result = was != min_envelope_time;
  } else {
    b->*time = wanted;
  }
  global = b->*time;
  console_print(std::string("Ball's ") + what + " time = " + console_number(b->*time) + " secs.", console_sink::green);
  return result;
}

int mondrian::change_ball_attack_time(float d) {
  return change_lone_envelope_time(*this, &ball::attack, ball_attack_time, "attack", d);
}

int mondrian::change_ball_decay_time(float d) {
  return change_lone_envelope_time(*this, &ball::decay, ball_decay_time, "decay", d);
}

// --- kinds and pitch ---

void mondrian::toggle_ball_kind(int kind) {
  if (kind < BOUNCER || kind >= NUM_BALL_KINDS) return;
  if (selected.empty()) {
    console_print("Please select some balls!", console_sink::red);
    return;
  }
  int made = 0, bouncers = 0;
  for (ball* b : selected) {
    if (b->kind == kind) {
      b->set_kind(BOUNCER);
      ++bouncers;
    } else {
      b->set_kind(kind);
      ++made;
    }
  }
  console_print("Made " + std::to_string(made) + " " + ball_kind_words[kind] + " and " + std::to_string(bouncers) +
                    " bouncers ",
                console_sink::green);
}

void mondrian::swap_healers_and_wreckers() {
  for (ball* b : balls) {
    if (b->kind == WRECKER) b->set_kind(HEALER);
    else if (b->kind == HEALER) b->set_kind(WRECKER);
  }
}

/*
 * modulate_balls: r is the octave shift curve's end value, read for each ball. The curve is the
 * user's: a ratio that is 0 or not a number would make a multiplier without meaning (infinite
 * at r 0 and dir -1), so such a step leaves the multiplier as it was.
 */
int mondrian::modulate_balls(int dir) {
  if (selected.empty()) return 0;
  int n = 0;
  for (ball* b : selected) {
    const float r = octave_shift ? octave_shift->sol.endy : 2.0f;
    const float p = b->pitch_mult * std::pow(r, static_cast<float>(dir));
    if (std::isfinite(p) && p > 0) b->pitch_mult = p;
    console_print("ball " + std::to_string(++n) + ", pitch_multiplier = " + console_number(b->pitch_mult),
                  console_sink::yellow);
    b->mod_step += dir;
    b->update_colour();
  }
  return n;
}

void mondrian::clear_modulations(const std::vector<ball*>& list) {
  if (selected.empty()) {
    console_print("Please select some balls!", console_sink::red);
    return;
  }
  for (ball* b : list) {
    b->pitch_mult = 1;
    b->mod_step = 0;
    b->set_kind(b->kind);
  }
  console_print("Cleared modulation on " + std::to_string(selected.size()) + " balls", console_sink::green);
}

/*
 * flip_ball_direction: each target ball reverses; an auto-rotating one reverses its rotation
 * too, and turns every target ball (itself among them) back by its former rotation.
 */
void mondrian::flip_ball_direction() {
  const std::vector<ball*>& targets = get_target_balls();
  for (ball* b : targets) {
    b->dx = -b->dx;
    b->dy = -b->dy;
    b->calc_slope();
    if (const int a = b->auto_rotate) {
      b->auto_rotate = -a;
      for (ball* c : targets) c->rotate(-a);
    }
  }
}

// --- other values of the same callers ---

void mondrian::change_min_voices(int d) {
  long long v = static_cast<long long>(min_voices) + d;
  if (v <= 0) v = 1;
  if (v > max_min_voices) v = max_min_voices;
  min_voices = static_cast<int>(v);
  console_print("Min Voices = " + std::to_string(min_voices), console_sink::yellow);
  mondrian_tabs().show_min_voices(min_voices);
  update_voices_label();
}

void mondrian::set_min_voices(int n) {
  min_voices = std::min(std::max(n, 0), max_min_voices);
  update_voices_label();
}

int mondrian::change_note_polygon_radius(int steps) {
  int result = 1;
  poly.radius += steps * poly.radius_step;
  if (poly.radius < 0) {
    poly.radius = 0;
    result = 0;
  }
  console_print("Note polygon radius = " + console_number(poly.radius), console_sink::current);
  return result;
}

void mondrian::pick_added_ball_type(int dir) {
  int k = added_ball_type + dir;
  if (k < 0) k = NUM_BALL_KINDS - 1;
  if (k >= NUM_BALL_KINDS) k = 0;
  added_ball_type = k;
  mondrian_tabs().show_added_ball_type(k);
}

// --- adding balls ---

void mondrian::start_adding_balls(int kind) {
  if (kind < BOUNCER || kind >= NUM_BALL_KINDS) kind = BOUNCER;
  adding_balls = 1;
  added_ball_type = kind;
  if (new_ball) new_ball->set_kind(kind);
  console_set_command_line(std::string("Click, drag and release to launch ") + ball_kind_words[kind] + ". ESC to stop.",
                           console_sink::green);
  mondrian_tabs().show_added_ball_type(kind);
}

int mondrian::stop_adding_balls() {
  if (!adding_balls) return 0;
  const int kind = added_ball_type >= BOUNCER && added_ball_type < NUM_BALL_KINDS ? added_ball_type : BOUNCER;
  toggle_edit_mode(adding_balls, "", std::string("Stopped adding ") + ball_kind_words[kind]);
  launching = 0;
  delete new_ball;
  new_ball = nullptr;
  return 1;
}

/*
 * launch_ball: the ball starts at the cursor, frozen, and on each later tick takes the cursor and
 * the mouse's motion since the previous tick as its velocity.
 */
void mondrian::launch_ball() {
  if (!launching) {
    delete new_ball;
    new_ball = new ball(added_ball_type);
    new_ball->x = cursor_x();
    new_ball->y = cursor_y();
    launching = 1;
    return;
  }
  if (!new_ball) return;
  float dx = 0, dy = 0;
  win.mouse_delta(dx, dy);
  new_ball->set_velocity(dx, dy);
  new_ball->x = cursor_x();
  new_ball->y = cursor_y();
}

void mondrian::release_ball() {
  ball* b = new_ball;
  new_ball = nullptr;
  launching = 0;
  if (!b) return;
  b->frozen = 0;
  rect* leaf = find_leaf_box(root, b->x, b->y);
  if (!leaf) {
    delete b;
    return;
  }
  clear_ball_selection();
  add_ball(b, leaf);
  b->selected = 1;
  selected.push_back(b);
}

// --- moving balls and the modes ---

void mondrian::toggle_move_balls() {
  if (stop_moving_balls()) return;
  if (selected.empty()) {
    console_print("Please select some balls!", console_sink::red);
    return;
  }
  stop_adding_balls();
  toggle_edit_mode(moving_balls, "Just move your mouse to move the balls. ESC to stop.", "");
}

int mondrian::stop_moving_balls() {
  if (!moving_balls) return 0;
  toggle_edit_mode(moving_balls, "", "Stopped moving balls");
  return 1;
}

void mondrian::toggle_edit_mode(int& flag, const std::string& hint, const std::string& stop) {
  flag = !flag;
  if (flag) {
    console_set_command_line(hint, console_sink::green);
  } else {
    console_set_command_line("", console_sink::current);
    console_print(stop, console_sink::red);
  }
}

int mondrian::stop_all_modes() {
  int any = stop_adding_balls();
  any |= stop_moving_balls();
  any |= stop_slitting();
  any |= stop_editing_slit();
  any |= stop_editing_edge();
  return any;
}
