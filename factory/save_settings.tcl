# Sourced when Tirrel quits: writes the settings that settings.tcl restores at the next start.
# The file is written beside the old one and renamed over it, so a crash never leaves half of it.
set settings_path [file join user settings.tcl]
set out [open $settings_path.tmp w]
puts $out "# Tirrel's saved settings: sourced after init.tcl at start-up and rewritten by save_settings.tcl at quit."
puts $out "set-var fps [get-var fps] ips [get-var ips]"
puts $out "set-var instrument [get-var instrument]"
puts $out "set-var ddmv [get-var ddmv] dhs [get-var dhs] tl [get-var tl]"
puts $out "set-delay left [get-delay left]"
puts $out "set-delay right [get-delay right]"
foreach ins {kkb mkb mon sbd} { puts $out "key $ins [key $ins value]" }
close $out
file rename -force $settings_path.tmp $settings_path
