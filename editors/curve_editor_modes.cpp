// The curve editor's modes and the edit operations they carry out. Every operation that changes
// a curve in one step first keeps a snapshot to crossfade from, pushes an undo record, makes
// the change, re-evaluates the curve and tells the item's listener, in that order; drags and
// whole-curve moves push their undo record once, when they start, and take no snapshot.
#include <algorithm>
#include <cmath>
#include "editors/curve_editor.h"
#include "editors/editor_host.h"
#include "base/input.h"
#include "base/console_sink.h"

static void say(const std::string& text, console_sink::colour c) { console_print(text, c); }

static int selection_only() { return editors_host ? editors_host->selection_only() : 0; }

void curve_editor::start_pick_curve() {
  picked_hit.clear();
  mode = picking;
  prompt = " Click to pick curve item, ESC to abort!";
  todo = 0;
  next_prompt.clear();
}

// ask_pick: the pick step before an operation on a whole curve.
static void ask_pick(curve_editor& e, int follow_up, const char* text, const char* then) {
  e.mode = curve_editor::picking;
  e.prompt = text;
  e.todo = follow_up;
  e.next_prompt = then;
}

void curve_editor::start_insert_vertex() {
  if (num_items() == 1) {
    mode = inserting_vertex;
    prompt = " Click to insert vertex. ESC to stop!";
  } else {
    ask_pick(*this, inserting_vertex, " Pick curve to insert vertex. ESC to abort!",
             " Click to insert vertex. ESC to stop!");
  }
}

void curve_editor::start_delete_vertex() {
  mode = deleting_vertex;
  prompt = " Click on vertex to delete. ESC to stop!";
}

// start_folding: fold (1) or unfold (0) one clicked vertex's tangents with "Selection only",
// else every tangent of the one item at once, or of each item picked until ESC.
static void start_folding(curve_editor& e, int fold) {
  if (selection_only()) {
    e.mode = fold ? curve_editor::folding_vertex : curve_editor::unfolding_vertex;
    e.prompt = fold ? " Click on vertex to fold tangents. ESC to stop!"
                    : " Click on vertex to unfold tangents. ESC to stop!";
  } else if (e.num_items() == 1) {
    e.fold_all_tangents(0, fold);
    e.clear_todo();
  } else {
    ask_pick(e, fold ? curve_editor::fold_all : curve_editor::unfold_all,
             fold ? " Pick curve to fold tangents. ESC to stop!" : " Pick curve to unfold tangents. ESC to stop!",
             "");
  }
}

void curve_editor::start_fold_tangents() { start_folding(*this, 1); }
void curve_editor::start_unfold_tangents() { start_folding(*this, 0); }

void curve_editor::start_mirror() {
  if (selection_only()) {
    mode = mirroring_point;
    prompt = " Click on vertex/tangent to mirror about X. ESC to stop!";
  } else if (num_items() == 1) {
    pick_first();
    mirror_about_x(1);
    clear_todo();
  } else {
    ask_pick(*this, mirroring_curve, " Pick the curve to mirror about X. ESC to stop!", "");
  }
}

void curve_editor::start_copy() {
  if (num_items() == 1) copy_curve(0, 0);
  else ask_pick(*this, copying, " Pick the curve to copy.  ESC to stop!", "");
}

void curve_editor::start_paste() {
  if (num_items() == 1) {
    pick_first();
    paste_curve(0);
  } else {
    ask_pick(*this, pasting, " Pick the curve to paste.  ESC to stop!", "");
  }
}

void curve_editor::start_draw_replace() {
  if (num_items() == 1) {
    say("Replacing the viewed curve", console_sink::green);
    pick_first();
    drawing = 1;
    mode = drawing_curve;
    prompt = " Click to add vertex. ESC to abort!";
  } else if (num_items() > 1) {
    ask_pick(*this, drawing_curve, " Pick curve to replace. ESC to abort!",
             " Click to add vertex. ESC to abort!");
  }
}

// usable: a capture can drive a point only once finished: while recording it is in window units.
static bool usable(const mocap& m) { return m.is_finished() && m.size() > 0; }

void curve_editor::start_assign_mocap() {
  if (usable(capture)) {
    mode = picking;
    prompt = " Pick curve item to assign mouse capture. ESC to stop!";
    todo = assigning_capture;
  } else {
    say("No mouse capture available!", console_sink::red);
  }
}

void curve_editor::start_remove_mocap() {
  mode = picking;
  prompt = " Pick curve item to remove mouse capture. ESC to stop!";
  todo = removing_capture;
}

