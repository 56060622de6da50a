#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Stop Game: the summary over a main window that takes no input, its OK opens the high scores, whose OK closes them; then Exit.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_launch
e2e_focus_main

e2e_start_game

e2e_stop_to_summary
summary=$FOUND_WIN
e2e_shot summary

# The main window, focused and under the pointer, ignores the keyboard and the menu bar. The
# summary leaves pit rows 1 to 3 in view: a game that F2 started would show its piece there.
xdotool mousemove "$((E2E_CX + 100))" "$((E2E_CY + 30))" click 1
xdotool windowfocus --sync "$E2E_WIN"
[ "$(xdotool getwindowfocus)" = "$E2E_WIN" ] || e2e_fail "could not put the focus on the main window"
e2e_read_pit "$SHOT"
[ "$(count_cells . 1 3)" = 30 ] || e2e_fail "pit rows 1-3 are not blank once the game is stopped in $SHOT:"$'\n'"$PIT_TEXT"
e2e_key F2 Left Right Up space alt+g
deadline=$(($(e2e_now_ms) + 1000))
while (($(e2e_now_ms) < deadline)); do
  e2e_shot ignored
  e2e_read_pit "$SHOT"
  [ "$(count_cells . 1 3)" = 30 ] || e2e_fail "a key reached the main window under the summary in $SHOT:"$'\n'"$PIT_TEXT"
  if e2e_popup_open; then e2e_fail "Alt+G opened the Game menu of the main window under the summary in $SHOT"; fi
  e2e_window_visible "Game Summery" || e2e_fail "the summary went away in $SHOT"
  sleep 0.1
done

# The summary's OK (Enter) opens the high scores; their OK (Enter) closes them.
xdotool windowactivate --sync "$summary"
e2e_key Return
e2e_wait 5 "\"High Scores\" after the summary's OK" e2e_window_visible "High Scores"
scores=$FOUND_WIN
e2e_wait 5 "the summary to close after its OK" e2e_window_gone "Game Summery"
e2e_shot high-scores
[ "$(xdotool getactivewindow)" = "$scores" ] || xdotool windowactivate --sync "$scores"
e2e_key Return
e2e_wait 5 "\"High Scores\" to close after its OK" e2e_window_gone "High Scores"
e2e_shot closed
# Back to the game-over picture.
e2e_shows_picture "$SHOT" 63 147 161 62 "$E2E_PICTURES/logo.png" ||
  e2e_fail "the game-over picture is not over the pit after the game in $SHOT"

# The main window takes input again: its menu opens, and Exit ends the program.
e2e_focus_main
e2e_exit 5

e2e_pass
