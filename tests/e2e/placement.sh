#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every window inside the screen's work area at the scale of E2E_SCALE on the screen of E2E_SCREEN: the splash, the main window, the About box, the high scores, the summary and the help.
#
# A window keeps its size, its own times the scale, wherever it fits with its frame; where it does
# not, the help takes the work area's height (or width), the splash shrinks in proportion, and a
# window whose parts lie at fixed places keeps its size with its frame's top left corner at the
# work area's, its title bar on the screen.
. "$(dirname "$0")/lib.sh"
SCALE=${E2E_SCALE:-1}
E2E_SCREEN_SIZE=${E2E_SCREEN_SIZE:-1024x768}
E2E_SCREEN=${E2E_SCREEN_SIZE}x24
E2E_NAME+="-$E2E_SCREEN_SIZE-$SCALE"
e2e_init "$@"
E2E_ENV=(QT_SCALE_FACTOR="$SCALE")
E2E_CLIENT_H=$((SCALE * 366))
# The work area: the screen less the window manager's panels (icewm, without its task bar, names none).
read -r AX AY AW AH < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *//; s/,//gp' | cut -d' ' -f1-4) || true
[ -n "${AH:-}" ] || read -r AX AY AW AH <<<"0 0 ${E2E_SCREEN_SIZE/x/ }"

# check_axis WHAT START LENGTH AREA_START AREA_LENGTH SIZE DESIGN FIT: one direction of a window's
# frame (START, LENGTH) and its own SIZE against the work area's, for a window of DESIGN size
# there that is fixed or shrinks.
check_axis() {
  local what=$1 start=$2 length=$3 from=$4 room=$5 size=$6 design=$7 fit=$8
  if ((design + length - size <= room)); then
    ((size == design)) || e2e_fail "$what fits, yet is $size, not $design"
  elif [ "$fit" = fixed ]; then
    ((size == design)) || e2e_fail "$what: $size, not its fixed $design"
    # Scaled, the frame is measured in the window's own pixels: a pixel of those either way.
    ((start >= from && start < from + 2 * SCALE)) ||
      e2e_fail "$what does not fit, yet its frame starts at $start, not at the work area's $from"
    return 0
  else
    ((length >= room - 3 * SCALE)) || e2e_fail "$what does not fit, yet takes $length of the work area's $room"
  fi
  ((start >= from && start + length <= from + room)) ||
    e2e_fail "$what: its frame runs from $start to $((start + length)), outside the work area's $from to $((from + room))"
}

# check_window WHAT WINDOW DESIGN_W DESIGN_H FIT: FIT is fixed, shrinks, or proportion (the
# splash, which has no frame).
check_window() {
  local what=$1 win=$2 w=$(($3 * SCALE)) h=$(($4 * SCALE)) fit=$5 x y cw ch l=0 r=0 t=0 b=0 extents
  read -r x y cw ch < <(e2e_window_rect "$win")
  extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
  e2e_log "$what: ${cw}x$ch at $x,$y, frame $l,$r,$t,$b"
  if [ "$fit" = proportion ]; then
    ((x >= AX && y >= AY && x + cw <= AX + AW && y + ch <= AY + AH)) || e2e_fail "$what lies outside the work area"
    if ((w <= AW && h <= AH)); then
      ((cw == w && ch == h)) || e2e_fail "$what fits, yet is ${cw}x$ch, not ${w}x$h"
    else
      ((cw >= AW - 2 * SCALE || ch >= AH - 2 * SCALE)) || e2e_fail "$what does not fit, yet fills neither direction"
      # The same shape, to a pixel's rounding.
      (((cw * h - ch * w) ** 2 <= (w + h) ** 2 * SCALE ** 2)) || e2e_fail "$what is ${cw}x$ch, not in proportion to ${w}x$h"
    fi
    return 0
  fi
  check_axis "$what's width" $((x - l)) $((cw + l + r)) "$AX" "$AW" "$cw" "$w" "$fit"
  check_axis "$what's height" $((y - t)) $((ch + t + b)) "$AY" "$AH" "$ch" "$h" "$fit"
}

framed() { [ -n "$(xprop -id "$FOUND_WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep '= ')" ]; }
# open_window TITLE: waits for the window and its frame; its id is left in FOUND_WIN.
open_window() {
  e2e_wait 5 "the window \"$1\"" e2e_window_visible "$1"
  [ "$E2E_WM" = none ] || e2e_wait 5 "the frame of \"$1\"" framed
  sleep 0.2
}

# The splash: the program is held while it is up, and looked at then.
splash_shown() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^stackle$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q SPLASH && { SPLASH=$w; return 0; }
  done
  return 1
}
e2e_start_program
deadline=$(($(e2e_now_ms) + 20000))
kill -STOP "$E2E_APP_PID"
until splash_shown; do
  (($(e2e_now_ms) < deadline)) || e2e_fail "no splash screen came"
  e2e_run_a_little
done
# Its size on a screen of 96 pixels per inch (the scale leaves the logical resolution as it is).
check_window "the splash" "$SPLASH" 622 245 proportion
kill -CONT "$E2E_APP_PID"
e2e_wait 20 "the main window \"Stackle\"" e2e_find_main_window
FOUND_WIN=$E2E_WIN
open_window Stackle
check_window "the main window" "$E2E_WIN" 280 "$(($(e2e_window_rect "$E2E_WIN" | cut -d' ' -f4) / SCALE))" fixed
e2e_focus_main

e2e_menu h a
open_window About
check_window "the About box" "$FOUND_WIN" 298 213 fixed
e2e_key Return
e2e_wait 5 "the About box to close" e2e_window_gone About

e2e_focus_main
e2e_menu g h
open_window "High Scores"
check_window "the high scores" "$FOUND_WIN" 338 273 fixed
e2e_key Return
e2e_wait 5 "the high scores to close" e2e_window_gone "High Scores"

e2e_focus_main
e2e_key F2
sleep 0.3
e2e_stop_to_summary
open_window "Game Summery"
check_window "the summary" "$FOUND_WIN" 187 211 fixed
e2e_confirm_to_high_scores

e2e_focus_main
e2e_menu h h
open_window "Stackle Help"
e2e_shot help
check_window "the help" "$FOUND_WIN" 520 560 shrinks

e2e_pass
