#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A full disk at the save: the program folder is a small tmpfs with no room left; Exit keeps the old settings file and says "Unable to write to" it.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
mount_point=$E2E_WORK/full
mkdir -p "$mount_point"
size_kb=$(( $(du -sk "$E2E_PROGRAM" | cut -f1) + 1024 ))
if ! error=$(mount -t tmpfs -o "size=${size_kb}k" stackle-full "$mount_point" 2>&1); then
  e2e_skip "mount: this machine does not let the test mount a tmpfs (it needs root and mount rights): $error"
fi
unmount() { umount "$mount_point" 2>/dev/null || true; }
# The program goes before the tmpfs it runs from, and the tmpfs before the folder it is in.
trap 'status=$?; kill "${E2E_APP_PID:-}" 2>/dev/null; wait "${E2E_APP_PID:-}" 2>/dev/null; unmount; (exit $status); e2e_cleanup' EXIT
cp -a "$E2E_PROGRAM"/. "$mount_point"/
E2E_PROGRAM=$mount_point
E2E_PROGRAM_FILE=$E2E_PROGRAM/stackle
# The old file: one the program wrote, with another program's section that must survive.
printf '[Other]\nkeep=me\n[Settings]\nName=Old\n' >"$E2E_PROGRAM/Stackle.ini"
cp "$E2E_PROGRAM/Stackle.ini" "$E2E_WORK/old.ini"
e2e_launch
# Everything the tmpfs has left goes into one file.
head -c $((size_kb << 10)) /dev/zero >"$E2E_PROGRAM/filler" 2>/dev/null || true
e2e_focus_main
e2e_menu g x
e2e_wait 20 "the message box at the failed save" fault_box_open
fault_dismiss_box unable-to-write
e2e_wait 15 "the program to end after the failed save" eval '! e2e_program_running'
cmp -s "$E2E_PROGRAM/Stackle.ini" "$E2E_WORK/old.ini" || e2e_fail "the old settings file changed: $(head -c 200 "$E2E_PROGRAM/Stackle.ini")"
! compgen -G "$E2E_PROGRAM/Stackle.ini.tmp*" >/dev/null || e2e_fail "a half-written temporary file was left beside the settings"
rm -f "$E2E_PROGRAM/filler"
trap - EXIT
unmount
E2E_PROGRAM=$E2E_WORK/program
e2e_pass
e2e_cleanup
