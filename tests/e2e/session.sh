#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every end of the session saves as Exit does: SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTERM and SIGHUP together, and the display going away, each after a new high score and a change of difficulty, with a game running that is not scored.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

ini=$E2E_PROGRAM/Stackle.ini

# Tables that any finished game beats (-1 points), on Easy.
seed_settings() {
  {
    printf '[Settings]\nDifficulty=Easy\nName=Nobody\n'
    for section in EasyScores HardScores; do
      printf '[%s]\n' "$section"
      for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Name%d=Seed%d\nScore%d=-1\n' "$i" "$i" "$i"; done
    done
  } >"$ini"
}

# A game stopped at once (0 points, a place in the Easy table) entered under NAME, then Hard
# chosen and a new game left running.
earn_place_then_play() {
  e2e_launch
  e2e_focus_main
  e2e_start_game
  e2e_stop_to_summary
  xdotool windowactivate --sync "$FOUND_WIN"
  e2e_type_name "$1"
  e2e_confirm_to_high_scores
  grep -qx "Name1=$1" "$ini" || e2e_fail "the new high score of $1 is not in the file once the summary is confirmed"
  e2e_focus_main
  # Options, Difficulty, then Hard: the third item of the submenu.
  e2e_key alt+o
  e2e_wait 5 "the Options menu" e2e_popup_open
  e2e_key Right Down Down Return
  e2e_start_game
}

# The file after the program ended by WAY: the place of NAME kept, the difficulty chosen after it
# saved, and the running game not scored.
expect_saved() {
  local way=$1 name=$2
  grep -qx "Name1=$name" "$ini" || e2e_fail "$way: the high score of $name is gone:"$'\n'"$(cat "$ini")"
  grep -qx "Difficulty=Hard" "$ini" || e2e_fail "$way: the difficulty chosen is not saved:"$'\n'"$(cat "$ini")"
  [ "$(sed -n '/^\[HardScores\]/,/^\[/p' "$ini" | grep -c '^Score[0-9]*=-1$')" = 10 ] ||
    e2e_fail "$way: the game still running was scored:"$'\n'"$(cat "$ini")"
  [ "$(ls "$E2E_PROGRAM" | grep -c '\.tmp')" = 0 ] || e2e_fail "$way: a temporary file was left: $(ls "$E2E_PROGRAM")"
}

for signal in TERM INT HUP QUIT; do
  e2e_log "SIG$signal"
  seed_settings
  earn_place_then_play "By$signal"
  kill -s "$signal" "$E2E_APP_PID"
  status=0
  wait "$E2E_APP_PID" || status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || e2e_fail "SIG$signal: the program ended with status $status, not $expected"
  expect_saved "SIG$signal" "By$signal"
done

# A logout sends SIGTERM and SIGHUP at once (held here until both are there): they end the session
# once, and the save is done.
e2e_log "SIGTERM and SIGHUP at once"
seed_settings
earn_place_then_play "ByLogout"
kill -s STOP "$E2E_APP_PID"
kill -s TERM "$E2E_APP_PID"
kill -s HUP "$E2E_APP_PID"
kill -s CONT "$E2E_APP_PID"
status=0
wait "$E2E_APP_PID" || status=$?
[ "$status" = 129 ] || [ "$status" = 143 ] || e2e_fail "SIGTERM and SIGHUP: the program ended with status $status"
expect_saved "SIGTERM and SIGHUP at once" "ByLogout"

# The X server goes away under the program: no window can say anything any more, the save still
# happens, and the program ends with status 1.
e2e_log "display lost"
seed_settings
earn_place_then_play "ByDisplay"
kill "${E2E_PIDS[0]}"
status=0
wait "$E2E_APP_PID" || status=$?
[ "$status" = 1 ] || e2e_fail "display lost: the program ended with status $status, not 1"
expect_saved "display lost" "ByDisplay"

e2e_pass
