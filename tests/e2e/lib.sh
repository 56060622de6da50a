# SPDX-License-Identifier: MIT
# Helpers of the whole-program tests: a private X display with a window manager, a fresh program folder, the program, screenshots and cell checks.
#
# A test script sources this file and calls e2e_init with its two arguments: the folder the build
# puts the program and its assets in, and the folder of the pictures built into the program. With
# E2E_INSTALLED naming an installed program (/usr/games/stackle, for debian/tests), the first
# argument is the folder of that install's files instead, and the program keeps its settings in
# the data folder of a home of the test's own.
# Everything it starts runs on its own display and in its own temporary folder, so tests can run
# in parallel. Screenshots go to $E2E_SHOTS_DIR when that is set (and are kept), otherwise to the
# temporary folder, which is kept only when the test fails. The window manager is openbox unless
# E2E_WM names icewm, xfwm4 or "none", or a compositor of compositor.sh.

set -euo pipefail

E2E_CLIENT_W=280
E2E_CLIENT_H=366
# Variables added to the program's environment by e2e_launch.
E2E_ENV=()
# The virtual screen, set before e2e_init.
E2E_SCREEN=1024x768x24
E2E_WM=${E2E_WM:-openbox}
# Debian's Python, with the modules the tests install (python3-dbus), whichever the PATH finds first.
E2E_PYTHON=/usr/bin/python3
E2E_NAME=$(basename "$0" .sh)
[ "$E2E_WM" = openbox ] || E2E_NAME+="-$E2E_WM"
E2E_SHOT_LIST=()
E2E_PIDS=()
E2E_OK=0

e2e_log() { echo "[$E2E_NAME] $*"; }

# Ends the test as failed; the cleanup trap keeps the screenshots and names them.
e2e_fail() {
  echo "[$E2E_NAME] FAIL: $*" >&2
  exit 1
}

# e2e_skip REASON: ends the test as skipped, CTest's SKIP_RETURN_CODE 77, where what it needs cannot
# run on this machine; REASON names the program and its error.
e2e_skip() {
  echo "[$E2E_NAME] SKIPPED: $*" >&2
  E2E_OK=1 E2E_SKIPPED=1
  exit 77
}

e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# e2e_wait SECONDS WHAT COMMAND...: run COMMAND every 50 ms until it succeeds; fail with WHAT after SECONDS.
e2e_wait() {
  local limit=$1 what=$2
  shift 2
  local deadline=$(($(e2e_now_ms) + limit * 1000))
  until "$@"; do
    (($(e2e_now_ms) < deadline)) || e2e_fail "gave up after ${limit}s waiting for: $what"
    sleep 0.05
  done
}

# e2e_start_bus SOCKET WHAT [ENV...]: a private session bus listening on SOCKET, with ENV set for
# it (a HOME of its own), waited for; its log goes on the end of bus.log.
e2e_start_bus() {
  local socket=$1 what=$2
  shift 2
  env "$@" dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" >>"$E2E_WORK/bus.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait 10 "$what" test -S "$socket"
}

e2e_cleanup() {
  local status=$? failed=0
  [ "$E2E_OK" = 1 ] || status=1
  [ "$status" = 0 ] || [ -n "${E2E_SKIPPED:-}" ] || failed=1
  # A program that is still there when a test fails may be stuck: keep where each thread stands.
  if ((failed)) && [ -n "${E2E_APP_PID:-}" ] && kill -0 "$E2E_APP_PID" 2>/dev/null &&
    command -v gdb >/dev/null; then
    timeout 60 gdb -p "$E2E_APP_PID" -batch -ex 'thread apply all bt 30' >"$E2E_WORK/backtrace.txt" 2>&1 || true
    echo "[$E2E_NAME] the program's threads: $E2E_WORK/backtrace.txt" >&2
  fi
  # Children first, the window manager and the X server last, each by the id we started it with.
  local i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${E2E_PIDS[i]}" 2>/dev/null || true
    # A test that holds the program may have failed while it was stopped.
    kill -CONT "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  if ((failed)); then
    echo "[$E2E_NAME] kept for inspection: $E2E_WORK" >&2
    # Without the Wayland protocol log, when there is one.
    [ -s "$E2E_WORK/program.log" ] && grep -v '^\[ *[0-9.]*\] ' "$E2E_WORK/program.log" | sed 's/^/  program: /' >&2
    for shot in "${E2E_SHOT_LIST[@]}"; do echo "  screenshot: $shot" >&2; done
  else
    rm -rf "$E2E_WORK"
  fi
  exit "$status"
}

