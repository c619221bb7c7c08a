// The microtonal keyboard's input: the mouse over the board and the key map. The key map is two
// tables read in order. In the first, the first row whose key fires is handled and the input goes
// on to the second, whose first firing row ends the tick; a row of the second table has an action
// for its key alone, with Shift (tested first) and with Ctrl.
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/rates.h"
#include "stage/octave_shifts.h"
#include "keyboard/tir.h"
#include "keyboard/tir_menu.h"
#include "stage/menu_face.h"
#include "keyboard/voice_switches.h"
#include "sound/beat2value.h"
#include "sound/sample_rate.h"

namespace {

std::string text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

double now() { return ui_clk ? ui_clk->now() : 0; }

// How a row's key fires.
enum class fires {
  press,   // down now, up at the previous tick
  typed,   // key_typed with the row's first delay and repeat interval
  keypad,  // key_typed, first delay and repeat both one input tick
  moving,  // no key: every tick while the move-drones mode is on
};

struct key_row {
  const char* name;  // the key as the user reads it
  int key;
  fires when;
  double first, repeat;
  int (*act)(tir&);  // result 1: the tick ends here
};

int fired(const key_row& r, const tir& k) {
  switch (r.when) {
    case fires::press:
      return key_pressed(r.key);
    case fires::typed:
      return key_typed(r.key, r.first, r.repeat);
    case fires::keypad: {
      double tick = input_interval > 0 ? input_interval : 0.01;  // IPS is 0 until a script sets it
      return key_typed(r.key, tick, tick);
    }
    case fires::moving:
      return k.drones.moving;
  }
  return 0;
}

const double third = 1.0 / 3, twentieth = 0.05, seventh = 1.0 / 7, sixtyfourth = 1.0 / 64;

// a flag of tir_info that a menu checkbutton shows, flipped, the checkbutton's listener told
int flip_display(tir& k, int& flag, tir_menu::check c) {
  flag = !flag;
  keyboard_menu().set_check(c, flag, 1);
  return 0;
}

const key_row key_list[] = {
    {"z", SDLK_z, fires::press, 0, 0, [](tir&) { octave_shift_down(); return 0; }},
    {"x", SDLK_x, fires::press, 0, 0, [](tir&) { octave_shift_up(); return 0; }},
    {"e", SDLK_e, fires::press, 0, 0, [](tir& k) {
       if (k.drones.moving) k.drones.stop_moving();
       else if (!the_menu().is_open()) k.drones.toggle_move();
       return 0;
     }},
    // While the selected drones follow the mouse nothing else of the tick happens.
    {"(moving drones)", 0, fires::moving, 0, 0, [](tir& k) {
       k.voice_height = k.voice_y - board_bottom;
       volume = k.voice_height * inv_board_height;
       // Shift moves them only up and down, Ctrl only sideways; the pointer's dy runs downwards
       k.drones.move_selected(shift_down() ? 0 : k.dx, ctrl_down() ? 0 : -k.dy);
       return 1;
     }},
    {"b", SDLK_b, fires::press, 0, 0, [](tir&) { toggle_gater_switch(); return 0; }},
    {"f", SDLK_f, fires::press, 0, 0, [](tir& k) { k.record_phrase(); return 0; }},
    {"v", SDLK_v, fires::press, 0, 0, [](tir& k) { k.pause_or_play_phrase(); return 0; }},
    {"g", SDLK_g, fires::press, 0, 0, [](tir& k) { k.clear_phrase(0); return 0; }},
    {"q", SDLK_q, fires::typed, third, twentieth, [](tir& k) {
       if (k.drones.room(1)) k.drones.create(k.cursor_x, k.cursor_y);
       return 0;
     }},
    {"c", SDLK_c, fires::typed, third, twentieth, [](tir& k) {
       if (shift_down()) k.drones.move_under_gravity();
       else k.drones.delete_selected();
       return 0;
     }},
    {"[", SDLK_LEFTBRACKET, fires::typed, seventh, sixtyfourth, [](tir& k) {
       if (shift_down()) k.drones.rotate_velocity(keyboard_menu().step(tir_menu::rotate_drone_velocity));
       else k.drones.change_velocity(-keyboard_menu().step(tir_menu::drone_velocity));
       return 0;
     }},
    {"]", SDLK_RIGHTBRACKET, fires::typed, seventh, sixtyfourth, [](tir& k) {
       if (shift_down()) k.drones.rotate_velocity(-keyboard_menu().step(tir_menu::rotate_drone_velocity));
       else if (ctrl_down()) flip_display(k, k.info.vel, tir_menu::velocity);
       else k.drones.change_velocity(keyboard_menu().step(tir_menu::drone_velocity));
       return 0;
     }},
    {"o", SDLK_o, fires::typed, seventh, sixtyfourth, [](tir& k) {
       k.drones.change_acceleration(-keyboard_menu().step(tir_menu::drone_acceleration));
       return 0;
     }},
    {"p", SDLK_p, fires::typed, seventh, sixtyfourth, [](tir& k) {
       if (ctrl_down()) flip_display(k, k.info.accel, tir_menu::acceleration);
       else k.drones.change_acceleration(keyboard_menu().step(tir_menu::drone_acceleration));
       return 0;
     }},
    {"h", SDLK_h, fires::press, 0, 0, [](tir& k) { k.drones.toggle_launchers(); return 0; }},
    {"n", SDLK_n, fires::typed, third, twentieth, [](tir& k) {
       k.drones.change_drones_per_minute(-(int)keyboard_menu().step(tir_menu::drones_per_minute));
       return 0;
     }},
    {"m", SDLK_m, fires::typed, third, twentieth, [](tir& k) {
       k.drones.change_drones_per_minute((int)keyboard_menu().step(tir_menu::drones_per_minute));
       return 0;
     }},
    {";", SDLK_SEMICOLON, fires::press, 0, 0, [](tir& k) { k.drones.select_attractors(); return 0; }},
    {"'", SDLK_QUOTE, fires::press, 0, 0, [](tir& k) { k.drones.select_attractees(); return 0; }},
    {"l", SDLK_l, fires::press, 0, 0, [](tir& k) { k.drones.orbit_selected(); return 0; }},
    // the selection turns a degree about its centroid, or grows or shrinks by a hundredth
    {"keypad 1", SDLK_KP1, fires::keypad, 0, 0, [](tir& k) { k.drones.rotate_selection(+0.0174533f); return 0; }},
    {"keypad 2", SDLK_KP2, fires::keypad, 0, 0, [](tir& k) { k.drones.rotate_selection(-0.0174533f); return 0; }},
    {"keypad 4", SDLK_KP4, fires::keypad, 0, 0, [](tir& k) { k.drones.scale_selection(-0.01f); return 0; }},
    {"keypad 5", SDLK_KP5, fires::keypad, 0, 0, [](tir& k) { k.drones.scale_selection(+0.01f); return 0; }},
    {",", SDLK_COMMA, fires::typed, seventh, sixtyfourth, [](tir& k) {
       k.drones.change_master_volume(-delta_drone_master_volume);
       return 0;
     }},
    {".", SDLK_PERIOD, fires::typed, seventh, sixtyfourth, [](tir& k) {
       k.drones.change_master_volume(delta_drone_master_volume);
       return 0;
     }},
    {"/", SDLK_SLASH, fires::press, 0, 0, [](tir& k) { k.drones.mute(); return 0; }},
    {"j", SDLK_j, fires::press, 0, 0, [](tir& k) { k.toggle_modulation_target(); return 0; }},
    {"\\", SDLK_BACKSLASH, fires::press, 0, 0, [](tir& k) { k.set_key_to_pitch_at_cursor(); return 0; }},
    {"k", SDLK_k, fires::press, 0, 0, [](tir& k) { return flip_display(k, k.info.anchor, tir_menu::anchors); }},
    {"Insert", SDLK_INSERT, fires::press, 0, 0, [](tir& k) {
       k.drones.snap = !k.drones.snap;
       keyboard_menu().set_check(tir_menu::snap_drones, k.drones.snap, 0);
       return 0;
     }},
    {"Space", SDLK_SPACE, fires::press, 0, 0, [](tir&) { toggle_voice_switch(); return 0; }},
    {"i", SDLK_i, fires::press, 0, 0, [](tir& k) {
       k.show_parameters = !k.show_parameters;
       keyboard_menu().set_check(tir_menu::show_parameters, k.show_parameters, 0);
       return 0;
     }},
    {"F1", SDLK_F1, fires::press, 0, 0, [](tir& k) { k.helptext.show(); return 0; }},
};

using action = void (*)(tir&);

struct step_row {
  const char* name;
  int key;
  action plain, shift, ctrl;  // nullptr: nothing for this key with this modifier
};

using mod = tir::modulation;

// set_minimum_bpm: a modulator's minimum bpm becomes its bpm (on) or 0.
float set_minimum_bpm(beat2value* b, int on) {
  if (!b) return 0;
  b->min_bpm = on ? b->bpm : 0;
  return b->min_bpm;
}

void minimum_gater_bpm(tir& k, int on) {
  console_print("set minimum gater bpm to " + text(set_minimum_bpm(&k.voice.gr, on)), console_sink::yellow);
}

void minimum_modulator_bpm(const char* which, beat2value& voice, beat2value* drones, int on) {
  float v = set_minimum_bpm(&voice, on), d = set_minimum_bpm(drones, on);
  console_print(std::string("set minimum ") + which + " bpm to " + text(v) + "[voice], " + text(d) + " [drones]",
                console_sink::yellow);
}

void minimum_octave_shift_bpm(int on) {
  console_print("set minimum octave_shift bpm to " + text(set_minimum_bpm(octave_shift, on)), console_sink::yellow);
}

void change_octave_shift_bpm(tir& k, float delta) {
  if (octave_shift) k.change_pattern_bpm(*octave_shift, delta);
}

// the voice's FM depth, or the selected drones'
void change_fm_depth(tir& k, float delta) {
  if (k.modulate_voice_target) k.change_voice_depth(mod::fm, delta);
  else k.drones.change_depth(mod::fm, delta);
}

void change_am_depth(tir& k, float delta) {
  if (k.modulate_voice_target) k.change_voice_depth(mod::am, delta);
  else k.drones.change_depth(mod::am, delta);
}

void shorter_trails(tir& k) { k.drones.change_trail_size(-1); }
void longer_trails(tir& k) { k.drones.change_trail_size(+1); }
void smaller_handles(tir& k) { k.drones.change_handle_size(-1); }
void larger_handles(tir& k) { k.drones.change_handle_size(+1); }

const step_row step_table[] = {
    {"F5", SDLK_F5, [](tir& k) { k.change_pattern_bpm(k.voice.gr, -k.gater_bpm_step); },
     [](tir& k) { k.lower_step(k.gater_bpm_step, -1, "delta_gater_bpm = ", 1); },
     [](tir& k) { minimum_gater_bpm(k, 1); }},
    {"F6", SDLK_F6, [](tir& k) { k.change_pattern_bpm(k.voice.gr, k.gater_bpm_step); },
     [](tir& k) { k.raise_step(k.gater_bpm_step, 1, "delta_gater_bpm = "); },
     [](tir& k) { minimum_gater_bpm(k, 0); }},
    {"F7", SDLK_F7, [](tir& k) { k.change_bpm_by_target(mod::fm, k.voice.fm, -k.fm_bpm_step); },
     [](tir& k) { k.lower_step(k.fm_bpm_step, -1, "delta_fm_bpm = ", 1); },
     [](tir& k) { minimum_modulator_bpm("FM", k.voice.fm, drone_fm, 1); }},
    {"F8", SDLK_F8, [](tir& k) { k.change_bpm_by_target(mod::fm, k.voice.fm, k.fm_bpm_step); },
     [](tir& k) { k.raise_step(k.fm_bpm_step, 1, "delta_fm_bpm = "); },
     [](tir& k) { minimum_modulator_bpm("FM", k.voice.fm, drone_fm, 0); }},
    {"F9", SDLK_F9, [](tir& k) { k.change_bpm_by_target(mod::am, k.voice.am, -k.am_bpm_step); },
     [](tir& k) { k.lower_step(k.am_bpm_step, -1, "delta_am_bpm = ", 1); },
     [](tir& k) { minimum_modulator_bpm("AM", k.voice.am, drone_am, 1); }},
    {"F10", SDLK_F10, [](tir& k) { k.change_bpm_by_target(mod::am, k.voice.am, k.am_bpm_step); },
     [](tir& k) { k.raise_step(k.am_bpm_step, 1, "delta_am_bpm = "); },
     [](tir& k) { minimum_modulator_bpm("AM", k.voice.am, drone_am, 0); }},
    {"F11", SDLK_F11, [](tir& k) { change_octave_shift_bpm(k, -k.octave_shift_bpm_step); },
     [](tir& k) { k.lower_step(k.octave_shift_bpm_step, -1, "delta_octave_shift_bpm = ", 1); },
     [](tir&) { minimum_octave_shift_bpm(1); }},
    {"F12", SDLK_F12, [](tir& k) { change_octave_shift_bpm(k, k.octave_shift_bpm_step); },
     [](tir& k) { k.raise_step(k.octave_shift_bpm_step, 1, "delta_octave_shift_bpm = "); },
     [](tir&) { minimum_octave_shift_bpm(0); }},
    {"r", SDLK_r, [](tir& k) { change_am_depth(k, -*k.am_step_in_force); },
     [](tir& k) { k.lower_step(*k.am_step_in_force, -keyboard_menu().step(tir_menu::am_depth), "delta_am_depth = ", 0); },
     [](tir& k) { change_am_depth(k, -*k.am_step_in_force); }},
    {"t", SDLK_t, [](tir& k) { change_am_depth(k, *k.am_step_in_force); },
     [](tir& k) { k.raise_step(*k.am_step_in_force, keyboard_menu().step(tir_menu::am_depth), "delta_am_depth = "); },
     [](tir& k) { change_am_depth(k, *k.am_step_in_force); }},
    {"y", SDLK_y, [](tir& k) { change_fm_depth(k, -k.fm_depth_step); },
     [](tir& k) { k.lower_step(k.fm_depth_step, -keyboard_menu().step(tir_menu::fm_depth), "delta_fm_depth = ", 1); },
     [](tir& k) { change_fm_depth(k, -k.fm_depth_step); }},
    {"u", SDLK_u, [](tir& k) { change_fm_depth(k, k.fm_depth_step); },
     [](tir& k) { k.raise_step(k.fm_depth_step, keyboard_menu().step(tir_menu::fm_depth), "delta_fm_depth = "); },
     [](tir& k) { change_fm_depth(k, k.fm_depth_step); }},
    // the selected drones' trails and handles, with or without a modifier
    {"-", SDLK_MINUS, shorter_trails, shorter_trails, shorter_trails},
    {"=", SDLK_EQUALS, longer_trails, longer_trails, longer_trails},
    {"9", SDLK_9, smaller_handles, smaller_handles, smaller_handles},
    {"0", SDLK_0, larger_handles, larger_handles, larger_handles},
};

}  // namespace

