#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sound library beside the program missing, then garbage: the program starts silent, as on a
# machine without a sound device, says why on its error output, plays, and Exit leaves Sound and
# Music on in the file, as the player had them.
# Usage: no-sound-library.sh PROGRAM_FOLDER PICTURES_FOLDER MODULE_FILE_NAME
. "$(dirname "$0")/faultlib.sh"
library=$3
e2e_init "$1" "$2"
for damage in missing garbage; do
  e2e_log "$library $damage"
  rm -f "$E2E_PROGRAM/Stackle.ini"
  case $damage in
    missing) rm -f "$E2E_PROGRAM/$library" ;;
    garbage) head -c 4096 /dev/urandom >"$E2E_PROGRAM/$library" ;;
  esac
  e2e_launch
  sleep 1
  fault_no_box "$damage-unexpected-box" "for a $damage sound library"
  fault_play_through
  fault_exit
  fault_sound_music_written 1 1 "without the sound library"
  grep -q "^Stackle: no sound: .*$library" "$E2E_WORK/program.log" || e2e_fail "no word on the error output of why there is no sound"
  # The game controllers come through the same library: without it there are none, silently.
  [ "$(grep -c '^Stackle:' "$E2E_WORK/program.log")" -eq 1 ] || e2e_fail "more than the one line on the error output: $(cat "$E2E_WORK/program.log")"
done
e2e_pass
