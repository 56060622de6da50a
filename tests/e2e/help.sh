#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How to Play on help files of tables nested ever deeper: each is shown, or refused with the
# window's "Help is not available", as soon as it is asked for, and the program plays on and
# ends on Exit. The time from the command to the painted window is logged.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# help_page DEPTH CLOSED: tables nested DEPTH deep, the innermost a red cell, with their end tags
# when CLOSED is "closed"; the red shows whether the page itself is shown.
help_page() {
  local open="" close="" i
  for ((i = 1; i < $1; i++)); do open+='<table><tr><td>'; done
  [ "$2" = closed ] && for ((i = 1; i < $1; i++)); do close+='</td></tr></table>'; done
  printf '<h2>Contents</h2>%s<table><tr><td bgcolor="#ff0000">deep deep deep</td></tr></table>%s\n' "$open" "$close"
}

# help_painted: the help window is up and painted (mostly its white page); its id is left in
# FOUND_WIN and the screenshot in SHOT.
help_painted() {
  e2e_window_visible "Stackle Help" || return 1
  e2e_shot help
  local x y w h
  read -r x y w h < <(e2e_window_rect "$FOUND_WIN")
  convert "$SHOT" -crop "${w}x${h}+$x+$y" +repage "$E2E_WORK/help.png"
  awk -v f="$(convert "$E2E_WORK/help.png" -fuzz 5% -fill black +opaque white -format '%[fx:mean]' info:)" \
    'BEGIN { exit !(f > 0.5) }'
}

# The red cell's pixels in the help window's last screenshot.
red_pixels() {
  convert "$E2E_WORK/help.png" -fuzz 10% -fill black +opaque red -fill white -opaque red -format '%[fx:round(mean*w*h)]' info:
}

e2e_launch
while read -r depth closed want; do
  help_page "$depth" "$closed" >"$E2E_PROGRAM/Stackle.hlp"
  e2e_focus_main
  e2e_key alt+h
  e2e_wait 5 "the Help menu to open" e2e_popup_open
  start=$(e2e_now_ms)
  e2e_key h
  e2e_wait 5 "the help window painted for tables $depth deep" help_painted
  took=$(($(e2e_now_ms) - start))
  if [ "$(red_pixels)" -gt 100 ]; then got=shown; else got=refused; fi
  e2e_log "tables $depth deep ($(stat -c %s "$E2E_PROGRAM/Stackle.hlp") bytes): $got after ${took} ms"
  [ "$got" = "$want" ] || e2e_fail "tables $depth deep: the page is $got, not $want (screen in $SHOT)"
  cp "$SHOT" "$E2E_SHOTS/help-$depth.png"
  xdotool windowactivate --sync "$FOUND_WIN" >/dev/null 2>&1 || true
  e2e_key alt+F4
  e2e_wait 5 "the help window to close" e2e_window_gone "Stackle Help"
  e2e_program_running || e2e_fail "the program ended after the help of tables $depth deep"
done <<'EOF_CASES'
1 closed shown
2 closed shown
3 closed refused
20 closed refused
25 closed refused
3000 open refused
EOF_CASES
e2e_start_game
e2e_exit 15
e2e_pass
