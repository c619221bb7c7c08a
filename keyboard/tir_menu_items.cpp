// The microtonal keyboard's menu items: their listeners and the keyboard's view of them.
#include "keyboard/tir_menu_items.h"
#include <cstdio>
#include "base/console_sink.h"
#include "keyboard/tir.h"
#include "stage/menu_face.h"
#include "stage/menu_items.h"
#include "widgets/spinner.h"

namespace {

// Connects the on-screen menu to the keyboard in both directions. Edits arrive at the listeners,
// which work out which item called by comparing it with the menu's items and then change the
// keyboard, its drones, voice or phrase. In the other direction, tir_menu_items writes keyboard
// state back into the widgets. Spinners that pass on changes depend on a remembered last value,
// which must move together with the number shown. attach wires the listeners and installs the
// view; opened then ends running modes and restarts the change spinners. The tir methods at the
// end answer the menu's questions about tabs and buttons.
menu_face& menu() { return the_menu(); }

// Looks the item up afresh at each call, so no widget pointer is kept here. Callers test for null,
// and value_of also counts on null when the item is a widget of another type than W.
template <class W>
W* item(int id) {
  return the_menu().find<W>(id);
}

// The drone command buttons: what each does and whether the menu stays open after it.
struct drone_command {
  int item;
  void (*act)(tir& k);
  int keeps_open;
};
// This one table drives both the wiring in attach and the dispatch in clicked, so a new row is
// enough to add a command button. The lambdas capture nothing, which lets them convert to plain
// function pointers.
const drone_command drone_commands_table[] = {
    {mi_launch_drones, [](tir& k) { k.drones.launch(); }, 0},
    {mi_orbit_selected_drones, [](tir& k) { k.drones.orbit_selected(); }, 0},
    {mi_select_all_drones, [](tir& k) { k.drones.select_all(); }, 1},
    {mi_add_drones, [](tir& k) { k.toggle_add_drones(); }, 0},
    {mi_move_drones, [](tir& k) { k.drones.toggle_move(); }, 0},
    {mi_delete_selected_drones, [](tir& k) { k.drones.delete_selected(); }, 0},
    {mi_set_targets, [](tir& k) { k.drones.set_targets(); }, 0},
    {mi_select_attractees, [](tir& k) { k.drones.select_attractees(); }, 1},
    {mi_select_attractors, [](tir& k) { k.drones.select_attractors(); }, 1},
    {mi_stop_launching_drones, [](tir& k) { k.drones.stop_launching(); }, 0},
    {mi_move_drones_under_gravity, [](tir& k) { k.drones.move_under_gravity(); }, 0},
    {mi_invert_selected_drones, [](tir& k) { k.drones.invert_selection(); }, 1},
    {mi_track_drones, [](tir& k) { k.drones.track(); }, 0},
    {mi_select_tracked_drones, [](tir& k) { k.drones.select_tracked(); }, 0},
    {mi_track_gravity, [](tir& k) { k.drones.track_gravity(); }, 0},
    {mi_create_drone_mesh, [](tir& k) { k.toggle_create_drone_mesh(); }, 0},
    {mi_clear_targets, [](tir& k) { k.drones.clear_targets(); }, 0},
    // mute: every drone recomputed and marked changed, the label shows 0
    {mi_mute, [](tir& k) { k.drones.mute(); }, 0},
};

// The modulation spinners: voice captions, and what a change does on the voice or the drones.
struct modulation_row {
  int item;
  const char* caption;
  tir_menu::spinner depth;  // the view's name of the spinner (depths only)
  void (*change)(tir& k, float delta);
  float (*voice_value)(const tir& k);
};
// The row order is also the index into tir_fields_listener::last, and show_depth counts on AM
// depth being row 0 and FM depth row 1. Reordering the rows means changing both.
const modulation_row modulation_rows[4] = {
    {mi_am_depth, "AM Depth", tir_menu::am_depth,
     [](tir& k, float d) {
       // A depth change has one receiver, the voice or the drones, chosen at the moment of the
       // edit; the bpm rows leave that choice to change_bpm_by_target.
       if (k.modulate_voice_target) k.change_voice_depth(modulation::am, d);
       else k.drones.change_depth(modulation::am, d);
     },
     [](const tir& k) { return k.voice.am_depth; }},
    {mi_fm_depth, "FM Depth", tir_menu::fm_depth,
     [](tir& k, float d) {
       if (k.modulate_voice_target) k.change_voice_depth(modulation::fm, d);
       else k.drones.change_depth(modulation::fm, d);
     },
     [](const tir& k) { return k.voice.fm_depth; }},
    {mi_am_bpm, "AM BPM", tir_menu::am_depth,
     [](tir& k, float d) { k.change_bpm_by_target(modulation::am, k.voice.am, d); },
     [](const tir& k) { return k.voice.am.get_bpm(); }},
    {mi_fm_bpm, "FM BPM", tir_menu::fm_depth,
     [](tir& k, float d) { k.change_bpm_by_target(modulation::fm, k.voice.fm, d); },
     [](const tir& k) { return k.voice.fm.get_bpm(); }},
};

// Colour components from 0 to 1, written as shares of 255; they tell the user which target the
// modulation spinners act on.
const float voice_colour[3] = {85 / 255.0f, 154 / 255.0f, 207 / 255.0f};
const float drone_colour[3] = {249 / 255.0f, 232 / 255.0f, 38 / 255.0f};

// value: a spinner item's value as a float (int or float spinner); 0 when it is neither.
float value_of(int id) {
  if (auto* s = item<spinner<float>>(id)) return s->value;
  if (auto* s = item<spinner<int>>(id)) return (float)s->value;
  return 0;
}

// An int spinner takes the value cut toward zero, so 2.9 becomes 2. When the id is neither kind of
// spinner, nothing happens.
void set_value_of(int id, float v) {
  if (auto* s = item<spinner<float>>(id)) s->set_value(v);
  else if (auto* s = item<spinner<int>>(id)) s->set_value((int)v);
}

void close_menu_after(int keeps_open) {
  // toggle would open a closed menu, so the menu is checked first.
  if (!keeps_open && menu().is_open()) menu().toggle();
}

}  // namespace

