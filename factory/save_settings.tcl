# Sourced when Tirrel quits: writes the settings that settings.tcl restores at the next start.
# save-file writes the text beside the old file, syncs it and renames it over the old one, so a
# crash never leaves half of it.
set settings_path [file join user settings.tcl]
set text "# Tirrel's saved settings: sourced after init.tcl at start-up and rewritten by save_settings.tcl at quit.\n"
# One set-var per line: a value the next start refuses (a MIDI port gone, say) stops only its own
# line. The curve editors keep their hz and nperiods in their own files.
foreach key {
  fps ips mixing_time instrument tuning
  fm_depth am_depth voice_volume show_pitch_volume delta_drone_master_volume drone_master_volume
  drone_handle_size trail_length delta_time
  attack_time decay_time note_volume sustain pitch_bend show_nearby_notes show_parameters
  num_sine_samples current_plugin fold_plugins fft fold_console midi_in
  mondrian.min_voices mondrian.auto_adjust_voices mondrian.draw_boxes mondrian.fill_boxes
  mondrian.draw_balls mondrian.draw_notes mondrian.label_notes mondrian.cursor mondrian.num_boxes
  mondrian.min_box_size mondrian.added_ball_type mondrian.delta_velocity
  mondrian.delta_rotate_velocity mondrian.delta_attack_time mondrian.delta_decay_time
  mondrian.half_slit_size
  sounding_board.fadet sounding_board.master_volume sounding_board.starting_pitch
  sounding_board.separation sounding_board.pairs sounding_board.spacing
  sounding_board.close_octave sounding_board.resize_separation sounding_board.keynote
  sounding_board.justification
} {
  append text "[list set-var $key [get-var $key]]\n"
}
# the groups answer their sub-keys and values, as set-var reads them
foreach key {scroll zoom pan} {
  append text "[concat set-var $key [get-var $key]]\n"
}
append text "set-delay left [get-delay left]\n"
append text "set-delay right [get-delay right]\n"
foreach ins {kkb mkb mon sbd} { append text "key $ins [key $ins value]\n" }
save-file $settings_path $text
