// The tabs' lists of items, and the building of the items from their rows.
#include "control/menu_table.h"
#include "base/input.h"

// Builds the menu's widgets in two passes over menu_rows. build_items gives each row a widget out
// of menu_store and notes its address by item number, and for a tab also by tab number;
// set_up_items then walks the same rows and writes captions, names, colours and numbers into those
// widgets, so it must run second. Both passes switch on the row's kind, which is what makes the
// casts in the second one valid. The captions, the tab lists and the tabs array share one index,
// the tab number. Four tabs are called "Tools", so a caption cannot identify a tab.
const char* const tab_captions[num_menu_tabs] = {"File",  "Instrument", "Editors",    "Parameters", "Tools",
                                                 "Tools", "Tools",      "Parameters", "Misc",       "Tools"};

namespace {

// These lists hold item numbers, not widgets. The tabs' own items and the separator are in none of
// them.
const int file_tab[] = {mi_record,         mi_exit,        mi_file_on_desktop,   mi_clear_recording, mi_save_recording,
                        mi_turn_off_ui,    mi_show_oscilloscope, mi_scope_height, mi_scope_samples};
// The order here is free of the order of the rows: the microtonal keyboard comes first although
// its row is the second in menu_rows.
const int instrument_tab[] = {mi_microtonal_keyboard, mi_keyboard_keyboard, mi_mondrian, mi_binaural_drones};
// the 13 instrument editor buttons first, then the four every instrument shares
const int editors_tab[] = {mi_edit_waveform,       mi_edit_drone_waveform,   mi_edit_drone_modulation,
                           mi_edit_voice_modulation, mi_edit_gater,          mi_edit_kkb_waveform,
                           mi_edit_kkb_attack,     mi_edit_kkb_decay,        mi_edit_kkb_velocity,
                           mi_edit_mondrian_waveform, mi_edit_mondrian_attack, mi_edit_mondrian_decay,
                           mi_edit_binaural_waveform, mi_edit_delays,        mi_edit_octave_shift,
                           mi_edit_compressor,     mi_edit_morse_code};
// An item may stand in more than one list. The four octave shift numbers here are also in
// mondrian_parameters_tab, and both lists lead to the same widgets, so whatever is set on one tab
// shows on the other.
const int keyboard_parameters_tab[] = {
    mi_octave_shift_label, mi_octave_shift_down, mi_octave_shift_up, mi_octave_shift_bpm, mi_gater_label,
    mi_gater_bpm, mi_gater_style, mi_voice_volume, mi_show_anchors, mi_drone_handle_size, mi_drone_trail_length,
    mi_modulation_target, mi_am_depth, mi_fm_depth, mi_am_bpm, mi_fm_bpm, mi_drone_master_volume,
    mi_drone_master_volume_step, mi_mute, mi_show_velocity, mi_show_acceleration, mi_drone_velocity,
    mi_drone_acceleration, mi_show_gravity, mi_rotate_drone_velocity, mi_drones_per_minute, mi_drone_lifetime,
    mi_orbit_insertion_time};
const int keyboard_tools_tab[] = {
    mi_add_drones, mi_move_drones, mi_move_drones_under_gravity, mi_delete_selected_drones, mi_select_all_drones,
    mi_invert_selected_drones, mi_orbit_selected_drones, mi_select_attractees, mi_select_attractors,
    mi_launch_drones, mi_stop_launching_drones, mi_create_drone_mesh, mi_track_drones, mi_select_tracked_drones,
    mi_track_gravity, mi_set_targets, mi_clear_targets, mi_record_phrase, mi_clear_phrase,
    mi_phrase_position_label, mi_phrase_position, mi_range_size_label, mi_current_to_all, mi_default_to_current,
    mi_default_to_all, mi_snap_drones, mi_set_key_to_pitch, mi_tap_bpm_label, mi_tap_display, mi_tapped_bpm,
    mi_tap_am, mi_tap_fm, mi_tap_gater, mi_tap_octave_shift, mi_tap_auto_reset, mi_mesh_rows, mi_mesh_columns,
    mi_bounces, mi_rebound_speed};
// The pan and zoom items here have rows of their own, apart from the mi_view_ ones of
// mondrian_misc_tab, so the two sets are separate widgets.
const int editor_tools_tab[] = {
    mi_pan_left, mi_pan_right, mi_pan_up, mi_pan_down, mi_zoom_in, mi_zoom_out, mi_snap_x, mi_snap_y,
    mi_snap_both, mi_snap_none, mi_snap_label, mi_pick_curve, mi_insert_vertex, mi_delete_vertex,
    mi_fold_tangents, mi_unfold_tangents, mi_mirror_about_x, mi_carry_tangents, mi_mirror_tangents, mi_undo,
    mi_redo, mi_copy, mi_paste, mi_library_label, mi_library_previous, mi_library_next, mi_curve_name,
    mi_label_vertices, mi_shapeform, mi_library_add, mi_library_replace, mi_library_delete, mi_draw_replace,
    mi_capture_label, mi_capture_start, mi_capture_assign, mi_capture_delete, mi_curve_roughness,
    mi_draw_curve_only, mi_show_waveform, mi_cycles, mi_hz, mi_rpm, mi_stop_rotation, mi_selection_only};
const int mondrian_tools_tab[] = {
    mi_add_balls, mi_move_balls, mi_delete_selected_balls, mi_delete_all_balls, mi_select_all_balls,
    mi_invert_ball_selection, mi_split_box_horizontally, mi_split_box_vertically, mi_delete_box,
    mi_select_balls_in_box, mi_freeze_balls, mi_thaw_balls, mi_clear_modulations, mi_modulate_balls_up,
    mi_modulate_balls_down, mi_auto_rotate_clockwise, mi_auto_rotate_anticlockwise, mi_stop_auto_rotate,
    mi_flip_ball_direction, mi_randomize_box_color, mi_add_remove_slits, mi_select_wreckers, mi_select_healers,
    mi_swap_healers_wreckers, mi_toggle_wreckers, mi_toggle_healers, mi_toggle_bouncers, mi_remove_slits_in_box,
    mi_remove_all_slits, mi_make_note_grid, mi_make_box_grid, mi_delete_all_boxes, mi_ball_type,
    mi_split_horizontal_mode, mi_split_vertical_mode, mi_split_n};
// the octave shift's row is the keyboard's Parameters' too
const int mondrian_parameters_tab[] = {
    mi_octave_shift_label, mi_octave_shift_down, mi_octave_shift_up, mi_octave_shift_bpm, mi_min_voices,
    mi_ball_attack_time, mi_ball_decay_time, mi_ball_speed, mi_ball_direction, mi_ball_trail_length,
    mi_note_polygon_points, mi_note_polygon_radius, mi_slit_size, mi_auto_adjust_voices, mi_ball_volume};
const int mondrian_misc_tab[] = {mi_view_pan_left, mi_view_pan_right, mi_view_pan_up, mi_view_pan_down,
                                 mi_view_zoom_in,  mi_view_zoom_out,  mi_draw_boxes,  mi_fill_boxes,
                                 mi_draw_notes,    mi_label_notes,    mi_draw_balls};
const int binaural_tools_tab[] = {
    mi_binaural_on_notes, mi_binaural_from_pitch, mi_binaural_list, mi_binaural_sync, mi_binaural_delete_all,
    mi_binaural_master_volume, mi_binaural_separation, mi_binaural_pairs, mi_binaural_start_pitch,
    mi_binaural_spacing, mi_binaural_fade_time, mi_binaural_justification, mi_binaural_key_note,
    mi_binaural_resize_separation, mi_binaural_close_octave};

template <int N>
constexpr tab_list list_of(const int (&ids)[N]) {
  // N is deduced from the array itself, so the count cannot drift from the list. Only the address
  // is kept, which holds because the arrays have static storage. Being constexpr, it lets
  // tab_lists be filled before any code runs.
  return {ids, N};
}

}  // namespace