// The index here is the row number that the constructor gives to each element of changes, and
// attach pairs them by the same index. The casts to int belong to rows marked whole, whose
// differences are whole numbers already.
const drone_change_row drone_change_rows[num_drone_changes] = {
    {mi_drone_handle_size, 1, [](tir& k, float d) { k.drones.change_handle_size((int)d); }},
    {mi_drone_trail_length, 1, [](tir& k, float d) { k.drones.change_trail_size((int)d); }},
    {mi_drone_velocity, 0, [](tir& k, float d) { k.drones.change_velocity(d); }},
    {mi_drone_acceleration, 0, [](tir& k, float d) { k.drones.change_acceleration(d); }},
    // the spinner turns the other way round from the velocity's angle
    {mi_rotate_drone_velocity, 1, [](tir& k, float d) { k.drones.rotate_velocity(-d); }},
    {mi_drones_per_minute, 1, [](tir& k, float d) { k.drones.change_drones_per_minute((int)d); }},
    {mi_drone_lifetime, 0, [](tir& k, float d) { k.drones.change_lifetime(d); }},
    {mi_orbit_insertion_time, 0, [](tir& k, float d) { k.drones.change_orbit_insertion_time(d); }},
};

// ---- the listeners

void drone_commands_listener::clicked(button& b) {
  for (const drone_command& c : drone_commands_table) {
    // The first row whose item is this button wins; a button without a row does nothing.
    if (!menu().is(c.item, b)) continue;
    c.act(keyboard);
    close_menu_after(c.keeps_open);
    return;
  }
}

