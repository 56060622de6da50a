#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The splash screen shows its picture while the program loads, and the main window comes over it painted.
#
# The program is held (SIGSTOP) again and again from the moment the splash is on the screen, a few
# milliseconds of its time apart, and the screen is taken while it is held: what is seen then is
# what the program had already drawn, not what it would draw once it got round to it. Run under
# each window manager of the tests and with E2E_WM=none: without a window manager a window is
# exposed as it is mapped, under one only once the window manager has framed it.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The splash is the program's first window on the screen, and the only one wider than the main window.
splash_shown() {
  local w width
  for w in $(xdotool search --onlyvisible --classname '^stackle$' 2>/dev/null); do
    width=$(xwininfo -id "$w" | sed -n 's/^ *Width: *//p')
    ((width > E2E_CLIENT_W + 100)) && { SPLASH=$w; return 0; }
  done
  return 1
}
splash_viewable() { xwininfo -id "$SPLASH" 2>/dev/null | grep -q 'Map State: IsViewable'; }
main_viewable() { e2e_find_main_window && xwininfo -id "$E2E_WIN" | grep -q 'Map State: IsViewable'; }
# Which of the two a window manager keeps on top is its own choice (xfwm4 keeps a splash above
# the windows that come after it); without one, the window mapped last is on top.
main_above_splash() {
  [ "$E2E_WM" = none ] && return 0
  local stacking s m
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# *//' | tr -d ' ' | tr , '\n')
  s=$(grep -nx "$(printf '0x%x' "$SPLASH")" <<<"$stacking" | cut -d: -f1)
  m=$(grep -nx "$(printf '0x%x' "$E2E_WIN")" <<<"$stacking" | cut -d: -f1)
  [ -n "$s" ] && [ -n "$m" ] && ((m > s))
}

# The program runs 3 ms at a time between looks, from its start: on a busy machine a look takes
# longer than the splash is up, so a program left to run could close it before any look saw it.
e2e_start_program
kill -STOP "$E2E_APP_PID"
deadline=$(($(e2e_now_ms) + 20000))
until splash_shown; do
  (($(e2e_now_ms) < deadline)) || e2e_fail "no splash screen came"
  e2e_program_running || e2e_fail "the program ended before its splash screen came"
  e2e_run_a_little
done
read -r sx sy sw sh < <(e2e_window_rect "$SPLASH")

# The device module (SDL alone) is the first thing loaded after the splash, the sound module later:
# once either is mapped, loading has begun.
loading() { grep -qE 'libstackle-(devices|sound-gamepads)\.so' "/proc/$E2E_APP_PID/maps"; }

held=()  # one entry per sample: "SHOT MAIN_WINDOW_UP LOADING MAIN_WINDOW_ON_TOP"
for ((n = 0; n < 400; n++)); do
  ((n == 0)) || e2e_run_a_little
  splash_viewable || break
  up=0 above=0
  if main_viewable; then
    up=1
    [ -n "${E2E_CX:-}" ] || e2e_geometry
    main_above_splash && above=1
  fi
  busy=0
  loading && busy=1
  e2e_shot "held-$n"
  held+=("$SHOT $up $busy $above")
done
kill -CONT "$E2E_APP_PID"
e2e_log "${#held[@]} samples while the splash was up"

# The picture fills the splash inside its frame of 2 pixels. Its left fifth is compared: the main
# window, centred, does not reach it.
pw=$(((sw - 4) / 5))
ph=$((sh - 4))
convert "$E2E_PICTURES/splash.png" -resize "$((sw - 4))x$ph!" -crop "${pw}x$ph+0+0" +repage "$E2E_WORK/splash-left.png"
splash_painted() { e2e_screen_matches "$1" $((sx + 2)) $((sy + 2)) "$pw" "$ph" "$E2E_WORK/splash-left.png"; }

first=""
last_both=""
for entry in "${held[@]}"; do
  read -r shot up busy above <<<"$entry"
  if splash_painted "$shot"; then
    [ -n "$first" ] || first=$shot
  elif [ -n "$first" ]; then
    e2e_fail "the splash screen showed its picture in $first, then lost it in $shot"
  fi
  [ "$up" = 1 ] && last_both=$shot last_above=$above
  if [ "$busy" = 1 ] && [ -z "$first" ]; then
    e2e_fail "the sound libraries were loading while the splash screen was still unpainted ($shot)"
  fi
  if [ "$up" = 1 ] && [ -z "$first" ]; then
    e2e_fail "the main window came while the splash screen was still unpainted ($shot)"
  fi
done
[ -n "$first" ] || e2e_fail "the splash screen never showed its picture while it was up (${held[0]%% *} ...)"
e2e_log "the picture was on the screen in $(basename "$first" .png)"

# The main window is painted while the splash is still up, not once the event loop runs: the last
# look with both up shows its backdrop, at its left edge, all down it when it lies over the splash,
# else above the splash. (Before that, from its map to its first paint, one or two looks may catch
# its frame still empty: the window manager frames it, then the expose comes.)
[ -n "$last_both" ] || e2e_fail "no look caught the main window with the splash screen"
rows=347
((last_above)) || rows=$((sy - E2E_CY))
((rows >= 20)) || e2e_fail "the splash screen covered the main window's backdrop in $last_both"
e2e_shows_backdrop "$last_both" 0 0 56 "$rows" ||
  e2e_fail "the main window stood unpainted over the splash screen in $last_both"

e2e_pass
