#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a desktop's own compositor (E2E_WM mutter or kwin), as a native Wayland client or through Xwayland (E2E_CLIENT wayland or x11): the splash, the app id, the mixer's names on PipeWire, a game to the high scores, the dialogs' title bars, the pause when another window takes the focus, a second start, and the session's end.
#
# One program run goes through the checks of the table below in order; each logs what it saw, and
# the table of what was seen ends the log. Where the compositor gives no screenshot (mutter, of a
# native client) the checks read the program's protocol log and its settings file instead.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/compositor.sh"
# Mutter offers scale 2 only where the screen keeps 800 x 600 of its own points at it.
[ "${E2E_SCALE:-1}-$E2E_WM" != 2-mutter ] || E2E_SCREEN=1600x1200x24
STACKLE_SOUND_SERVER=pipewire
. "$(dirname "$0")/pulse.sh"
e2e_init "$@"

# A start of the program that finds one already running leaves one window, and the running one
# comes forward. While another window has the focus, both compositors let a window come forward
# only with what the launcher gave the second start: on Wayland its activation token, on X11 the
# time in its startup id. The other window is that launcher here.

checks=(
  "splash       the splash is on the screen before the main window"
  "app-id       the main window carries the app id the launcher is named by"
  "mixer        the desktop's mixer names the program, its icon and its role"
  "play         a game from New Game to the high scores"
  "dialogs      the dialogs' title bars"
  "focus        another window taking the focus pauses the game"
  "second-start a second start ends, one window stays, the running one active"
  "session-end  the compositor going away ends the program, its settings saved"
)
# At twice the pixel density (E2E_SCALE=2) a run of its own looks at the drawing alone.
if [ "${E2E_SCALE:-1}" = 2 ]; then
  checks=("hidpi        at scale 2 the main window draws with twice the pixels, every cell sharp")
fi
declare -A SEEN=()
saw() { SEEN[$CHECK]+="${SEEN[$CHECK]:+; }$*"; e2e_log "$CHECK: $*"; }

ini=$E2E_PROGRAM/Stackle.ini
FOUND_WIN="" E2E_WIN=""
wayland() { [ "$E2E_CLIENT" = wayland ]; }
log_lines() { wc -l <"$E2E_WORK/program.log"; }

if wayland; then
  e2e_window_visible() { e2e_wayland_titles | grep -qxF "$1"; }
  e2e_popup_open() {
    local made gone
    made=$(grep -c -- '-> xdg_surface[@#][0-9]*\.get_popup(' "$E2E_WORK/program.log" || true)
    gone=$(grep -c -- '-> xdg_popup[@#][0-9]*\.destroy()' "$E2E_WORK/program.log" || true)
    ((made > gone))
  }
  e2e_focus_main() { :; }
fi

# Where the main window's client area is on the screen, for reading the pit from a screenshot.
main_geometry() {
  if ! wayland; then
    e2e_geometry
  elif [ "$E2E_WM" = kwin ]; then
    local line
    line=$(e2e_kwin_windows | awk -F'|' '$1 == "Stackle"' | head -n1)
    IFS=, read -r E2E_CX E2E_CY _ ch <<<"$(cut -d'|' -f7 <<<"$line")"
    E2E_CY=$((E2E_CY + ch - E2E_CLIENT_H))
  fi
}

main_shown() {
  if wayland; then
    e2e_window_visible Stackle && grep -q 'wl_surface[@#][0-9]*\.commit' "$E2E_WORK/program.log"
  else
    e2e_find_main_window && xwininfo -id "$E2E_WIN" | grep -q 'Map State: IsViewable'
  fi
}

