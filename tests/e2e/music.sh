#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The music through a PulseAudio server: it starts with the program and starts over each time the
# piece ends, Music off silences it and lets the sound device sleep, and Music on starts it again
# from the beginning. The piece is one of the test's own, two seconds long: a note of half a second
# and a rest, so that each start of the piece is a note heard in a recording of the server's sink.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_init "$@"
pulse_session 0 1
# Format 0, 480 ticks a quarter at 120 beats a minute: the note C4 for 480 ticks, then 1440 ticks of rest.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\030\0\377\121\3\7\241\40\0\300\0\0\220\74\144\203\140\200\74\100\213\40\377\57\0' \
  >"$E2E_PROGRAM/stackle.mid"

# notes_from FROM: the times at which a note began from FROM on, in ms of the recording, one a line.
notes_from() { pulse_soundings "$1" | awk -v now="$(pulse_now)" '$2 + 200 <= now { print $1 }'; }
# each_two_seconds: the times read on standard input come one piece, 2000 ms, apart: none sooner,
# which would be the piece cut short, and none more than 600 ms later, which would be a silent gap
# before it starts over (a busy machine holds up a start by a few hundred ms).
each_two_seconds() { awk 'NR > 1 && ($1 - last < 1800 || $1 - last > 2600) { bad = 1 } { last = $1 } END { exit bad }'; }

start=$(pulse_now)
e2e_launch
e2e_wait 15 "the piece's note four times from start-up" eval '[ "$(notes_from "$start" | wc -l)" -ge 4 ]'
notes=$(notes_from "$start")
e2e_log "notes at $(echo $notes) ms of the recording"
each_two_seconds <<<"$notes" || e2e_fail "the notes are not one piece apart: $(echo $notes)"

# Music off: the note stops and the device sleeps. Outside a game the Options menu opens on
# Difficulty.
pulse_option 3
off=$CHOSEN
e2e_wait 10 "the sound device to sleep after Music off" eval '[ "$(pulse_program_streams)" = 0 ]'
pulse_quiet $((off + 1000)) "$(pulse_now)" || e2e_fail "sound after Music off: $(pulse_soundings $((off + 1000)))"

# Music on: the piece starts at its beginning, the note, and repeats again.
pulse_option 3
on=$CHOSEN
e2e_wait 10 "the piece's note three times after Music on" eval '[ "$(notes_from "$on" | wc -l)" -ge 3 ]'
notes=$(notes_from "$on")
e2e_log "Music on at $on ms, notes at $(echo $notes)"
(($(head -n1 <<<"$notes") - on < 1000)) || e2e_fail "the piece did not start with its note after Music on at $on: $(echo $notes)"
each_two_seconds <<<"$notes" || e2e_fail "the notes after Music on are not one piece apart: $(echo $notes)"

e2e_exit 10
grep -qx 'Music=1' "$E2E_PROGRAM/Stackle.ini" || e2e_fail "Music is not written as 1"
e2e_pass