e2e_init() {
  [ $# -eq 2 ] || { echo "usage: $0 PROGRAM_FOLDER PICTURES_FOLDER" >&2; exit 2; }
  E2E_BUILT=$1
  E2E_PICTURES=$2
  local program=${E2E_INSTALLED:-$E2E_BUILT/stackle}
  [ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/stackle-e2e-$E2E_NAME.XXXXXX")
  trap e2e_cleanup EXIT
  E2E_SHOTS=${E2E_SHOTS_DIR:+$E2E_SHOTS_DIR/$E2E_NAME}
  E2E_SHOTS=${E2E_SHOTS:-$E2E_WORK/shots}
  mkdir -p "$E2E_SHOTS" "$E2E_WORK/cwd" "$E2E_WORK/runtime"
  chmod 700 "$E2E_WORK/runtime"
  # What the program keeps of the modules it has checked is the test's own, as every file it writes.
  export XDG_CACHE_HOME=$E2E_WORK/cache
  e2e_start_display
  e2e_program_folder
}

# Xvfb picks a free display number itself and writes it to the descriptor we give it. A desktop's
# compositor (compositor.sh) brings its own display.
e2e_start_display() {
  case $E2E_WM in mutter | kwin)
    e2e_start_compositor
    return 0
    ;;
  esac
  Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset 3>"$E2E_WORK/display" \
    >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait 15 "Xvfb to report its display" grep -q '^[0-9]' "$E2E_WORK/display"
  export DISPLAY=":$(head -n1 "$E2E_WORK/display")"
  e2e_wait 10 "the X server on $DISPLAY" xdpyinfo >/dev/null 2>&1
  case $E2E_WM in
    none) return 0 ;;
    openbox) openbox --sm-disable >"$E2E_WORK/wm.log" 2>&1 & ;;
    # Its own settings, not the user's, and no task bar: its clock would change the screenshots.
    icewm)
      mkdir -p "$E2E_WORK/icewm"
      echo ShowTaskBar=0 >"$E2E_WORK/icewm/preferences"
      ICEWM_PRIVCFG=$E2E_WORK/icewm icewm >"$E2E_WORK/wm.log" 2>&1 &
      ;;
    # xfwm4 reads its settings through a settings daemon that the session bus starts: a bus of
    # its own, with the settings folder given to it. Without the compositor: Xvfb has no GL, and
    # the screenshots are to show what the window manager draws, not a shadow over them. Its
    # buttons but the roll-up one: no hint can take that away, and the checks are of the others.
    xfwm4)
      local home=$E2E_WORK/xfwm4 settings=$E2E_WORK/xfwm4/xfce4/xfconf/xfce-perchannel-xml
      mkdir -p "$settings"
      cat >"$settings/xfwm4.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="button_layout" type="string" value="O|HMC"/>
  </property>
</channel>
EOF
      e2e_start_bus "$home/bus" "xfwm4's session bus" HOME="$home" XDG_CONFIG_HOME="$home"
      env HOME="$home" XDG_CONFIG_HOME="$home" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" \
        xfwm4 --compositor=off --sm-client-disable >"$E2E_WORK/wm.log" 2>&1 &
      ;;
    *) e2e_fail "no window manager \"$E2E_WM\" known to the tests" ;;
  esac
  E2E_PIDS+=($!)
  e2e_wait 10 "$E2E_WM to manage the screen" e2e_wm_ready
}