// changed: the display checkbuttons; "Show anchors" is any other one wired here.
void drone_commands_listener::changed(checkbutton& cb) {
  tir_info& info = keyboard.info;
  // The velocity, acceleration and anchor flags are plain copies of the button's state, while
  // gravity goes through show and hide.
  if (menu().is(mi_show_velocity, cb)) info.vel = cb.state;
  else if (menu().is(mi_show_acceleration, cb)) info.accel = cb.state;
  else if (menu().is(mi_show_gravity, cb)) cb.state ? info.gravity.show() : info.gravity.hide();
  else info.anchor = cb.state;
}

void snap_drones_listener::changed(checkbutton& cb) { keyboard.drones.snap = cb.state; }

void drone_change_listener::changed(field& f) {
  const drone_change_row& r = drone_change_rows[row];
  // The step field reports to this same listener. Editing it changes how far the next turn goes,
  // not the drones.
  if (!menu().is(r.item, f)) return;  // the "by" field: a step
  float v = value_of(r.item);
  // The drones get differences, not totals: from last = 0, a spinner turned to 3 passes 3, and
  // then to 5 passes 2, which adds up to the 5 shown.
  float delta = v - last;
  last = v;
  r.change(keyboard, delta);
  if (widget* w = menu().item(r.item)) menu().show_edited(*w);
}

/*
 * tir_fields_listener::changed: a modulation spinner passes the change from its last value (the
 * voice's depth or bpm shows what it became); Bounces and Speed % are the keyboard's bounce
 * settings; the "@" field the master volume's step; Rows and Columns the mesh size the preview
 * takes at once.
 */
void tir_fields_listener::changed(field& f) {
  tir& k = keyboard;
  for (int i = 0; i < 4; ++i) {
    const modulation_row& r = modulation_rows[i];
    if (!menu().is(r.item, f)) continue;
    float v = value_of(r.item);
    r.change(k, v - last[i]);
    // Read again instead of reusing v, because the change may have written a different number back
    // through show_depth. If the voice stopped at 1 when 1.5 was asked for, the next difference
    // has to start from 1.
    last[i] = value_of(r.item);  // the voice's own value, held to its bounds
    if (widget* w = menu().item(r.item)) menu().show_edited(*w);
    return;
  }
  if (menu().is(mi_bounces, f) || menu().is(mi_rebound_speed, f)) {
    // Both settings are read whichever of the two was edited; only the edited spinner is then
    // passed to show_edited.
    k.info.bounces = (int)value_of(mi_bounces);
    k.info.rebound = (int)value_of(mi_rebound_speed);
    int id = menu().is(mi_bounces, f) ? mi_bounces : mi_rebound_speed;
    if (widget* w = menu().item(id)) menu().show_edited(*w);
  } else if (menu().is(mi_drone_master_volume_step, f)) {
    double v = 0;
    // Text that does not parse as a number leaves the previous step in force.
    if (f.to_number(v)) delta_drone_master_volume = (float)v;
  } else if (menu().is(mi_mesh_rows, f) || menu().is(mi_mesh_columns, f)) {
    k.info.mesh_rows = (int)value_of(mi_mesh_rows);
    k.info.mesh_columns = (int)value_of(mi_mesh_columns);
    // The rubber band keeps its own copy of the size, and draw_drones builds the preview from that
    // copy, so both must be updated. Its grid flag follows mesh_mode: changing the size outside
    // that mode does not switch the grid on.
    k.rubber_band.rows = k.info.mesh_rows;
    k.rubber_band.columns = k.info.mesh_columns;
    k.rubber_band.grid = k.mesh_mode;
  }
}

void tir_fields_listener::picked(label& l, int dir) {
  // Two lists share this handler, told apart by the address of the label picked. The target list
  // ignores dir, since it toggles between two targets; otherwise dir scales the volume step, so -1
  // with a step of 0.5 passes -0.5.
  auto* target = item<options_list>(mi_modulation_target);
  if (target && &l == &target->option) {
    keyboard.toggle_modulation_target();
    return;
  }
  keyboard.drones.change_master_volume(dir * delta_drone_master_volume);
}

