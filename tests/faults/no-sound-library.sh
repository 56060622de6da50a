#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sound library beside the program missing or damaged (garbage, cut short as a failed copy
# leaves it, a pipe in its place, a library of the wrong class): the program starts silent, as on
# a machine without a sound device, says why on its error output, plays, and Exit leaves Sound and
# Music on in the file, as the player had them.
# Usage: no-sound-library.sh PROGRAM_FOLDER PICTURES_FOLDER MODULE_FILE_NAME
. "$(dirname "$0")/faultlib.sh"
library=$3
e2e_init "$1" "$2"
module=$E2E_PROGRAM/$library
whole=$E2E_BUILT/$library
size=$(stat -c %s "$whole")
# Each damage, and the reason the error output gives for it.
while IFS='|' read -r damage reason; do
  e2e_log "$library $damage"
  rm -f "$E2E_PROGRAM/Stackle.ini" "$module"
  case $damage in
    missing) ;;
    garbage) head -c 4096 /dev/urandom >"$module" ;;
    cut-to-4k) head -c 4096 "$whole" >"$module" ;;
    cut-to-half) head -c $((size / 2)) "$whole" >"$module" ;;
    pipe) mkfifo "$module" ;;
    32-bit) { head -c 4 "$whole" && printf '\001' && tail -c +6 "$whole"; } >"$module" ;;
  esac
  e2e_launch
  sleep 1
  fault_no_box "$damage-unexpected-box" "for a $damage sound library"
  fault_play_through
  fault_exit
  fault_sound_music_written 1 1 "without the sound library"
  grep -q "^Stackle: no sound: .*$library: $reason" "$E2E_WORK/program.log" ||
    e2e_fail "no \"$reason\" on the error output for a $damage library: $(cat "$E2E_WORK/program.log")"
  # The game controllers come through the same library: without it there are none, silently.
  [ "$(grep -c '^Stackle:' "$E2E_WORK/program.log")" -eq 1 ] || e2e_fail "more than the one line on the error output: $(cat "$E2E_WORK/program.log")"
done <<'EOF_CASES'
missing|cannot be opened: No such file or directory
garbage|is not a library
cut-to-4k|is cut short
cut-to-half|is cut short
pipe|is not a regular file
32-bit|is a 32-bit library
EOF_CASES
e2e_pass
