#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program folder's name as a player may have it (blanks, UTF-8, a Latin-1 byte that is not UTF-8): How to Play shows the same help as from a plain name, not the page that says it is not available, and Exit saves the settings beside the program.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# help_window NAME [no-help]: runs the program from a folder of that name (without its help file
# when asked), opens How to Play, and leaves a picture of the help window in CROP.
round=0
help_window() {
  local name=$1 shown folder
  shown=$(printf '%q' "$name")
  folder=$E2E_WORK/folders/$name
  mkdir -p "$folder"
  cp -a "$E2E_PROGRAM"/. "$folder"/
  [ "${2:-}" != no-help ] || rm "$folder/Stackle.hlp"
  e2e_launch "$folder/stackle"
  e2e_focus_main
  e2e_menu h h
  e2e_wait 10 "the help window from $shown" e2e_window_visible "Stackle Help"
  sleep 0.5
  round=$((round + 1))
  e2e_shot "help-$round"
  CROP=$E2E_WORK/help-$round.png
  # shellcheck disable=SC2046
  convert "$SHOT" -crop $(e2e_window_rect "$FOUND_WIN" | awk '{ printf "%dx%d+%d+%d", $3, $4, $1, $2 }') +repage "$CROP"
  e2e_focus_main
  e2e_exit 10
  grep -q '^\[MedScores\]' "$folder/Stackle.ini" || e2e_fail "no settings saved in $shown"
}

same() { [ "$(e2e_differing_pixels "$1" "$2")" = 0 ]; }

help_window plain
reference=$CROP
help_window unavailable no-help
! same "$CROP" "$reference" || e2e_fail "the help and the page that says it is not available look alike"
for name in 'Jeux et café' $'caf\xe9'; do
  help_window "$name"
  same "$CROP" "$reference" || e2e_fail "from $(printf '%q' "$name") the help is not the one from a plain name (in $SHOT)"
done
e2e_pass
