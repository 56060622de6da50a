#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sound server missing, then there, then gone and back: started without it the program is
# silent, with no message box, and Exit leaves Sound and Music on in the file; the next session,
# with it, hears the theme and the music, and Exit keeps both on; a server gone while the device sleeps leaves the next
# drop silent, and once it is back the drop after is heard. What was heard is read from a
# recording of the server's sink.
. "$(dirname "$0")/faultlib.sh"
. "$(dirname "$0")/../e2e/pulse.sh"
e2e_init "$@"
pulse_init
ini=$E2E_PROGRAM/Stackle.ini

e2e_log "no sound server"
printf '[Settings]\nSound=1\nMusic=1\n' >"$ini"
e2e_launch
sleep 1
fault_no_box missing-box "without the sound server"
fault_play_through
fault_exit
fault_sound_music_written 1 1 "without the sound server"

# The next session finds the server, and the player's choice the first one left in the file.
e2e_log "the sound server there"
pulse_start
pulse_record
start=$(pulse_now)
e2e_launch
# The theme's two seconds, and the music, which goes on after them.
e2e_wait 10 "the theme and the music" pulse_sounding "$start" $((start + 5000)) 4000
fault_no_box present-box "with the sound server there"
fault_play_through
fault_exit
fault_sound_music_written 1 1 "with the sound server there"

e2e_log "the sound server gone while the device sleeps, then back"
printf '[Settings]\nSound=1\nMusic=0\n' >"$ini"
e2e_launch
e2e_wait 15 "the sound device to sleep once the theme is over" eval '[ "$(pulse_program_streams)" = 0 ]'
pulse_stop
e2e_focus_main
e2e_start_game
e2e_key space
sleep 0.5
e2e_program_running || e2e_fail "the program ended at a drop without the sound server"
pulse_start
pulse_record
sleep 0.5
at=$(pulse_now)
e2e_key space
e2e_wait 5 "the drop once the sound server is back, at $at" pulse_heard "$at" $((at + 1000)) "${PULSE_DROP[@]}"
pulse_quiet 0 "$at" || e2e_fail "sound before the drop: $(pulse_soundings 0 "$at")"
fault_no_box gone-box "after the sound server had gone"
fault_exit
e2e_pass
