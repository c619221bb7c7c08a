// Mondrian's three menu tabs: the command buttons, the ball change spinners and their steps, the
// voice and split counts, the drawing checkbuttons and the three lists, each a table of what the
// item does to Mondrian; what every control shows of Mondrian; and what the menu asks of Mondrian
// (its tabs, its editors, its listeners, the menu's opening).
#include "instruments/mondrian_menu.h"
#include <algorithm>
#include <cmath>
#include "base/console_sink.h"
#include "instruments/mondrian.h"
#include "stage/menu_face.h"
#include "stage/menu_items.h"
#include "stage/stage.h"
#include "widgets/spinner.h"

namespace {

// Finds a control of the open menu face by its id and widget type. Every caller here tests the
// result for null before using it, and new callers should do the same.
template <class W>
W* item(int id) {
  return the_menu().find<W>(id);
}

// The same id may name a float or an int spinner, so both types are tried and the value comes back
// as a float. With neither found the result is 0, which a caller cannot tell from a spinner
// standing at 0.
float value_of(int id) {
  if (auto* s = item<spinner<float>>(id)) return s->value;
  if (auto* s = item<spinner<int>>(id)) return static_cast<float>(s->value);
  return 0;
}

void set_value_of(int id, float v) {
  // An int spinner gets the value cut toward zero, so 2.9 is stored as 2. If the id names neither
  // kind of spinner, nothing happens.
  if (auto* s = item<spinner<float>>(id)) s->set_value(v);
  else if (auto* s = item<spinner<int>>(id)) s->set_value(static_cast<int>(v));
}

// ---- the buttons

void split_horizontally(mondrian_listener& l) {
  // A horizontal split is placed by the cursor's y and a vertical one by its x, the same pairing
  // as the key map's split.
  l.world.split_in_mode(l.horizontal_split_mode, SPLIT_HORIZONTAL, l.world.cursor_y());
}
void split_vertically(mondrian_listener& l) {
  l.world.split_in_mode(l.vertical_split_mode, SPLIT_VERTICAL, l.world.cursor_x());
}
void modulate(mondrian& m, int dir) {
  // A result of 0 from modulate_balls becomes a message here, whereas the z and x keys shift the
  // octave in that case.
  if (!m.modulate_balls(dir)) console_print("Please select some balls!", console_sink::red);
}

struct mondrian_button {
  int item;
  void (*act)(mondrian_listener& l);
  // 1 leaves the menu up after the click, so that the command can be clicked again; 0 closes it
  // once the command has run.
  int keeps_open;
};
// The rows that start adding balls, slitting or moving balls must close the menu: handle_click
// leaves a press to an open menu, so the mode would get no clicks until it closed. The lambdas
// capture nothing, which is what lets them convert to the plain function pointers of the table.
const mondrian_button buttons[] = {
    {mi_split_box_horizontally, split_horizontally, 0},
    {mi_split_box_vertically, split_vertically, 0},
    {mi_add_balls, [](mondrian_listener& l) { l.world.start_adding_balls(l.world.added_ball_type); }, 0},
    {mi_add_remove_slits, [](mondrian_listener& l) { l.world.start_slitting(); }, 0},
    {mi_modulate_balls_up, [](mondrian_listener& l) { modulate(l.world, +1); }, 0},
    {mi_modulate_balls_down, [](mondrian_listener& l) { modulate(l.world, -1); }, 0},
    {mi_select_all_balls, [](mondrian_listener& l) { l.world.select_all_balls(); }, 1},
    {mi_invert_ball_selection, [](mondrian_listener& l) { l.world.invert_ball_selection(); }, 1},
    {mi_select_balls_in_box, [](mondrian_listener& l) { l.world.select_balls_in_box(); }, 1},
    {mi_delete_box, [](mondrian_listener& l) { l.world.delete_box(); }, 0},
    {mi_delete_all_boxes, [](mondrian_listener& l) { l.world.delete_all_boxes(); }, 0},
    {mi_freeze_balls, [](mondrian_listener& l) { freeze_balls(l.world.get_target_balls()); }, 0},
    {mi_thaw_balls, [](mondrian_listener& l) { thaw_balls(l.world.get_target_balls()); }, 0},
    {mi_delete_all_balls, [](mondrian_listener& l) { l.world.delete_all_balls(); }, 0},
    {mi_delete_selected_balls, [](mondrian_listener& l) { l.world.delete_selected_balls(); }, 0},
    {mi_move_balls, [](mondrian_listener& l) { l.world.toggle_move_balls(); }, 0},
    {mi_toggle_wreckers, [](mondrian_listener& l) { l.world.toggle_ball_kind(WRECKER); }, 0},
    {mi_toggle_healers, [](mondrian_listener& l) { l.world.toggle_ball_kind(HEALER); }, 0},
    {mi_toggle_bouncers, [](mondrian_listener& l) { l.world.toggle_ball_kind(BOUNCER); }, 0},
    {mi_swap_healers_wreckers, [](mondrian_listener& l) { l.world.swap_healers_and_wreckers(); }, 0},
    {mi_select_wreckers, [](mondrian_listener& l) { l.world.select_balls_of_kind(WRECKER); }, 0},
    {mi_select_healers, [](mondrian_listener& l) { l.world.select_balls_of_kind(HEALER); }, 0},
    {mi_remove_slits_in_box, [](mondrian_listener& l) { l.world.remove_slits_in_box(); }, 0},
    {mi_remove_all_slits, [](mondrian_listener& l) { l.world.remove_all_slits(); }, 0},
    {mi_clear_modulations, [](mondrian_listener& l) { l.world.clear_modulations(l.world.get_target_balls()); }, 0},
    {mi_auto_rotate_clockwise, [](mondrian_listener& l) { l.world.set_auto_rotate(-1); }, 0},
    {mi_auto_rotate_anticlockwise, [](mondrian_listener& l) { l.world.set_auto_rotate(+1); }, 0},
    {mi_stop_auto_rotate, [](mondrian_listener& l) { l.world.set_auto_rotate(0); }, 0},
    {mi_flip_ball_direction, [](mondrian_listener& l) { l.world.flip_ball_direction(); }, 0},
    {mi_randomize_box_color, [](mondrian_listener& l) { l.world.randomize_box_color(); }, 0},
    {mi_make_note_grid, [](mondrian_listener& l) { l.world.make_note_grid(); }, 0},
    {mi_make_box_grid, [](mondrian_listener& l) { l.world.make_box_grid(); }, 0},
    {mi_view_pan_left, [](mondrian_listener& l) { l.world.pan_x(+1); }, 1},
    {mi_view_pan_right, [](mondrian_listener& l) { l.world.pan_x(-1); }, 1},
    {mi_view_pan_up, [](mondrian_listener& l) { l.world.pan_y(+1); }, 1},
    {mi_view_pan_down, [](mondrian_listener& l) { l.world.pan_y(-1); }, 1},
    {mi_view_zoom_in, [](mondrian_listener& l) { l.world.zoom(-1); }, 1},
    {mi_view_zoom_out, [](mondrian_listener& l) { l.world.zoom(+1); }, 1},
};

// ---- the ball change spinners

/*
 * whole_steps: the whole steps between two values of a spinner whose change Mondrian takes in
 * whole steps. Counted between the values' floors, so steps finer than one add up over the clicks
 * instead of each being cut to nothing; held to what a change may sensibly ask.
 */
float whole_steps(float v, float last) {
  // With a spinner stepping by 0.25 from 0, the clicks to 0.25, 0.5 and 0.75 give 0 and the one to
  // 1.0 gives 1. Downward, the first click to -0.25 already gives -1, since its floor is -1, and
  // the click back to 0 gives +1.
  const double d = std::floor(static_cast<double>(v)) - std::floor(static_cast<double>(last));
  // The bound also keeps the result well inside int, to which the rows of ball_changes cast it. A
  // larger jump is cut, not spread over later changes, because the caller still records the new
  // value as the last one.
  return static_cast<float>(std::clamp(d, -1048576.0, 1048576.0));
}

struct ball_change {
  int item;
  int whole;  // Mondrian takes the change in whole steps
  // change: the change to Mondrian. Result: 0 when refused, the spinner going back to 0.
  int (*change)(mondrian& m, float d);
};
// A row's position is also its index in the listener's last[], so the table and num_ball_changes
// must grow together: an extra row does not compile, while a missing one leaves a zeroed row with
// a null change. Rows whose Mondrian call reports nothing return 1, so they are never refused; the
// others pass on Mondrian's own result.
const ball_change ball_changes[num_ball_changes] = {
    {mi_ball_speed, 0, [](mondrian& m, float d) { m.change_ball_speed(d); return 1; }},
    {mi_ball_attack_time, 0, [](mondrian& m, float d) { return m.change_ball_attack_time(d); }},
    {mi_ball_decay_time, 0, [](mondrian& m, float d) { return m.change_ball_decay_time(d); }},
    {mi_ball_volume, 0, [](mondrian& m, float d) { m.change_ball_volume(d); return 1; }},
    {mi_ball_direction, 1, [](mondrian& m, float d) { m.change_ball_direction(static_cast<int>(d)); return 1; }},
    {mi_ball_trail_length, 1, [](mondrian& m, float d) { m.change_ball_trail_size(static_cast<int>(d)); return 1; }},
    {mi_slit_size, 0, [](mondrian&, float d) { change_slit_size(d); return 1; }},
    {mi_note_polygon_points, 1, [](mondrian& m, float d) { return m.change_note_polygon_points(static_cast<int>(d)); }},
    {mi_note_polygon_radius, 1, [](mondrian& m, float d) { return m.change_note_polygon_radius(static_cast<int>(d)); }},
};

// The spinners whose "by" field is a step of Mondrian's (the keys use the same steps), held to
// what set-var takes for it.
struct step_row {
  int item;
  // A pointer to member, so that one row serves both for reading the step (show_step) and for
  // writing it (changed).
  float mondrian::*step;
  float low, high;
};
// Both bounds are inclusive. The wide pair lies just inside the float range, so it takes negative
// steps but no infinity.
const step_row steps[] = {
    {mi_ball_speed, &mondrian::delta_velocity, -3.0e38f, 3.0e38f},
    {mi_ball_direction, &mondrian::delta_rotate_velocity, -3.0e38f, 3.0e38f},
    {mi_ball_attack_time, &mondrian::delta_attack_time, 0, 3600},
    {mi_ball_decay_time, &mondrian::delta_decay_time, 0, 3600},
};

// show_step: the spinner steps by Mondrian's step; the direction's arrows, held, repeat at a pace
// that follows the step.
void show_step(const step_row& r, const mondrian& m) {
  auto* s = item<spinner<float>>(r.item);
  if (!s) return;
  const float v = m.*r.step;
  s->set_delta(v);
  // The delays grow with the step, so a held arrow changes the value at the same rate whatever the
  // step: a step of 2 repeats at 0.01 and a step of 10 at 0.05, both 200 per unit of time.
  if (r.item == mi_ball_direction)
    for (arrow_button* a : {&s->decrease, &s->increase}) a->first_delay = a->wait = a->repeat_interval = v * 0.005;
}

// ---- the checkbuttons

struct mondrian_check {
  int item;
  int mondrian::*flag;
};
const mondrian_check checks[] = {
    {mi_draw_boxes, &mondrian::draw_boxes},   {mi_fill_boxes, &mondrian::fill_boxes},
    {mi_draw_notes, &mondrian::draw_notes},   {mi_label_notes, &mondrian::label_notes},
    {mi_draw_balls, &mondrian::draw_balls},   {mi_auto_adjust_voices, &mondrian::auto_adjust_voices},
};

// Compares addresses, not texts: the label handed to the listener must be the very option label
// inside the list with this id.
bool is_list(int id, const label& l) {
  auto* o = item<options_list>(id);
  return o && &l == &o->option;
}

}  // namespace

