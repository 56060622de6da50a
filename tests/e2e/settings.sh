#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The settings file across a run: a file written on another system is read, a new high score goes in under a typed name, and the close writes it back with the rest kept.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

ini=$E2E_PROGRAM/Stackle.ini
# CR LF endings, names in other letter cases, a section of another program, and a Hard table that
# any finished game beats (-5 points).
{
  printf '; kept by hand\r\n[settings]\r\ndifficulty=Hard\r\nNAME=Old Name\r\nMusic=0\r\nSound=0\r\nPreview=1\r\n\r\n'
  printf '[Other]\r\nkey=value\r\n'
  printf '[HardScores]\r\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Name%d=Before%d\r\nScore%d=-5\r\n' "$i" "$i" "$i"; done
} >"$ini"

e2e_launch
e2e_focus_main
e2e_start_game

# Stopped at once, the game is worth 0 points: a place in the Hard table.
e2e_stop_to_summary
xdotool windowactivate --sync "$FOUND_WIN"
e2e_type_name "Ada Lovelace"
e2e_shot summary
e2e_confirm_to_high_scores

e2e_focus_main
e2e_exit 5

expect_line() { grep -qxF "$1"$'\r' "$ini" || e2e_fail "no line \"$1\" in the saved settings file:"$'\n'"$(cat -A "$ini")"; }
expect_line '; kept by hand'
expect_line '[settings]'
expect_line 'difficulty=Hard'
expect_line 'NAME=Ada Lovelace'
expect_line 'Music=0'
expect_line 'Sound=0'
expect_line '[Other]'
expect_line 'key=value'
expect_line 'Name1=Ada Lovelace'
expect_line 'Score1=0'
expect_line 'Name2=Before1'
expect_line 'Name10=Before9'
grep -q 'Before10' "$ini" && e2e_fail "the old rank 10 was not pushed out of the table"
# The two tables the file lacked are added, in the file's own line endings.
expect_line '[EasyScores]'
expect_line '[MedScores]'
[ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || e2e_fail "a line of the saved file lost its CR LF ending"

e2e_pass