e2e_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The folder the program keeps its settings in, E2E_PROGRAM: a copy of the built program folder,
# so that what the program writes stays with the test; or for an installed program the data
# folder of a home of the test's own. E2E_FILES is the folder of the files the program reads, and
# E2E_PROGRAM_FILE the program.
e2e_program_folder() {
  if [ -n "${E2E_INSTALLED:-}" ]; then
    export HOME=$E2E_WORK/home
    unset XDG_DATA_HOME
    E2E_PROGRAM=$HOME/.local/share/stackle
    E2E_FILES=$E2E_BUILT
    E2E_PROGRAM_FILE=$E2E_INSTALLED
    mkdir -p "$E2E_PROGRAM"
  else
    E2E_PROGRAM=$E2E_WORK/program
    E2E_FILES=$E2E_PROGRAM
    E2E_PROGRAM_FILE=$E2E_PROGRAM/stackle
    mkdir -p "$E2E_PROGRAM"
    cp -a "$E2E_BUILT"/. "$E2E_PROGRAM"/
    rm -f "$E2E_PROGRAM/Stackle.ini"
  fi
  # A cell on screen is exactly one of these bitmaps' top-left 16 x 16 pixels.
  declare -gA E2E_CELL_OF=()
  local name mark
  for name in blank pit piece1 piece2 piece3 piece4; do
    case $name in blank) mark=. ;; pit) mark='#' ;; *) mark=${name#piece} ;; esac
    E2E_CELL_OF[$(convert "$E2E_FILES/$name.bmp[0]" -crop 16x16+0+0 +repage -format '%#' info:)]=$mark
  done
  [ ${#E2E_CELL_OF[@]} -eq 6 ] || e2e_fail "two of the cell bitmaps are alike; the pit cannot be read"
}

# e2e_launch [PROGRAM]: starts the program (E2E_PROGRAM_FILE, unless another is named) from an
# unrelated working folder, with the variables in E2E_ENV added, and waits for its main window.
e2e_launch() {
  e2e_start_program "$@"
  e2e_wait 20 "the main window \"Stackle\"" e2e_find_main_window
  e2e_geometry
}

# e2e_start_program [PROGRAM]: the same without waiting; its process id is left in E2E_APP_PID.
# Bash 5.3 starts a background job of a script with SIGINT and SIGQUIT ignored, as POSIX has it
# (5.2 let them through to a program it runs with exec), and a program keeps what it is started
# with ignored: each start puts them back, as a desktop's launcher gives them.
e2e_start_program() {
  local program=${1:-$E2E_PROGRAM_FILE}
  (trap - INT QUIT && cd "$E2E_WORK/cwd" && exec env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$E2E_WORK/runtime" \
    "${E2E_ENV[@]}" "$program" >"$E2E_WORK/program.log" 2>&1) &
  E2E_APP_PID=$!
  E2E_PIDS+=("$E2E_APP_PID")
}

# e2e_titled TITLE: the ids of the mapped windows titled exactly TITLE, one a line. Mutter 48
# draws its frames in a client of its own, whose windows (class "mutter-x11-frames") carry the
# title of the window they frame: those are left out.
e2e_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    if [[ $(xprop -id "$w" WM_CLASS 2>/dev/null) != *'"mutter-x11-frames"'* ]]; then echo "$w"; fi
  done
}

e2e_find_main_window() {
  local w
  for w in $(e2e_titled Stackle); do
    # The menus' pop-ups carry the same title; the main window is the managed one.
    if xwininfo -id "$w" | grep -q 'Override Redirect State: no'; then
      E2E_WIN=$w
      return 0
    fi
  done
  return 1
}

# Window geometry; the client area is the bottom 366 pixels, below the menu bar.
e2e_geometry() {
  local info
  info=$(xwininfo -id "$E2E_WIN")
  E2E_WIN_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  E2E_WIN_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  E2E_WIN_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
  E2E_WIN_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
  E2E_MENU_H=$((E2E_WIN_H - E2E_CLIENT_H))
  E2E_CX=$E2E_WIN_X
  E2E_CY=$((E2E_WIN_Y + E2E_MENU_H))
}

# e2e_window_rect WINDOW: prints the window's client area on the screen: X Y W H.
e2e_window_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}

# The program's process is alive (an exited child that is not yet reaped does not count).
e2e_program_running() {
  local state
  state=$(ps -o stat= -p "$E2E_APP_PID" 2>/dev/null || true)
  [ -n "$state" ] && [[ $state != Z* ]]
}

# e2e_shot NAME: a screenshot of the whole screen; its path is left in SHOT.
e2e_shot() {
  SHOT=$E2E_SHOTS/$1.png
  import -window root "$SHOT"
  local known
  for known in "${E2E_SHOT_LIST[@]}"; do [ "$known" = "$SHOT" ] && return 0; done
  E2E_SHOT_LIST+=("$SHOT")
}

# e2e_read_pit SHOT: PIT[(r-1)*10 + c-1] for cell [c, r] holds '.' blank, '#' settled, 1..4 a
# falling piece of that colour, '?' anything else (a picture over the pit, say); PIT_TEXT draws it.
e2e_read_pit() {
  local sigs i=0 sig
  mapfile -t sigs < <(convert "$1" -crop "160x320+$((E2E_CX + 65))+$((E2E_CY + 19))" +repage \
    -crop 16x16 +repage -format '%#\n' info:)
  [ ${#sigs[@]} -eq 200 ] || e2e_fail "could not cut the pit into 200 cells in $1"
  PIT=()
  PIT_TEXT=""
  for sig in "${sigs[@]}"; do
    PIT[i]=${E2E_CELL_OF[$sig]:-?}
    PIT_TEXT+=${PIT[i]}
    i=$((i + 1))
    ((i % 10)) || PIT_TEXT+=$'\n'
  done
}

# cell COLUMN ROW: the mark of cell [COLUMN, ROW] of the pit read last.
cell() { echo "${PIT[($2 - 1) * 10 + $1 - 1]}"; }

# count_cells PATTERN [FIRST_ROW LAST_ROW]: how many cells of the pit read last match the glob PATTERN.
count_cells() {
  local from=${2:-1} to=${3:-20} n=0 r c
  for ((r = from; r <= to; r++)); do
    for ((c = 1; c <= 10; c++)); do
      # shellcheck disable=SC2053
      [[ ${PIT[(r - 1) * 10 + c - 1]} == $1 ]] && n=$((n + 1))
    done
  done
  echo "$n"
}

# e2e_cells_sharp SHOT: on a screen of twice the pixel density (E2E_CX and E2E_CY in its pixels),
# every one of the pit's 200 cells, 32 x 32 pixels each, is exactly one cell bitmap enlarged by
# pixel doubling: sharp, unblurred. How many show a piece is left in PIECE_CELLS.
e2e_cells_sharp() {
  if [ -z "${E2E_DOUBLED[*]:-}" ]; then
    declare -gA E2E_DOUBLED=()
    local name
    for name in blank pit piece1 piece2 piece3 piece4; do
      E2E_DOUBLED[$(convert "$E2E_FILES/$name.bmp[0]" -crop 16x16+0+0 +repage -scale 200% -format '%#' info:)]=$name
    done
  fi
  local sums sum tile
  mapfile -t sums < <(convert "$1" -crop "320x640+$((E2E_CX + 130))+$((E2E_CY + 38))" +repage \
    -crop 32x32 +repage -format '%#\n' info:)
  [ ${#sums[@]} -eq 200 ] || return 1
  PIECE_CELLS=0
  for sum in "${sums[@]}"; do
    tile=${E2E_DOUBLED[$sum]:-}
    [ -n "$tile" ] || return 1
    if [[ $tile == piece* ]]; then PIECE_CELLS=$((PIECE_CELLS + 1)); fi
  done
}

# e2e_crop SHOT X Y W H OUT: cut a rectangle of the client area out of a screenshot.
e2e_crop() { convert "$1" -crop "$4x$5+$((E2E_CX + $2))+$((E2E_CY + $3))" +repage "$6"; }

# e2e_shows_picture SHOT X Y W H PICTURE: the client rectangle shows PICTURE stretched to W x H.
e2e_shows_picture() {
  local ref=$E2E_WORK/ref.png
  convert "$6" -resize "$4x$5!" "$ref"
  e2e_screen_matches "$1" $((E2E_CX + $2)) $((E2E_CY + $3)) "$4" "$5" "$ref"
}

# e2e_screen_matches SHOT X Y W H REFERENCE: the rectangle of the screen at X, Y shows REFERENCE,
# an image of W x H. A picture may be stretched any way: the match allows for the resampling,
# not for another picture.
e2e_screen_matches() {
  local out=$E2E_WORK/crop.png err
  convert "$1" -crop "$4x$5+$2+$3" +repage "$out"
  err=$(compare -metric RMSE "$out" "$6" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  awk -v e="$err" 'BEGIN { exit !(e != "" && e < 0.08) }'
}

# e2e_shows_backdrop SHOT X Y W H: the client rectangle shows the window's backdrop bitmap, pixel for pixel.
e2e_shows_backdrop() {
  local out=$E2E_WORK/crop.png ref=$E2E_WORK/ref.png
  e2e_crop "$1" "$2" "$3" "$4" "$5" "$out"
  convert "$E2E_FILES/bluewave.bmp[0]" -crop "$4x$5+$2+$3" +repage "$ref"
  [ "$(e2e_differing_pixels "$out" "$ref")" = 0 ]
}

# e2e_differing_pixels A B: how many pixels of the two pictures differ, 0 for none. ImageMagick 6
# prints the count alone, 7 the count and then its normalised figure in brackets ("0 (0)"), and
# 7.1.2 counts a pixel by the share of its channels that differ (66.6667 of 100 red and blue
# pixels): the first figure, whichever. Pictures that cannot be compared print compare's error.
e2e_differing_pixels() {
  local out
  out=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [[ $out =~ ^([0-9.e+-]+)( \(.*\))?$ ]] && out=${BASH_REMATCH[1]}
  # 0, 0.0, 0e+00: no pixel differs.
  awk -v n="$out" 'BEGIN { exit !(n ~ /^[0-9.e+-]+$/ && n + 0 == 0) }' && out=0
  echo "$out"
}

# e2e_colours SHOT X Y W H: how many colours the client rectangle holds (1 means plain, no text).
e2e_colours() {
  convert "$1" -crop "$4x$5+$((E2E_CX + $2))+$((E2E_CY + $3))" +repage -format '%k' info:
}

# The three status panels lie at x = 0, 94 and 188 of the bar at y = 347; their insides, without bevels.
e2e_status_panels_colours() {
  local x out=""
  for x in 0 94 188; do out+="$(e2e_colours "$1" $((x + 3)) 350 86 13) "; done
  echo "${out% }"
}

# e2e_key KEYS...: key presses, sent to whichever window has the focus.
e2e_key() { e2e_xdotool_key 60 "$@"; }

# e2e_xdotool_key DELAY KEYS...: xdotool's key command, with each function key given by its keycode.
# xdotool 3.20160805 misreads the function keys' CTRL+ALT key type of xkeyboard-config 2.48
# (Debian 13 has 2.42): it holds Alt down for F1 to F12 themselves, and the program gets Alt+F2.
# A keycode it presses alone, at the level the keymap gives it with no modifier.
e2e_xdotool_key() {
  local delay=$1 key part keys=() out parts
  shift
  for key; do
    out=""
    IFS=+ read -ra parts <<<"$key"
    for part in "${parts[@]}"; do
      if [[ $part =~ ^F[0-9]+$ ]]; then
        e2e_keycode "$part"
        part=$KEYCODE
      fi
      out+=${out:++}$part
    done
    keys+=("$out")
  done
  xdotool key --delay "$delay" "${keys[@]}"
}

# e2e_keycode KEYSYM: the keycode whose first level is KEYSYM in the display's keymap (xkbcomp
# comes with the X server), looked up once a display; it is left in KEYCODE.
declare -gA E2E_KEYCODES=()
e2e_keycode() {
  local id="$DISPLAY:$1"
  if [ -z "${E2E_KEYCODES[$id]:-}" ]; then
    E2E_KEYCODES[$id]=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null | awk -v sym="$1" '
      /^ *<[^>]+> *= *[0-9]+;/ { name = $1; gsub(/[<>]/, "", name); v = $3; sub(/;.*/, "", v); code[name] = v }
      /^ *key +<[^>]+>/ { match($0, /<[^>]+>/); key = substr($0, RSTART + 1, RLENGTH - 2) }
      /^ *(key +<[^>]+> *\{ *)?(symbols\[Group1\] *= *)?\[/ && key != "" {
        s = $0; sub(/^[^[]*(\[Group1\][^[]*)?\[ */, "", s); split(s, f, /[ ,\]]+/)
        if (f[1] == sym && code[key] != "" && found == "") found = code[key]
      }
      END { print found }')
    [ -n "${E2E_KEYCODES[$id]}" ] || e2e_fail "no key of the keymap on $DISPLAY gives $1"
  fi
  KEYCODE=${E2E_KEYCODES[$id]}
}

# e2e_start_game: F2, and wait until the first piece shows (its screenshot is "running").
e2e_start_game() {
  e2e_key F2
  e2e_wait 5 "a piece after F2" e2e_piece_shown
}

e2e_piece_shown() { e2e_shot running && e2e_read_pit "$SHOT" && [ "$(count_cells '[1-4]')" = 4 ]; }

e2e_focus_main() { xdotool windowactivate --sync "$E2E_WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$E2E_WIN"; }

# e2e_menu LETTER ITEM: open a menu of the menu bar with Alt+LETTER, wait for it, choose ITEM's access letter.
e2e_menu() {
  e2e_key "alt+$1"
  e2e_wait 5 "the menu of Alt+$1 to open" e2e_popup_open
  e2e_key "$2"
}

# e2e_exit SECONDS [WHAT]: Game > Exit, then up to SECONDS for the program to end.
e2e_exit() {
  e2e_menu g x
  e2e_wait "$1" "${2:-the program to end after Exit}" eval '! e2e_program_running'
}

# Game > Stop Game, and the summary that comes; its id is left in FOUND_WIN.
e2e_stop_to_summary() {
  e2e_menu g s
  e2e_wait 5 "the \"Game Summery\" window after Stop Game" e2e_window_visible "Game Summery"
}

# e2e_type_name NAME: in the active summary, NAME in place of the name field's text (the OK button
# has the focus first; Tab leads to the name).
e2e_type_name() {
  e2e_key Tab ctrl+a
  xdotool type --delay 20 "$1"
}

# The summary's OK, then the high scores that come after it, closed by their OK.
e2e_confirm_to_high_scores() {
  e2e_key Return
  e2e_wait 5 "\"High Scores\" after the summary's OK" e2e_window_visible "High Scores"
  xdotool windowactivate --sync "$FOUND_WIN"
  e2e_key Return
  e2e_wait 5 "\"High Scores\" to close" e2e_window_gone "High Scores"
}

e2e_popup_open() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^stackle$' 2>/dev/null); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# e2e_window_visible TITLE: a mapped window of that exact title exists; its id is left in FOUND_WIN.
e2e_window_visible() {
  FOUND_WIN=$(e2e_titled "$1" | head -n1)
  [ -n "$FOUND_WIN" ]
}

e2e_window_gone() { ! e2e_window_visible "$1"; }

# e2e_run_a_little: lets the held program run 3 ms, and holds it again. The wait is bash's own read
# on a pipe that never speaks: a sleep command would first have to start.
e2e_run_a_little() {
  [ -n "${E2E_NAP:-}" ] || exec {E2E_NAP}<> <(:)
  kill -CONT "$E2E_APP_PID"
  read -r -t 0.003 -u "$E2E_NAP" || true
  kill -STOP "$E2E_APP_PID"
}

# e2e_wayland_splash_first LOG: in the program's Wayland protocol log, the splash, the first surface
# given a role, had its picture attached and committed before the main window was made. A surface
# shows nothing until then. The log names an object wl_surface@13 as libwayland 1.21 (Debian 12) does,
# and wl_surface#13 as 1.23 (Debian 13) does: every pattern of the tests takes both, as [@#].
e2e_wayland_splash_first() {
  local log=$1 splash attached main_made committed
  splash=$(sed -n 's/.*get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#]\([0-9]*\)).*/\1/p' "$log" | head -n1)
  [ -n "$splash" ] || e2e_fail "no surface of the splash screen in the protocol log"
  attached=$(grep -n -m1 "wl_surface[@#]$splash\.attach(wl_buffer[@#]" "$log" | cut -d: -f1 || true)
  main_made=$(grep -n -m1 -F 'set_title("Stackle")' "$log" | cut -d: -f1 || true)
  [ -n "$attached" ] && [ -n "$main_made" ] && ((attached < main_made)) ||
    e2e_fail "the splash screen had nothing drawn on it before the main window came"
  committed=$(awk -v from="$attached" -v s="wl_surface[@#]$splash\\.commit\\(\\)" 'NR > from && $0 ~ s { print NR; exit }' "$log")
  [ -n "$committed" ] && ((committed < main_made)) ||
    e2e_fail "the splash screen's picture was not committed before the main window came"
}

# e2e_start_copy [PROGRAM [ENV...]]: another start of the program in the background, with the
# variables ENV added after E2E_ENV (and maybe a command that runs the program, as "unshare -n env");
# its id is left in COPY, its output goes to copy.log.
e2e_start_copy() {
  local program=${1:-$E2E_PROGRAM_FILE}
  shift || true
  (trap - INT QUIT && cd "$E2E_WORK/cwd" && exec env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$E2E_WORK/runtime" \
    "${E2E_ENV[@]}" "$@" "$program" >>"$E2E_WORK/copy.log" 2>&1) &
  COPY=$!
  E2E_PIDS+=("$COPY")
}

# How many main windows "Stackle" are up (the menus' pop-ups carry the same title).
e2e_main_windows() {
  local w n=0
  for w in $(e2e_titled Stackle); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: no' && n=$((n + 1))
  done
  echo "$n"
}

# e2e_second_start_raises WHAT [ENV...]: with the main window minimised, another start on the
# same settings (ENV added to its variables) ends with status 0 and brings the one main window
# back active.
e2e_second_start_raises() {
  local what=$1 status=0
  shift
  xdotool windowminimize --sync "$E2E_WIN"
  e2e_start_copy "$E2E_PROGRAM_FILE" "$@"
  e2e_wait 10 "the second start to end ($what)" eval '! kill -0 $COPY 2>/dev/null'
  wait "$COPY" || status=$?
  [ "$status" = 0 ] || e2e_fail "a second start ($what) ended with status $status (its output: $(cat "$E2E_WORK/copy.log"))"
  e2e_wait 5 "the first window to be active again ($what)" eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_WIN" ]'
  [ "$(e2e_main_windows)" = 1 ] || { e2e_shot "$what"; e2e_fail "$(e2e_main_windows) main windows after a second start ($what) in $SHOT"; }
}

e2e_pass() {
  E2E_OK=1
  e2e_log "passed"
}