# splash_placed X Y W H: where the splash stands, against the middle of the screen.
splash_placed() {
  local width=${E2E_SCREEN%%x*} rest=${E2E_SCREEN#*x} dx dy
  dx=$(($1 + $3 / 2 - width / 2)) dy=$(($2 + $4 / 2 - ${rest%%x*} / 2))
  saw "the splash at $1,$2 ${3}x$4: its middle $dx,$dy px off the screen's"
  ((dx * dx + dy * dy <= 8)) || e2e_fail "the splash is not in the middle of the screen"
}

check_splash() {
  if wayland; then
    if [ "$E2E_WM" = kwin ]; then
      # Held once its first picture is committed, so that kwin can be asked where it put it.
      local deadline=$(($(e2e_now_ms) + 20000)) line=""
      kill -STOP "$E2E_APP_PID"
      until awk '/-> wl_surface[@#][0-9]*\.attach\(wl_buffer[@#]/ { a = 1 } a && /-> wl_surface[@#][0-9]*\.commit\(\)/ { found = 1; exit }
        END { exit !found }' "$E2E_WORK/program.log"; do
        (($(e2e_now_ms) < deadline)) || e2e_fail "no splash came"
        e2e_run_a_little
      done
      e2e_wait 5 "kwin to show the splash" eval 'line=$(e2e_kwin_windows | awk -F"|" -v t="$E2E_APP_ID" "\$1 == t" | head -n1); [ -n "$line" ]'
      kill -CONT "$E2E_APP_PID"
      IFS=, read -r x y w h <<<"$(cut -d'|' -f6 <<<"$line")"
      splash_placed "$x" "$y" "$w" "$h"
    fi
    e2e_wait 20 "the main window" main_shown
    e2e_wayland_splash_first "$E2E_WORK/program.log"
    saw "the splash's picture committed before the main window was made (protocol log)"
    return
  fi
  # Held, and let run a few milliseconds at a time, so that no look misses a splash that is up
  # briefly: it must be mapped, then show its picture (its left fifth, which the main window does
  # not reach), before the main window comes.
  local deadline=$(($(e2e_now_ms) + 20000)) splash="" painted="" w width sx sy sw sh
  kill -STOP "$E2E_APP_PID"
  until main_shown; do
    (($(e2e_now_ms) < deadline)) || e2e_fail "no main window came"
    if [ -z "$splash" ]; then
      for w in $(xdotool search --onlyvisible --classname '^stackle$' 2>/dev/null); do
        width=$(xwininfo -id "$w" | sed -n 's/^ *Width: *//p')
        if ((width > E2E_CLIENT_W + 100)); then
          splash=$w
          read -r sx sy sw sh < <(e2e_window_rect "$w")
          splash_placed "$sx" "$sy" "$sw" "$sh"
          convert "$E2E_PICTURES/splash.png" -resize "$((sw - 4))x$((sh - 4))!" -crop "$(((sw - 4) / 5))x$((sh - 4))+0+0" \
            +repage "$E2E_WORK/splash-left.png"
        fi
      done
    elif [ -z "$painted" ] && e2e_shot splash &&
      e2e_screen_matches "$SHOT" $((sx + 2)) $((sy + 2)) $(((sw - 4) / 5)) $((sh - 4)) "$E2E_WORK/splash-left.png"; then
      painted=$SHOT
    fi
    e2e_run_a_little
  done
  kill -CONT "$E2E_APP_PID"
  [ -n "$splash" ] || e2e_fail "the main window came with no splash before it"
  [ -n "$painted" ] || e2e_fail "the splash did not show its picture before the main window came"
  saw "the splash mapped, then its picture shown, before the main window: $painted"
}

check_app-id() {
  if wayland; then
    grep -q "set_app_id(\"$E2E_APP_ID\")" "$E2E_WORK/program.log" || e2e_fail "no window carries the app id $E2E_APP_ID"
    saw "set_app_id(\"$E2E_APP_ID\")"
  else
    local class
    class=$(xprop -id "$E2E_WIN" WM_CLASS | sed 's/.*= //')
    [ "$class" = "\"stackle\", \"$E2E_APP_ID\"" ] || e2e_fail "the main window's WM_CLASS is $class"
    saw "WM_CLASS $class"
  fi
  # kwin names the desktop file of a Wayland window after its app id; an X11 window it knows by
  # its class, which the menu entry's StartupWMClass names for the task manager.
  if [ "$E2E_WM" = kwin ]; then
    local class file
    IFS='|' read -r _ class _ file _ < <(e2e_kwin_windows | awk -F'|' '$1 == "Stackle"' | head -n1)
    # It keeps an X11 window's class in lower case.
    [ "${class,,}" = "${E2E_APP_ID,,}" ] || e2e_fail "kwin knows the main window by the class \"$class\""
    if wayland; then
      [ "$file" = "$E2E_APP_ID" ] || e2e_fail "kwin matches the main window to the desktop file \"$file\""
    fi
    saw "kwin's window list: class $class, desktop file \"$file\""
  fi
}

check_mixer() {
  e2e_wait 10 "the program's stream on the sound server" eval '[ "$(pulse_program_streams)" = 1 ]'
  local clients stream line
  clients=$(pulse_properties clients)
  stream=$(pulse_properties sink-inputs)
  for line in 'application.name = "Stackle"' "application.icon_name = \"$E2E_APP_ID\""; do
    grep -qxF "$line" <<<"$clients" || e2e_fail "no client of the program has $line:"$'\n'"$clients"
  done
  for line in 'application.name = "Stackle"' "application.icon_name = \"$E2E_APP_ID\"" 'media.role = "game"'; do
    grep -qxF "$line" <<<"$stream" || e2e_fail "the program's stream has no $line:"$'\n'"$stream"
  done
  saw "pactl: $(grep -E '^(application.name|application.icon_name|media.role) ' <<<"$stream" | tr '\n' ' ')"
  # PipeWire's own view, as its mixers read it: the program's client and stream node.
  local dump
  dump=$(env "${PULSE_ENV[@]}" pw-dump 2>/dev/null | "$E2E_PYTHON" -c '
import json, sys
pid = sys.argv[1]
for o in json.load(sys.stdin):
    p = (o.get("info") or {}).get("props") or {}
    if str(p.get("application.process.id")) == pid and o["type"].rsplit(":", 1)[-1] in ("Client", "Node"):
        print(o["type"].rsplit(":", 1)[-1], p.get("application.name"), p.get("application.icon-name") or p.get("application.icon_name"), p.get("media.role"))
' "$E2E_APP_PID")
  grep -qx "Client Stackle $E2E_APP_ID .*" <<<"$dump" && grep -qx "Node Stackle $E2E_APP_ID [Gg]ame" <<<"$dump" ||
    e2e_fail "pw-dump does not show the program's client and node by its names:"$'\n'"$dump"
  saw "pw-dump: $(tr '\n' ';' <<<"$dump")"
}

# The falling piece shows as four cells, where screenshots are to be had.
piece_shown() { ((E2E_SHOTS_OK == 0)) || { e2e_shot running && e2e_read_pit "$SHOT" && [ "$(count_cells '[1-4]')" = 4 ]; }; }
landed() { ((E2E_SHOTS_OK == 0)) || { e2e_shot dropped && e2e_read_pit "$SHOT" && [ "$(count_cells '#')" -ge 4 ]; }; }
# The paused picture's top rows: the compositor may place the other window over the rest.
convert "$E2E_PICTURES/pausedlogo.png" -resize '158x69!' -crop 158x24+0+0 +repage "$E2E_WORK/paused-top.png"
paused() {
  ((E2E_SHOTS_OK == 0)) || { e2e_shot paused && e2e_screen_matches "$SHOT" $((E2E_CX + 65)) $((E2E_CY + 62)) 158 24 "$E2E_WORK/paused-top.png"; }
}

# frame_of TITLE X_WINDOW: the window's frame on the screen and the height of its title bar, as
# FRAME="X Y W H TOP": kwin's own figures, or the X window's and the frame extents mutter gives it.
frame_of() {
  local x y w h top
  if [ "$E2E_WM" = kwin ]; then
    local line frame client
    line=$(e2e_kwin_windows | awk -F'|' -v t="$1" '$1 == t' | head -n1)
    frame=$(cut -d'|' -f6 <<<"$line")
    IFS=, read -r x y w h <<<"$frame"
    # An X11 window's surface is its frame: its client area is the X server's to tell.
    if wayland; then client=$(cut -d'|' -f7 <<<"$line" | cut -d, -f2); else read -r _ client _ < <(e2e_window_rect "$2"); fi
    top=$((client - y))
  else
    local left right bottom
    read -r x y w h < <(e2e_window_rect "$2")
    IFS=', ' read -r left right top bottom < <(xprop -id "$2" _NET_FRAME_EXTENTS | sed 's/.*= //')
    x=$((x - left)) y=$((y - top)) w=$((w + left + right)) h=$((h + top + bottom))
  fi
  FRAME="$x $y $w $h $top"
}

# dialog_seen TITLE: what the compositor draws around the dialog, logged, its picture kept.
dialog_seen() {
  local title=$1 what
  sleep 0.3
  if wayland; then
    what="decoration: $({ grep -o 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure([0-9])' "$E2E_WORK/program.log" || true; } |
      tail -n1 | sed 's/.*(1)/drawn by the program (client side)/; s/.*(2)/drawn by the compositor (server side)/')"
    [ "$what" != "decoration: " ] || what="no decoration protocol: the program draws its own"
  else
    what="Motif hints $(xprop -id "$FOUND_WIN" _MOTIF_WM_HINTS | sed 's/.*= //'), frame $(xprop -id "$FOUND_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    what+=", actions $(xprop -id "$FOUND_WIN" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //; s/_NET_WM_ACTION_//g')"
  fi
  if [ "$E2E_WM-$E2E_CLIENT" = mutter-wayland ]; then
    DIALOGS+=("$title: $what; where mutter puts it is not to be seen")
    return 0
  fi
  local top fx fy fw fh
  frame_of "$title" "$FOUND_WIN"
  read -r fx fy fw fh top <<<"$FRAME"
  ((top >= 15)) || e2e_fail "$E2E_WM draws no title bar on \"$title\": $FRAME"
  what+=", title bar $top px"
  [ "$E2E_WM" != kwin ] || what+=", kwin offers: $(e2e_kwin_windows | awk -F'|' -v t="$title" '$1 == t { print $9; exit }')"
  if ((E2E_SHOTS_OK)); then
    e2e_shot "dialog-${title// /-}"
    convert "$SHOT" -crop "$((fw + 20))x$((fh + 20))+$((fx - 10))+$((fy - 10))" +repage "$E2E_SHOTS/${title// /-}-framed.png"
  fi
  # Placed over the main window: its middle within the main window's frame.
  local mx my mw mh
  frame_of Stackle "$E2E_WIN"
  read -r mx my mw mh _ <<<"$FRAME"
  local cx=$((fx + fw / 2)) cy=$((fy + fh / 2))
  ((cx >= mx && cx < mx + mw && cy >= my && cy < my + mh)) ||
    e2e_fail "\"$title\" ($fx,$fy ${fw}x$fh) is not over the main window ($mx,$my ${mw}x$mh)"
  what+=", its middle $((cx - mx - mw / 2)),$((cy - my - mh / 2)) px off the main window's"
  DIALOGS+=("$title: $what")
}
DIALOGS=()

check_play() {
  e2e_focus_main
  e2e_key F2
  e2e_wait 5 "a piece after F2" piece_shown
  e2e_key space
  e2e_wait 5 "the piece to land after Space" landed
  e2e_menu g s
  e2e_wait 5 "the \"Game Summery\" window after Stop Game" e2e_window_visible "Game Summery"
  dialog_seen "Game Summery"
  wayland || xdotool windowactivate --sync "$FOUND_WIN"
  e2e_key Tab ctrl+a
  e2e_type Player
  e2e_key Return
  e2e_wait 5 "\"High Scores\" after the summary's OK" e2e_window_visible "High Scores"
  dialog_seen "High Scores"
  wayland || xdotool windowactivate --sync "$FOUND_WIN"
  e2e_key Return
  e2e_wait 5 "\"High Scores\" to close" e2e_window_gone "High Scores"
  grep -qx 'Name1=Player' "$ini" || e2e_fail "the high score of Player is not in the settings file:"$'\n'"$(cat "$ini")"
  saw "F2, Space, Stop Game, the summary, the name, the high scores; Name1=Player saved"
  ((E2E_SHOTS_OK)) && saw "the pit read from screenshots at each step" || saw "no screenshots: the pit not read"
}

check_dialogs() {
  e2e_focus_main
  e2e_menu h a
  e2e_wait 5 "the About box" e2e_window_visible About
  dialog_seen About
  e2e_key Return
  e2e_wait 5 "the About box to close" e2e_window_gone About
  local d
  for d in "${DIALOGS[@]}"; do saw "$d"; done
}

# The other window, which starts the second copy later as a launcher does: an X client for an X
# client; for a native one a window of desktop.py that asks the compositor for activation tokens.
other_window() {
  if wayland; then
    "$E2E_PYTHON" "$E2E_DESKTOP_PY" launcher "$E2E_WM" "$E2E_APP_ID" "$E2E_WORK/token" >"$E2E_WORK/other.log" 2>&1 &
  else
    xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
  fi
  OTHER=$!
  E2E_PIDS+=("$OTHER")
  # Away from the pit, which the screenshots read; kwin places it in the middle.
  if [ "$E2E_WM" = kwin ] && wayland; then
    e2e_wait 5 "the other window" eval '[ -n "$(e2e_kwin_script "for (const w of windows())
      if (w.pid == $OTHER) { w.frameGeometry = { x: 0, y: 0, width: 200, height: 150 }; print(w.caption); }")" ]'
  fi
}

