#!/usr/bin/env bash
# Fuzzes every file reader, the command table and the MIDI input: builds build-fuzz/ with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, seeds each target's corpus from the
# factory files it reads (the command table from the factory's scripts and a call of every
# command, its dictionary from the sources), and runs the targets for SECONDS each (default 20),
# several at a time. Fails when any target finds a crash, an undefined behaviour, a leak, a hang,
# a runaway allocation or (the command table, MIDI) a sample that is not a number; the input that
# did it is left in build-fuzz/findings/<target>/. The corpus grows in build-fuzz/corpus/ from run
# to run.
#
#   bash scripts/fuzz.sh                 # every target, 20 s each
#   bash scripts/fuzz.sh 180 curve font  # two targets, 3 minutes each
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build=$top/build-fuzz
# the build shares the machine: at most 6 compiler jobs
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -DTIRREL_FUZZ=ON -DTIRREL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi

# drone: the lines of one drone of the drones file's seed: id, its links and roles, gravity side,
# satellite target and age
drone() {
  printf 'id %s\npositon %s 200\nwave_pos 0.25 0.5\ncolor 0.1 0.2 0.3\nmodulation 0 0 0.01 0 0 0 0.01 0 0 1 4\n' "$1" "$((100 * $1))"
  printf 'vel+accel 6 0.25 0 1 1 0 0\n%s\n%s\n%b\n%s\ngravity %s\nsatellite_target %s\n' "$2" "$3" "$4" "$5" "$6" "$7"
  printf 'birth %s\nlife_time 10\ninsert_time 3\n' "$8"
}

