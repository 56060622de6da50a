#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The dialogs' title bars: the summary and the high scores show a caption and nothing else, the About box a caption and a close button that closes it.
#
# Run under each window manager of the tests (E2E_WM). What the program asks for is the same under
# all of them: the Motif hints on each dialog. What is drawn depends on the window manager: icewm
# and xfwm4 draw what the hints ask; openbox reads them only for whether a window gets a title bar
# at all, and puts its window menu, iconify, maximise and close buttons on every one, so under
# openbox the score dialogs' buttons are looked at and logged, not failed. xfwm4 draws no close
# button where the hints leave out close, yet names close among every window's allowed actions.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
honours_buttons=1 lists_close_always=0
case $E2E_WM in
  icewm) ;;
  xfwm4) lists_close_always=1 ;;
  openbox) honours_buttons=0 ;;
  *) e2e_fail "the title bars are not checked under \"$E2E_WM\"" ;;
esac

# Motif hint bits: the fields given, the functions, the decorations.
HAS_FUNCTIONS=1 HAS_DECORATIONS=2
FN_ALL=1 FN_RESIZE=2 FN_MOVE=4 FN_MINIMIZE=8 FN_MAXIMIZE=16 FN_CLOSE=32
DECOR_ALL=1 DECOR_BORDER=2 DECOR_RESIZE=4 DECOR_TITLE=8 DECOR_MENU=16 DECOR_MINIMIZE=32 DECOR_MAXIMIZE=64

# dialog_geometry WINDOW: the client area (DX DY DW DH) and the frame's top extent (TOP).
dialog_geometry() {
  read -r DX DY DW DH < <(e2e_window_rect "$1")
  TOP=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
}

# plain SHOT X Y W H: the screen's rectangle holds no drawing: every column is the same as its first.
plain() {
  local crop=$E2E_WORK/strip.png ref=$E2E_WORK/strip-ref.png
  convert "$1" -crop "$4x$5+$2+$3" +repage "$crop"
  convert "$crop" -crop "1x$5+0+0" +repage -scale "$4x$5!" "$ref"
  [ "$(e2e_differing_pixels "$crop" "$ref")" = 0 ]
}

# check_dialog TITLE BUTTONS: the dialog TITLE, on the screen, has a title bar with its caption and
# BUTTONS (close or none) and, in the hints the program gives it, no system menu, minimise,
# maximise or resizing.
check_dialog() {
  local title=$1 buttons=$2 win hints flags functions decorations actions strip_y strip_h
  win=$FOUND_WIN
  hints=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r flags functions decorations _ <<<"$hints"
  [ -n "$decorations" ] || e2e_fail "\"$title\" carries no Motif hints"
  ((flags & HAS_FUNCTIONS && flags & HAS_DECORATIONS)) || e2e_fail "\"$title\": the hints leave out functions or decorations ($hints)"
  ((decorations & DECOR_TITLE && decorations & DECOR_BORDER)) || e2e_fail "\"$title\" asks for no title bar ($hints)"
  ((decorations & (DECOR_ALL | DECOR_RESIZE | DECOR_MENU | DECOR_MINIMIZE | DECOR_MAXIMIZE))) &&
    e2e_fail "\"$title\" asks for a system menu, minimise, maximise or resize handles ($hints)"
  ((functions & (FN_ALL | FN_RESIZE | FN_MINIMIZE | FN_MAXIMIZE))) &&
    e2e_fail "\"$title\" lets the window manager resize, minimise or maximise it ($hints)"
  if [ "$buttons" = close ]; then
    ((functions & FN_CLOSE)) || e2e_fail "\"$title\" cannot be closed by the window manager ($hints)"
  else
    ((functions & FN_CLOSE)) && e2e_fail "\"$title\" offers the window manager's close ($hints)"
  fi
  ((functions & FN_MOVE)) || e2e_fail "\"$title\" cannot be moved ($hints)"

  dialog_geometry "$win"
  ((TOP >= 15)) || e2e_fail "\"$title\" has no title bar: its frame is $TOP pixels above the client area"
  SHOWN=$((SHOWN + 1))
  e2e_shot "$SHOWN-${title// /-}"
  # The dialog in its frame, kept with the screenshots to be looked at.
  convert "$SHOT" -crop "$((DW + 40))x$((DH + TOP + 20))+$((DX - 20))+$((DY - TOP - 10))" +repage \
    "$E2E_SHOTS/$SHOWN-${title// /-}-framed.png"
  # The title bar's inner rows, inside its edges.
  strip_y=$((DY - TOP + 4))
  strip_h=$((TOP - 8))
  # The caption, left of where the buttons go: in the middle under openbox and xfwm4, at the left
  # under icewm 3.7 (Debian 13), whose older releases centred it.
  plain "$SHOT" "$((DX + 4))" "$strip_y" "$((DW * 7 / 10 - 4))" "$strip_h" &&
    e2e_fail "no caption in \"$title\"'s title bar in $SHOT"
  # A button fills the title bar's last pixels, where a centred caption, even a long one, stops short.
  local right_plain=0
  plain "$SHOT" "$((DX + DW - 14))" "$strip_y" 12 "$strip_h" && right_plain=1
  actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
  if [ "$buttons" = close ]; then
    ((right_plain == 0)) || e2e_fail "\"$title\" has no close button at its title bar's right in $SHOT"
  elif ((honours_buttons)); then
    ((right_plain == 1)) || e2e_fail "\"$title\" shows a button at its title bar's right in $SHOT"
  elif ((right_plain == 0)); then
    e2e_log "$E2E_WM draws buttons on \"$title\" all the same (hints $hints): $SHOT"
  fi
  if ((honours_buttons)); then
    grep -qE 'ACTION_(MINIMIZE|MAXIMIZE|RESIZE)' <<<"$actions" &&
      e2e_fail "$E2E_WM lets the player minimise, maximise or resize \"$title\": $actions"
    if [ "$buttons" != close ] && grep -q 'ACTION_CLOSE' <<<"$actions"; then
      ((lists_close_always)) || e2e_fail "$E2E_WM offers to close \"$title\": $actions"
      e2e_log "$E2E_WM lists close among \"$title\"'s allowed actions, as for every window"
    fi
  fi
  return 0
}