/*
 * handle_input: one input tick of the keyboard, in order: the scroll keys (one per tick), the
 * range-width and board-height keys, the left button, the phrase being recorded (the board
 * cursor, one point per tick), then the two key tables. Result: 1.
 */
int tir::handle_input() {
  double r = info.scroll_repeat;
  if (key_typed(SDLK_a, r, r)) scroll(-info.scroll_x, 0, 1);
  else if (key_typed(SDLK_d, r, r)) scroll(info.scroll_x, 0, 1);
  else if (key_typed(SDLK_w, r, r)) scroll(0, info.scroll_y, 1);
  else if (key_typed(SDLK_s, r, r)) scroll(0, -info.scroll_y, 1);
  // the gravity arrow, when shown, takes the mouse while it carries a handle
  if (info.gravity.visible && info.gravity.handle_input()) {
    rubber_band.selecting = 0;
    return 1;
  }
  handle_range_keys();
  handle_click();
  if (phrase.state == phrasor::recording) phrase.add(cursor_x, cursor_y);
  for (const key_row& row : key_list) {
    if (!fired(row, *this)) continue;
    if (row.act && row.act(*this)) return 1;
    break;
  }
  for (const step_row& row : step_table) {
    if (!key_typed(row.key, third, twentieth)) continue;
    action a = shift_down() ? row.shift : (ctrl_down() ? row.ctrl : row.plain);
    if (a) a(*this);
    break;
  }
  return 1;
}

