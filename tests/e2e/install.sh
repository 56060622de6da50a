#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing for a user through the install rules: the program folder, launcher, menu entry, icons, AppStream data and manual page; the launcher starts the game, whose settings stay beside the installed program (no shared-install marker); an upgrade keeps them, an install of the earlier layout moves them over; uninstall asks before removing them.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
# The build tree holds the program folder it built.
build=$(cd "$E2E_BUILT/.." && pwd)

export HOME=$E2E_WORK/home
unset XDG_DATA_HOME
share=$HOME/.local/share
folder=$HOME/.local/lib/stackle

# A player of the earlier per-user install, which kept the program folder in the data folder.
old=$share/stackle
mkdir -p "$old"
cp -a "$E2E_PROGRAM"/. "$old"/
printf '[Settings]\nName=Earlier\n' >"$old/Stackle.ini"
cp "$old/Stackle.ini" "$E2E_WORK/earlier.ini"

"$top/tools/install" "$build" >"$E2E_WORK/install.log" || e2e_fail "tools/install failed: $(cat "$E2E_WORK/install.log")"

cmp -s "$folder/Stackle.ini" "$E2E_WORK/earlier.ini" || e2e_fail "the earlier install's settings did not move into $folder"
[ ! -e "$old" ] || e2e_fail "the earlier install's program folder is still there: $(ls -A "$old")"
rm "$folder/Stackle.ini"

[ -L "$HOME/.local/bin/stackle" ] || e2e_fail "no launcher link in ~/.local/bin"
[ "$(readlink -f "$HOME/.local/bin/stackle")" = "$folder/stackle" ] || e2e_fail "the launcher does not lead to $folder/stackle"
for file in stackle libstackle-sound-gamepads.so blank.bmp pit.bmp piece1.bmp bluewave.bmp lines.wav stackle.mid Stackle.hlp; do
  [ -f "$folder/$file" ] || e2e_fail "$file was not installed beside the program"
done
[ ! -e "$folder/shared-install" ] || e2e_fail "a per-user install is marked as shared"
[ ! -e "$HOME/.local/games" ] || e2e_fail "a per-user install has the shared install's launcher"
id=io.github.stackle.Stackle
entry=$share/applications/$id.desktop
desktop-file-validate "$entry" || e2e_fail "the menu entry does not validate"
grep -qx "Exec=$folder/stackle" "$entry" || e2e_fail "the menu entry does not start the installed program"
for size in 32 48 64 128; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || e2e_fail "no ${size}-pixel icon at $icon"
done
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || e2e_fail "no scalable icon"
# One app id names the menu entry, its icon and window class, and the AppStream data's id and launchable.
grep -qx "Icon=$id" "$entry" && grep -qx "StartupWMClass=$id" "$entry" ||
  e2e_fail "the menu entry does not name its icon and window class $id:"$'\n'"$(cat "$entry")"
metainfo=$share/metainfo/$id.metainfo.xml
grep -qF "<id>$id</id>" "$metainfo" && grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  e2e_fail "the AppStream data is not $metainfo with the id $id and the menu entry as its launchable"
[ -f "$share/man/man6/stackle.6" ] || e2e_fail "no manual page in $share/man/man6"

# Started through the launcher, the program finds its files and keeps its settings in its own folder.
e2e_launch "$HOME/.local/bin/stackle"
e2e_focus_main
e2e_exit 5
grep -q '^\[Settings\]$' "$folder/Stackle.ini" || e2e_fail "Exit wrote no settings file in $folder"
[ ! -e "$share/stackle" ] || e2e_fail "a per-user install wrote into the data folder"

# An upgrade keeps the player's file as it is, and takes away the menu entry and icon that an
# earlier version installed under another name.
printf '[Settings]\nName=Kept\n[Mine]\nx=1\n' >"$folder/Stackle.ini"
cp "$folder/Stackle.ini" "$E2E_WORK/before.ini"
earlier=("$share/applications/stackle.desktop" "$share/icons/hicolor/32x32/apps/stackle.png")
for file in "${earlier[@]}"; do
  cp "$share/applications/io.github.stackle.Stackle.desktop" "$file"
  echo "$file" >>"$folder/installed-files"
done
"$top/tools/install" "$build" >>"$E2E_WORK/install.log"
cmp -s "$folder/Stackle.ini" "$E2E_WORK/before.ini" || e2e_fail "the upgrade changed Stackle.ini"
for file in "${earlier[@]}"; do [ ! -e "$file" ] || e2e_fail "the upgrade left the earlier install's $file"; done

# Uninstall asks: no keeps the settings, yes removes them and the folder.
echo n | "$top/tools/uninstall" >"$E2E_WORK/uninstall.log"
[ ! -e "$HOME/.local/bin/stackle" ] && [ ! -e "$folder/stackle" ] && [ ! -e "$share/applications/io.github.stackle.Stackle.desktop" ] ||
  e2e_fail "uninstall left the program, its launcher or its menu entry"
left=$(find "$HOME/.local" -type f ! -path "$folder/Stackle.ini" ! -name 'mimeinfo.cache' ! -name 'icon-theme.cache')
[ -z "$left" ] || e2e_fail "uninstall left: $left"
cmp -s "$folder/Stackle.ini" "$E2E_WORK/before.ini" || e2e_fail "uninstall removed the settings although told no"
echo y | "$top/tools/uninstall" >>"$E2E_WORK/uninstall.log"
[ ! -e "$folder" ] || e2e_fail "uninstall told yes left $folder"
e2e_pass