# launch_request: what the launcher gives the program it starts for the player's key press, as
# LAUNCH=(VARIABLE=VALUE): an activation token the compositor made for the press in its window
# on Wayland, a startup id with the X server's time of the press on X11.
launch_request() {
  if wayland; then
    rm -f "$E2E_WORK/token"
    kill -USR1 "$OTHER"
    e2e_wait 5 "the launcher's activation token" test -s "$E2E_WORK/token"
    LAUNCH=("XDG_ACTIVATION_TOKEN=$(cat "$E2E_WORK/token")")
  else
    xdotool key shift
    x_server_time
    LAUNCH=("DESKTOP_STARTUP_ID=stackle-test-launch-${RANDOM}_TIME$X_TIME")
  fi
}

# x_server_time: the X server's clock now, as X_TIME, read off a property change on the other
# window: on a window of the program's, or the root window it watches, the program would learn
# the time too and come forward by its own.
x_server_time() {
  local log=$E2E_WORK/xev.log xev
  xev -id "$OTHER_WIN" -event property >"$log" 2>&1 &
  xev=$!
  e2e_wait 5 "the X server's time" eval \
    'xprop -id "$OTHER_WIN" -f _STACKLE_TEST_CLOCK 8s -set _STACKLE_TEST_CLOCK x; grep -q "(_STACKLE_TEST_CLOCK), time" "$log"'
  kill "$xev"
  wait "$xev" 2>/dev/null || true
  X_TIME=$(sed -n 's/.*(_STACKLE_TEST_CLOCK), time \([0-9]*\),.*/\1/p' "$log" | tail -n1)
}

