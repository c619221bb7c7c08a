#!/usr/bin/env bash
# Configures and builds Tirrel into build/ (or the folder given as $1 with extra CMake flags after it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build}
shift || true
cmake -S "$top" -B "$dir" "$@" >/dev/null
# the machine is shared: at most 6 compiler jobs
cmake --build "$dir" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))"