void phrase_commands_listener::clicked(button& b) {
  // record_phrase finishes a recording that already has points rather than starting another.
  // opened has normally finished such a recording when the menu came up, so this click then starts
  // a new one.
  if (menu().is(mi_record_phrase, b)) keyboard.record_phrase();
  else keyboard.clear_phrase(0);
  // Closing comes last, so clear_phrase still finds the menu open and skips its recalculation of
  // the visible ranges.
  close_menu_after(0);
}

// The slider's value is the phrase position in the same units; follow_phrase copies it the other
// way without conversion.
void phrase_commands_listener::changed(slider<float>& s) { keyboard.phrase.set_position(s.value); }

void range_size_listener::clicked(button& b) {
  // The last branch takes whatever button is left, which is "Default to all" as attach wires it.
  // Another button wired here needs its own test before that.
  if (menu().is(mi_set_key_to_pitch, b)) keyboard.set_key_to_pitch_at_cursor();
  else if (menu().is(mi_current_to_all, b)) keyboard.set_all_ranges_to_current_width();
  else if (menu().is(mi_default_to_current, b)) keyboard.set_current_range_to_default_width();
  else keyboard.set_all_ranges_to_default_width();
}

// ---- the keyboard's items together

tir_menu_items::tir_menu_items(tir& k)
    : keyboard(k),
      drone_commands(k),
      snap_lsnr(k),
      changes{{k, 0}, {k, 1}, {k, 2}, {k, 3}, {k, 4}, {k, 5}, {k, 6}, {k, 7}},
      fields(k),
      phrase_commands(k),
      range_size(k) {}

// The menu receives the addresses of members of this object, so the object must stay in place for
// as long as the menu can call them. Several handlers treat their last else as one particular
// item, so wiring a further item to a listener also needs a branch in its handler.
void tir_menu_items::attach(menu_face& m) {
  for (const drone_command& c : drone_commands_table) m.on_click(c.item, &drone_commands);
  for (int i : {mi_show_anchors, mi_show_velocity, mi_show_acceleration, mi_show_gravity})
    m.on_state(i, &drone_commands);
  m.on_state(mi_snap_drones, &snap_lsnr);
  for (int i = 0; i < num_drone_changes; ++i) m.on_field(drone_change_rows[i].item, &changes[i]);
  for (const modulation_row& r : modulation_rows) m.on_field(r.item, &fields);
  for (int i : {mi_bounces, mi_rebound_speed, mi_drone_master_volume_step, mi_mesh_rows, mi_mesh_columns})
    m.on_field(i, &fields);
  m.on_option(mi_modulation_target, &fields);
  m.on_option(mi_drone_master_volume, &fields);
  m.on_click(mi_record_phrase, &phrase_commands);
  m.on_click(mi_clear_phrase, &phrase_commands);
  m.on_slider(mi_phrase_position, &phrase_commands);
  for (int i : {mi_current_to_all, mi_default_to_current, mi_default_to_all, mi_set_key_to_pitch})
    m.on_click(i, &range_size);
  install_keyboard_menu(this);
}

void tir_menu_items::show_values() {
  tir& k = keyboard;
  update_modulation_controls();
  show_drone_master_volume(k.drones.master_volume);
  if (auto* lf = item<label_field>(mi_drone_master_volume_step)) {
    lf->field.set_text(delta_drone_master_volume);
    lf->update();
  }
  // The states come from the keyboard itself, hence tell is 0 in these calls.
  set_check(snap_drones, k.drones.snap, 0);
  set_check(anchors, k.info.anchor, 0);
  set_check(velocity, k.info.vel, 0);
  set_check(acceleration, k.info.accel, 0);
  // Gravity is not among the items set_check knows, so its checkbutton is set directly from the
  // arrow's visibility.
  if (auto* c = item<checkbutton>(mi_show_gravity)) set_checkbutton(*c, k.info.gravity.visible);
  set_value_of(mi_mesh_rows, (float)k.info.mesh_rows);
  set_value_of(mi_mesh_columns, (float)k.info.mesh_columns);
  set_value_of(mi_bounces, (float)k.info.bounces);
  set_value_of(mi_rebound_speed, (float)k.info.rebound);
  set_adding_drones(k.adding_drones);
  set_moving_drones(k.drones.moving);
}

