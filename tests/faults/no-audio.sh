#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No audio device: the program starts silent and plays, and Exit leaves the player's Sound and Music in the file as they were; the next session, with a device, plays the theme at its start.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
printf '[Settings]\nSound=1\nMusic=1\n' >"$E2E_PROGRAM/Stackle.ini"
# SDL finds no driver of that name, as on a machine without a sound card.
E2E_ENV=(SDL_AUDIODRIVER=none-such)
e2e_launch
sleep 1
fault_no_box unexpected-box "without an audio device"
fault_play_through
fault_exit
fault_sound_music_written 1 1 "without a device"

# The device is back: SDL's disk driver writes what the program plays into a file.
output=$E2E_WORK/output.raw
E2E_ENV=(SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$output")
e2e_launch
heard() { [ -s "$output" ] && [ -n "$(tr -d '\0' <"$output" | head -c 1)" ]; }
e2e_wait 10 "the theme from the session with a device" heard
fault_exit
fault_sound_music_written 1 1 "with a device"
e2e_pass
