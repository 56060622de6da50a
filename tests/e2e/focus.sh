#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Switching to another program pauses a running game, and switching back leaves it paused until Esc.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_launch
e2e_focus_main

e2e_start_game

# Another program's window takes the focus.
xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_wait 5 "the other program's window" e2e_window_visible xmessage
other=$FOUND_WIN
xdotool windowactivate --sync "$other"

paused_blank() {
  e2e_shot away && e2e_shows_picture "$SHOT" 65 62 158 69 "$E2E_PICTURES/pausedlogo.png" &&
    e2e_read_pit "$SHOT" && [ $(($(count_cells . 1 2) + $(count_cells . 9 20))) = 140 ]
}
e2e_wait 5 "the game to pause when another program took the focus" paused_blank

# Back to the game: the window repaints, the pit stays blank under the paused picture.
xdotool windowactivate --sync "$E2E_WIN"
[ "$(xdotool getactivewindow)" = "$E2E_WIN" ] || e2e_fail "the main window did not get the focus back"
# Nothing must resume the game: it still shows paused after more than one gravity interval of the
# first level (1000 ms), when a running game would have moved its piece.
deadline=$(($(e2e_now_ms) + 1500))
while (($(e2e_now_ms) < deadline)); do
  e2e_shot back
  paused_blank || e2e_fail "the game did not stay paused after the focus came back in $SHOT:"$'\n'"$PIT_TEXT"
  sleep 0.1
done

# Only Esc resumes it.
resumed() { e2e_shot resumed && e2e_read_pit "$SHOT" && [ "$(count_cells '[1-4]')" = 4 ] && [ "$(count_cells '\?')" = 0 ]; }
e2e_key Escape
e2e_wait 5 "Esc to resume the game" resumed

e2e_pass