// ---- the listener

void mondrian_listener::clicked(button& b) {
  menu_face& m = the_menu();
  for (const mondrian_button& c : buttons) {
    if (!m.is(c.item, b)) continue;
    c.act(*this);
    // The command runs first, with the menu still up. The is_open test matters because toggle
    // would reopen a menu that the command had already closed.
    if (!c.keeps_open && m.is_open()) m.toggle();
    return;
  }
}

// A ball change spinner has two fields that arrive here: its value, matched by the first loop, and
// its "by" step, matched by the second. Mondrian takes changes, not values, so the first loop
// sends the difference from last[i]: a spinner going from 0 to 1.5 and then to 2 sends 1.5 and
// then 0.5.
void mondrian_listener::changed(field& f) {
  menu_face& m = the_menu();
  for (int i = 0; i < num_ball_changes; ++i) {
    const ball_change& r = ball_changes[i];
    if (!m.is(r.item, f)) continue;
    float v = value_of(r.item);
    const float d = r.whole ? whole_steps(v, last[i]) : v - last[i];
    // After a refusal both the spinner and last[i] return to 0, so the next change is counted from
    // what the user sees.
    if (!r.change(world, d)) {
      set_value_of(r.item, 0);
      v = 0;
    }
    last[i] = v;
    if (widget* w = m.item(r.item)) m.show_edited(*w);
    return;
  }
  for (const step_row& r : steps) {
    if (!m.is_step_field(r.item, f)) continue;
    auto* s = item<spinner<float>>(r.item);
    // A step out of range is not stored, and NaN fails both comparisons. The show_step call that
    // follows then puts Mondrian's unchanged step back into the field; after an accepted one it
    // refreshes the pace of the direction's arrows.
    if (s && s->delta >= r.low && s->delta <= r.high) world.*r.step = s->delta;
    show_step(r, world);
    return;
  }
  if (m.is(mi_min_voices, f)) {
    world.set_min_voices(static_cast<int>(value_of(mi_min_voices)));
    // The row is laid out again after the count has been set; there may be no stage, hence the
    // test.
    if (the_stage) the_stage->lay_out_bottom_row();
  } else if (m.is(mi_split_n, f)) {
    world.num_boxes = std::max(1, static_cast<int>(value_of(mi_split_n)));
  }
}

