#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing for a user: the program folder, launcher, menu entry and icons; the launcher starts the game, whose settings stay in the installed folder; an upgrade keeps them; uninstall asks before removing them.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)

export HOME=$E2E_WORK/home
mkdir -p "$HOME"
share=$HOME/.local/share
folder=$share/stackle
"$top/tools/install" "$E2E_PROGRAM" >"$E2E_WORK/install.log" || e2e_fail "tools/install failed: $(cat "$E2E_WORK/install.log")"

[ -L "$HOME/.local/bin/stackle" ] || e2e_fail "no launcher link in ~/.local/bin"
[ "$(readlink -f "$HOME/.local/bin/stackle")" = "$folder/stackle" ] || e2e_fail "the launcher does not lead to $folder/stackle"
for file in blank.bmp pit.bmp piece1.bmp bluewave.bmp lines.wav stackle.mid Stackle.hlp; do
  [ -f "$folder/$file" ] || e2e_fail "$file was not installed beside the program"
done
desktop-file-validate "$share/applications/stackle.desktop" || e2e_fail "the menu entry does not validate"
grep -qx "Exec=$folder/stackle" "$share/applications/stackle.desktop" || e2e_fail "the menu entry does not start the installed program"
for size in 32 64 128; do
  icon=$share/icons/hicolor/${size}x${size}/apps/stackle.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || e2e_fail "no ${size}-pixel icon at $icon"
done

# Started through the launcher, the program finds its files and keeps its settings in its own folder.
e2e_launch "$HOME/.local/bin/stackle"
e2e_focus_main
e2e_menu g x
e2e_wait 5 "the program to end after Exit" eval '! e2e_program_running'
grep -q '^\[Settings\]$' "$folder/Stackle.ini" || e2e_fail "Exit wrote no settings file in $folder"

# An upgrade keeps the player's file as it is.
printf '[Settings]\nName=Kept\n[Mine]\nx=1\n' >"$folder/Stackle.ini"
cp "$folder/Stackle.ini" "$E2E_WORK/before.ini"
"$top/tools/install" "$E2E_PROGRAM" >>"$E2E_WORK/install.log"
cmp -s "$folder/Stackle.ini" "$E2E_WORK/before.ini" || e2e_fail "the upgrade changed Stackle.ini"

# Uninstall asks: no keeps the settings, yes removes them and the folder.
echo n | "$top/tools/uninstall" >"$E2E_WORK/uninstall.log"
[ ! -e "$HOME/.local/bin/stackle" ] && [ ! -e "$folder/stackle" ] && [ ! -e "$share/applications/stackle.desktop" ] ||
  e2e_fail "uninstall left the program, its launcher or its menu entry"
cmp -s "$folder/Stackle.ini" "$E2E_WORK/before.ini" || e2e_fail "uninstall removed the settings although told no"
echo y | "$top/tools/uninstall" >>"$E2E_WORK/uninstall.log"
[ ! -e "$folder" ] || e2e_fail "uninstall told yes left $folder"
e2e_pass
