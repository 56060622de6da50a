# SPDX-License-Identifier: MIT
# Helpers of the fault tests, over the whole-program helpers: message boxes, a game played through, the settings file's keys.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# A window titled "Stackle" that is not the main window: the error message box. Its id is left in BOX.
fault_box_open() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Stackle$' 2>/dev/null); do
    [ "$w" = "${E2E_WIN:-}" ] && continue
    xwininfo -id "$w" | grep -q 'Override Redirect State: no' || continue
    # The main window is taller than its 366-pixel client area; the box is a few lines high.
    (($(xwininfo -id "$w" | sed -n 's/^ *Height: *//p') < E2E_CLIENT_H)) || continue
    BOX=$w
    return 0
  done
  return 1
}

# fault_no_box SHOT WHAT: fails, with a screenshot named SHOT, if a message box is open; WHAT says
# when it should not have come ("without an audio device").
fault_no_box() {
  if fault_box_open; then
    e2e_shot "$1"
    e2e_fail "a message box $2 in $SHOT"
  fi
}

# fault_sound_music_written SOUND MUSIC WHAT: the settings file in the program folder holds the
# Sound and Music values given; WHAT says when ("without a device").
fault_sound_music_written() {
  local ini=$E2E_PROGRAM/Stackle.ini
  grep -qx "Sound=$1" "$ini" || e2e_fail "Sound is not written as $1 $3"
  grep -qx "Music=$2" "$ini" || e2e_fail "Music is not written as $2 $3"
}

# fault_launch_with_box: starts the program and waits for its error box during start-up; leaves
# a screenshot of it and dismisses it with Enter, then waits for the main window.
fault_launch_with_box() {
  e2e_start_program
  E2E_WIN=
  local deadline=$(($(e2e_now_ms) + 30000))
  until fault_box_open; do
    if (($(e2e_now_ms) > deadline)); then
      e2e_shot "$1-missing"
      e2e_fail "no error message box \"Stackle\" after 30 s (screen in $SHOT)"
    fi
    sleep 0.05
  done
  fault_dismiss_box "$1"
  e2e_wait 20 "the main window \"Stackle\"" e2e_find_main_window
  e2e_geometry
}

# fault_dismiss_box NAME: a screenshot of the box, then Enter on it.
fault_dismiss_box() {
  e2e_shot "$1"
  xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
  e2e_key Return
  e2e_wait 10 "the message box to close after Enter" eval '! fault_box_open'
}

# Plays: a new game, moves and drops, pause and resume, stop; fails if the program is gone at any step.
fault_play_through() {
  e2e_focus_main
  local step
  for step in F2 Left Up space Right space Down space Escape Escape space; do
    e2e_key "$step"
    e2e_program_running || e2e_fail "the program ended after $step"
  done
  e2e_menu g s
  e2e_wait 10 "the summary after Stop Game" e2e_window_visible "Game Summery"
  xdotool windowactivate --sync "$FOUND_WIN" >/dev/null 2>&1 || true
  e2e_key Return
  e2e_wait 10 "the high scores after the summary" e2e_window_visible "High Scores"
  xdotool windowactivate --sync "$FOUND_WIN" >/dev/null 2>&1 || true
  e2e_key Return
  e2e_wait 10 "the high scores to close" e2e_window_gone "High Scores"
  e2e_program_running || e2e_fail "the program ended during the game"
}

# Exit from the menu; the program must end by itself, with status 0.
fault_exit() {
  e2e_focus_main
  e2e_exit 15
  local status=0
  wait "$E2E_APP_PID" || status=$?
  [ "$status" = 0 ] || e2e_fail "the program ended with status $status"
}

# fault_settings_keys FILE: how many of the program's 65 keys FILE gives, read as the program
# reads it (the first section of each name, the first key of each name, any letter case, lines
# ended by CR, LF or both).
fault_settings_keys() {
  tr '\r' '\n' <"$1" | awk '
    BEGIN { n = split("settings:difficulty settings:name settings:music settings:sound settings:preview", k, " ")
            for (i = 1; i <= n; i++) want[k[i]] = 1
            split("easyscores hardscores medscores", s, " ")
            for (t = 1; t <= 3; t++) for (r = 1; r <= 10; r++) { want[s[t] ":name" r] = 1; want[s[t] ":score" r] = 1 } }
    /^[ \t]*\[/ { name = tolower($0); sub(/^[ \t]*\[[ \t]*/, "", name); sub(/[ \t]*\].*/, "", name)
                  section = (name in seen) ? "" : name; seen[name] = 1; next }
    section != "" && /=/ { key = tolower($0); sub(/^[ \t]*/, "", key); sub(/[ \t]*=.*/, "", key)
                  if ((section ":" key) in want && !((section ":" key) in got)) { got[section ":" key] = 1; count++ } }
    END { print count + 0 }'
}