# The main window has the keyboard: on X11 the active window; on Wayland, the last keyboard
# focus the program was told of after line FROM of its log is its main window's surface.
main_active() {
  if ! wayland; then
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_WIN" ]
  elif [ "$E2E_WM" = kwin ]; then
    [ "$(e2e_kwin_windows | awk -F'|' '$1 == "Stackle" { print $5; exit }')" = true ]
  else
    tail -n "+$1" "$E2E_WORK/program.log" | grep -E 'wl_keyboard[@#][0-9]+\.(enter|leave)' | tail -n1 |
      grep -q "enter([0-9]*, wl_surface[@#]$MAIN_SURFACE,"
  fi
}

check_focus() {
  e2e_focus_main
  e2e_key F2
  e2e_wait 5 "a piece after F2" piece_shown
  if wayland; then
    # The surface that has the keyboard while the main window is active.
    MAIN_SURFACE=$(grep -E 'wl_keyboard[@#][0-9]+\.enter' "$E2E_WORK/program.log" | tail -n1 | sed 's/.*wl_surface[@#]\([0-9]*\).*/\1/')
  fi
  local from
  from=$(log_lines)
  other_window
  if wayland; then
    e2e_wait 5 "the other window to take the keyboard" eval \
      'tail -n "+$from" "$E2E_WORK/program.log" | grep -qE "wl_keyboard[@#][0-9]+\.leave"'
    saw "the other window took the keyboard (wl_keyboard.leave)"
  else
    e2e_wait 5 "the other program's window" e2e_window_visible xmessage
    OTHER_WIN=$FOUND_WIN
    xdotool windowactivate --sync "$OTHER_WIN"
  fi
  e2e_wait 5 "the game to pause when another window took the focus" paused
  ((E2E_SHOTS_OK)) && saw "paused picture over the pit: $SHOT"
  return 0
}

