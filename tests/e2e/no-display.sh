#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With no display to open, or no window system of the name asked for, the program says so in one line and ends with status 1, without a core dump.
# Usage: no-display.sh PROGRAM_FOLDER
set -euo pipefail
program=$1/stackle
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

check() { # EXPECTED-LINE ENV...
  local expected=$1 out status=0
  shift
  out=$(cd "$runtime" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" "$@" "$program" 2>&1) || status=$?
  [ "$status" = 1 ] || { echo "FAIL: status $status with $* (output: $out)" >&2; exit 1; }
  [ "$out" = "$expected" ] || { echo "FAIL: with $* the program said:"$'\n'"$out" >&2; exit 1; }
}

check "Stackle: cannot open display :9999" DISPLAY=:9999 QT_QPA_PLATFORM=xcb
check "Stackle: cannot open display (DISPLAY is not set)" QT_QPA_PLATFORM=xcb
check "Stackle: cannot open display nowhere" WAYLAND_DISPLAY=nowhere QT_QPA_PLATFORM=wayland
check 'Stackle: cannot open display: no window system "bogus"' DISPLAY=:9999 QT_QPA_PLATFORM=bogus
echo "[no-display] passed"
