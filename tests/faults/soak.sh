#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A soak of the real program: random keys at the keyboard's repeat rate, games started and stopped, pauses and focus changes;
# the program stays alive, its memory stops growing after the warm-up, and Exit leaves a settings file with all 65 keys.
# Usage: soak.sh PROGRAM_FOLDER PICTURES_FOLDER [SECONDS]  (300 by hand; CI runs 60)
. "$(dirname "$0")/faultlib.sh"
seconds=${3:-300}
e2e_init "$1" "$2"
e2e_launch
# Another window to take the focus away now and then.
xmessage -name other -geometry +600+500 "another program" >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_wait 10 "the other window" e2e_window_visible other
other=$FOUND_WIN

rss_kb() {
  local kb
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_APP_PID/status" 2>/dev/null)
  [ -n "$kb" ] || e2e_fail "cannot read the program's memory from /proc/$E2E_APP_PID/status"
  echo "$kb"
}
keys=(Left Left Right Right Up Up Down space space Return c F2 Escape)
warmup=$((seconds < 180 ? seconds / 3 : 60))
start=$(date +%s)
events=0
rss_start=
e2e_focus_main
while (($(date +%s) - start < seconds)); do
  # A burst of 30 keys takes a second, as a held key repeats.
  burst=()
  for ((i = 0; i < 30; i++)); do burst+=("${keys[RANDOM % ${#keys[@]}]}"); done
  e2e_xdotool_key 33 "${burst[@]}"
  events=$((events + 30))
  case $((RANDOM % 10)) in
    0) xdotool windowactivate "$other" >/dev/null 2>&1 || true; sleep 0.2; e2e_focus_main ;;
    # Stop Game from the menu; under an open dialog the menu does not open and the keys go on.
    # With no game to stop the menu stays open: Esc closes it and leaves the menu bar, or the
    # next burst's arrows and Enter would walk the menu to Exit.
    1)
      xdotool key alt+g; sleep 0.2; xdotool key s; events=$((events + 2))
      sleep 0.1
      if e2e_popup_open; then xdotool key Escape Escape; events=$((events + 2)); fi
      ;;
    2) e2e_focus_main ;;
  esac
  e2e_program_running || e2e_fail "the program died after $events events"
  if [ -z "$rss_start" ] && (($(date +%s) - start >= warmup)); then
    rss_start=$(rss_kb)
    e2e_log "memory after the warm-up of ${warmup}s: ${rss_start} kB"
  fi
done
rss_end=$(rss_kb)
e2e_log "memory at the end of ${seconds}s: ${rss_end} kB after $events events"
# Some settling of Qt's caches is allowed; a leak of anything the game makes per event is not.
allowed=$((rss_start + rss_start / 20 + 2048))
((rss_end <= allowed)) || e2e_fail "memory grew from ${rss_start} kB to ${rss_end} kB (allowed ${allowed} kB)"

# Whatever dialog the keys left open goes; then Exit.
for ((i = 0; i < 4; i++)); do
  e2e_window_visible "Game Summery" || e2e_window_visible "High Scores" || e2e_window_visible "About Stackle" || break
  xdotool windowactivate --sync "$FOUND_WIN" >/dev/null 2>&1 || true
  e2e_key Return
  sleep 0.3
done
fault_exit
keys_found=$(fault_settings_keys "$E2E_PROGRAM/Stackle.ini")
[ "$keys_found" = 65 ] || e2e_fail "the settings file gives $keys_found of the 65 keys after Exit"
e2e_pass
