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

e2e_key F2
playing() {
  e2e_shot playing
  e2e_cells_sharp "$SHOT" && [ "$PIECE_CELLS" = 4 ]
}
e2e_wait 5 "every cell a pixel-doubled cell bitmap, four of them the falling piece's" playing

e2e_exit 5
e2e_pass
