#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A settings file of 10 MB of noise: start-up reads it, a game is played, and Exit leaves a file that gives all 65 keys.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
head -c $((10 << 20)) /dev/urandom >"$E2E_PROGRAM/Stackle.ini"
e2e_launch
fault_play_through
fault_exit
keys=$(fault_settings_keys "$E2E_PROGRAM/Stackle.ini")
[ "$keys" = 65 ] || e2e_fail "the settings file gives $keys of the 65 keys after Exit"
e2e_pass
