#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The session manager ends the session: started by a real X session manager (xsm), the program saves as Exit does when the session shuts down with a checkpoint and when it shuts down at once, and a save that fails is said on the error output without a box to wait on.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

ini=$E2E_PROGRAM/Stackle.ini
export HOME=$E2E_WORK/home
# The session manager and the program must find the same ICE authority file.
export XDG_RUNTIME_DIR=$E2E_WORK/runtime

# xsm's windows are drawn by the X toolkit in fixed sizes: its buttons are found by their place.
click_in() { # WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# The session starts the program; Hard is chosen in it, then xsm ends the session by WAY. With
# "read-only" after it, the settings file cannot be written: the program says so on its error
# output, with no message box to wait on, and ends with the session all the same.
shut_down() {
  local way=$1 file=${2:-} xsm_pid
  rm -rf "$HOME" "$ini" "$XDG_RUNTIME_DIR/ICEauthority"
  mkdir -p "$HOME"
  if [ "$file" = read-only ]; then
    printf '[Settings]\nDifficulty=Medium\n' >"$ini"
    chmod 444 "$ini"
  fi
  printf 'env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy %s/stackle\n' "$E2E_PROGRAM" >"$HOME/.xsmstartup"
  xsm >"$E2E_WORK/xsm.log" 2>&1 &
  xsm_pid=$!
  E2E_PIDS+=("$xsm_pid")
  e2e_wait 20 "the main window, started by the session" e2e_find_main_window
  e2e_geometry
  E2E_APP_PID=$(xdotool getwindowpid "$E2E_WIN")
  e2e_focus_main
  e2e_key alt+o
  e2e_wait 5 "the Options menu" e2e_popup_open
  e2e_key Right Down Down Return

  e2e_wait 10 "xsm's window" e2e_window_visible "xsm: Default"
  local manager=$FOUND_WIN
  xdotool windowactivate --sync "$manager" >/dev/null 2>&1 || true
  # Shutdown opens a menu of two ways below it.
  xdotool mousemove --window "$manager" 142 48 mousedown 1
  sleep 0.5
  case $way in
    checkpoint)
      xdotool mousemove --window "$manager" 162 77 mouseup 1
      e2e_wait 10 "xsm's shutdown dialog" e2e_window_visible "Shutdown"
      local dialog=$FOUND_WIN
      click_in "$dialog" 166 17
      xdotool type "Stackle"
      click_in "$dialog" 49 136
      ;;
    immediately) xdotool mousemove --window "$manager" 147 103 mouseup 1 ;;
  esac
  e2e_wait 15 "the program to end with the session ($way $file)" eval '! kill -0 $E2E_APP_PID 2>/dev/null'
  if [ "$file" = read-only ]; then
    [ "$(cat "$ini")" = "$(printf '[Settings]\nDifficulty=Medium')" ] || e2e_fail "$way: the read-only file changed: $(cat "$ini")"
    grep -qxF "Stackle: Unable to write to $ini" "$E2E_WORK/xsm.log" ||
      e2e_fail "$way: the failed save is not on the error output:"$'\n'"$(cat "$E2E_WORK/xsm.log")"
  else
    grep -qx "Difficulty=Hard" "$ini" 2>/dev/null ||
      e2e_fail "$way: the settings were not saved at the session's end: $(cat "$ini" 2>/dev/null)"
  fi
  kill "$xsm_pid" 2>/dev/null || true
  wait "$xsm_pid" 2>/dev/null || true
}

shut_down checkpoint
shut_down immediately
shut_down immediately read-only
e2e_pass