/*
 * handle_click: the left button over the board. A press plants a drone in the add-drones mode,
 * closes an open rubber band, or (with the menu closed) opens one at the board cursor. A held
 * button presses again after 0.33 s and then every 0.05 s. The release ends the move-drones mode,
 * else a phrase being recorded; meanwhile an open rubber band's far corner follows the cursor.
 */
void tir::handle_click() {
  double t = now();
  if (left_button) {
    if (!click_down) {
      if (adding_drones) {
        if (drones.room(1)) drones.create(cursor_x, cursor_y);
      } else if (rubber_band.selecting) {
        rubber_band.update(cursor_x, cursor_y, 1);
        if (mesh_mode) toggle_create_drone_mesh();
        else drones.select_in_box(rubber_band.box, ctrl_down(), shift_down());
      } else if (!the_menu().is_open()) {
        rubber_band.update(cursor_x, cursor_y, 1);
      }
      click_down = 1;
      press_time = t;
    }
    if (t - press_time >= click_repeat_delay) {
      click_repeat_delay = 0.05;
      click_down = 0;
    }
    return;
  }
  if (click_down) {
    if (drones.moving) drones.stop_moving();  // the drones stop where they are
    else finish_phrase();
  }
  if (rubber_band.selecting) rubber_band.update(cursor_x, cursor_y, 0);
  click_repeat_delay = 0.33;
  click_down = 0;
}

