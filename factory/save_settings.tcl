# Sourced when Tirrel quits: writes the settings that settings.tcl restores at the next start.
# save-file writes the text beside the old file, syncs it and renames it over the old one, so a
# crash never leaves half of it.
set settings_path [file join user settings.tcl]
set text "# Tirrel's saved settings: sourced after init.tcl at start-up and rewritten by save_settings.tcl at quit.\n"
append text "set-var fps [get-var fps] ips [get-var ips]\n"
append text "set-var instrument [get-var instrument]\n"
append text "set-var ddmv [get-var ddmv] dhs [get-var dhs] tl [get-var tl]\n"
append text "set-var current_plugin [get-var current_plugin] fold_plugins [get-var fold_plugins] nss [get-var nss]\n"
# Mondrian's values, one set-var per line so a line the program no longer knows stops only itself
foreach key {mondrian.min_voices mondrian.auto_adjust_voices mondrian.draw_boxes mondrian.fill_boxes mondrian.draw_balls mondrian.draw_notes mondrian.label_notes mondrian.cursor mondrian.num_boxes mondrian.min_box_size mondrian.added_ball_type mondrian.delta_velocity mondrian.delta_rotate_velocity mondrian.delta_attack_time mondrian.delta_decay_time mondrian.half_slit_size} {
  append text "set-var $key [get-var $key]\n"
}
append text "set-delay left [get-delay left]\n"
append text "set-delay right [get-delay right]\n"
set binaurals {}
foreach key {fadet master_volume starting_pitch separation pairs spacing close_octave resize_separation keynote justification} {
  append binaurals " sounding_board.$key [get-var sounding_board.$key]"
}
append text "set-var$binaurals\n"
foreach ins {kkb mkb mon sbd} { append text "key $ins [key $ins value]\n" }
save-file $settings_path $text