check_second-start() {
  local from copy status=0
  launch_request
  saw "launched with ${LAUNCH[*]}"
  from=$(log_lines)
  (cd "$E2E_WORK/cwd" && exec env SDL_AUDIODRIVER=dummy "${E2E_ENV[@]}" "${LAUNCH[@]}" "$E2E_PROGRAM/stackle" >"$E2E_WORK/copy.log" 2>&1) &
  copy=$!
  E2E_PIDS+=("$copy")
  e2e_wait 10 "the second start to end" eval '! kill -0 $copy 2>/dev/null'
  wait "$copy" || status=$?
  [ "$status" = 0 ] || e2e_fail "the second start ended with status $status: $(grep -v '^\[' "$E2E_WORK/copy.log" | tail -n3)"
  if wayland; then
    ! grep -q 'set_title("Stackle")' "$E2E_WORK/copy.log" || e2e_fail "the second start showed a main window of its own"
    [ "$(e2e_wayland_titles | grep -cx Stackle)" = 1 ] || e2e_fail "the running program has not one main window"
  else
    local n
    n=$(e2e_main_windows)
    [ "$n" = 1 ] || e2e_fail "$n main windows after a second start"
  fi
  saw "the second start ended with status 0, one main window"
  e2e_wait 3 "the running window to come forward after a second start" main_active "$from"
  saw "the running window active again"
  # The other window goes; the game, back in front, stays paused until Esc.
  kill "$OTHER"
  wait "$OTHER" 2>/dev/null || true
  wayland || xdotool windowactivate --sync "$E2E_WIN" 2>/dev/null || true
  sleep 1.2
  e2e_wait 2 "the game to stay paused with the focus back" paused
  e2e_key Escape
  ((E2E_SHOTS_OK == 0)) || e2e_wait 5 "Esc to resume the game" eval 'e2e_shot resumed && e2e_read_pit "$SHOT" && [ "$(count_cells "\?")" = 0 ]'
}

