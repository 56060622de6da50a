#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's sound effects through a PulseAudio server: the server lists the program and its
# stream by name, the theme sounds at show, the device sleeps when all is quiet and wakes for the
# next effect, each drop is heard at its key, and Sound off silences the drops until Sound on plays
# the theme again. What was heard is read from a recording of the server's sink.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_init "$@"
pulse_session 1 0

start=$(pulse_now)
e2e_launch
e2e_wait 10 "the program's stream on the sound server" eval '[ "$(pulse_program_streams)" = 1 ]'

# What the desktop's mixer shows: every client and the stream carry the program's own names.
clients=$(pulse_properties clients)
stream=$(pulse_properties sink-inputs)
[ "$(grep -c '^--$' <<<"$clients")" -ge 1 ] || e2e_fail "the server lists no client of the program"
for line in 'application.name = "Stackle"' 'application.icon_name = "io.github.stackle.Stackle"'; do
  [ "$(grep -cxF "$line" <<<"$clients")" = "$(grep -c '^--$' <<<"$clients")" ] ||
    e2e_fail "not every client of the program has $line:"$'\n'"$clients"
done
for line in 'application.name = "Stackle"' 'application.icon_name = "io.github.stackle.Stackle"' 'media.role = "game"' \
  'media.name = "Sound effects and music"'; do
  grep -qxF "$line" <<<"$stream" || e2e_fail "the program's stream has no $line:"$'\n'"$stream"
done

e2e_wait 10 "the theme at show" pulse_heard "$start" $((start + 10000)) "${PULSE_THEME[@]}"
read -r _ theme_end _ <<<"$HEARD"
e2e_log "the theme sounded at $HEARD (from and to in ms of the recording, peak, ms sounded)"
e2e_wait 15 "the sound device to sleep once all is quiet" eval '[ "$(pulse_program_streams)" = 0 ]'

e2e_focus_main
e2e_start_game
# With the device asleep a drop wakes it, and is heard at once, whole.
at=$(pulse_now)
pulse_quiet $((theme_end + 50)) "$at" || e2e_fail "sound while all was quiet: $(pulse_soundings $((theme_end + 50)) "$at")"
e2e_key space
e2e_wait 5 "the drop from a sleeping device at $at" pulse_heard "$at" $((at + 1000)) "${PULSE_DROP[@]}"
e2e_log "the drop from a sleeping device: key at $at, heard at $HEARD"
[ "$(pulse_program_streams)" = 1 ] || e2e_fail "no stream of the program after the wake"
# And with it awake.
sleep 1
at=$(pulse_now)
e2e_key space
e2e_wait 5 "the drop from an awake device at $at" pulse_heard "$at" $((at + 1000)) "${PULSE_DROP[@]}"
e2e_log "the drop from an awake device: key at $at, heard at $HEARD"

# Sound off: a drop is not heard. During a game the Options menu opens on Piece Preview.
sleep 0.5
pulse_option 1
at=$(pulse_now)
e2e_key space
sleep 1.5
pulse_quiet "$at" "$(pulse_now)" || e2e_fail "a drop with Sound off was heard: $(pulse_soundings "$at")"
# Sound on plays the theme at once.
pulse_option 1
e2e_wait 5 "the theme after Sound on at $CHOSEN" pulse_heard "$CHOSEN" $((CHOSEN + 1000)) "${PULSE_THEME[@]}"

e2e_exit 10
grep -qx 'Sound=1' "$E2E_PROGRAM/Stackle.ini" || e2e_fail "Sound is not written as 1"
e2e_pass