void mondrian_listener::changed(checkbutton& cb) {
  for (const mondrian_check& c : checks)
    if (the_menu().is(c.item, cb)) world.*c.flag = cb.state;
}

void mondrian_listener::picked(label& l, int dir) {
  if (is_list(mi_ball_type, l)) {
    world.pick_added_ball_type(dir);
    return;
  }
  // Any label that is not one of the other two lists is taken for the vertical one, which holds
  // because attach registers only these three. A fourth list would need its own test here.
  const int horizontal = is_list(mi_split_horizontal_mode, l);
  const int id = horizontal ? mi_split_horizontal_mode : mi_split_vertical_mode;
  // A reference, so that the wrapping done by mondrian_show_split_mode lands in the listener's own
  // mode.
  int& mode = horizontal ? horizontal_split_mode : vertical_split_mode;
  mode += dir;
  if (auto* o = item<options_list>(id)) mondrian_show_split_mode(*o, mode);
}

// Registers this listener for every control in the tables, then makes it the installed one and
// fills in the controls. show_values looks them up through the_menu(), so m has to be that same
// menu.
void mondrian_listener::attach(menu_face& m) {
  for (const mondrian_button& c : buttons) m.on_click(c.item, this);
  for (const ball_change& r : ball_changes) m.on_field(r.item, this);
  m.on_field(mi_min_voices, this);
  m.on_field(mi_split_n, this);
  for (const mondrian_check& c : checks) m.on_state(c.item, this);
  for (int id : {mi_ball_type, mi_split_horizontal_mode, mi_split_vertical_mode}) m.on_option(id, this);
  // a split into no parts is no split, and set-var would not read it back
  if (auto* n = m.find<spinner<int>>(mi_split_n)) n->set_limits(1, n->max);
  install_mondrian_menu(this);
  show_values();
}

