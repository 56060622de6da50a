#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# After a game that ended by itself, each menu opened over the idle pit leaves the pit beside it as it was, and as it is once the menu has closed.
#
# A game ends by itself with its next piece already in the pit's top rows; the paint of the main
# window after the summary blanks the pit. A key that reached the game's key handler would draw
# that piece again, so the menus are opened from the keyboard (Alt+letter), and once by the mouse.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_launch
e2e_focus_main
e2e_start_game

# Hard drops stack the pieces in the middle until one lies in the top row.
for ((i = 0; i < 40; i++)); do
  e2e_window_visible "Game Summery" && break
  e2e_key space
  sleep 0.15
done
e2e_wait 5 "the summary after the game ended by itself" e2e_window_visible "Game Summery"
xdotool windowactivate --sync "$FOUND_WIN"
e2e_confirm_to_high_scores
e2e_focus_main

# The pit's 160 x 320 drawn pixels of a screenshot, with the rectangle X Y W H of the screen
# (a menu) painted over in one colour in both, so that only what lies beside it is compared.
pit_beside() {
  convert "$1" -fill magenta -draw "rectangle $3,$4 $(($3 + $5 - 1)),$(($4 + $6 - 1))" \
    -crop "160x320+$((E2E_CX + 65))+$((E2E_CY + 19))" +repage "$2"
}

popup_rect() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^stackle$' 2>/dev/null); do
    if xwininfo -id "$w" | grep -q 'Override Redirect State: yes'; then
      e2e_window_rect "$w"
      return 0
    fi
  done
  return 1
}

settled_idle() { e2e_shot idle && e2e_read_pit "$SHOT" && [ "$(count_cells "[1-4#]")" = 0 ] && [ "$(count_cells .)" -ge 140 ]; }
e2e_wait 5 "the idle pit, blank around the game-over picture" settled_idle
idle=$SHOT

# name how: how the menu is opened (a key, or "click X" for a click at X of the menu bar).
for menu in "game alt+g" "options alt+o" "help alt+h" "game-by-mouse click 15"; do
  read -r name how at <<<"$menu"
  if [ "$how" = click ]; then
    xdotool mousemove $((E2E_CX + at)) $((E2E_CY - E2E_MENU_H / 2)) click 1
  else
    e2e_key "$how"
  fi
  e2e_wait 5 "the $name menu to open" e2e_popup_open
  sleep 0.3
  read -r px py pw ph < <(popup_rect)
  e2e_shot "$name-open"
  open=$SHOT
  pit_beside "$idle" "$E2E_WORK/idle-$name.png" "$px" "$py" "$pw" "$ph"
  pit_beside "$open" "$E2E_WORK/open-$name.png" "$px" "$py" "$pw" "$ph"
  diff=$(e2e_differing_pixels "$E2E_WORK/idle-$name.png" "$E2E_WORK/open-$name.png")
  [ "$diff" = 0 ] || e2e_fail "with the $name menu open, $diff pixels of the pit beside it differ from the idle pit ($idle, $open)"
  e2e_key Escape
  e2e_wait 5 "the $name menu to close" eval '! e2e_popup_open'
  xdotool mousemove 0 0
  closed() {
    e2e_shot "$name-closed" && pit_beside "$SHOT" "$E2E_WORK/closed-$name.png" 0 0 1 1 &&
      pit_beside "$idle" "$E2E_WORK/idle-whole.png" 0 0 1 1 &&
      [ "$(e2e_differing_pixels "$E2E_WORK/idle-whole.png" "$E2E_WORK/closed-$name.png")" = 0 ]
  }
  e2e_wait 5 "the pit after the $name menu closed to be the idle one again" closed
done

e2e_pass