void tir_menu_items::opened() {
  tir& k = keyboard;
  // These calls are toggles, so each is made only while its mode is on; otherwise opening the menu
  // would start the mode.
  if (k.adding_drones) k.toggle_add_drones();
  else if (k.drones.moving) k.drones.toggle_move();
  k.stop_creating_mesh();
  // A recording with at least one point stops here and starts playing; one without points goes on.
  k.finish_phrase();
  reset_drone_change_spinners();
}

void tir_menu_items::follow_phrase() {
  tir& k = keyboard;
  // update_widgets calls this regularly, so it leaves early unless the slider can be seen and the
  // phrase is moving.
  if (!menu().is_open() || menu().open_tab() != tab_keyboard_tools || k.phrase.state != phrasor::playing) return;
  auto* s = item<slider<float>>(mi_phrase_position);
  // An unchanged position needs no widget update.
  if (!s || s->value == k.phrase.position) return;
  s->set_value(k.phrase.position);
  s->update();
}

// ---- the view

float tir_menu_items::step(spinner s) const {
  // Indexed by the view's spinner enumeration, so the order must match it.
  static const int ids[] = {mi_am_depth, mi_fm_depth, mi_drone_velocity, mi_drone_acceleration,
                            mi_rotate_drone_velocity, mi_drones_per_minute};
  int id = ids[s];
  // The leading :: reaches the widget template, because inside this class the plain name spinner
  // means the enumeration inherited from tir_menu. When neither kind is found, the base class
  // gives the step.
  if (auto* f = item<::spinner<float>>(id)) return f->delta;
  if (auto* i = item<::spinner<int>>(id)) return (float)i->delta;
  return tir_menu::step(s);
}

void tir_menu_items::show_depth(spinner s, float value) {
  int i = s == fm_depth ? 1 : 0;
  set_value_of(modulation_rows[i].item, value);
  // Keeping last equal to the number shown means the next edit passes only what the user turned.
  fields.last[i] = value;
}

/*
 * update_modulation_controls: the target list names the target; with the voice the four spinners
 * show its depths and bpms under their names, in its colour, the bpms limited, the AM depth
 * stepping by 0.01, and the voice's AM and FM style lists join the Parameters tab; with the drones
 * they read "Change " and the name, start at 0 unlimited, in the drones' colour, and the style
 * lists leave.
 */
void tir_menu_items::update_modulation_controls() {
  tir& k = keyboard;
  int voice = k.modulate_voice_target;
  const float* c = voice ? voice_colour : drone_colour;
  if (auto* target = item<options_list>(mi_modulation_target)) {
    target->set_text(voice ? " Modulate Voice" : " Modulate Drones");
    target->set_color(c[0], c[1], c[2]);
  }
  for (int i = 0; i < 4; ++i) {
    const modulation_row& r = modulation_rows[i];
    auto* s = item<::spinner<float>>(r.item);
    if (!s) continue;
    std::string caption = voice ? r.caption : std::string("Change ") + r.caption;
    s->set_text(caption);
    s->set_name(caption);
    float v = voice ? r.voice_value(k) : 0;
    s->set_value(v);
    // Must follow the value just set. Switching from a voice depth of 0.5 to the drones shows 0;
    // with last still at 0.5, a turn to 1 would pass 0.5 instead of 1.
    fields.last[i] = v;
    s->set_color(c[0], c[1], c[2]);
    // Changes for the drones may be negative, so the limits hold just for the voice's bpms. min
    // and max are written only when they apply.
    s->limited = voice && (r.item == mi_am_bpm || r.item == mi_fm_bpm);
    if (s->limited) {
      s->min = 0;
      s->max = 1000000;
    }
  }
  if (auto* am = item<::spinner<float>>(mi_am_depth)) am->set_delta(voice ? 0.01f : 1);
  // Runs at every call, even when the target is the same as before, as happens each time the menu
  // opens.
  for (int id : {mi_voice_am_style, mi_voice_fm_style}) {
    if (voice) menu().add_item_to_tab(tab_keyboard_parameters, id);
    else menu().remove_item_from_tab(tab_keyboard_parameters, id);
  }
}

