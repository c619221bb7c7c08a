// Mondrian's life (construction, the screen's set-up, destruction at exit), the box tree's
// changes that keep its boxes fitted, the lookups under the cursor, the balls' homes, and the
// slits: made and removed at a point, removed one by one with their bookkeeping, and the modes
// that make them by click and drag their ends.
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
  drag.reset();
  editing_slit = 0;
  for (slit* s : slit_list) delete s;
  slit_list.clear();
  leaves.clear();
  free_box_tree(root);
  root = nullptr;
}

/*
 * propagate_box_change: the sibling takes the changed box's shared edge and its span, the parent
 * spans both; up to the first parent whose extents stay, which re-lays out its children, or past
 * the root, which is re-laid out and the view follows.
 */
void mondrian::propagate_box_change(rect* box) {
  rect* changed = box;
  while (rect* p = changed->parent) {
    rect* sibling = p->child1 == changed ? p->child2 : p->child1;
    const ::box<float>& c = changed->extents;
    ::box<float> s = sibling->extents;
    if (p->split == SPLIT_VERTICAL) {
      if (changed == p->child1) s.left = c.right;
      else s.right = c.left;
      s.bottom = c.bottom;
      s.top = c.top;
    } else {
      if (changed == p->child1) s.bottom = c.top;
      else s.top = c.bottom;
      s.left = c.left;
      s.right = c.right;
    }
    sibling->set_extents(s.left, s.bottom, s.right, s.top);
    const ::box<float> before = p->extents;
    p->set_extents(p->child1->extents.left, p->child1->extents.bottom, p->child2->extents.right,
                   p->child2->extents.top);
    const ::box<float>& after = p->extents;
    if (before.left == after.left && before.bottom == after.bottom && before.right == after.right &&
        before.top == after.top) {
      relayout_box(p->child1);
      relayout_box(p->child2);
      return;
    }
    changed = p;
  }
  relayout_box(root);
  update_view();
}

void mondrian::relayout_box(rect* box) {
  if (!box) return;
  std::vector<rect*> stack{box};  // parents first: each child follows its refitted parent
  while (!stack.empty()) {
    rect* r = stack.back();
    stack.pop_back();
    r->copy_edges();
    if (r->is_leaf()) {
      if (edited_edge == EDGE_LEFT || edited_edge == EDGE_RIGHT) {
        r->clamp_slits(EDGE_BOTTOM, r->extents.left, r->extents.right, *this);
        r->clamp_slits(EDGE_TOP, r->extents.left, r->extents.right, *this);
      } else if (edited_edge == EDGE_BOTTOM || edited_edge == EDGE_TOP) {
        r->clamp_slits(EDGE_LEFT, r->extents.bottom, r->extents.top, *this);
        r->clamp_slits(EDGE_RIGHT, r->extents.bottom, r->extents.top, *this);
      }
      continue;
    }
    const ::box<float>& e = r->extents;
    rect *a = r->child1, *b = r->child2;
    if (r->split == SPLIT_HORIZONTAL) {
      a->set_extents(e.left, e.bottom, e.right, a->extents.top);
      b->set_extents(e.left, a->extents.top, e.right, e.top);
    } else {
      a->set_extents(e.left, e.bottom, a->extents.right, e.top);
      b->set_extents(a->extents.right, e.bottom, e.right, e.top);
    }
    stack.push_back(b);
    stack.push_back(a);
  }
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

void mondrian::move_selected_balls(float dx, float dy) {
  for (ball* b : selected) {
    const float x0 = b->x, y0 = b->y;
    b->x += dx;
    b->y += dy;
    if (b->box && b->box->extents.inside(b->x, b->y)) continue;
    rehome(*b, x0, y0);
  }
}

void mondrian::add_ball(ball* b, rect* box) {
  b->box = box;
  box->balls.push_back(b);
  balls.push_back(b);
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

void mondrian::drop_ball(ball* b) {
  if (b->box) b->box->remove_ball(b);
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

/*
 * toggle_slit: see the header. The point must lie within 2 units of exactly two leaves; an
 * existing slit there is removed, else a new one is made unless it would open the world's outer
 * boundary or cannot keep a usable size between its neighbours.
 * Side effects: slit_list, the two boxes' edge lists and counts.
 */
int mondrian::toggle_slit(float x, float y, float half, int) {
  rect* pair[2] = {nullptr, nullptr};
  int n = 0;
  for (rect* l : leaves) {
    const ::box<float>& e = l->extents;
    if (x >= e.left - edge_reach && x <= e.right + edge_reach && y >= e.bottom - edge_reach &&
        y <= e.top + edge_reach) {
      if (n == 2) return 0;
      pair[n++] = l;
    }
  }
  if (n < 2) return 0;
  if (slit* s = find_slit_at(pair, x, y)) {
    remove_slit(s);
    return 1;
  }
  slit* s = new slit(pair, x, y, half);
  if (s->edge[0] < 0) {  // not on an edge of the first box: nothing to open
    delete s;
    return 0;
  }
  slit_list.push_back(s);
  for (int k = 0; k < 2; ++k) {
    int e = s->edge[k];
    if (s->box[k]->edge_at(e) == root->edge_at(e)) {
      remove_slit(s);
      return 1;
    }
  }
  int a = s->box[0]->add_slit(s, s->edge[0], *this);
  int b = s->box[1]->add_slit(s, s->edge[1], *this);
  if (!a || !b) remove_slit(s);
  return 1;
}

/*
 * remove_slit: out of both boxes (a list it is not in is left alone), out of the drag, which
 * ends a running slit edit, and out of slit_list; destroyed.
 */
void mondrian::remove_slit(slit* s) {
  for (int k = 0; k < 2; ++k) {
    rect* r = s->box[k];
    int e = s->edge[k];
    if (!r || e < 0 || e > 3) continue;
    auto& list = r->slits[e];
    auto i = std::find(list.begin(), list.end(), s);
    if (i == list.end()) continue;
    list.erase(i);
    --r->num_edge_slits[e];
    --r->num_slits;
  }
  if (drag.s == s) {
    if (editing_slit) toggle_edit_mode(editing_slit, "", "Stopped editing deleted slit");
    drag.reset();
  }
  auto i = std::find(slit_list.begin(), slit_list.end(), s);
  if (i != slit_list.end()) slit_list.erase(i);
  delete s;
}

void mondrian::toggle_edit_mode(int& flag, const std::string& hint, const std::string& stop) {
  flag = !flag;
  if (!flag) console_print(stop, console_sink::red);
}

void mondrian::start_slitting() { slitting = 1; }

int mondrian::stop_slitting() {
  if (!slitting) return 0;
  toggle_edit_mode(slitting, "", "Stopped slitting");
  return 1;
}

int mondrian::slit_at_cursor() {
  if (!slitting) return 0;
  toggle_slit(cursor_x(), cursor_y(), half_slit_size, 1);
  return 1;
}

int mondrian::stop_editing_slit() {
  if (!editing_slit) return 0;
  toggle_edit_mode(editing_slit, "", "Stopped editing slit.");
  if (drag.s && drag.s->is_too_small()) {
    console_print("Closed slit because it was too small", console_sink::red);
    remove_slit(drag.s);
  }
  return 1;
}

int mondrian::stop_all_modes() {
  int a = stop_slitting();
  int b = stop_editing_slit();
  return a || b;
}

void mondrian::leave() {
  stop_slitting();
  stop_editing_slit();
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

int mondrian::handle_input() {
  if (key_pressed(SDLK_F1)) helptext.show();
  return 1;
}
