#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No audio device: the program starts silent, plays, and Exit writes sound and music off.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
# SDL finds no driver of that name, as on a machine without a sound card.
E2E_ENV=(SDL_AUDIODRIVER=none-such)
e2e_launch
sleep 1
fault_no_box unexpected-box "without an audio device"
fault_play_through
fault_exit
fault_sound_music_written 0 0 "without a device"
e2e_pass
