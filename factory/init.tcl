# Tirrel's start-up script: sourced once the script commands exist, before settings.tcl.
# It defines the procedures the program calls by name; edit them to taste.

# Called once per rendered audio buffer. Keep it short: it runs on the audio path.
proc loop {} {}

# MIDI input: the message bytes arrive in unsigned decimal.
proc midi-note-on {status note velocity} {}
proc midi-note-off {status note velocity} {}
proc midi-pitch-bend {status value amount} {}
proc midi-cc {status controller value} {}
proc midi-program-change {status program} {}
proc midi-clock {} {}
proc midi-start {} {}

# A number typed into a field is evaluated here, so fields accept expressions such as 440*3/2.
proc eval-expression {args} { return [expr [join $args]] }

# Called when an instrument becomes current: the digit keys 2 to 8 open the editors of its curves.
# The names are the screen names stored in the editors' .ed files.
proc setup-editors {} {
  if {[get-var instrument] eq "microtonal_keyboard"} {
    set-curve-editor voice-waveform 2
    set-curve-editor voice-am-fm 3
    set-curve-editor gater 4
    set-curve-editor octave-shift 5
    set-curve-editor drone-am-fm 6
    set-curve-editor delays 7
    set-curve-editor compressor 8
  }
}
# Called after set-curve-editor bound an editor to a key.
proc update-editor {name key} {}

# Sound events.
proc after-fade {} {}
# Called when a recording stops (set-var recorder.stop, or its set time): its answer is printed.
proc stopped-recording {} { return "Stopped recording: set-var recorder.save writes it to the desktop" }

# Tap tempo: the targets that follow the tapped bpm (am fm gr os) and whether a tap resets the beat.
set taptarget {}
set resetbeat 1
proc add-tap-target {target} {
  global taptarget
  if {[lsearch $taptarget $target] < 0} { lappend taptarget $target }
}
proc remove-tap-target {target} {
  global taptarget
  set i [lsearch $taptarget $target]
  if {$i >= 0} { set taptarget [lreplace $taptarget $i $i] }
}

# Tunings, patches and the factory reset.
proc list2var {args} {}
proc tuning {args} {}
proc load-patch {args} {}
proc unload_midimap {} {}
proc factory-reset {} {}

# Binaural drones.
proc create-binaurals-on-notes {args} {}
proc create-binaurals-from-pitch {args} {}
proc list-all-binaurals {} {}
proc sync-all-binaurals {} {}
proc delete-all-binaurals {} {}
proc set-binaurals-volume {args} {}

# The microtonal keyboard's start-up scale: its board of ranges is built when the scale loads.
load-scale mkb microtonal_keyboard.scale