void tir::toggle_add_drones() {
  adding_drones = !adding_drones;
  keyboard_menu().set_adding_drones(adding_drones);
  if (adding_drones) console_print("Click to add drones. ESC to stop", console_sink::green);
  else console_print("Stopped adding drones!", console_sink::red);
}

int tir::stop_modes() {
  if (drones.moving) {
    drones.stop_moving();
    return 1;
  }
  if (adding_drones) {
    toggle_add_drones();
    return 1;
  }
  if (!mesh_mode) return 0;
  // no mesh is made
  mesh_mode = rubber_band.grid = 0;
  console_print("Stopped making drone mesh.", console_sink::red);
  return 1;
}

void tir::toggle_create_drone_mesh() {
  if (mesh_mode)
    create_drone_mesh();
  else
    console_print("Click and drag a box to preview drone mesh, ESC to cancel", console_sink::green);
  mesh_mode = !mesh_mode;
  rubber_band.grid = mesh_mode;
  rubber_band.rows = info.mesh_rows;
  rubber_band.columns = info.mesh_columns;
}

// create_drone_mesh: the grid in the rubber band's box, as its preview showed it.
void tir::create_drone_mesh() {
  const ::box<int>& b = rubber_band.box;
  mesh_grid(b.left, b.bottom, b.right, b.top, rubber_band.rows, rubber_band.columns, mesh_points);
  drones.make_mesh(mesh_points, rubber_band.rows, rubber_band.columns);
}