// The position in this array is the tab number, so the order must match tab_captions and the
// numbers that tab_item is given. A new tab needs an entry in each, at the same place.
const tab_list tab_lists[num_menu_tabs] = {
    list_of(file_tab),         list_of(instrument_tab),          list_of(editors_tab),
    list_of(keyboard_parameters_tab), list_of(keyboard_tools_tab), list_of(editor_tools_tab),
    list_of(mondrian_tools_tab), list_of(mondrian_parameters_tab), list_of(mondrian_misc_tab),
    list_of(binaural_tools_tab)};

// Adding or dropping an item in a list stops the build until the count here is changed too. Only
// the lengths are compared: swapping two items, or one item for another, passes.
static_assert(sizeof file_tab / sizeof(int) == 9 && sizeof instrument_tab / sizeof(int) == 4 &&
                  sizeof editors_tab / sizeof(int) == 17 && sizeof keyboard_parameters_tab / sizeof(int) == 28 &&
                  sizeof keyboard_tools_tab / sizeof(int) == 39 && sizeof editor_tools_tab / sizeof(int) == 45 &&
                  sizeof mondrian_tools_tab / sizeof(int) == 36 && sizeof mondrian_parameters_tab / sizeof(int) == 15 &&
                  sizeof mondrian_misc_tab / sizeof(int) == 11 && sizeof binaural_tools_tab / sizeof(int) == 15,
              "the tabs hold 9, 4, 17, 28, 39, 45, 36, 15, 11 and 15 items");

