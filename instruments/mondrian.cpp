// Mondrian's life (construction, the screen's set-up, destruction at exit), the lookups under the
// cursor, the balls' homes, leaving the screen and the input tick's motion.
#include "instruments/mondrian.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "base/console_sink.h"
#include "base/input.h"
#include "base/log.h"
#include "base/random.h"
#include "base/rates.h"
#include "editors/curve_library.h"
#include "instruments/mondrian_vars.h"
#include "stage/menu_face.h"
#include "stage/screens.h"
#include "stage/stage.h"

mondrian* mondrian_instrument = nullptr;

mondrian::mondrian() {
  name = "Mondrian";
  live_name = "Mondrian";
  scale.listener = this;
  waveform_listener.user = this;
  place_screens(1);
  add_mondrian_var_rows();
}

/*
 * ~mondrian: the files first (once the screen was set up), then everything the world owns. The balls waiting for their notes
 * and a ball being launched are destroyed too, so the exit report counts none, also after Alt+F4.
 * Side effects: the three curve files, "mondrian.ed", "mondrian.data", the log.
 */
mondrian::~mondrian() {
  place_screens(0);
  // a run that ended before the screen was set up (a fatal start) has nothing of its own to keep,
  // and a curve that did not load must not leave an empty file in place of the user's
  if (root) {
    for (auto c : {std::make_pair(&waveform, "mondrian_waveform.crv"), std::make_pair(&attack, "mondrian_attack.crv"),
                   std::make_pair(&decay, "mondrian_decay.crv")})
      if (c.first->num_vertices()) c.first->save(c.second);
    save_view();
    save_world();
  }
  menu_listener.detach();
  notes.clear();
  clear_world();
  log_file << "--- destroyed Mondrian --" << std::endl;
}

void mondrian::place_screens(int on) {
  place_screen(SCREEN_MONDRIAN_WAVEFORM_EDITOR, on ? &waveform_editor : nullptr);
  place_screen(SCREEN_MONDRIAN_ATTACK_EDITOR, on ? &attack_editor : nullptr);
  place_screen(SCREEN_MONDRIAN_DECAY_EDITOR, on ? &decay_editor : nullptr);
}

/*
 * setup_screen: the view and the world from their files, or a fresh root; the editors get their
 * curves, listeners and libraries; slitting is off.
 * Side effects: the log lines; the console's "Note polygon points = N".
 */
void mondrian::setup_screen() {
  log_file << "*** setting up Mondrian ***" << std::endl;
  load_view();
  if (!load_world()) make_root();
  poly.radius_step = poly.radius * 0.1f;
  if (poly.radius_step == 0) poly.radius_step = 100;
  waveform_editor.add(&waveform, &waveform_listener);
  waveform_editor.set_library(waveforms_library);
  attack_editor.add(&attack, &attack_lsnr);
  attack_editor.set_library(attack_library);
  attack_editor.set_sustain(sustain.g);
  decay_editor.add(&decay, &decay_lsnr);
  decay_editor.set_library(decay_library);
  scale.listener = this;
  slitting = 0;
  update_voices_label();
  calc_note_markers();
  log_file << "+++ Mondrian setup complete +++" << std::endl;
}

void mondrian::show_values() {
  calc_note_markers();
  mondrian_tabs().show_values();
}

void mondrian::make_root() {
  clear_world();
  root = new rect();
  root->set_extents(0, 0, 800, 800 / 1.618033f);
  leaves.push_back(root);
  poly.radius = root->extents.height / 4;
  poly.points = 0;
  change_note_polygon_points(24);
}

void mondrian::clear_world() {
  for (ball* b : balls) delete b;
  balls.clear();
  selected.clear();
  for (ball* b : dying) delete b;
  dying.clear();
  delete new_ball;
  new_ball = nullptr;
  launching = adding_balls = moving_balls = slitting = editing_slit = editing_edge = 0;
  edited_box = nullptr;
  edited_edge = -1;
  selector.selecting = 0;
  drag.reset();
  for (slit* s : slit_list) delete s;
  slit_list.clear();
  leaves.clear();
  free_box_tree(root);
  root = nullptr;
}

rect* mondrian::box_under_cursor() {
  rect* b = find_leaf_box(root, cursor_x(), cursor_y());
  if (!b) console_print("Sorry cant split because you are outside all boxes!", console_sink::red);
  return b;
}

const std::vector<ball*>& mondrian::balls_under_cursor() {
  rect* b = find_leaf_box(root, cursor_x(), cursor_y());
  return b ? b->balls : balls;
}

const std::vector<ball*>& mondrian::get_target_balls() { return selected.empty() ? balls_under_cursor() : selected; }

void mondrian::randomize_box_color() {
  rect* b = find_leaf_box(root, cursor_x(), cursor_y());
  if (!b) return;
  b->r = static_cast<float>(genrand_int32() / 4294967295.0);
  b->g = static_cast<float>(genrand_int32() / 4294967295.0);
  b->b = static_cast<float>(genrand_int32() / 4294967295.0);
}

/*
 * rehome: the bounded search that replaces the loop of clamp and look again: a position that is
 * not a number, or a root its leaves do not cover, would keep that loop going for ever.
 */
rect* mondrian::rehome(ball& b, float back_x, float back_y) {
  if (!root) return nullptr;
  rect* to = find_leaf_box(root, b.x, b.y);
  if (!to) {
    const ::box<float>& e = root->extents;
    if (b.x <= e.left) b.x = e.left;
    else if (b.x >= e.right) b.x = e.right;
    if (b.y <= e.bottom) b.y = e.bottom;
    else if (b.y >= e.top) b.y = e.top;
    to = find_leaf_box(root, b.x, b.y);
  }
  if (!to) {
    b.x = back_x;
    b.y = back_y;
    to = b.box ? b.box : find_leaf_box(root, b.x, b.y);
    if (!to) return nullptr;
  }
  if (to != b.box) {
    if (b.box) b.box->remove_ball(&b);
    b.box = to;
    to->balls.push_back(&b);
  }
  return to;
}

void mondrian::add_ball(ball* b, rect* box) {
  b->box = box;
  box->balls.push_back(b);
  balls.push_back(b);
}

void mondrian::drop_ball(ball* b) {
  if (b->box) b->box->remove_ball(b);
  b->box = nullptr;  // a ball that waits for its notes outlives the boxes
  auto i = std::find(balls.begin(), balls.end(), b);
  if (i != balls.end()) balls.erase(i);
  auto j = std::find(selected.begin(), selected.end(), b);
  if (j != selected.end()) selected.erase(j);
  b->selected = 0;
  if (b->sounding > 0) {
    b->deleted = 1;
    dying.push_back(b);
  } else {
    delete b;
  }
}

void mondrian::leave() {
  stop_adding_balls();
  stop_moving_balls();
  stop_slitting();
  stop_editing_slit();
  stop_editing_edge();
  instrument::leave();
}

void mondrian::calc_win_mouse() {
  if (the_menu().is_open()) return;
  win.update_mouse();
}

/*
 * bg: the input tick's motion. Side effects: the balls, the boxes' ball lists, slits, notes
 * struck and dropped; a redraw asked for while the screen is shown and something moves.
 */
void mondrian::bg() {
  if (!root) return;
  int moving = move_balls();
  update_voices();
  if ((moving || voices) && the_stage && the_stage->current == this) want_redraw();
}