void tir::stop_creating_mesh() {
  if (!mesh_mode) return;
  mesh_mode = rubber_band.grid = 0;
  console_print("Stopped creating mesh", console_sink::red);
}

void tir::set_modulation_target(int voice_target) {
  modulate_voice_target = voice_target;
  am_step_in_force = modulate_voice_target ? &am_depth_step : &drones_am_depth_step;
  keyboard_menu().update_modulation_controls();
}

void tir::toggle_modulation_target() {
  set_modulation_target(!modulate_voice_target);
  console_print(modulate_voice_target ? "Modulating voice" : "Modulating drones", console_sink::cyan);
}

// drone_created: the cursor's height and the volume scripts read are taken afresh, as the next
// buffer's aim would take them.
void tir::drone_created() {
  voice_height = voice_y - board_bottom;
  volume = voice_height * inv_board_height;
}

void tir::moving_stopped() {
  console_print("@ " + name, console_sink::yellow);
  rubber_band.selecting = 0;
}

void tir::lower_step(float& step, float delta, const std::string& line, float floor) {
  step = std::max(floor, step + delta);
  console_print(line + text(step), console_sink::yellow);
}

void tir::raise_step(float& step, float delta, const std::string& line) {
  step += delta;
  console_print(line + text(step), console_sink::yellow);
}

/*
 * change_pattern_bpm: the modulator's bpm by delta, never below its minimum. Side effects: the
 * console folds and prints "NAME bpm: BPM"; the menu's spinner of that name shows the bpm.
 */
void tir::change_pattern_bpm(beat2value& pattern, float delta) {
  console_fold();
  float bpm = pattern.set_bpm(pattern.bpm + delta);
  console_print(pattern.name + " bpm: " + text(bpm), console_sink::yellow);
  the_menu().show_tempo(pattern.name, bpm);
}

void tir::change_bpm_by_target(modulation which, beat2value& pattern, float delta) {
  if (modulate_voice_target) change_pattern_bpm(pattern, delta);
  else drones.change_bpm(which, delta);
}

/*
 * change_voice_depth: the voice's AM depth, or its FM depth in Hz (the per-sample step follows),
 * by delta, within the depths the voice allows. Side effects: the console folds and prints "am depth: D" or "fm depth: D"; the menu's
 * depth spinner shows it.
 */
void tir::change_voice_depth(modulation which, float delta) {
  console_fold();
  if (which == modulation::am) {
    voice.am_depth = std::min(std::max(voice.am_depth + delta, -max_am_depth), max_am_depth);
    console_print("am depth: " + text(voice.am_depth), console_sink::yellow);
    keyboard_menu().show_depth(tir_menu::am_depth, voice.am_depth);
  } else {
    voice.set_fm_depth(std::min(std::max(voice.fm_depth + delta, -max_fm_depth), max_fm_depth));
    console_print("fm depth: " + text(voice.fm_depth), console_sink::yellow);
    keyboard_menu().show_depth(tir_menu::fm_depth, voice.fm_depth);
  }
}

std::vector<std::string> tir_key_names() {
  std::vector<std::string> names;
  for (const key_row& row : key_list)
    if (row.key) names.push_back(row.name);
  for (const step_row& row : step_table) names.push_back(row.name);
  return names;
}