void mondrian_listener::detach() {
  // Uninstalls only itself: if another listener has been installed since, that one stays.
  if (&mondrian_tabs() == this) install_mondrian_menu(nullptr);
}

// The change spinners count from the menu's opening. Value and last[i] must be reset together:
// with last[i] left at 5 and the spinner at 0, entering 1 would send -4.
void mondrian_listener::opened() {
  for (int i = 0; i < num_ball_changes; ++i) {
    set_value_of(ball_changes[i].item, 0);
    last[i] = 0;
  }
}

void mondrian_listener::show_added_ball_type(int kind) {
  // The clamp keeps an out-of-range kind from indexing outside the word table.
  if (auto* o = item<options_list>(mi_ball_type)) o->set_text(ball_kind_words[std::clamp(kind, 0, NUM_BALL_KINDS - 1)]);
}

void mondrian_listener::show_min_voices(int count) { set_value_of(mi_min_voices, static_cast<float>(count)); }

// Copies from Mondrian to the controls, the opposite way to the changed methods. Code that alters
// one of these values elsewhere has to call it, as the key map's change_delta does. The ball
// change values are left alone, since opened handles them.
void mondrian_listener::show_values() {
  for (const mondrian_check& c : checks)
    if (auto* cb = item<checkbutton>(c.item)) set_checkbutton(*cb, world.*c.flag ? 1 : 0);
  show_added_ball_type(world.added_ball_type);
  show_min_voices(world.min_voices);
  set_value_of(mi_split_n, static_cast<float>(world.num_boxes));
  for (const step_row& r : steps) show_step(r, world);
  if (auto* o = item<options_list>(mi_split_horizontal_mode)) mondrian_show_split_mode(*o, horizontal_split_mode);
  if (auto* o = item<options_list>(mi_split_vertical_mode)) mondrian_show_split_mode(*o, vertical_split_mode);
}