/*
 * build_items: each row takes the next widget of its kind's array, in row order; the tabs are
 * filed by their tab number, the three without a record after them.
 */
void build_items(menu_store& s, widget* (&items)[num_menu_items], checkbutton* (&tabs)[num_menu_tabs]) {
  // One counter per kind, all starting at zero. The size relies on separator being the last
  // item_kind; a kind added after it would index past the end.
  int used[(int)item_kind::separator + 1] = {};
  for (int i = 0; i < num_menu_items; ++i) {
    const item_row& r = menu_rows[i];
    // The count before the increment is the widget's index in its kind's array. Row 4, the first
    // button, gets buttons[0]; rows 4 to 20 are all buttons, so row 21, "Exit Tirrel", gets
    // buttons[17]. The index stays in range because count_of sized the arrays from these same
    // rows.
    int n = used[(int)r.kind]++;
    // There is no default case, so a new kind needs a case here and in set_up_items; without one
    // its entry in items would be left unset.
    switch (r.kind) {
      case item_kind::button: items[i] = &s.buttons[n]; break;
      case item_kind::check: items[i] = &s.checks[n]; break;
      case item_kind::tab:
        // For a tab row, size holds the tab number. The n-th tab row need not be tab n, so the
        // widget is filed under both numbers, and items and tabs point to the same checkbutton.
        tabs[r.size] = &s.tab_buttons[n];
        items[i] = tabs[r.size];
        break;
      case item_kind::arrow: items[i] = &s.arrows[n]; break;
      case item_kind::plus: items[i] = &s.pluses[n]; break;
      case item_kind::minus: items[i] = &s.minuses[n]; break;
      case item_kind::cross: items[i] = &s.crosses[n]; break;
      case item_kind::label: items[i] = &s.labels[n]; break;
      case item_kind::label_field: items[i] = &s.label_fields[n]; break;
      case item_kind::options: items[i] = &s.options[n]; break;
      case item_kind::slider: items[i] = &s.sliders[n]; break;
      case item_kind::tap: items[i] = &s.taps[n]; break;
      case item_kind::int_spinner: items[i] = &s.int_spinners[n]; break;
      case item_kind::float_spinner: items[i] = &s.float_spinners[n]; break;
      case item_kind::separator: items[i] = &s.separators[n]; break;
    }
  }
  // With these three every tab number has its checkbutton, which the caption loop at the end of
  // set_up_items depends on. They have no row, so they appear in tabs but not in items.
  tabs[tab_mondrian_tools] = &s.unrecorded_tabs[0];
  tabs[tab_mondrian_parameters] = &s.unrecorded_tabs[1];
  tabs[tab_mondrian_misc] = &s.unrecorded_tabs[2];
}

namespace {

void colour(widget& w, const item_colour& c) {
  // The set flag is needed because a colour of 0, 0, 0 is a real one, black, and could not be told
  // from no colour.
  if (c.set) w.set_color(c.r, c.g, c.b);
}

template <class T>
void set_up_spinner(spinner<T>& s, const item_row& r) {
  s.set_text(r.caption);
  s.set_name(r.caption);
  // The rows keep their numbers as floats for both kinds of spinner. The cast to int drops a
  // fraction, so an int spinner's step must be at least 1 to do anything.
  s.set_delta((T)r.step);
  s.set_value((T)r.value);
  // Without the limited flag low and high are not looked at, so the zeros a row has by default do
  // not pin the spinner to 0.
  if (r.flags & limited) s.set_limits((T)r.low, (T)r.high);
  if (r.flags & no_step) s.set_delta_shown(0);
  if (r.flags & carried) s.set_moveable(1, &left_button);
  // On a spinner this flag sets only the timing of its two arrows; for buttons, arrows and options
  // lists it sets their repeat member instead.
  if (r.flags & repeat) {
    // held, the arrows step at once and then every 5 ms
    for (arrow_button* a : {&s.decrease, &s.increase}) a->first_delay = a->wait = a->repeat_interval = 0.005;
  }
  colour(s, r.colour);
}

}  // namespace

/*
 * set_up_items: each row's caption (which also names the widget), its explicit name where the
 * caption gives none, its colour and numbers. A checkbutton turned on here tells nobody.
 */
