#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to the layers of layers.txt, builds,
# and runs every test: unit and end-to-end tests of the normal build, then the unit tests and the
# damaged-files end-to-end test again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# a short fuzzing run of every file reader (scripts/fuzz.sh; a longer one is
# `bash scripts/fuzz.sh 180`).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
jobs=$(nproc)
status=0
echo "== layers =="
python3 "$top/scripts/check_layers.py" || status=1
bash "$top/scripts/build.sh" "$top/build"
bash "$top/scripts/build.sh" "$top/build-asan" -DTIRREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# End-to-end tests each run a program, an X server and often a sound server, and some measure
# real-time pace: run them a few at a time, so a loaded machine does not make them flaky.
(cd "$top/build" && ctest --output-on-failure -j"$jobs" -L unit) || status=1
(cd "$top/build" && ctest --output-on-failure -j4 -L e2e) || status=1
echo "== unit tests under ASan/UBSan =="
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -L unit) || status=1
echo "== damaged files under ASan/UBSan =="
(cd "$top/build-asan" && ctest --output-on-failure -L e2e-asan) || status=1
echo "== fuzzing the file readers =="
bash "$top/scripts/fuzz.sh" 20 || status=1
exit $status