# seed: the factory files a reader is given at start-up, or a small good file where the factory
# ships none (the program writes those itself)
seed() {
  local t=$1 dir=$build/corpus/$1 f=$top/factory
  mkdir -p "$dir"
  case $t in
    curve) cp "$f"/*.crv "$dir"/ ;;
    editor_settings) cp "$f"/*.ed "$dir"/ ;;
    font) cp "$f"/qor.fnt "$dir"/ ;;
    globals) cp "$f"/globals "$dir"/ ;;
    intervals) cp "$f"/western.tuning "$dir"/ ;;
    scale) cp "$f"/*.scale "$dir"/ ;;
    scalelist) cp "$f"/scalelist "$dir"/ ;;
    help) cp "$f"/tir.hlp "$dir"/ ;;
    tokenizer) cp "$f"/*.tcl "$dir"/ ;;
    tir_info) cp "$f"/tir_info "$dir"/ ;;
    library) cp "$f"/*.lib "$dir"/ ;;
    morse_code) cp "$f"/i8n_morse_code "$dir"/ ;;
    scope) cp "$f"/scope.osc "$dir"/ ;;
    levels) cp "$f"/sine_levels "$f"/fft_levels "$dir"/ ;;
    parameter_limits) cp "$f"/d_parameter_limits "$dir"/ ;;
    plugin_params) cp "$f"/p_* "$dir"/ ;;
    country) cp "$f"/country/Italy "$f"/country/United_Kingdom "$f"/country/index "$dir"/ ;;
    choice) cp "$f"/*.scr "$dir"/ ;;
    layout) printf 'voice 10 20\ngater 200 20\ndelay -5 700\nfold 0 0\n' >"$dir"/d_panel ;;
    menu_layout) cp "$f"/d_menu "$dir"/ ;;
    window) printf 'view_width 900\nview_height 700\nfull_screen 0\nmode 0\nwin_left 30\nwin_bottom -4\n' >"$dir"/window ;;
    audio_prefs) printf 'type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 512\nsample_rate 44100\nnum_samples_buffers 4\n' >"$dir"/audio_prefs ;;
    drones) printf 'uid 3\nnum_drones 3\nmaster_volume 0.05\n%s\n%s\n%s\nnum_meshes 1\ncolor 1 1 1\nnum_polys 1\npoly 1 2 3 1\ndrone_tracked_by_gravity 2\n' \
      "$(drone 1 'attractor 1 2' 'launcher 1 1 0.4 60 ' 'launcher_targets 2\ncur_target 1 2 3' 'tracking 1 3' 0 0 -1)" \
      "$(drone 2 'attractor 0' 'launcher 0' 'launcher_targets 0' 'tracking 0' 1 0 4.5)" \
      "$(drone 3 'attractor 0' 'launcher 0' 'launcher_targets 0' 'tracking 0' -1 1 0.5)" >"$dir"/s.scale.drone ;;
    binaural_drones) printf 'num_binaural_drones 3\n200 200 0.5 0 1\n204 204 0 0.5 2\n261.626007 261.626 0.125 0.25 2\n' >"$dir"/binaural_drones ;;
    mondrian) printf 'box R RL 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 1 0 1 0 0 0 \nbox R RR 400 0 800 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 1 0 0 0 1 0 \nbox 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \nball 300 100 20 1 0.2 RL 0 1 0 1 0.25 0.25 0.01 2 10 0 0.0174533 1 1\nball 600 300 5 -1 0 RR 0 1 0 0 1 1 0.01 2 10 1 0.0174533 2 1\npoly radius 100 points 24\nslits 1\nRL 1 RR 3 0 80 120 100\n' >"$dir"/mondrian.data ;;
    ranges) printf 'num_octaves 3\nnum_ranges 9\n0 128\n1 100\n2 77\n3 128\n4 128\n5 128\n6 50\n7 128\n8 128\n' >"$dir"/s.scale.ranges ;;
    # each command's call in a file of its own, so a mutation keeps to one
    commands) local i=0; calls | while IFS= read -r c; do printf '%s\n' "$c" >"$dir/call$((i++))"; done ;;
    # note on and off, a control change, a program change, a pitch bend, clock ticks, start, a
    # system exclusive message: each a length byte and the message
    midi) printf '\003\220\074\100\003\200\074\000\003\260\007\177\002\300\005\003\340\000\100\001\370\001\370\001\372\006\360\176\177\006\001\367' >"$dir"/notes ;;
  esac
}

# calls: one call of every command, with arguments it takes
calls() {
  cat <<'CALLS'
key mkb 440 1
set-var fps 60 ips 100 zoom rate 50 amount 0.2 scroll x 4 vv 0.2 fmd 10 amd 0.5 dmv 0.3 at 0.1 nv 0.25
get-var fps ips zoom scroll scale microtonal_keyboard.scale recorder.mins
set-delay all 250
get-delay left
set-bpm gr 120
get-bpm {os gr am fm}
set-beat {os gr am} {0.5 0.25}
get-beat {am} all
set-style {os gr} {pong loop}
get-style {os gr am fm}
set-kern A V -1
get-kern A V
set-font-size 3 2 4 4
get-font-size
note-distance E C x
chord E m7
notation numeric
echo hello world
curve-value waveform1 v 1 0.4 0.8
curve-name wave
curve-library add
morse-code sos 2
set-curve-editor waveform1 2
set-scope left {1 0.5 0.25}
get-scope right
get-drone v {1 2}
set-drone v {1 2} {0.5}
set-text-color 0.5 0.25 1
paste-gater
get-intervals piano
num-octaves 4
set-kb-layout gb
set-audio spc 512
load-scale mkb microtonal_keyboard.scale
scale-curve 2 1
write-svg
write-hpgl 100 10
sounder create 440 0.5 0.5 1
set-var recorder.fname take.wav recorder.start recorder.stop recorder.save
CALLS
}

run() {
  local t=$1 out=$build/logs/$1.txt
  rm -rf "$build/findings/$t"
  mkdir -p "$build/findings/$t" "$build/tmp/$t" "$build/logs"
  seed "$t"
  # -rss_limit_mb and -malloc_limit_mb: a reader that allocates from a count in the file fails
  # here instead of paging the machine
  # the command table's words join the numbers in its dictionary
  local dict=$top/tests/fuzz/numbers.dict
  if [ "$t" = commands ]; then
    dict=$build/dicts/commands.dict
    mkdir -p "$build/dicts"
    cat "$top/tests/fuzz/numbers.dict" >"$dict"
    python3 "$top/tools/command_words.py" "$top" >>"$dict"
  fi
  if TMPDIR=$build/tmp/$t "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -dict="$dict" \
      -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" >"$out" 2>&1; then
    status=ok
  else
    status=FOUND
  fi
  rm -rf "$build/tmp/$t"
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out" | tail -1)
  echo "fuzz_$t: ${runs:-?} runs, $(ls "$build/findings/$t" | wc -l) findings, $status"
  if [ "$status" != ok ]; then
    echo "fuzz_$t: its log is $out; the input that did it is in $build/findings/$t/"
    grep -m1 -A12 -E '^==[0-9]+==ERROR|runtime error|SUMMARY' "$out" || tail -20 "$out"
    return 1
  fi
}
export -f run seed drone calls
export build top seconds

# half the cores, so a loaded machine keeps room for the rest of the tests
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time =="
if printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'; then
  echo "== fuzzing done: no findings =="
else
  echo "== fuzzing done: FINDINGS (above) =="
  exit 1
fi
