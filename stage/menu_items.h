// The names of the on-screen menu's items and tabs, shared by the menu and the players that attach
// their listeners to it. The 228 items are numbered in the order of the layout file "d_menu" (one
// record per item, read and written by position alone), so an item's number is also its record;
// the tabs are numbered as the menu's row of tab checkbuttons is. A player finds its items by these
// numbers through the menu's face (stage/menu_face.h) and never keeps a pointer to one.
#pragma once

enum menu_tab {
  tab_file = 0,
  tab_instrument = 1,
  tab_editors = 2,
  tab_keyboard_parameters = 3,  // the microtonal keyboard's (the keyboard-keyboard's editors show it too)
  tab_keyboard_tools = 4,
  tab_editor_tools = 5,         // the curve editors'
  tab_mondrian_tools = 6,
  tab_mondrian_parameters = 7,
  tab_mondrian_misc = 8,
  tab_binaural_tools = 9,
  num_menu_tabs = 10,
};

enum menu_item {
  // the instrument buttons, then the 17 editor buttons
  mi_keyboard_keyboard, mi_microtonal_keyboard, mi_mondrian, mi_binaural_drones,
  mi_edit_waveform, mi_edit_drone_waveform, mi_edit_drone_modulation, mi_edit_voice_modulation,
  mi_edit_gater, mi_edit_kkb_waveform, mi_edit_kkb_attack, mi_edit_kkb_decay, mi_edit_kkb_velocity,
  mi_edit_delays, mi_edit_octave_shift, mi_edit_compressor, mi_edit_morse_code,
  mi_edit_mondrian_waveform, mi_edit_mondrian_attack, mi_edit_mondrian_decay, mi_edit_binaural_waveform,
  // 21
  mi_exit, mi_octave_shift_label, mi_octave_shift_down, mi_octave_shift_up, mi_octave_shift_bpm,
  mi_gater_bpm, mi_voice_volume, mi_show_anchors, mi_drone_handle_size, mi_drone_trail_length,
  mi_modulation_target, mi_am_depth, mi_fm_depth, mi_am_bpm, mi_fm_bpm,
  // 36
  mi_tab_separator, mi_tab_instrument, mi_tab_editors, mi_tab_keyboard_parameters, mi_tab_file,
  mi_drone_master_volume, mi_drone_master_volume_step, mi_mute, mi_gater_style, mi_gater_label,
  mi_voice_am_style, mi_voice_fm_style, mi_tab_keyboard_tools,
  // 49
  mi_add_drones, mi_move_drones, mi_delete_selected_drones, mi_select_all_drones,
  mi_invert_selected_drones, mi_record_phrase, mi_clear_phrase, mi_phrase_position_label,
  mi_phrase_position, mi_range_size_label, mi_current_to_all, mi_default_to_current, mi_default_to_all,
  mi_snap_drones, mi_set_key_to_pitch,
  // 64
  mi_show_oscilloscope, mi_scope_height, mi_scope_samples, mi_tap_bpm_label, mi_tap_display,
  mi_tapped_bpm, mi_tap_am, mi_tap_fm, mi_tap_gater, mi_tap_octave_shift, mi_tap_auto_reset,
  // 75
  mi_tab_editor_tools, mi_pan_left, mi_pan_right, mi_pan_up, mi_pan_down,
  mi_spare_arrow_1, mi_spare_arrow_2, mi_spare_cross,  // of no tab, never shown
  mi_snap_x, mi_snap_y, mi_snap_both, mi_snap_none, mi_snap_label, mi_zoom_in, mi_zoom_out,
  // 90
  mi_insert_vertex, mi_delete_vertex, mi_fold_tangents, mi_unfold_tangents, mi_mirror_about_x,
  mi_carry_tangents, mi_mirror_tangents, mi_selection_only, mi_undo, mi_redo, mi_copy, mi_paste,
  mi_draw_replace, mi_library_label, mi_library_previous, mi_library_next, mi_curve_name,
  mi_library_add, mi_library_replace, mi_library_delete,
  // 110
  mi_capture_label, mi_capture_start, mi_capture_assign, mi_capture_delete, mi_label_vertices,
  mi_show_waveform, mi_hz, mi_pick_curve, mi_curve_roughness, mi_cycles, mi_shapeform, mi_rpm,
  mi_stop_rotation, mi_draw_curve_only,
  // 124
  mi_record, mi_clear_recording, mi_file_on_desktop, mi_save_recording,
  // 128
  mi_select_attractees, mi_select_attractors, mi_orbit_selected_drones, mi_show_velocity,
  mi_show_acceleration, mi_drone_velocity, mi_drone_acceleration, mi_show_gravity,
  mi_move_drones_under_gravity, mi_rotate_drone_velocity, mi_drones_per_minute, mi_launch_drones,
  mi_stop_launching_drones, mi_create_drone_mesh, mi_mesh_rows, mi_mesh_columns, mi_track_drones,
  mi_select_tracked_drones, mi_bounces, mi_rebound_speed, mi_track_gravity,
  // 149: Mondrian's Tools, Parameters and Misc, mixed with the last of the keyboard's and the File tab's
  mi_add_balls, mi_move_balls, mi_delete_selected_balls, mi_delete_all_balls, mi_select_all_balls,
  mi_invert_ball_selection, mi_select_balls_in_box, mi_split_box_horizontally,
  mi_split_box_vertically, mi_delete_box, mi_min_voices, mi_ball_attack_time, mi_ball_decay_time,
  mi_ball_speed, mi_freeze_balls, mi_thaw_balls,
  // 165
  mi_view_pan_left, mi_view_pan_right, mi_view_pan_up, mi_view_pan_down, mi_view_zoom_in,
  mi_view_zoom_out, mi_turn_off_ui, mi_set_targets, mi_clear_targets, mi_drone_lifetime,
  mi_orbit_insertion_time, mi_clear_modulations, mi_modulate_balls_up, mi_modulate_balls_down,
  // 179: the binaural drones' Tools
  mi_tab_binaural_tools, mi_binaural_master_volume, mi_binaural_separation, mi_binaural_on_notes,
  mi_binaural_from_pitch, mi_binaural_sync, mi_binaural_delete_all, mi_binaural_list,
  mi_binaural_start_pitch, mi_binaural_pairs, mi_binaural_spacing, mi_binaural_close_octave,
  mi_binaural_fade_time,
  // 192
  mi_ball_direction, mi_ball_trail_length, mi_note_polygon_points, mi_note_polygon_radius,
  mi_auto_rotate_clockwise, mi_stop_auto_rotate, mi_auto_rotate_anticlockwise,
  mi_flip_ball_direction, mi_randomize_box_color, mi_binaural_justification,
  mi_binaural_resize_separation, mi_binaural_key_note,
  // 204
  mi_add_remove_slits, mi_select_wreckers, mi_select_healers, mi_swap_healers_wreckers,
  mi_toggle_wreckers, mi_toggle_healers, mi_toggle_bouncers, mi_slit_size, mi_remove_slits_in_box,
  mi_remove_all_slits, mi_auto_adjust_voices, mi_ball_volume, mi_draw_boxes, mi_fill_boxes,
  mi_draw_notes, mi_label_notes, mi_draw_balls, mi_ball_type, mi_split_horizontal_mode,
  mi_split_vertical_mode, mi_split_n, mi_make_note_grid, mi_make_box_grid, mi_delete_all_boxes,
  num_menu_items  // 228
};

static_assert(num_menu_items == 228, "d_menu holds 228 records");
static_assert(mi_exit == 21 && mi_tab_separator == 36 && mi_add_drones == 49 && mi_show_oscilloscope == 64 &&
                  mi_tab_editor_tools == 75 && mi_insert_vertex == 90 && mi_capture_label == 110 &&
                  mi_record == 124 && mi_select_attractees == 128 && mi_add_balls == 149 &&
                  mi_view_pan_left == 165 && mi_tab_binaural_tools == 179 && mi_ball_direction == 192 &&
                  mi_add_remove_slits == 204,
              "the items keep their records of d_menu");
