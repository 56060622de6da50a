#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A pipe, then a link to /dev/zero, in the settings file's place: start-up does not wait on it, a game is played, and Exit says "Unable to write to" it and leaves it as it was.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
ini=$E2E_PROGRAM/Stackle.ini

for damage in fifo zero; do
  e2e_log "Stackle.ini $damage"
  rm -f "$ini"
  case $damage in
    fifo) mkfifo "$ini" ;;
    zero) ln -s /dev/zero "$ini" ;;
  esac
  e2e_launch
  sleep 1
  fault_no_box "$damage-start" "at start-up for a $damage settings file"
  fault_play_through
  e2e_focus_main
  e2e_menu g x
  e2e_wait 20 "the message box at the save into a $damage" fault_box_open
  fault_dismiss_box "$damage-unable-to-write"
  e2e_wait 15 "the program to end after the failed save" eval '! e2e_program_running'
  case $damage in
    fifo) [ -p "$ini" ] || e2e_fail "the pipe in the settings file's place was replaced" ;;
    zero) [ "$(readlink "$ini")" = /dev/zero ] || e2e_fail "the link to /dev/zero in the settings file's place was replaced" ;;
  esac
  [ ! -e "$E2E_PROGRAM/Stackle.ini.tmp" ] || e2e_fail "a temporary file was left beside the settings"
done
e2e_pass
