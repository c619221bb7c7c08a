// Mondrian's input, once per input tick while its screen is shown: the selected balls following
// the mouse, a slit's end or a box's edge being dragged, the left button (a click ends a drag or
// a mode, toggles a slit while slitting, grabs an edge or a slit's end, or opens and closes the
// rubber band; while adding balls the press, drag and release launches one), then the key map.
// The rubber band takes the cursor truncated to whole units (held within a billion, so a view
// panned far away cannot overflow them). The key map is one table read in order: a row marked
// `otherwise` belongs to the group of the rows above it, of which only the first key that fires
// acts (the other rows of the group are not even asked); the pan and zoom rows end the tick.
#include <algorithm>
#include "base/console_sink.h"
#include "base/input.h"
#include "base/rates.h"
#include "instruments/mondrian.h"
#include "stage/menu_face.h"
#include "stage/octave_shifts.h"

namespace {

// How a row's key fires.
enum class fires {
  press,  // down now, up at the previous tick
  typed,  // key_typed with the row's first delay and repeat interval
  tick,   // key_typed with the row's first delay, then once every input tick
  pan,    // key_typed at the pan keys' repeat interval, first and after
  zoom,   // the same at the zoom keys' interval
};

enum group { alone = 0, otherwise = 1 };

struct key_row {
  const char* name;  // the key as the user reads it
  int key;
  fires when;
  double first, repeat;
  group in;
  int (*act)(mondrian&);  // result 1: the tick ends here
};

double tick_interval() { return input_interval > 0 ? input_interval : 0.01; }  // IPS is 0 until a script sets it

int fired(const key_row& r) {
  switch (r.when) {
    case fires::press: return key_pressed(r.key);
    case fires::typed: return key_typed(r.key, r.first, r.repeat);
    case fires::tick: return key_typed(r.key, r.first, tick_interval());
    case fires::pan: return key_typed(r.key, pan_repeat, pan_repeat);
    case fires::zoom: return key_typed(r.key, zoom_repeat, zoom_repeat);
  }
  return 0;
}

const double third = 1.0 / 3, twentieth = 0.05, seventh = 1.0 / 7, fortyeighth = 1.0 / 48;

// change_delta: a step of the envelope keys by d, at least 0.01; "NAME = value".
void change_delta(float& delta, float d, const char* name) {
  delta += d;
  if (delta < 0.01f) delta = 0.01f;
  console_print(std::string(name) + " = " + console_number(delta), console_sink::current);
  mondrian_tabs().show_values();  // the step of the menu's spinner too
}

// split: the box under the cursor at the notes (Shift), into num_boxes parts (Ctrl), or at the
// cursor's coordinate across dir.
void split(mondrian& m, int dir) {
  if (shift_down()) m.split_box_at_notes(dir);
  else if (ctrl_down()) m.split_box_equally(m.num_boxes, dir);
  else m.split_box(dir, dir == SPLIT_VERTICAL ? m.cursor_x() : m.cursor_y());
}

void freeze_targets(mondrian& m) {
  const std::vector<ball*>& t = m.get_target_balls();
  if (shift_down()) freeze_balls(t);
  else if (ctrl_down()) thaw_balls(t);
  else toggle_freeze_balls(t);
}

const key_row key_map[] = {
    {"z", SDLK_z, fires::press, 0, 0, alone, [](mondrian& m) {
       if (!m.modulate_balls(-1)) octave_shift_down();
       return 0;
     }},
    {"x", SDLK_x, fires::press, 0, 0, otherwise, [](mondrian& m) {
       if (!m.modulate_balls(+1)) octave_shift_up();
       return 0;
     }},
    {"r", SDLK_r, fires::press, 0, 0, alone, [](mondrian& m) { split(m, SPLIT_VERTICAL); return 0; }},
    {"f", SDLK_f, fires::press, 0, 0, otherwise, [](mondrian& m) { split(m, SPLIT_HORIZONTAL); return 0; }},
    {"t", SDLK_t, fires::press, 0, 0, otherwise, [](mondrian& m) {
       if (shift_down() || ctrl_down()) m.make_box_grid();
       else m.make_note_grid();
       return 0;
     }},
    {"[", SDLK_LEFTBRACKET, fires::typed, third, twentieth, alone, [](mondrian& m) {
       m.change_ball_speed(-m.delta_velocity);
       return 0;
     }},
    {"]", SDLK_RIGHTBRACKET, fires::typed, third, twentieth, otherwise, [](mondrian& m) {
       m.change_ball_speed(m.delta_velocity);
       return 0;
     }},
    {";", SDLK_SEMICOLON, fires::typed, seventh, fortyeighth, alone, [](mondrian& m) {
       if (shift_down()) change_delta(m.delta_attack_time, -0.01f, "delta attack time");
       else m.change_target_attack_time(-m.delta_attack_time);
       return 0;
     }},
    {"'", SDLK_QUOTE, fires::typed, seventh, fortyeighth, otherwise, [](mondrian& m) {
       if (shift_down()) change_delta(m.delta_attack_time, 0.01f, "delta attack time");
       else m.change_target_attack_time(m.delta_attack_time);
       return 0;
     }},
    {",", SDLK_COMMA, fires::typed, seventh, fortyeighth, otherwise, [](mondrian& m) {
       if (shift_down()) change_delta(m.delta_decay_time, -0.01f, "delta decay time");
       else m.change_target_decay_time(-m.delta_decay_time);
       return 0;
     }},
    {".", SDLK_PERIOD, fires::typed, seventh, fortyeighth, otherwise, [](mondrian& m) {
       if (shift_down()) change_delta(m.delta_decay_time, 0.01f, "delta decay time");
       else m.change_target_decay_time(m.delta_decay_time);
       return 0;
     }},
    {"o", SDLK_o, fires::tick, seventh, 0, alone, [](mondrian& m) {
       if (ctrl_down()) m.toggle_auto_rotate(1);
       else if (shift_down()) m.change_ball_rotate_step(-1);
       else m.change_ball_direction(+1);
       return 0;
     }},
    {"p", SDLK_p, fires::tick, seventh, 0, otherwise, [](mondrian& m) {
       if (ctrl_down()) m.toggle_auto_rotate(-1);
       else if (shift_down()) m.change_ball_rotate_step(+1);
       else m.change_ball_direction(-1);
       return 0;
     }},
    {"i", SDLK_i, fires::press, 0, 0, alone, [](mondrian& m) { m.invert_ball_selection(); return 0; }},
    {"k", SDLK_k, fires::press, 0, 0, otherwise, [](mondrian& m) { m.select_balls_in_box(); return 0; }},
    {"l", SDLK_l, fires::press, 0, 0, otherwise, [](mondrian& m) { m.select_all_balls(); return 0; }},
    {"n", SDLK_n, fires::press, 0, 0, otherwise, [](mondrian& m) { m.clear_ball_selection(); return 0; }},
    {"Space", SDLK_SPACE, fires::press, 0, 0, alone, [](mondrian& m) { freeze_targets(m); return 0; }},
    {"j", SDLK_j, fires::press, 0, 0, alone, [](mondrian& m) { m.flip_ball_direction(); return 0; }},
    {"keypad +", SDLK_KP_PLUS, fires::typed, seventh, fortyeighth, alone, [](mondrian&) {
       change_slit_size(+1);
       return 0;
     }},
    {"keypad -", SDLK_KP_MINUS, fires::typed, seventh, fortyeighth, otherwise, [](mondrian&) {
       change_slit_size(-1);
       return 0;
     }},
    {"-", SDLK_MINUS, fires::typed, seventh, fortyeighth, alone, [](mondrian& m) {
       m.change_ball_trail_size(-1);
       return 0;
     }},
    {"=", SDLK_EQUALS, fires::typed, seventh, fortyeighth, otherwise, [](mondrian& m) {
       m.change_ball_trail_size(+1);
       return 0;
     }},
    {"b", SDLK_b, fires::press, 0, 0, alone, [](mondrian& m) {
       m.start_adding_balls(shift_down() ? WRECKER : (ctrl_down() ? HEALER : BOUNCER));
       return 0;
     }},
    {"m", SDLK_m, fires::press, 0, 0, alone, [](mondrian& m) { m.toggle_move_balls(); return 0; }},
    {"c", SDLK_c, fires::press, 0, 0, alone, [](mondrian& m) { m.delete_selected_balls(); return 0; }},
    {"y", SDLK_y, fires::typed, third, twentieth, alone, [](mondrian& m) { m.change_min_voices(-1); return 0; }},
    {"u", SDLK_u, fires::typed, third, twentieth, otherwise, [](mondrian& m) { m.change_min_voices(+1); return 0; }},
    {"F9", SDLK_F9, fires::press, 0, 0, alone, [](mondrian& m) { m.remove_slits_on_edge(); return 0; }},
    {"F10", SDLK_F10, fires::press, 0, 0, otherwise, [](mondrian& m) { m.remove_slits_in_box(); return 0; }},
    {"F11", SDLK_F11, fires::press, 0, 0, otherwise, [](mondrian& m) { m.remove_all_slits(); return 0; }},
    {"F3", SDLK_F3, fires::press, 0, 0, alone, [](mondrian& m) { m.toggle_ball_kind(WRECKER); return 0; }},
    {"F4", SDLK_F4, fires::press, 0, 0, otherwise, [](mondrian& m) { m.toggle_ball_kind(HEALER); return 0; }},
    {"F5", SDLK_F5, fires::press, 0, 0, otherwise, [](mondrian& m) { m.toggle_ball_kind(BOUNCER); return 0; }},
    {"F6", SDLK_F6, fires::press, 0, 0, otherwise, [](mondrian& m) { m.swap_healers_and_wreckers(); return 0; }},
    {"F7", SDLK_F7, fires::press, 0, 0, otherwise, [](mondrian& m) { m.select_balls_of_kind(WRECKER); return 0; }},
    {"F8", SDLK_F8, fires::press, 0, 0, otherwise, [](mondrian& m) { m.select_balls_of_kind(HEALER); return 0; }},
    {"v", SDLK_v, fires::press, 0, 0, alone, [](mondrian& m) {
       if (shift_down()) {
         m.delete_all_boxes();
         console_print("Deleted all boxes (except root :)", console_sink::green);
       } else {
         m.delete_box();
       }
       return 0;
     }},
    {"h", SDLK_h, fires::press, 0, 0, alone, [](mondrian& m) { m.randomize_box_color(); return 0; }},
    {"9", SDLK_9, fires::typed, third, twentieth, alone, [](mondrian& m) {
       if (shift_down()) m.change_note_polygon_points(-1);
       else m.change_note_polygon_radius(-1);
       return 0;
     }},
    {"0", SDLK_0, fires::typed, third, twentieth, otherwise, [](mondrian& m) {
       if (shift_down()) m.change_note_polygon_points(+1);
       else m.change_note_polygon_radius(+1);
       return 0;
     }},
    {"/", SDLK_SLASH, fires::press, 0, 0, alone, [](mondrian& m) { m.start_slitting(); return 0; }},
    {"F1", SDLK_F1, fires::press, 0, 0, alone, [](mondrian& m) { m.helptext.show(); return 0; }},
    {"a", SDLK_a, fires::pan, 0, 0, alone, [](mondrian& m) { m.pan_x(-m.pan_steps); return 1; }},
    {"d", SDLK_d, fires::pan, 0, 0, otherwise, [](mondrian& m) { m.pan_x(m.pan_steps); return 1; }},
    {"w", SDLK_w, fires::pan, 0, 0, otherwise, [](mondrian& m) { m.pan_y(m.pan_steps); return 1; }},
    {"s", SDLK_s, fires::pan, 0, 0, otherwise, [](mondrian& m) { m.pan_y(-m.pan_steps); return 1; }},
    {"q", SDLK_q, fires::zoom, 0, 0, otherwise, [](mondrian& m) { m.zoom(m.zoom_steps); return 1; }},
    {"e", SDLK_e, fires::zoom, 0, 0, otherwise, [](mondrian& m) { m.zoom(-m.zoom_steps); return 1; }},
};

}  // namespace

