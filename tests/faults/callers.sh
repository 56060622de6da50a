#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Callers on the running program's socket that never finish a request (a process of the player's own that connects and says nothing, sends half a request, or sends far too much, and keeps its connections open, reconnecting as they are dropped): the game goes on, a real second start still brings the window forward, and TERM ends the program at once.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
lock=$E2E_PROGRAM/Stackle.ini.lock

# caller.py SOCKET FORM: keeps 8 connections to the abstract socket open, each saying FORM's
# words and then nothing more, and opens another for each that the program drops.
cat >"$E2E_WORK/caller.py" <<'EOF'
import socket, sys, time
name, form = sys.argv[1], sys.argv[2]
words = {"nothing": b"", "half a request": b"activation-token=abc", "64 KB": b"x" * 65536}[form]
open_ = []
while True:
    while len(open_) < 8:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect("\0" + name)
            s.setblocking(False)
            try:
                s.send(words)
            except BlockingIOError:
                pass
            open_.append(s)
        except OSError:
            s.close()
            break
    for s in list(open_):
        try:
            if s.recv(1, socket.MSG_DONTWAIT | socket.MSG_PEEK) == b"":
                open_.remove(s)
                s.close()
        except BlockingIOError:
            pass
        except OSError:
            open_.remove(s)
            s.close()
    time.sleep(0.02)
EOF

for form in "nothing" "half a request" "64 KB"; do
  e2e_log "callers that send $form"
  e2e_launch
  e2e_start_game
  e2e_wait 10 "the socket's name in the lock" grep -q '^socket=' "$lock"
  name=$(sed -n 's/^socket=//p' "$lock")
  python3 "$E2E_WORK/caller.py" "$name" "$form" &
  caller=$!
  E2E_PIDS+=("$caller")
  sleep 1

  # The piece keeps falling while they wait.
  e2e_shot "$form-before"
  e2e_read_pit "$SHOT"
  before=$PIT_TEXT
  sleep 2
  e2e_shot "$form-after"
  e2e_read_pit "$SHOT"
  [ "$PIT_TEXT" != "$before" ] || e2e_fail "the pit did not change in 2 s with callers that send $form (in $SHOT)"

  e2e_second_start_raises "with callers that send $form"

  # TERM saves and ends without waiting for them.
  kill -TERM "$E2E_APP_PID"
  e2e_wait 5 "the program to end on TERM with callers that send $form" eval '! e2e_program_running'
  kill "$caller"
  wait "$caller" 2>/dev/null || true
  wait "$E2E_APP_PID" 2>/dev/null || true
done

e2e_pass
