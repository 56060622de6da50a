#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game played with the keyboard: F2 starts it, Space lands the piece, Esc pauses and resumes, Exit ends the program mid-game.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_launch
e2e_focus_main

# The falling piece's cells, "c,r" each, and its shape as offsets from its top-left corner.
piece_cells() {
  local r c out=""
  for ((r = 1; r <= 20; r++)); do
    for ((c = 1; c <= 10; c++)); do [[ $(cell "$c" "$r") == [1-4] ]] && out+="$c,$r "; done
  done
  echo "${out% }"
}
shape_of() {
  awk -v cells="$1" 'BEGIN {
    n = split(cells, a, " "); mc = 99; mr = 99
    for (i = 1; i <= n; i++) { split(a[i], p, ","); c[i] = p[1]; r[i] = p[2]; if (c[i] < mc) mc = c[i]; if (r[i] < mr) mr = r[i] }
    for (i = 1; i <= n; i++) out = out (c[i] - mc) "," (r[i] - mr) " "
    print substr(out, 1, length(out) - 1)
  }'
}

# The preview: which of the seven pictures it shows (0 for none), and the shape in it, read from
# the grey blocks of its 2 x 4 grid of 10-pixel places.
preview_picture() {
  local sig k
  sig=$(convert "$1" -crop "21x41+$((E2E_CX + 246))+$((E2E_CY + 120))" +repage -format '%#' info:)
  for k in 1 2 3 4 5 6 7; do
    [ "$sig" = "$(convert "$E2E_PICTURES/preview$k.png" -format '%#' info:)" ] && { echo "$k"; return; }
  done
  echo 0
}
preview_shape() {
  local fmt="" col row cells="" i=0 hex
  for row in 0 1 2 3; do for col in 0 1; do fmt+="%[hex:p{$((5 + 10 * col)),$((5 + 10 * row))}] "; done; done
  for hex in $(convert "$E2E_PICTURES/preview$1.png" -format "$fmt" info:); do
    [ "$hex" != 000000 ] && cells+="$((i % 2 + 1)),$((i / 2 + 1)) "
    i=$((i + 1))
  done
  shape_of "${cells% }"
}

# --- F2: a piece at the top, the preview beside the pit, the status texts --------------------
piece_shown() { e2e_shot started && e2e_read_pit "$SHOT" && [ "$(count_cells '[1-4]')" -ge 4 ]; }
e2e_key F2
e2e_wait 5 "a piece after F2" piece_shown
first=$(piece_cells)
colours=$(for p in $first; do cell "${p%,*}" "${p#*,}"; done | sort -u | wc -l)
[ "$(count_cells '[1-4]')" = 4 ] && [ "$colours" = 1 ] ||
  e2e_fail "the new piece is not four cells of one piece colour in $SHOT:"$'\n'"$PIT_TEXT"
[ "$(count_cells .)" = 196 ] || e2e_fail "besides the piece the pit is not all blank (game-over picture still up?) in $SHOT:"$'\n'"$PIT_TEXT"
[[ $(cell 5 1) == [1-4] || $(cell 6 1) == [1-4] ]] ||
  e2e_fail "the new piece has no cell in row 1 at column 5 or 6 in $SHOT:"$'\n'"$PIT_TEXT"
preview_shown() { e2e_shot started && [ "$(preview_picture "$SHOT")" != 0 ]; }
e2e_wait 5 "the preview to show a piece" preview_shown
next=$(preview_picture "$SHOT")
for panel in $(e2e_status_panels_colours "$SHOT"); do
  ((panel > 1)) || e2e_fail "a status panel is still empty after F2 in $SHOT"
done

# --- Space: the piece lands on the floor and the previewed piece enters ----------------------
landed() { e2e_shot dropped && e2e_read_pit "$SHOT" && [ "$(count_cells '#')" -ge 4 ]; }
e2e_key space
e2e_wait 5 "the piece to land after Space" landed
settled=""
for ((r = 1; r <= 20; r++)); do for ((c = 1; c <= 10; c++)); do [ "$(cell $c $r)" = '#' ] && settled+="$c,$r "; done; done
settled=${settled% }
# Dropping keeps the columns and the shape, and brings the lowest cell to row 20.
lowest=$(tr ' ' '\n' <<<"$first" | cut -d, -f2 | sort -n | tail -n1)
expected=$(for p in $first; do echo "${p%,*},$((${p#*,} + 20 - lowest))"; done | sort -t, -k2,2n -k1,1n | tr '\n' ' ')
[ "$settled" = "${expected% }" ] ||
  e2e_fail "after Space the settled cells are [$settled], the piece [$first] dropped would be [${expected% }] in $SHOT:"$'\n'"$PIT_TEXT"
new_piece() { e2e_shot dropped && e2e_read_pit "$SHOT" && [ "$(count_cells '[1-4]')" = 4 ]; }
e2e_wait 5 "the next piece after the drop" new_piece
entered=$(piece_cells)
# The preview shows shape 5 a quarter turn from how it enters; the six others as they enter.
if [ "$next" != 5 ]; then
  [ "$(shape_of "$entered")" = "$(preview_shape "$next")" ] ||
    e2e_fail "the piece that entered [$entered] is not the one the preview showed (picture $next) in $SHOT:"$'\n'"$PIT_TEXT"
fi
[ "$(count_cells '#')" = 4 ] || e2e_fail "the landed piece changed after the next one entered in $SHOT:"$'\n'"$PIT_TEXT"

# --- Esc: the paused picture over an all-blank pit; Esc again brings the game back -----------
# The picture covers pit rows 3 to 8; every other row must be blank, the landed piece included.
paused() { e2e_shot paused && e2e_shows_picture "$SHOT" 65 62 158 69 "$E2E_PICTURES/pausedlogo.png"; }
e2e_key Escape
e2e_wait 5 "the paused picture after Esc" paused
e2e_read_pit "$SHOT"
[ $(($(count_cells . 1 2) + $(count_cells . 9 20))) = 140 ] ||
  e2e_fail "the pit around the paused picture is not all blank in $SHOT:"$'\n'"$PIT_TEXT"

resumed() { e2e_shot resumed && e2e_read_pit "$SHOT" && [ "$(count_cells '#')" = 4 ] && [ "$(count_cells '[1-4]')" = 4 ]; }
e2e_key Escape
e2e_wait 5 "the pit to show the game again after the second Esc" resumed
[ "$(count_cells '\?')" = 0 ] || e2e_fail "the paused picture is still over the pit after resuming in $SHOT:"$'\n'"$PIT_TEXT"
now=""
for ((r = 1; r <= 20; r++)); do for ((c = 1; c <= 10; c++)); do [ "$(cell $c $r)" = '#' ] && now+="$c,$r "; done; done
[ "${now% }" = "$settled" ] || e2e_fail "the landed piece moved over the pause: [${now% }], was [$settled] in $SHOT"

# --- Exit while the game runs: the program ends --------------------------------------------------
e2e_exit 5

e2e_pass
