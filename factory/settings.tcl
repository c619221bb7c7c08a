# Tirrel's saved settings: sourced after init.tcl at start-up and rewritten by save_settings.tcl at quit.
set-var fps 60 ips 100
set-var instrument microtonal_keyboard
set-var ddmv 0.01 dhs 4 tl 1
set-var current_plugin 10 fold_plugins 1 nss 100