/*
 * handle_input: one input tick (see the file's header). Result: 1.
 * Side effects: whatever the drags, the click and the keys change.
 */
int mondrian::handle_input() {
  if (!root) return 1;
  if (moving_balls) move_selected_balls(cursor_x() - win.prev_mousex, cursor_y() - win.prev_mousey);
  if (editing_slit) drag.drag();
  else if (editing_edge) drag_edge();
  handle_click();
  int group_done = 0;
  for (const key_row& row : key_map) {
    if (row.in == alone) group_done = 0;
    else if (group_done) continue;
    if (!fired(row)) continue;
    group_done = 1;
    if (row.act(*this)) break;
  }
  return 1;
}

/*
 * handle_click: a new press first ends a drag or the move mode, or toggles a slit while slitting;
 * else it goes to the boxes (click_on_box). While the menu is open a press is the menu's: it
 * neither closes the rubber band nor grabs an edge under the menu's items. A held button goes
 * on launching; the release lets the launched ball go, and the rubber band's far corner follows
 * the cursor while the button is up. Result: 1 when the open menu took the press.
 */
int mondrian::handle_click() {
  if (!left_button) {
    click_latch = 0;
    if (launching || new_ball) release_ball();
    if (selector.selecting) selector.update(to_pixel(cursor_x()), to_pixel(cursor_y()), 0);
    return 0;
  }
  if (!click_latch) {
    if (the_menu().is_open()) {
      click_latch = 1;
      return 1;
    }
    if (!stop_moving_balls() && !stop_editing_slit() && !stop_editing_edge() && !slit_at_cursor()) click_on_box();
  }
  if (adding_balls) launch_ball();
  click_latch = 1;
  return 0;
}

/*
 * click_on_box: the second click of the rubber band selects the balls inside it; a click on an
 * edge of the leaf under the cursor grabs a slit's end there, else the edge; elsewhere in a box
 * it opens the rubber band (not while adding balls, whose press launches one).
 */
void mondrian::click_on_box() {
  const float cx = cursor_x(), cy = cursor_y();
  if (selector.selecting) {
    selector.update(to_pixel(cx), to_pixel(cy), 1);
    select_balls_in_rect(selector.box);
    return;
  }
  rect* leaf = find_leaf_box(root, cx, cy);
  if (!leaf) return;
  const int edge = edge_near(*leaf, cx, cy);
  if (edge >= 0) {
    edited_box = leaf;
    edited_edge = edge;
    if (start_editing_slit()) edited_box = nullptr;  // the slit drag needs no box
    else start_editing_edge();
    return;
  }
  edited_edge = -1;
  if (adding_balls) return;
  selector.update(to_pixel(cx), to_pixel(cy), 1);
}

std::vector<std::string> mondrian_key_names() {
  std::vector<std::string> names;
  for (const key_row& row : key_map) names.push_back(row.name);
  return names;
}
