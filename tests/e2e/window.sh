#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up as the player sees it: the splash screen first, then the main window at rest before any game.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Every window the program creates, maps and withdraws passes through the root window's substructure.
stdbuf -oL xev -root -event substructure >"$E2E_WORK/xev.log" 2>&1 &
E2E_PIDS+=($!)
# xev says nothing until an event comes: a throwaway window that it reports shows it is listening.
xev_listening() {
  xmessage -geometry +0+0 listening >/dev/null 2>&1 &
  local probe=$! seen=1 i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    grep -q '^CreateNotify' "$E2E_WORK/xev.log" && { seen=0; break; }
    sleep 0.05
  done
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  return "$seen"
}
e2e_wait 10 "the event watcher to start" xev_listening
e2e_launch
e2e_backdrop_painted() { e2e_shot idle && e2e_shows_backdrop "$SHOT" 0 0 56 347; }
e2e_wait 5 "the main window to be painted" e2e_backdrop_painted

# --- The main window ---------------------------------------------------------------------------
name=$(xprop -id "$E2E_WIN" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
[ "$name" = Stackle ] || e2e_fail "title is \"$name\", not \"Stackle\""
[ "$E2E_WIN_W" = "$E2E_CLIENT_W" ] || e2e_fail "window is $E2E_WIN_W wide, the client area must be 280"
((E2E_MENU_H > 10 && E2E_MENU_H < 40)) || e2e_fail "no room for a menu bar above 366 client rows: window is $E2E_WIN_H high"
# The backdrop is drawn at the client area's corner: finding it exactly where the 280 x 366 client
# area must start proves the menu bar above takes the rest of the window's height.
e2e_shows_backdrop "$SHOT" 0 0 280 9 || e2e_fail "the backdrop is not at the top-left of the client area in $SHOT"
e2e_shows_backdrop "$SHOT" 0 0 56 347 || e2e_fail "the backdrop left of the pit is not there in $SHOT"

# Fixed size: the window manager may neither resize nor maximise it.
hints=$(xprop -id "$E2E_WIN" WM_NORMAL_HINTS)
want="$E2E_CLIENT_W by $E2E_WIN_H"
grep -q "minimum size: $want" <<<"$hints" && grep -q "maximum size: $want" <<<"$hints" ||
  e2e_fail "the window's size is not fixed at $want: $hints"
actions=$(xprop -id "$E2E_WIN" _NET_WM_ALLOWED_ACTIONS)
if grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions"; then
  e2e_fail "the window manager lets the player resize or maximise the window: $actions"
fi

# Centred on the screen (1024 x 768).
((${E2E_WIN_X} * 2 + E2E_WIN_W - 1024 <= 2 && 1024 - E2E_WIN_W - E2E_WIN_X * 2 <= 2)) ||
  e2e_fail "window is not centred across: left edge at $E2E_WIN_X"

# The game-over picture over the pit, its own 161 x 62 pixels at GameOverPanel's inside.
e2e_shows_picture "$SHOT" 63 147 161 62 "$E2E_PICTURES/logo.png" ||
  e2e_fail "the game-over picture is not shown over the pit in $SHOT"
# The pit around it is all empty cells.
e2e_read_pit "$SHOT"
blank_out=$(($(count_cells . 1 7) + $(count_cells . 13 20)))
[ "$blank_out" = 150 ] || e2e_fail "pit rows 1-7 and 13-20 are not all blank before a game in $SHOT:"$'\n'"$PIT_TEXT"
# No preview before a game: the backdrop shows where the preview panel will be.
e2e_shows_backdrop "$SHOT" 240 112 33 57 || e2e_fail "something covers the preview's place before any game in $SHOT"
# The three status panels are empty: each inside is one plain colour.
panels=$(e2e_status_panels_colours "$SHOT")
[ "$panels" = "1 1 1" ] || e2e_fail "status panels are not empty (colours inside: $panels) in $SHOT"

# --- The splash screen, from the window events ------------------------------------------------
# One line per event: "create ID X Y W H", "managed ID" (the window manager took it, so it was
# asked to be shown) and "withdrawn ID".
events=$(awk '
  /^CreateNotify/ { want = "create"; next }
  /^ReparentNotify/ { want = "managed"; next }
  /^UnmapNotify/ { want = "withdrawn"; next }
  want == "create" && /window 0x/ {
    match($0, /window 0x[0-9a-f]+/); id = substr($0, RSTART + 7, RLENGTH - 7)
    match($0, /\(-?[0-9]+,-?[0-9]+\)/); split(substr($0, RSTART + 1, RLENGTH - 2), xy, ",")
    match($0, /width [0-9]+/); w = substr($0, RSTART + 6, RLENGTH - 6)
    match($0, /height [0-9]+/); h = substr($0, RSTART + 7, RLENGTH - 7)
    print "create", id, xy[1], xy[2], w, h; want = ""
  }
  (want == "managed" || want == "withdrawn") && /window 0x/ {
    match($0, /window 0x[0-9a-f]+/); print want, substr($0, RSTART + 7, RLENGTH - 7); want = ""
  }' "$E2E_WORK/xev.log")

# The splash: the window of 778 x 306 at 120 pixels per inch, scaled for this screen, so its
# shape gives it away, whatever its scale.
splash=$(awk '$1 == "create" && $5 > 300 { r = $5 * 306 - $6 * 778; if (r < 0) r = -r; if (r <= 2 * 778) { print $2; exit } }' <<<"$events")
[ -n "$splash" ] || e2e_fail "no window of the splash screen's shape was ever created; events:"$'\n'"$events"
main=$(printf '0x%x' "$E2E_WIN")
line_of() { grep -n -m1 -x "$1" <<<"$events" | cut -d: -f1; }
splash_shown=$(line_of "managed $splash")
main_shown=$(line_of "managed $main")
splash_gone=$(line_of "withdrawn $splash")
[ -n "$splash_shown" ] || e2e_fail "the splash screen $splash was never shown"
[ -n "$main_shown" ] || e2e_fail "the main window $main was never shown"
((splash_shown < main_shown)) || e2e_fail "the splash screen came after the main window"
[ -n "$splash_gone" ] || e2e_fail "the splash screen was never taken down"
((main_shown < splash_gone)) || e2e_fail "the splash screen went before the main window was shown"
# It stays until the three dialogs exist.
for title in About "Game Summery" "High Scores"; do
  dialog=$(xdotool search --name "^$title\$" | head -n1)
  [ -n "$dialog" ] || e2e_fail "the program has no window \"$title\""
  created=$(grep -n -m1 "^create $(printf '0x%x' "$dialog") " <<<"$events" | cut -d: -f1)
  [ -n "$created" ] && ((created < splash_gone)) || e2e_fail "the splash screen went before \"$title\" existed"
done
read -r _ _ sx sy sw sh < <(grep -m1 "^create $splash " <<<"$events")
((2 * sx + sw - 1024 <= 2 && 1024 - sw - 2 * sx <= 2 && 2 * sy + sh - 768 <= 2 && 768 - sh - 2 * sy <= 2)) ||
  e2e_fail "the splash screen (${sw}x$sh at $sx,$sy) is not centred on the screen"
if xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable; then e2e_fail "the splash screen is still on the screen"; fi

e2e_pass
