#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A session that ends while the save cannot be done (a read-only settings file): at SIGTERM, SIGINT, SIGHUP, SIGQUIT, at SIGTERM while the box of the player's own Exit is up, and with the display gone, no message box waits for anyone: the failure is said on the error output, the program ends at once with the status of what ended it, and the file is left as it was. The first SIGTERM ends a program that a box at start-up holds.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
ini=$E2E_PROGRAM/Stackle.ini
printf '[Settings]\nName=Kept\n[Other]\nkeep=me\n' >"$ini"
cp "$ini" "$E2E_WORK/old.ini"
chmod 444 "$ini"

# expect_ended WAY STATUS SAYS: the program ended by itself, with STATUS, having said SAYS (1 or 0)
# times that it could not write the file; the file is as it was.
expect_ended() {
  local way=$1 expected=$2 says=$3 status=0
  e2e_wait 10 "the program to end ($way)" eval '! e2e_program_running'
  wait "$E2E_APP_PID" || status=$?
  [ "$status" = "$expected" ] || e2e_fail "$way: the program ended with status $status, not $expected"
  [ "$(grep -cxF "Stackle: Unable to write to $ini" "$E2E_WORK/program.log")" = "$says" ] ||
    e2e_fail "$way: the error output is not the failed save said $says time(s):"$'\n'"$(cat "$E2E_WORK/program.log")"
  cmp -s "$ini" "$E2E_WORK/old.ini" || e2e_fail "$way: the settings file changed: $(cat "$ini")"
}

for signal in TERM INT HUP QUIT; do
  e2e_log "SIG$signal"
  e2e_launch
  e2e_focus_main
  e2e_start_game
  kill -s "$signal" "$E2E_APP_PID"
  expect_ended "SIG$signal" $((128 + $(kill -l "$signal"))) 1
done

# The player's own Exit shows its box; a session that ends meanwhile does not wait for its OK.
e2e_log "SIGTERM under Exit's box"
e2e_launch
e2e_focus_main
e2e_menu g x
e2e_wait 10 "the message box of Exit's failed save" fault_box_open
e2e_shot exit-box
kill -s TERM "$E2E_APP_PID"
expect_ended "SIGTERM under Exit's box" 143 0

# A box that start-up raised (a bitmap missing), with nobody there to answer it: the first signal
# ends the program, before its main window has anything to save.
e2e_log "SIGTERM under start-up's box"
mv "$E2E_PROGRAM/pit.bmp" "$E2E_WORK/pit.bmp"
e2e_start_program
e2e_wait 20 "the message box of the missing bitmap" fault_box_open
kill -s TERM "$E2E_APP_PID"
expect_ended "SIGTERM under start-up's box" 143 0
mv "$E2E_WORK/pit.bmp" "$E2E_PROGRAM/pit.bmp"

e2e_log "display lost"
e2e_launch
e2e_focus_main
e2e_start_game
kill "${E2E_PIDS[0]}"
expect_ended "display lost" 1 1
e2e_pass
