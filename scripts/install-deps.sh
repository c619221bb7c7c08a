#!/usr/bin/env bash
# Installs the Debian 12 packages Tirrel builds, runs and tests with, where they are missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config python3
  libsdl1.2-dev libgl-dev tcl8.6-dev librtaudio-dev librtmidi-dev libkissfft-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb libgl1-mesa-dri libx11-6 xdotool x11-utils imagemagick pulseaudio pulseaudio-utils jackd2 gdb
  stress shellcheck
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo DEBIAN_FRONTEND=noninteractive)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