// mode is corrected in place as well as shown. Stepping up from 2 gives 3, which becomes 0;
// stepping down from 0 gives -1, which becomes 2. It is not a modulo: any value above 2 becomes 0.
void mondrian_show_split_mode(options_list& list, int& mode) {
  if (mode < 0) mode = 2;
  else if (mode > 2) mode = 0;
  list.set_text(split_mode_texts[mode]);
}

// ---- what the menu asks of Mondrian

void mondrian::menu_tabs(std::vector<int>& tabs) const {
  // Appends to the caller's list without clearing it, as do the two other list methods below.
  for (int t : {tab_mondrian_parameters, tab_mondrian_tools, tab_mondrian_misc}) tabs.push_back(t);
}

void mondrian::menu_tabs_over_editors(std::vector<int>& tabs) const { tabs.push_back(tab_mondrian_parameters); }

int mondrian::menu_tab() const { return tab_mondrian_tools; }

void mondrian::editor_buttons(std::vector<int>& items) const {
  for (int i : {mi_edit_mondrian_waveform, mi_edit_mondrian_attack, mi_edit_mondrian_decay}) items.push_back(i);
}

void mondrian::attach_menu(menu_face& menu) { menu_listener.attach(menu); }

// While the menu is open, handle_click returns before its stop calls, so a click could not end a
// drag or mode still running; they are therefore stopped on opening.
void mondrian::menu_opened() {
  menu_listener.opened();
  stop_all_modes();
}