# A surface of the program drawn at scale 2: so marked (Qt 6.4), or where the compositor offers
# fractional scales (Qt 6.8), a picture of twice the pixels shown through a viewport at its size.
drawn_at_scale_2() {
  local log=$E2E_WORK/program.log size
  grep -qE -- '-> wl_surface[@#][0-9]+\.set_buffer_scale\(2\)' "$log" && return 0
  for size in $(sed -n 's/.*-> wp_viewport[@#][0-9]*\.set_destination(\([0-9]*\), \([0-9]*\)).*/\1,\2/p' "$log" | sort -u); do
    grep -qE -- "-> wl_shm_pool[@#][0-9]+\.create_buffer\(new id wl_buffer[@#][0-9]+, [0-9]+, $((2 * ${size%,*})), $((2 * ${size#*,})), " "$log" &&
      return 0
  done
  return 1
}

check_hidpi() {
  local log=$E2E_WORK/program.log
  e2e_wait 20 "the main window" main_shown
  main_geometry
  e2e_wait 10 "$E2E_WM to tell the program of scale 2" grep -qE 'wl_output[@#][0-9]+\.scale\(2\)' "$log"
  e2e_wait 10 "a surface drawn at scale 2" drawn_at_scale_2
  # The main window's picture: twice its 280 x 384 points, and its title bar where the program draws it.
  local size=""
  doubled_picture() {
    size=$(sed -n 's/.*-> wl_shm_pool[@#][0-9]*\.create_buffer(new id wl_buffer[@#][0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1 \2/p' "$log" |
      awk -v w=$((2 * E2E_CLIENT_W)) -v h=$((2 * 384)) '$1 >= w && $1 < w + 40 && $2 >= h && $2 < h + 100 { print $1 "x" $2; exit }')
    [ -n "$size" ]
  }
  e2e_wait 10 "the main window's picture at twice its size" doubled_picture
  saw "wl_output scale 2, a surface drawn at scale 2, the main window's picture $size pixels"
  if ((E2E_SHOTS_OK == 0)); then
    saw "no screenshot: the pixels not looked at"
    return 0
  fi
  # The screenshot is in the screen's pixels, twice the window's coordinates.
  E2E_CX=$((2 * E2E_CX)) E2E_CY=$((2 * E2E_CY))
  playing() { e2e_shot playing && e2e_cells_sharp "$SHOT" && [ "$PIECE_CELLS" = 4 ]; }
  # A program just started may not take its first key yet: F2 again starts the game anew.
  local attempt
  for attempt in 1 2 3; do
    e2e_key F2
    e2e_wait_quietly 3 playing && break
  done
  playing || e2e_fail "not every cell is a pixel-doubled cell bitmap with four of the falling piece's in $SHOT"
  saw "every cell of the pit a pixel-doubled bitmap: $SHOT"
}

