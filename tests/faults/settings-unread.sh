#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A settings file the program could not read at its start (none there, one the player could not read, one too large to be a settings file) is never overwritten with the defaults: a backup put back while the game runs, or a permission restored, is there whole after Exit, which says "Unable to write to" it; where there is still nothing at Exit, the file is made.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
ini=$E2E_PROGRAM/Stackle.ini
backup=$E2E_WORK/backup.ini
{
  printf '[Settings]\nDifficulty=Hard\nName=Backup\n[Other]\nkeep=me\n[EasyScores]\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Name%d=Kept%d\nScore%d=%d\n' "$i" "$i" "$i" $((10000 - i)); done
} >"$backup"

# The superuser reads a file of mode 000 all the same: there the program runs as a player. Under
# the sanitizers the player could not read their leak suppressions, kept in the superuser's tree.
program=$E2E_PROGRAM/stackle
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$E2E_WORK"
  chown -R nobody "$E2E_PROGRAM" "$E2E_WORK/runtime"
  program=$E2E_WORK/as-player
  printf '#!/bin/sh\nASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec setpriv --reuid=nobody --regid=%s --clear-groups %q\n' \
    "$(id -g nobody)" "$E2E_PROGRAM/stackle" >"$program"
  chmod 755 "$program"
fi
# The player's own file, as the player could write it.
players() { [ "$program" = "$E2E_PROGRAM/stackle" ] || chown nobody "$ini"; }

# Medium, from Options > Difficulty: a choice of this session that a refused save loses.
choose_medium() {
  e2e_focus_main
  e2e_key alt+o
  e2e_wait 5 "the Options menu" e2e_popup_open
  e2e_key Right Down Return
}

for start in none unreadable too-large; do
  e2e_log "at start: $start"
  rm -f "$ini"
  case $start in
    unreadable) cp "$backup" "$ini" && players && chmod 000 "$ini" ;;
    # Sparse: a gigabyte that takes no room.
    too-large) truncate -s 1G "$ini" && players ;;
  esac
  e2e_launch "$program"
  choose_medium
  case $start in
    none) cp "$backup" "$ini" && players ;;
    unreadable) chmod 644 "$ini" ;;
  esac
  kept=$E2E_WORK/at-exit.ini
  [ "$start" = too-large ] || cp "$ini" "$kept"
  e2e_focus_main
  e2e_menu g x
  e2e_wait 20 "the message box at the save over a file never read ($start)" fault_box_open
  fault_dismiss_box "$start-unable-to-write"
  e2e_wait 15 "the program to end after the refused save" eval '! e2e_program_running'
  if [ "$start" = too-large ]; then
    [ "$(stat -c %s "$ini")" = $((1 << 30)) ] || e2e_fail "the file too large to read changed: $(stat -c %s "$ini") bytes"
  else
    cmp -s "$ini" "$kept" || e2e_fail "$start: the file found at Exit was replaced:"$'\n'"$(cat "$ini")"
  fi
  ! compgen -G "$ini.tmp*" >/dev/null || e2e_fail "$start: a temporary file was left beside the settings"
done

e2e_log "no file at start, none at Exit"
rm -f "$ini"
e2e_launch "$program"
choose_medium
fault_exit
grep -qx "Difficulty=Medium" "$ini" || e2e_fail "no file made at Exit: $(cat "$ini" 2>/dev/null)"
e2e_pass
