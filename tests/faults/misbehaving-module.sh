#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A library in a module's place that loads but misbehaves: it crashes, aborts, exits or hangs as it
# is loaded or first called, or its sound start gives nothing. The program starts silent all the
# same, with its window, says on its error output which module did what, plays, and Exit leaves
# Sound and Music on in the file, as the player had them. While a module hangs, SIGTERM still ends
# the start.
# Usage: misbehaving-module.sh PROGRAM_FOLDER PICTURES_FOLDER MODULE_FILE_NAME MISBEHAVING_FOLDER
. "$(dirname "$0")/faultlib.sh"
library=$3
misbehaving=$4
e2e_init "$1" "$2"
module=$E2E_PROGRAM/$library
# Under the sanitizers the module's check would report the library's own crash, and the leaks of
# a process that a library ends in its constructor, as if they were the program's.
[ -z "${ASAN_OPTIONS:-}" ] || E2E_ENV=("ASAN_OPTIONS=$ASAN_OPTIONS:handle_segv=0:detect_leaks=0")
# The sound module is loaded after the main window: its line comes then.
said() { grep -q '^Stackle: no sound: ' "$E2E_WORK/program.log"; }
# Each library, whether it hangs, and the reason the error output gives for it (a pattern); the
# device module has no start to give nothing.
while IFS='|' read -r name hangs reason; do
  [ "$name" = start-gives-nothing ] && [ "$library" = libstackle-devices.so ] && continue
  e2e_log "$library $name"
  rm -f "$E2E_PROGRAM/Stackle.ini" "$module" "$module.loaded"
  cp "$misbehaving/$name.so" "$module"
  if [ "$hangs" = hangs ]; then
    e2e_start_program
    sleep 0.5
    kill -TERM "$E2E_APP_PID"
    e2e_wait 20 "the start to end at SIGTERM while $name hangs" eval '! e2e_program_running'
    status=0
    wait "$E2E_APP_PID" || status=$?
    [ "$status" = 143 ] || e2e_fail "SIGTERM while $name hangs: the program ended with status $status, not 143"
  fi
  e2e_launch
  e2e_wait 20 "the error output to say why there is no sound" said
  fault_no_box "$name-unexpected-box" "for a module that $name"
  fault_play_through
  fault_exit
  fault_sound_music_written 1 1 "with a module that misbehaves"
  grep -qx "Stackle: no sound: $module: $reason" "$E2E_WORK/program.log" ||
    e2e_fail "no \"$module: $reason\" on the error output for $name: $(cat "$E2E_WORK/program.log")"
  [ "$(grep -c '^Stackle:' "$E2E_WORK/program.log")" -eq 1 ] ||
    e2e_fail "more than the one line on the error output: $(cat "$E2E_WORK/program.log")"
done <<'EOF_CASES'
crash-on-load||crashes with SIGSEGV (Segmentation fault) as it is loaded
abort-in-first-call||crashes with SIGABRT (Aborted) in Stackle[A-Za-z]*
exit-on-load||ends the program with status 0 as it is loaded
hang-on-load|hangs|does not finish loading within [0-9]* s
hang-in-first-call|hangs|Stackle[A-Za-z]* does not return within [0-9]* s
start-gives-nothing||StackleStartSound gives no player
hang-from-second-load-on|hangs|Stackle[A-Za-z]* does not return within [0-9]* s
EOF_CASES
e2e_pass