void tir_menu_items::set_check(check c, int state, int tell) {
  // Indexed by the view's check enumeration; keep the two in step.
  static const int ids[] = {mi_show_anchors, mi_show_velocity, mi_show_acceleration, mi_snap_drones, -1};
  auto* cb = item<checkbutton>(ids[c]);
  if (!cb) return;
  if (state) cb->turn_on(tell);
  else cb->turn_off(tell);
}

void tir_menu_items::set_adding_drones(int adding) {
  // The caption names what the next click will do, not the present mode.
  if (auto* b = item<button>(mi_add_drones)) b->set_text(adding ? "Stop adding drones" : "Add drones");
}

void tir_menu_items::set_moving_drones(int moving) {
  if (auto* b = item<button>(mi_move_drones)) b->set_text(moving ? "Stop moving drones" : "Move drones");
}

void tir_menu_items::reset_phrase_position() {
  if (auto* s = item<slider<float>>(mi_phrase_position)) {
    s->set_value(0);
    s->update();
  }
}

void tir_menu_items::show_drone_master_volume(float value) {
  char text[64];
  // The text is cut to fit the buffer, so a huge value shortens the caption instead of overrunning
  // it. A volume of 0.5 reads 0.500000.
  std::snprintf(text, sizeof text, " Drone Master Volume = %.6f", value);
  if (auto* o = item<options_list>(mi_drone_master_volume)) o->set_text(text);
}

void tir_menu_items::reset_drone_change_spinners() {
  for (int i = 0; i < num_drone_changes; ++i) {
    // The spinner and its listener's last go to 0 together; clearing only the spinner would make
    // the next edit undo the earlier change.
    set_value_of(drone_change_rows[i].item, 0);
    changes[i].last = 0;
  }
  update_modulation_controls();
}

// ---- what the menu asks of the keyboard

void tir::menu_tabs(std::vector<int>& tabs) const {
  tabs.push_back(tab_keyboard_parameters);
  tabs.push_back(tab_keyboard_tools);
}

// With an editor shown, the Tools tab is not offered.
void tir::menu_tabs_over_editors(std::vector<int>& tabs) const { tabs.push_back(tab_keyboard_parameters); }

int tir::menu_tab() const { return tab_keyboard_tools; }

void tir::editor_buttons(std::vector<int>& items) const {
  for (int i : {mi_edit_waveform, mi_edit_drone_waveform, mi_edit_drone_modulation, mi_edit_voice_modulation,
                mi_edit_gater})
    items.push_back(i);
}

void tir::menu_idle(int open_tab) {
  if (open_tab != tab_keyboard_tools) return;
  int hovered = 0;
  // These three buttons change range widths, so hovering over one makes draw_board outline the
  // current range, even when show_current_range is off. Moving off them clears the flag at the
  // next idle call on this tab.
  for (int i : {mi_current_to_all, mi_default_to_current, mi_default_to_all})
    if (widget* w = the_menu().item(i)) hovered |= w->hover;
  highlight_range = hovered;
}

void tir::update_widgets() {
  controls.update();
  menu_items.follow_phrase();
}