void set_up_items(widget* const (&items)[num_menu_items], checkbutton* const (&tabs)[num_menu_tabs]) {
  for (int i = 0; i < num_menu_items; ++i) {
    const item_row& r = menu_rows[i];
    // items must already have been filled by build_items, as every entry is dereferenced here.
    widget& w = *items[i];
    // The casts below are unchecked. They hold because build_items chose the widget by the kind of
    // this same row, so the two switches must agree case by case.
    switch (r.kind) {
      case item_kind::button: {
        auto& b = static_cast<button&>(w);
        b.set_text(r.caption);
        // The flag's bit has the value 2, so the test is turned into a plain 1 or 0.
        b.repeat = (r.flags & repeat) ? 1 : 0;
        colour(b, r.colour);
        break;
      }
      case item_kind::check: {
        auto& c = static_cast<checkbutton&>(w);
        c.set_text(r.caption);
        if (r.flags & on) c.turn_on(0);
        colour(c, r.colour);
        break;
      }
      case item_kind::tab: break;  // below, with the tabs without a record
      case item_kind::arrow: {
        auto& a = static_cast<arrow_button&>(w);
        a.size = r.size;
        a.repeat = (r.flags & repeat) ? 1 : 0;
        // The arrow is handed its own position, so it does not move. The call stands after the new
        // size is stored and before the direction is set; keep that order.
        a.set_pos(a.posx, a.posy);
        a.set_direction(r.direction);
        colour(a, r.colour);
        break;
      }
      case item_kind::plus:
      case item_kind::minus:
      case item_kind::cross: {
        // The three signs are set up through the type they share, so each of their classes must
        // derive from square_button.
        auto& b = static_cast<square_button&>(w);
        b.size = r.size;
        b.update();
        b.name = r.name;
        colour(b, r.colour);
        break;
      }
      case item_kind::label: {
        auto& l = static_cast<label&>(w);
        l.set_text(r.caption);
        // This comes after set_text so that the explicit name has the last word. The tapped BPM
        // label needs it, since its caption is empty.
        if (r.name) l.name = r.name;
        colour(l, r.colour);
        break;
      }
      case item_kind::label_field: {
        auto& lf = static_cast<label_field&>(w);
        lf.label.set_text(r.caption);
        // std::string may not be made from a null pointer, so a label field's row must carry a
        // text, if only "" as for "Curve name".
        lf.field.set_text(std::string(r.text));
        // Numbers such as "0.010" or "100" are evaluated as expressions, while "tir.wav" is
        // flagged plain and kept as typed.
        lf.field.evaluated = (r.flags & plain) ? 0 : 1;
        lf.set_name(r.caption);
        lf.update();
        colour(lf, r.colour);
        break;
      }
      case item_kind::options: {
        auto& o = static_cast<options_list&>(w);
        o.set_text(r.caption);
        o.left.repeat = o.right.repeat = (r.flags & repeat) ? 1 : 0;
        colour(o, r.colour);
        break;
      }
      case item_kind::slider: {
        auto& s = static_cast<slider<float>&>(w);
        // The row gives only the width; the height is fixed at 10. The phrase position's slider,
        // with size 128, runs from posx to posx + 128.
        s.set_extents(s.posx, s.posy, s.posx + r.size, s.posy + 10);
        s.set_limits(r.low, r.high);
        s.update();
        s.name = r.name;
        colour(s, r.colour);
        break;
      }
      case item_kind::tap: {
        auto& t = static_cast<tap_display&>(w);
        // One size serves both directions, so the pad is square: 20 by 20 for the one row there
        // is.
        t.set_extents(t.posx, t.posy, t.posx + r.size, t.posy + r.size);
        t.set_pos(t.posx, t.posy);
        t.name = r.name;
        colour(t, r.colour);
        break;
      }
      case item_kind::int_spinner: set_up_spinner(static_cast<spinner<int>&>(w), r); break;
      case item_kind::float_spinner: set_up_spinner(static_cast<spinner<float>&>(w), r); break;
      case item_kind::separator: {
        auto& s = static_cast<separator&>(w);
        s.type = 1;
        // A line one unit high, as wide as the row's size.
        s.set_extents(s.posx, s.posy, s.posx + r.size, s.posy + 1);
        s.name = r.name;
        colour(s, r.colour);
        break;
      }
    }
  }
  // This goes by tab number rather than by row, so that the three tabs without a row get their
  // captions as well.
  for (int t = 0; t < num_menu_tabs; ++t) tabs[t]->set_text(tab_captions[t]);
}
