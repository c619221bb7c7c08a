#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to the layers of layers.txt, builds,
# and runs every test: unit and end-to-end tests of the normal build, then the unit tests and the
# damaged-files and Mondrian key-map end-to-end tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing run of every file reader, the command table and
# the MIDI input (scripts/fuzz.sh; a longer one is `bash scripts/fuzz.sh 180`). Each phase ends
# with a line of its seconds, "== NAME: N s ==".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# timed NAME COMMAND...: runs the command, prints how long it took, and returns its status
timed() {
  local name=$1 start=$SECONDS rc=0
  shift
  "$@" || rc=$?
  echo "== $name: $((SECONDS - start)) s =="
  return $rc
}

# inside DIR COMMAND...: runs the command in DIR
inside() {
  local dir=$1
  shift
  (cd "$dir" && "$@")
}

bash "$top/scripts/install-deps.sh"
jobs=$(nproc)
status=0
echo "== layers =="
timed "layers" python3 "$top/scripts/check_layers.py" || status=1
timed "build" bash "$top/scripts/build.sh" "$top/build"
timed "ASan/UBSan build" bash "$top/scripts/build.sh" "$top/build-asan" -DTIRREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# End-to-end tests each run a program, an X server and often a sound server, and some measure
# real-time pace: run them a few at a time, so a loaded machine does not make them flaky.
timed "unit tests" inside "$top/build" ctest --output-on-failure -j"$jobs" -L unit || status=1
timed "e2e tests" inside "$top/build" ctest --output-on-failure -j4 -L e2e || status=1
echo "== unit tests under ASan/UBSan =="
timed "unit tests under ASan/UBSan" inside "$top/build-asan" \
  env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -L unit || status=1
echo "== end-to-end tests under ASan/UBSan =="
timed "end-to-end tests under ASan/UBSan" inside "$top/build-asan" ctest --output-on-failure -L e2e-asan || status=1
echo "== fuzzing the file readers, the command table and the MIDI input =="
timed "fuzzing" bash "$top/scripts/fuzz.sh" 20 || status=1
echo "== all: $SECONDS s =="
exit $status