# e2e_wait_quietly SECONDS COMMAND...: as e2e_wait, but says only whether COMMAND came true.
e2e_wait_quietly() {
  local deadline=$(($(e2e_now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(e2e_now_ms) < deadline)) || return 1
    sleep 0.1
  done
}

check_session-end() {
  # The file goes: what comes back is written at the session's end.
  rm -f "$ini"
  kill "$E2E_COMPOSITOR"
  local status=0
  wait "$E2E_APP_PID" || status=$?
  [ "$status" = 1 ] || e2e_fail "the program ended with status $status once the compositor was gone, not 1"
  grep -qx 'Name1=Player' "$ini" 2>/dev/null || e2e_fail "the settings were not saved when the compositor went away"
  saw "status 1, the settings written again"
}

if [ "${E2E_SCALE:-1}" != 2 ]; then
  pulse_init
  pulse_start
fi
# Sound on, and a table that any finished game beats.
{
  printf '[Settings]\nDifficulty=Easy\nSound=1\nMusic=0\n[EasyScores]\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Name%d=Seed%d\nScore%d=-1\n' "$i" "$i" "$i"; done
} >"$ini"
e2e_start_program
ran=0
for entry in "${checks[@]}"; do
  CHECK=${entry%% *}
  e2e_log "--- $CHECK: ${entry#* }"
  "check_$CHECK"
  if [ "$CHECK" = splash ]; then
    e2e_wait 20 "the main window" main_shown
    main_geometry
  fi
  ran=$((ran + 1))
done
# A figure that bash cannot reckon with (kwin's 417.5) ends the loop but not the script.
((ran == ${#checks[@]})) || e2e_fail "the checks stopped at $CHECK, on an error above"

e2e_log "what $E2E_WM showed, the program on $E2E_CLIENT:"
for entry in "${checks[@]}"; do
  printf '  %-13s %s\n' "${entry%% *}" "${SEEN[${entry%% *}]:-checked}"
done
e2e_pass