# no_menu_at X Y: a click there opens nothing: the screen around the dialog stays as it was.
no_menu_at() {
  local before after
  e2e_shot menu-before
  before=$SHOT
  xdotool mousemove "$1" "$2" click 1
  sleep 0.5
  e2e_shot menu-after
  after=$SHOT
  convert "$before" -crop "$((DW + 300))x$((DH + TOP + 300))+$((DX - 20))+$((DY - TOP))" +repage "$E2E_WORK/a.png"
  convert "$after" -crop "$((DW + 300))x$((DH + TOP + 300))+$((DX - 20))+$((DY - TOP))" +repage "$E2E_WORK/b.png"
  [ "$(e2e_differing_pixels "$E2E_WORK/a.png" "$E2E_WORK/b.png")" = 0 ]
}

open_about() {
  e2e_focus_main
  e2e_menu h a
  e2e_wait 5 "the About box" e2e_window_visible About
  # The window manager frames it after the map; its hints are read by then.
  e2e_wait 5 "the About box's frame" eval '[ -n "$(xprop -id "$FOUND_WIN" _NET_FRAME_EXTENTS | grep "= ")" ]'
  sleep 0.3
}

SHOWN=0
e2e_launch

open_about
check_dialog About close
if ((honours_buttons)); then
  no_menu_at "$((DX + 8))" "$((DY - TOP / 2))" || e2e_fail "a click on the About box's title bar icon opened something"
fi
# Its close button closes it, and the main window takes input again: F2 starts a game.
xdotool mousemove "$((DX + DW - 8))" "$((DY - TOP / 2))" click 1
e2e_wait 5 "the About box to close by its close button" e2e_window_gone About
e2e_focus_main
e2e_start_game

e2e_stop_to_summary
sleep 0.3
check_dialog "Game Summery" none
if ((honours_buttons)); then
  # The window's icon at the title's left is no system menu.
  no_menu_at "$((DX + 8))" "$((DY - TOP / 2))" || e2e_fail "a click on \"Game Summery\"'s title bar icon opened something"
fi

xdotool windowactivate --sync "$FOUND_WIN"
e2e_key Return
e2e_wait 5 "the summary to close after its OK" e2e_window_gone "Game Summery"
e2e_wait 5 "\"High Scores\" after the summary's OK" e2e_window_visible "High Scores"
sleep 0.3
check_dialog "High Scores" none
xdotool windowactivate --sync "$FOUND_WIN"
e2e_key Return
e2e_wait 5 "\"High Scores\" to close after its OK" e2e_window_gone "High Scores"

# Shown again, a dialog keeps what it asked for the first time.
open_about
check_dialog About close

e2e_pass
