#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program runs on Wayland too: under a headless compositor the splash screen is drawn before the main window comes, the main window appears as "Stackle" with the desktop's app id and draws itself; when the compositor goes away, the program saves as Exit does and ends.
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/stackle-wayland.XXXXXX")
# A copy of the program folder, so that the settings file it writes stays with the test.
cp -a "$1" "$work/program"
rm -f "$work/program"/Stackle.ini*
program=$work/program/stackle
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ $status -eq 0 ]; then rm -rf "$work"; else echo "[wayland] kept for inspection: $work" >&2; fi
}
trap cleanup EXIT
fail() { echo "[wayland] FAIL: $*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=stackle-test --width=1024 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/stackle-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/stackle-test" ] || fail "the compositor did not start: $(tail -3 "$work/weston.log")"

# The protocol log shows what the program asks of the compositor.
(cd "$work" && exec env WAYLAND_DISPLAY=stackle-test QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy WAYLAND_DEBUG=1 \
  "$program" >"$work/program.log" 2>&1) &
app=$!
pids+=("$app")
shown() { grep -q 'set_title("Stackle")' "$work/program.log" && grep -q 'wl_surface[@#][0-9]*\.commit' "$work/program.log"; }
for _ in $(seq 200); do shown && break; sleep 0.05; done
shown || fail "no main window titled \"Stackle\" was shown on Wayland"
grep -q 'set_app_id("io.github.stackle.Stackle")' "$work/program.log" || fail "the main window does not carry the app id \"io.github.stackle.Stackle\""
e2e_wayland_splash_first "$work/program.log"
sleep 1
kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
if grep -qi 'protocol error\|Segmentation' "$work/program.log"; then fail "errors in the program's log"; fi

kill "${pids[0]}"
status=0
wait "$app" || status=$?
[ "$status" = 1 ] || fail "the program ended with status $status once the compositor was gone, not 1"
grep -q '^\[MedScores\]' "$work/program/Stackle.ini" 2>/dev/null ||
  fail "the settings were not saved when the compositor went away"
echo "[wayland] passed (platform plugin: wayland)"