void curve_editor::start_mouse_capture() {
  start_capture();
  mode = capturing_mouse;
  prompt = " Capturing mouse. Click or ESC to finish!";
}

/*
 * clear_todo: ends any mode; a stroke being drawn is completed first and a running capture
 * stopped. Side effects: mode, follow-up, both prompts, the insert target.
 */
void curve_editor::clear_todo() {
  if (mode == drawing_curve) finish_draw_replace();
  stop_capture();
  mode = idle;
  todo = 0;
  prompt.clear();
  next_prompt.clear();
  insert_item = -1;
}

/*
 * picked: the pick step's hit is taken: whole-curve follow-ups act on its item, the capture
 * follow-ups on the hit itself. Fold, unfold, mirror and assign stay in the pick step for more
 * items; the follow-ups that are modes (insert, draw and replace, none) become the mode.
 */
void curve_editor::picked() {
  say("Picked " + hit_text(picked_hit), console_sink::green);
  int item = picked_hit.item;
  switch (todo) {
    case fold_all:
      fold_all_tangents(item, 1);
      break;
    case unfold_all:
      fold_all_tangents(item, 0);
      break;
    case mirroring_curve:
      mirror_about_x(1);
      break;
    case copying:
      copy_curve(item, 1);
      break;
    case pasting:
      paste_curve(item);
      break;
    case assigning_capture:
      assign_capture();
      break;
    case removing_capture:
      remove_capture();
      break;
    default:
      mode = todo;
      prompt = next_prompt;
      if (mode == drawing_curve) drawing = 1;
      break;
  }
}

/*
 * move_hit: puts the hit's point at (x, y) in object units. A vertex takes its tangents along
 * when carry_tangents is on; a tangent puts its partner opposite, at the partner's length when
 * it was picked, when mirror_tangents is on. Result: 1 when the curve changed, which is then
 * re-evaluated and its listener told. A hit whose vertex no longer exists changes nothing.
 */
int curve_editor::move_hit(const curve_hit& h, float x, float y) {
  multi_curve* c = get_curve(h.item);
  if (!c || h.id < 0 || h.id >= c->num_vertices()) return 0;
  int changed = 0;
  float vx = 0, vy = 0;
  c->get_vertex(h.id, vx, vy);
  switch (h.what) {
    case curve_hit::vertex:
      changed = c->set_vertex(h.id, x, y, 0);
      if (changed && carry_tangents) {
        c->set_left_tangent(h.id, x + h.left_x, y + h.left_y);
        c->set_right_tangent(h.id, x + h.right_x, y + h.right_y);
      }
      break;
    case curve_hit::left_tangent:
    case curve_hit::right_tangent: {
      bool left = h.what == curve_hit::left_tangent;
      changed = left ? c->set_left_tangent(h.id, x, y) : c->set_right_tangent(h.id, x, y);
      if (changed && mirror_tangents) {
        float dx = x - vx, dy = y - vy, l = std::sqrt(dx * dx + dy * dy);
        float len = left ? h.right_len : h.left_len;
        float px = vx, py = vy;
        if (l != 0) {
          px = vx - dx / l * len;
          py = vy - dy / l * len;
        }
        if (left) c->set_right_tangent(h.id, px, py);
        else c->set_left_tangent(h.id, px, py);
      }
      break;
    }
    default:
      return 0;
  }
  if (changed) {
    c->evaluate();
    notify_edited(h.item);
  }
  return changed;
}

// point_of: the position of the hit's point on its curve, read afresh.
static void point_of(const multi_curve& c, const curve_hit& h, float& x, float& y) {
  if (h.what == curve_hit::left_tangent) c.get_left_tangent(h.id, x, y);
  else if (h.what == curve_hit::right_tangent) c.get_right_tangent(h.id, x, y);
  else c.get_vertex(h.id, x, y);
}

/*
 * move_curve: the whole curve moves so that the dragged point lies under the snapped mouse.
 */
void curve_editor::move_curve() {
  multi_curve* c = get_curve(drag_hit.item);
  if (!c || drag_hit.id < 0 || drag_hit.id >= c->num_vertices()) return;
  float wx, wy, tx, ty, px = 0, py = 0;
  snapped_mouse(wx, wy);
  win2obj(wx, wy, tx, ty);
  point_of(*c, drag_hit, px, py);
  float dx = tx - px, dy = ty - py;
  if (dx == 0 && dy == 0) return;
  for (auto* v : {&c->vertices, &c->left_tangents, &c->right_tangents})
    for (xy& p : *v) {
      p.x += dx;
      p.y += dy;
    }
  c->set_dirty();
  c->evaluate();
  notify_edited(drag_hit.item);
}

