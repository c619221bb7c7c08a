# Prepares the user folder before the program reads any file: creates user/ and user/country/
# and copies every shipped default from factory/ into user/ where that file is missing, so the
# user's own edits survive every restart. Runs at each start, before anything else is read.

proc copy-missing {from to} {
  file mkdir $to
  foreach path [glob -nocomplain -directory $from *] {
    set name [file tail $path]
    if {$name eq "setup-user-dir.tcl"} continue
    set target [file join $to $name]
    if {[file isdirectory $path]} {
      copy-missing $path $target
    } elseif {![file exists $target]} {
      file copy $path $target
    }
  }
}

copy-missing factory user
file mkdir [file join user country]
