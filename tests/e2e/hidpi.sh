#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a screen of twice the pixel density the whole window scales, and every cell of the pit shows its bitmap with sharp pixels: each bitmap pixel becomes 2 x 2 screen pixels, unblurred.
. "$(dirname "$0")/lib.sh"
E2E_SCREEN=1600x1200x24
e2e_init "$@"

E2E_ENV=(QT_SCALE_FACTOR=2)
E2E_CLIENT_H=$((2 * 366))
e2e_launch
e2e_focus_main
[ "$E2E_WIN_W" = 560 ] || e2e_fail "the window is $E2E_WIN_W pixels wide at scale 2, not 560"

# Each cell bitmap enlarged by pixel doubling, as the screen must show it.
declare -A doubled=()
for name in blank pit piece1 piece2 piece3 piece4; do
  doubled[$(convert "$E2E_PROGRAM/$name.bmp[0]" -crop 16x16+0+0 +repage -scale 200% -format '%#' info:)]=$name
done

# Every one of the 200 cells, 32 x 32 screen pixels each, is exactly one doubled bitmap.
cells_sharp() {
  local r c x y tile sum
  for ((r = 1; r <= 20; r++)); do
    for ((c = 1; c <= 10; c++)); do
      x=$((E2E_CX + 2 * (65 + 16 * (c - 1))))
      y=$((E2E_CY + 2 * (19 + 16 * (r - 1))))
      sum=$(convert "$SHOT" -crop "32x32+$x+$y" +repage -format '%#' info:)
      tile=${doubled[$sum]:-}
      [ -n "$tile" ] || return 1
      if [[ $tile == piece* ]]; then PIECE_CELLS=$((PIECE_CELLS + 1)); fi
    done
  done
}

e2e_key F2
playing() {
  e2e_shot playing
  PIECE_CELLS=0
  cells_sharp && [ "$PIECE_CELLS" = 4 ]
}
e2e_wait 5 "every cell a pixel-doubled cell bitmap, four of them the falling piece's" playing

e2e_menu g x
e2e_wait 5 "the program to end after Exit" eval '! e2e_program_running'
e2e_pass