/*
 * insert_vertex: a vertex at the snapped cursor on the picked curve (item 0 when none was
 * picked). The item stays the target of the following clicks until the mode ends, whether or
 * not it was picked. A refused insert (no two vertices bracket x) leaves curve, undo list and
 * snapshot as they were.
 */
void curve_editor::insert_vertex() {
  int item = picked_hit.is_valid() ? picked_hit.item : (insert_item >= 0 ? insert_item : 0);
  multi_curve* c = get_curve(item);
  if (!c) return;
  insert_item = item;
  float wx, wy, x, y;
  snapped_mouse(wx, wy);
  win2obj(wx, wy, x, y);
  take_snapshot(item);
  push_undo(item);
  if (c->insert_vertex(x, y)) {
    c->evaluate();
    notify_edited(item);
  } else {
    drop_last_undo();
    mix_curve.clear();
  }
  picked_hit.clear();
}

/*
 * delete_vertex: removes the picked hit's vertex. Below three vertices the curve refuses:
 * "cant delete curve: " + name in red, and curve, undo list and snapshot stay as they were.
 */
void curve_editor::delete_vertex() {
  int item = picked_hit.item;
  multi_curve* c = get_curve(item);
  if (!c) return;
  take_snapshot(item);
  push_undo(item);
  if (c->remove_vertex(picked_hit.id)) {
    c->evaluate();
    notify_edited(item);
  } else {
    say("cant delete curve: " + c->name, console_sink::red);
    drop_last_undo();
    mix_curve.clear();
  }
  picked_hit.clear();
}

/*
 * fold_vertex: both tangents of the picked vertex onto it (fold 1), or laid out level one
 * object chunk to either side (fold 0); then the mode ends.
 */
void curve_editor::fold_vertex(int fold) {
  int item = picked_hit.item;
  multi_curve* c = get_curve(item);
  int id = picked_hit.id;
  if (c && id >= 0 && id < c->num_vertices()) {
    float vx = 0, vy = 0;
    c->get_vertex(id, vx, vy);
    float d = fold ? 0 : obj_chunk_x;
    take_snapshot(item);
    push_undo(item);
    c->set_left_tangent(id, vx - d, vy);
    c->set_right_tangent(id, vx + d, vy);
    c->evaluate();
    notify_edited(item);
  }
  picked_hit.clear();
  clear_todo();
}

void curve_editor::fold_all_tangents(int item, int fold) {
  multi_curve* c = get_curve(item);
  if (!c) return;
  push_undo(item);
  if (fold) c->convert_to_polyline();
  else c->convert_to_catmull_rom(std::max(obj_chunk_x, obj_chunk_y));
  notify_edited(item);
  picked_hit.clear();
}

/*
 * mirror_about_x: the picked point (whole 0) or the whole picked curve (whole 1) to minus its
 * y. A point moves by move_hit, so the carry and mirror rules apply to it.
 */
void curve_editor::mirror_about_x(int whole) {
  int item = picked_hit.item;
  multi_curve* c = get_curve(item);
  if (!c) return;
  if (whole) {
    // the snapshot before the flip, so the crossfade starts from the shape that sounded
    take_snapshot(item);
    push_undo(item);
    for (auto* v : {&c->vertices, &c->left_tangents, &c->right_tangents})
      for (xy& p : *v) p.y = -p.y;
    c->set_dirty();
    c->evaluate();
    notify_edited(item);
  } else if (picked_hit.id >= 0 && picked_hit.id < c->num_vertices()) {
    push_undo(item);
    float x = 0, y = 0;
    point_of(*c, picked_hit, x, y);
    move_hit(picked_hit, x, -y);
  }
  picked_hit.clear();
}

void curve_editor::copy_curve(int item, int with_period) {
  multi_curve* c = get_curve(item);
  if (c && curve_clipboard) {
    *curve_clipboard = *c;
    say("Copied " + c->name + (with_period ? "." : ""), console_sink::green);
  }
  picked_hit.clear();
  clear_todo();
}

/*
 * paste_curve: the picked curve takes the clipboard's shape (vertices, tangents, roughness,
 * shapeform) and keeps its own name and colour.
 */
void curve_editor::paste_curve(int item) {
  multi_curve* c = picked_hit.is_valid() ? get_curve(item) : nullptr;
  if (!c) {
    say("Pick a curve to paste.", console_sink::red);
    return;
  }
  if (!curve_clipboard || !curve_clipboard->num_vertices()) {
    say("Nothing to paste!", console_sink::red);
  } else {
    take_snapshot(item);
    push_undo(item);
    std::string n = c->name;
    take_shape(*c, *curve_clipboard);
    c->name = n;
    notify_edited(item);
    say("Pasted into " + n, console_sink::green);
  }
  picked_hit.clear();
  clear_todo();
}

