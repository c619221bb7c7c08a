# Tirrel's saved settings: sourced after init.tcl at start-up and rewritten by save_settings.tcl at quit.
set-var fps 60 ips 100
set-var instrument microtonal_keyboard
set-var ddmv 0.01 dhs 4 tl 1
set-var mondrian.min_voices 0
set-var mondrian.auto_adjust_voices 0
set-var mondrian.draw_boxes 1
set-var mondrian.fill_boxes 1
set-var mondrian.draw_balls 1
set-var mondrian.draw_notes 1
set-var mondrian.label_notes 1
set-var mondrian.cursor 0
set-var mondrian.num_boxes 8
set-var mondrian.min_box_size 2
set-var mondrian.added_ball_type 0
set-var mondrian.delta_velocity 0.5
set-var mondrian.delta_rotate_velocity 1
set-var mondrian.delta_attack_time 0.01
set-var mondrian.delta_decay_time 0.01
set-var mondrian.half_slit_size 20
set-var current_plugin 10 fold_plugins 1 nss 100
