#!/usr/bin/env bash
# Installs what is missing, builds, prepares the working folder run/ and starts Tirrel there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
mkdir -p "$top/run"
ln -sfn "$top/factory" "$top/run/factory"
cd "$top/run"
exec "$top/build/tirrel"
