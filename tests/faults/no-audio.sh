#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No audio device: the program starts silent, plays, and Exit writes sound and music off.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
# SDL finds no driver of that name, as on a machine without a sound card.
E2E_ENV=(SDL_AUDIODRIVER=none-such)
e2e_launch
sleep 1
if fault_box_open; then e2e_shot unexpected-box; e2e_fail "a message box without an audio device in $SHOT"; fi
fault_play_through
fault_exit
grep -qx 'Sound=0' "$E2E_PROGRAM/Stackle.ini" || e2e_fail "Sound is not written as 0 without a device"
grep -qx 'Music=0' "$E2E_PROGRAM/Stackle.ini" || e2e_fail "Music is not written as 0 without a device"
e2e_pass
