# Prepares the user folder before the program reads any file: creates user/ and user/country/
# and copies every shipped default from factory/ into user/ where that file is missing, folders
# such as country/ file by file, so the user's own edits survive every restart. A user file that
# is empty or cannot be read (what a crash in the middle of a copy or a save can leave), or a file
# where a shipped folder belongs, is kept aside as <name>.bad and copied anew. Every copy goes
# through the program's copy-file, which writes a temporary file, syncs it and renames it into
# place, so an interrupted start never leaves an empty or half-copied file (and the next start
# removes the temporary). Runs at each start, before anything else is read; its result is the list
# of the files it restored and copied_from_factory the number of missing files it copied, which
# the program logs.

# usable: the program can read the file and it holds something
proc usable {path} {
  if {![file readable $path]} { return 0 }
  if {[file isfile $path] && [file size $path] == 0} { return 0 }
  return 1
}

proc copy-missing {from to} {
  set restored {}
  file mkdir $to
  foreach path [glob -nocomplain -directory $from *] {
    set name [file tail $path]
    if {$name eq "setup-user-dir.tcl"} continue
    set target [file join $to $name]
    if {[file isdirectory $path]} {
      # a file where a folder belongs is kept aside; a folder that cannot be made must not stop
      # the copies after it
      if {[file exists $target] && ![file isdirectory $target]} {
        if {[catch { file rename -force $target $target.bad }]} continue
        lappend restored $target
      }
      if {![catch { copy-missing $path $target } inner]} { lappend restored {*}$inner }
    } elseif {![file exists $target]} {
      if {![catch { copy-file $path $target }]} { incr ::copied_from_factory }
    } elseif {[file isfile $target] && ![usable $target]} {
      if {![catch { file rename -force $target $target.bad; copy-file $path $target }]} {
        lappend restored $target
      }
    }
  }
  return $restored
}

set copied_from_factory 0

# A factory reset (asked for by the factory-reset procedure of init.tcl, which leaves the file
# user/factory-reset) happens here, at the start after it, before any file is read: a reset while
# the program runs would be undone by the saves of its quit. Every file of the user folder that
# the factory ships, the program's own state files and those named after the shipped scales move
# into a new folder user/factory-reset-backup-TIME/ (nothing is deleted; the user's own scales,
# tunings and scripts stay where they are), then the copies below bring the factory's. Only
# names found inside factory/ and user/ are used, and every move stays inside user/: a link in
# user/ moves as the link, never its target.
set factory_reset_backup {}
set factory_reset_failed {}

proc reset-names {} {
  set names [glob -nocomplain -tails -directory factory *]
  lappend names audio_prefs window mondrian.data binaural_drones
  foreach scale [glob -nocomplain -tails -directory factory *.scale] {
    lappend names {*}[glob -nocomplain -tails -directory user "[file rootname $scale].*"]
  }
  return [lsort -unique $names]
}

# move-aside: user/NAME (a file, a link or a folder of them) into the backup folder; a shipped
# folder moves file by file, so what the user added inside it is kept in place.
proc move-aside {from to name} {
  if {$name in {setup-user-dir.tcl . ..} || [string first / $name] >= 0} return
  set path [file join $from $name]
  if {[catch {file type $path} type]} return
  set shipped [file join factory {*}[lrange [file split $path] 1 end]]
  if {$type eq "directory" && [file isdirectory $shipped]} {
    foreach inner [glob -nocomplain -tails -directory $shipped *] {
      move-aside $path [file join $to $name] $inner
    }
    return
  }
  file mkdir $to
  file rename -- $path [file join $to $name]
}

if {[file exists [file join user factory-reset]]} {
  set stamp [clock format [clock seconds] -format %Y%m%d-%H%M%S]
  set backup [file join user factory-reset-backup-$stamp]
  for {set n 2} {[file exists $backup]} {incr n} { set backup [file join user factory-reset-backup-$stamp-$n] }
  foreach name [reset-names] {
    if {[catch { move-aside user $backup $name } failed]} { lappend factory_reset_failed $failed }
  }
  # the request goes whatever happened, so a file that cannot move never resets every start
  catch { file delete -- [file join user factory-reset] }
  set factory_reset_backup $backup
}

set restored [copy-missing factory user]
catch { file mkdir [file join user country] }
set restored
