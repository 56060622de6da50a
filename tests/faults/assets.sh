#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One asset file missing, replaced by garbage, by a pipe and by a link to /dev/zero: the error the player is shown (or silence), at once, and a program that goes on and plays.
# Usage: assets.sh PROGRAM_FOLDER PICTURES_FOLDER FILE
. "$(dirname "$0")/faultlib.sh"
file=$3
E2E_NAME=asset-$file
e2e_init "$1" "$2"

# missing | garbage | fifo | zero: does the player see a message box at start-up? A pipe or a
# device is a file that cannot be opened, whatever kind of file it stands for.
expects_box() {
  case $1:$file in
    garbage:*.wav) return 1 ;;  # an image that is not a playable WAV image is silence
    *) return 0 ;;
  esac
}

for damage in missing garbage fifo zero; do
  e2e_log "$file $damage"
  # Removed first: copying onto a pipe would wait for a reader.
  rm -f "$E2E_PROGRAM/$file" "$E2E_PROGRAM/Stackle.ini"
  case $damage in
    missing) ;;
    garbage) head -c 4096 /dev/urandom >"$E2E_PROGRAM/$file" ;;
    fifo) mkfifo "$E2E_PROGRAM/$file" ;;
    zero) ln -s /dev/zero "$E2E_PROGRAM/$file" ;;
  esac
  if expects_box "$damage"; then
    fault_launch_with_box "$damage-box"
  else
    e2e_launch
    sleep 1
    fault_no_box "$damage-unexpected" "for a $damage $file"
  fi
  fault_play_through
  fault_exit
done
e2e_pass
