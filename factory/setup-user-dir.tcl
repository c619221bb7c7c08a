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
set restored [copy-missing factory user]
catch { file mkdir [file join user country] }
set restored
