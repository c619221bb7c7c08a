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

# A text typed into a field is evaluated here, so fields accept expressions such as 440*3/2, in
# floating point: each whole number in it is taken as a real one, so 1/4 is 0.25, not 0. An
# expression with an operator of whole numbers alone (% << >> & | ^ ~) is taken as typed. A whole
# result is answered without its ".0". A text that is no expression but words, a name such as
# Italy, United Kingdom or tir.wav, comes back as it was typed: fields that take names get them.
# Anything else that does not evaluate is an error, and so is an infinite answer.
proc eval-expression {args} {
  set text [join $args]
  set e $text
  if {![regexp {%|<<|>>|&|\||\^|~} $e]} {
    set out ""
    set at 0
    foreach span [regexp -all -inline -indices {[0-9]+(?:\.[0-9]*)?(?:[eE][-+]?[0-9]+)?|\.[0-9]+(?:[eE][-+]?[0-9]+)?} $e] {
      lassign $span from to
      set token [string range $e $from $to]
      append out [string range $e $at [expr {$from - 1}]]
      # not the digits of a name ($a1, log10) nor of 0x10, 0b1, 0o7
      if {[string is digit $token] && ![regexp {[[:alnum:]_$:]} [string index $e [expr {$from - 1}]]]
          && ![regexp {^[[:alpha:]_]} [string index $e [expr {$to + 1}]]]} {
        append token .0
      }
      append out $token
      set at [expr {$to + 1}]
    }
    set e [append out [string range $e $at end]]
  }
  if {[catch {expr $e} r]} {
    if {[catch {expr $text} r options]} {
      if {[lrange [dict get $options -errorcode] 0 2] eq {TCL PARSE EXPR}
          && [regexp {[A-Za-z_]} $text] && ![regexp {[][(){}$"\\]} $text]} {
        return $text
      }
      return -code error $r
    }
  }
  if {$r in {Inf -Inf}} { return -code error "$text is not a finite number" }
  if {[regexp {^-?[0-9]+\.0$} $r]} { set r [string range $r 0 end-2] }
  return $r
}

# Called when an instrument becomes current: the digit keys 2 to 8 open the editors of its curves.
# The names are the screen names stored in the editors' .ed files.
proc setup-editors {} {
  global editor_on_key
  array unset editor_on_key
  if {[get-var instrument] eq "microtonal_keyboard"} {
    set-curve-editor voice-waveform 2
    set-curve-editor voice-am-fm 3
    set-curve-editor gater 4
    set-curve-editor octave-shift 5
    set-curve-editor drone-am-fm 6
    set-curve-editor delays 7
    set-curve-editor compressor 8
  } elseif {[get-var instrument] eq "keyboard_keyboard"} {
    set-curve-editor kkb-waveform 2
    set-curve-editor kkb-attack 3
    set-curve-editor kkb-decay 4
    set-curve-editor kkb-velocity 5
    set-curve-editor octave-shift 6
    set-curve-editor delays 7
    set-curve-editor compressor 8
  } elseif {[get-var instrument] eq "sounding_board"} {
    set-curve-editor binaural-waveform 2
    set-curve-editor delays 3
    set-curve-editor compressor 4
  } elseif {[get-var instrument] eq "mondrian"} {
    set-curve-editor mondrian-waveform 2
    set-curve-editor mondrian-attack 3
    set-curve-editor mondrian-decay 4
  }
}
# Called after set-curve-editor bound an editor to a key: editor_on_key(KEY) names the editor
# screen each digit key opens on the current instrument (setup-editors starts the table afresh).
array set editor_on_key {}
proc update-editor {name key} {
  global editor_on_key
  if {![string is integer -strict $key] || $key < 2 || $key > 8} {
    return -code error "update-editor: $key is not a key from 2 to 8"
  }
  set editor_on_key($key) $name
  return
}
# editor-keys: the keys and their editors, such as "2 voice-waveform 3 voice-am-fm".
proc editor-keys {} {
  global editor_on_key
  set out {}
  foreach key [lsort -integer [array names editor_on_key]] { lappend out $key $editor_on_key($key) }
  return $out
}

# Sound events.
# Called when a fade of the binaural drones ends: runs the step the binaural procedures below left
# for that moment in binaural_next.
set binaural_next {}
proc after-fade {} {
  global binaural_next
  set step $binaural_next
  set binaural_next {}
  if {$step ne ""} { uplevel #0 $step }
}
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

# Tunings: the intervals files user/NAME.tuning (a count, then name and ratio pairs), by NAME.
# tuning list: the names, blank-separated (a name with a blank in it is left out: the settings
# screen splits the list at blanks); tuning get: the tuning in use; tuning set NAME: the tuning
# becomes NAME through set-var tuning, which tells the instruments. A name that is not in the
# list is refused, so nothing but a file of user/ is ever read.
set tuning_current {}
proc tuning-names {} {
  set names {}
  foreach file [lsort [glob -nocomplain -tails -types f -directory user *.tuning]] {
    set name [file rootname $file]
    if {$name ne "" && ![regexp {\s} $name]} { lappend names $name }
  }
  return $names
}
proc tuning {{what {}} args} {
  global tuning_current
  switch -- $what {
    list { return [join [tuning-names] " "] }
    get {
      set names [tuning-names]
      if {![catch {get-var tuning} name] && $name in $names} { return $name }
      if {$tuning_current ne ""} { return $tuning_current }
      # at first the one the globals file names
      if {![catch {open [file join user globals]} f]} {
        set line [gets $f]
        close $f
        if {[lindex $line 0] eq "intervals_file"} { return [file rootname [lindex $line 1]] }
      }
      return
    }
    set {
      if {[llength $args] != 1} { return -code error "tuning set: needs the name of a tuning" }
      set name [lindex $args 0]
      set names [tuning-names]
      if {$name ni $names} { return -code error "tuning set: $name is not a tuning (tunings: $names)" }
      set answer [set-var tuning $name]
      if {$answer ne ""} { return -code error "tuning set: $answer" }
      set tuning_current $name
      return
    }
    default { return -code error "tuning: needs list, get or set NAME" }
  }
}

# list2var: the names and ratios of the tuning (get-intervals answers them; set-var tuning calls
# this with them) as global variables: $5 is the ratio of the fifth, so a script can say
# key mkb [expr {$tonic * $5}]. The names of the previous tuning that are gone are unset. A name
# that is not a plain word or is a global of something else, or a ratio that is not a finite
# number above 0, refuses the whole list.
set list2var_names {}
proc list2var {args} {
  global list2var_names
  set pairs [expr {[llength $args] == 1 ? [lindex $args 0] : $args}]
  if {[llength $pairs] % 2} { return -code error "list2var: needs names and ratios in pairs" }
  foreach {name ratio} $pairs {
    if {![regexp {^[A-Za-z0-9_#]+$} $name]} { return -code error "list2var: $name is not a plain name" }
    if {[info exists ::$name] && $name ni $list2var_names} {
      return -code error "list2var: $name is a variable of its own"
    }
    if {![string is double -strict $ratio] || !($ratio > 0) || $ratio == Inf} {
      return -code error "list2var: $ratio is not a ratio"
    }
  }
  foreach name $list2var_names { unset -nocomplain ::$name }
  set list2var_names {}
  foreach {name ratio} $pairs {
    set ::$name $ratio
    lappend list2var_names $name
  }
  return
}

# Patches: load-patch NAME ARGS... runs the procedure patch-NAME with ARGS.
proc load-patch {{name {}} args} {
  if {![regexp {^[A-Za-z0-9_]+$} $name] || [info procs patch-$name] eq ""} {
    set known {}
    foreach p [lsort [info procs patch-*]] { lappend known [string range $p 6 end] }
    return -code error "load-patch: [expr {$name eq {} ? {needs a patch} : "no patch named $name"}] (patches: $known)"
  }
  uplevel #0 [list patch-$name {*}$args]
}

# The MIDI monitor (the settings screen's "Show incoming MIDI messages"): load-patch midimap 1
# wraps the MIDI procedures so that every message shows as a console line, such as
# "midi: note-on channel 1 note 60 velocity 100", before the procedure runs as before;
# load-patch midimap 0 or unload_midimap puts them back.
set midimap_procs {
  midi-note-on {status note velocity} {note-on channel [expr {($status & 15) + 1}] note $note velocity $velocity}
  midi-note-off {status note velocity} {note-off channel [expr {($status & 15) + 1}] note $note velocity $velocity}
  midi-pitch-bend {status value amount} {pitch-bend channel [expr {($status & 15) + 1}] value $value amount $amount}
  midi-cc {status controller value} {cc channel [expr {($status & 15) + 1}] controller $controller value $value}
  midi-program-change {status program} {program-change channel [expr {($status & 15) + 1}] program $program}
  midi-clock {} {clock bpm $::midibpm}
  midi-start {} {start}
}
proc midimap-loaded {} { expr {[info procs midimap-kept-midi-start] ne ""} }
proc patch-midimap {{show 1}} {
  global midimap_procs
  if {![string is boolean -strict $show]} { return -code error "load-patch midimap: $show is not 1 or 0" }
  if {!$show} { return [unload_midimap] }
  if {[midimap-loaded]} return
  foreach {p words shown} $midimap_procs {
    if {[info procs $p] eq ""} { proc $p $words {} }
    rename $p midimap-kept-$p
    set call [list midimap-kept-$p]
    foreach w $words { append call " \$$w" }
    proc $p $words "echo midi: $shown\n$call"
  }
  return "Showing incoming MIDI messages"
}
proc unload_midimap {} {
  global midimap_procs
  if {![midimap-loaded]} return
  foreach {p words shown} $midimap_procs {
    rename $p {}
    rename midimap-kept-$p $p
  }
  return
}

# factory-reset: the next start begins with the factory's files: everything of user/ that the
# factory ships, with the instruments' state, is moved into a backup folder inside user/ at that
# start (factory/setup-user-dir.tcl does it, before any file is read: a reset now would be undone
# by the saves of the quit). "factory-reset cancel" takes the request back.
proc factory-reset {{what {}}} {
  set request [file join user factory-reset]
  switch -- $what {
    {} {
      save-file $request "factory reset asked for at [clock format [clock seconds]]\n"
      return "Factory reset: quit and start Tirrel again to begin with the factory settings.\nYour present files will be kept in user/factory-reset-backup-DATE-TIME/.\n(factory-reset cancel takes it back.)"
    }
    cancel {
      if {![file exists $request]} { return "No factory reset was asked for." }
      file delete -- $request
      return "Factory reset cancelled."
    }
    default { return -code error "factory-reset: $what is not cancel" }
  }
}
# After a reset, the start says where the earlier files went.
if {[info exists factory_reset_backup] && $factory_reset_backup ne ""} {
  echo "Factory settings restored; your earlier files are in $factory_reset_backup/"
  if {[llength $factory_reset_failed]} { echo "Could not move aside: [join $factory_reset_failed {; }]" }
}

# Binaural drones: pairs of tones a few Hz apart, one in each ear. The menu's binaural tab calls
# these with its values; they work through the sounder command and the sounding_board variables.
# A pair's two drones share the master volume with the other new pairs.

# binaural-numbers: an error naming the first of the values that is not a number.
proc binaural-numbers {what args} {
  foreach v $args {
    if {![string is double -strict $v]} { return -code error "$what: $v is not a number" }
  }
}

# binaural-pair: a left and a right drone SEPARATION Hz apart about HZ, each of VOLUME, as the
# justification puts them: 0 the left drone at HZ, 1 the right one, 2 HZ between them.
proc binaural-pair {hz separation volume} {
  switch -- [get-var sounding_board.justification] {
    0 { set left $hz; set right [expr {$hz + $separation}] }
    1 { set right $hz; set left [expr {$hz + $separation}] }
    default { set left [expr {$hz - $separation / 2.0}]; set right [expr {$hz + $separation / 2.0}] }
  }
  sounder c $left $volume 0 1
  sounder c $right 0 $volume 2
}

# create-binaurals-on-notes: a pair on each note of NOTES (interval names of the tuning) above
# KEY Hz; with RESIZE 1 the separation grows with the note's ratio.
proc create-binaurals-on-notes {key separation notes resize} {
  binaural-numbers create-binaurals-on-notes $key $separation $resize
  array set ratio [get-intervals]
  set ratios {}
  foreach note $notes {
    if {[info exists ratio($note)]} { lappend ratios $ratio($note) }
  }
  if {![llength $ratios]} return
  set volume [expr {[get-var sounding_board.master_volume] / double([llength $ratios])}]
  foreach r $ratios {
    binaural-pair [expr {$key * $r}] [expr {$resize ? $separation * $r : $separation}] $volume
  }
}

# create-binaurals-from-pitch: PAIRS pairs from START Hz up, SPACING Hz apart.
proc create-binaurals-from-pitch {start separation pairs spacing} {
  binaural-numbers create-binaurals-from-pitch $start $separation $pairs $spacing
  if {$pairs < 1} return
  set volume [expr {[get-var sounding_board.master_volume] / double($pairs)}]
  for {set i 0} {$i < $pairs} {incr i} {
    binaural-pair [expr {$start + $i * $spacing}] $separation $volume
  }
}

proc list-all-binaurals {} { sounder l }

# binaural-fade-out: every drone fades to silence along one fade.
proc binaural-fade-out {} {
  for {set i 0} {$i < [sounder n]} {incr i} { sounder e $i l 0 }
}
proc binaural-delete-now {} {
  while {[sounder n]} { sounder d 0 }
}
# binaural-remake: the drones as listed ({hz left right side} each) made again: they fade in,
# every one from phase 0.
proc binaural-remake {drones} {
  binaural-delete-now
  foreach d $drones {
    lassign $d hz left right side
    sounder c $hz $left $right $side
  }
  sounder s
}

# sync-all-binaurals: the drones fade out, then come back as they were, all in phase.
proc sync-all-binaurals {} {
  global binaural_next
  set drones {}
  for {set i 0} {$i < [sounder n]} {incr i} { lappend drones [sounder g $i] }
  if {![llength $drones]} return
  binaural-fade-out
  set binaural_next [list binaural-remake $drones]
}

# delete-all-binaurals: the drones fade out, then go.
proc delete-all-binaurals {} {
  global binaural_next
  if {![sounder n]} return
  binaural-fade-out
  set binaural_next binaural-delete-now
}

# set-binaurals-volume: the master volume, shared out among the drones of each ear, with a fade.
proc set-binaurals-volume {volume} {
  binaural-numbers set-binaurals-volume $volume
  set-var sounding_board.master_volume $volume
  set count(1) 0
  set count(2) 0
  set sides {}
  for {set i 0} {$i < [sounder n]} {incr i} {
    set side [lindex [sounder g $i] 3]
    lappend sides $side
    incr count($side)
  }
  set i 0
  foreach side $sides {
    sounder e $i [expr {$side == 2 ? "r" : "l"}] [expr {double($volume) / $count($side)}]
    incr i
  }
}

# The instruments' start-up scales: the binaural drones make pairs on their notes, the
# keyboard-keyboard's key row and the microtonal keyboard's board of ranges are built when their
# scale loads. The microtonal keyboard's is loaded last, so that it is "the scale" of get-var.
load-scale sbd sounding_board.scale
load-scale kkb keyboard_keyboard.scale
load-scale mkb microtonal_keyboard.scale
