#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One program per settings file: a second start brings the first one's window forward and ends, two started at once leave one, a stuck first one is reported (and its box ends with the session), and a copy in another folder is independent.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

exited_with() { # PID STATUS
  local status=0
  wait "$1" || status=$?
  [ "$status" = "$2" ] || e2e_fail "a second start ended with status $status, not $2 (its output: $(cat "$E2E_WORK/copy.log"))"
}

# One after another: the first one's window, minimised, comes back active.
e2e_launch
first=$E2E_APP_PID
e2e_second_start_raises "one after another"
e2e_shot raised

# The first one stuck: the second says so in its own box and ends.
kill -STOP "$first"
e2e_start_copy
e2e_wait 10 "the second start's message box" eval 'xdotool search --onlyvisible --name "^Stackle\$" | grep -qv "^$E2E_WIN\$"'
e2e_shot stuck
box=$(xdotool search --onlyvisible --name '^Stackle$' | grep -v "^$E2E_WIN\$" | head -n1)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
e2e_key Return
exited_with "$COPY" 1
# Nobody may be there to answer it at a session's end: each signal that ends a session ends it.
for signal in TERM HUP INT QUIT; do
  e2e_start_copy
  e2e_wait 10 "the second start's message box before SIG$signal" eval 'xdotool search --onlyvisible --name "^Stackle\$" | grep -qv "^$E2E_WIN\$"'
  kill -s "$signal" "$COPY"
  e2e_wait 5 "the second start's box to end on SIG$signal" eval '! kill -0 $COPY 2>/dev/null'
  exited_with "$COPY" $((128 + $(kill -l "$signal")))
done
kill -CONT "$first"

# A copy of the program in another folder keeps settings of its own, and so does another player
# of an installed one: it runs beside the first.
if [ -n "${E2E_INSTALLED:-}" ]; then
  mkdir "$E2E_WORK/other"
  e2e_start_copy "$E2E_PROGRAM_FILE" HOME="$E2E_WORK/other"
else
  other=$E2E_WORK/other
  cp -a "$E2E_BUILT"/. "$other"/
  e2e_start_copy "$other/stackle"
fi
e2e_wait 20 "a second main window from another folder" eval '[ "$(e2e_main_windows)" = 2 ]'
kill "$COPY"
wait "$COPY" || true
kill "$first"
wait "$first" || true

# Two started at once: one window, one program left, the other ended with status 0.
e2e_start_copy
a=$COPY
e2e_start_copy
b=$COPY
e2e_wait 20 "one of two starts at once to end" eval '! kill -0 $a 2>/dev/null || ! kill -0 $b 2>/dev/null'
if kill -0 "$a" 2>/dev/null; then survivor=$a ended=$b; else survivor=$b ended=$a; fi
exited_with "$ended" 0
e2e_wait 20 "the main window of the one left" eval '[ "$(e2e_main_windows)" = 1 ]'
sleep 0.5
e2e_shot once
[ "$(e2e_main_windows)" = 1 ] || e2e_fail "$(e2e_main_windows) main windows from two starts at once in $SHOT"
kill -0 "$survivor" || e2e_fail "neither start at once is running"

e2e_pass