void curve_editor::assign_capture() {
  if (picked_hit.is_valid() && usable(capture)) {
    push_undo(picked_hit.item);
    captures.emplace_back(capture, picked_hit);
    say("Assigned mouse capture to " + hit_text(picked_hit), console_sink::green);
  }
  picked_hit.clear();
}

void curve_editor::remove_capture() {
  auto it = std::find_if(captures.begin(), captures.end(),
                         [&](const std::pair<mocap, curve_hit>& a) { return a.second.same_point(picked_hit); });
  if (it != captures.end()) {
    say("Removed mouse capture from " + hit_text(picked_hit), console_sink::green);
    captures.erase(it);
  } else {
    say("No mouse capture found!", console_sink::red);
  }
  picked_hit.clear();
  if (captures.empty()) clear_todo();
}

void curve_editor::add_stroke_point() {
  drawing = 1;
  float wx, wy, ox, oy;
  snapped_mouse(wx, wy);
  win2obj(wx, wy, ox, oy);
  stroke_win.push_back({wx, wy});
  stroke_obj.push_back({ox, oy});
  prompt = stroke_obj.size() < 2 ? "Click to add vertex. ESC to abort!"
                                 : "Click to add vertex. ESC to complete.";
}

/*
 * finish_draw_replace: a stroke of two points or more replaces the picked curve, which stays a
 * shape when it was one; a shorter stroke is dropped ("Aborted drawn curve!").
 */
void curve_editor::finish_draw_replace() {
  int item = picked_hit.is_valid() ? picked_hit.item : 0;
  multi_curve* c = get_curve(item);
  if (stroke_obj.size() < 2 || !c) {
    say("Aborted drawn curve!", console_sink::red);
  } else {
    int was_shape = c->shapeform;
    take_snapshot(item);
    push_undo(item);
    c->create_polyline(stroke_obj);
    if (was_shape) c->set_shapeform(1);
    notify_edited(item);
    say("Replaced curve.", console_sink::green);
  }
  picked_hit.clear();
  stroke_win.clear();
  stroke_obj.clear();
  drawing = 0;
}

/*
 * handle_left_button: the left button once per input tick. Result: 1 when the tick ends here
 * (a drag started, moved or ended, or a mode took the click), else 0 and the keys follow.
 */
int curve_editor::handle_left_button() {
  if (!left_button) {
    if (moving) {
      say("Finished moving " + hit_text(drag_hit), console_sink::red);
      clear_todo();
      drag_hit.clear();
      picked_from_picker = 0;
      moving = 0;
      return 1;
    }
    click_handled = 0;
    return 0;
  }
  if (click_handled) return 0;
  if (hovered_widgets && !moving) {
    // a press on a control over the curves (a plug-in's harmonic bars, say) is the control's:
    // it must not also pick up the vertex beneath
    click_handled = 1;
    return 0;
  }
  switch (mode) {
    case idle:
      drag_hit = hittest();
      if (!drag_hit.is_valid()) {
        click_handled = 1;
        return 0;
      }
      moving = 1;
      push_undo(drag_hit.item);
      notify_selected(drag_hit.item);
      if (alt_down()) {
        mode = moving_curve;
        say("Moving whole curve", console_sink::green);
      } else {
        mode = moving_point;
        say("Moving " + hit_text(drag_hit), console_sink::green);
      }
      return 1;
    case moving_point: {
      float wx, wy, x, y;
      snapped_mouse(wx, wy);
      win2obj(wx, wy, x, y);
      move_hit(drag_hit, x, y);
      return 1;
    }
    case moving_curve:
      move_curve();
      return 1;
    default:
      break;
  }
  click_handled = 1;
  switch (mode) {
    case picking:
      if (hittest().is_valid()) picked();
      break;
    case inserting_vertex:
      insert_vertex();
      break;
    case deleting_vertex:
      if (hittest().is_valid()) delete_vertex();
      break;
    case folding_vertex:
      if (hittest().is_valid()) fold_vertex(1);
      break;
    case unfolding_vertex:
      if (hittest().is_valid()) fold_vertex(0);
      break;
    case mirroring_point:
      if (hittest().is_valid()) mirror_about_x(0);
      break;
    case drawing_curve:
      add_stroke_point();
      break;
    case capturing_mouse:
      clear_todo();
      break;
    default:
      break;
  }
  return 1;
}
