#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shared install that the Debian package is made of, from this build's install rules under /usr in a folder of its own: what it holds, and the program run from it as a normal user with a home of its own: a game is played, Exit writes the settings into that home's data folder and nothing into the install, and a restart reads them back. The package itself is tested installed by its autopkgtest (debian/tests).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
build=$(cd "$E2E_BUILT/.." && pwd)
# The player below may not be the owner of the test's folder.
chmod 755 "$E2E_WORK"

# Installed under /usr in a folder of its own, as the Debian package installs it.
root=$E2E_WORK/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$E2E_WORK/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_WORK/install.log")"

# The layout of Debian's games: the program in /usr/games, its files in /usr/share/games/stackle
# with the marker, the sound module in /usr/lib/games/stackle; the desktop files.
expected=(usr/games/stackle usr/lib/games/stackle/libstackle-sound-gamepads.so usr/lib/games/stackle/libstackle-devices.so
  usr/share/games/stackle/shared-install usr/share/dbus-1/services/io.github.stackle.Stackle.service
  usr/share/applications/io.github.stackle.Stackle.desktop usr/share/man/man6/stackle.6 usr/share/icons/hicolor/scalable/apps/io.github.stackle.Stackle.svg)
for file in $(find "$E2E_BUILT" -maxdepth 1 -type f ! -name 'Stackle.ini*' ! -name 'stackle' ! -name '*.so' -printf '%f\n'); do
  expected+=("usr/share/games/stackle/$file")
done
for size in 32 48 64 128; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/io.github.stackle.Stackle.png"); done
for path in "${expected[@]}"; do
  [ -f "$root/$path" ] || e2e_fail "the shared install holds no /$path"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$E2E_WORK/appstream.log" 2>&1 ||
  e2e_fail "the AppStream data does not validate: $(cat "$E2E_WORK/appstream.log")"
desktop-file-validate "$root/usr/share/applications/io.github.stackle.Stackle.desktop" || e2e_fail "the menu entry does not validate"
grep -qx 'Exec=/usr/games/stackle' "$root/usr/share/applications/io.github.stackle.Stackle.desktop" ||
  e2e_fail "the menu entry does not start /usr/games/stackle"
grep -qx 'Exec=/usr/games/stackle' "$root/usr/share/dbus-1/services/io.github.stackle.Stackle.service" ||
  e2e_fail "the session bus's service file does not start /usr/games/stackle"
for module in libstackle-sound-gamepads.so libstackle-devices.so; do
  [ ! -x "$root/usr/lib/games/stackle/$module" ] || e2e_fail "the module $module is executable"
done

# A normal user: when the test runs as root, nobody.
if [ "$(id -u)" = 0 ]; then
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  player=nobody
else
  as_player=()
  player=$(id -un)
fi

# play_as_player PROGRAM HOME: starts PROGRAM as the player with HOME, plays a game, chooses
# Exit, and checks that the 65 keys were written into HOME's data folder.
play_as_player() {
  local program=$1 home=$2 runtime=$2-runtime
  mkdir -p "$home" "$runtime"
  chmod 700 "$runtime"
  [ ${#as_player[@]} -eq 0 ] || chown "$player:" "$home" "$runtime"
  printf '#!/bin/sh\nexec %s "%s"\n' "${as_player[*]}" "$program" >"$E2E_WORK/as-player"
  chmod 755 "$E2E_WORK/as-player"
  E2E_ENV=(HOME="$home" XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME=)
  e2e_launch "$E2E_WORK/as-player"
  [ "$(ps -o user= -p "$E2E_APP_PID")" = "$player" ] ||
    e2e_fail "the program does not run as $player"
  e2e_focus_main
  e2e_start_game
  e2e_key Left Left space Right space
  e2e_exit 5
  local settings=$home/.local/share/stackle/Stackle.ini
  [ -f "$settings" ] || e2e_fail "Exit wrote no $settings: $(cat "$E2E_WORK/program.log")"
  [ "$(stat -c %U "$settings")" = "$player" ] || e2e_fail "$settings does not belong to $player"
  [ "$(grep -c '^[A-Za-z0-9]*=' "$settings")" = 65 ] || e2e_fail "$settings does not hold the 65 keys: $(cat "$settings")"
  [ "$(stat -c %a "$home/.local/share/stackle")" = 700 ] || e2e_fail "the settings folder is not private to the player"
  [ -f "$settings.lock" ] || e2e_fail "the lock of one program per settings file is not beside $settings"
}

# restart_keeps_scores HOME: a high score in HOME's file is still there after the player starts
# the program again and chooses Exit, which saves the file anew (it is replaced, so it is another
# file then); it would be gone had the start read another file.
restart_keeps_scores() {
  local settings=$1/.local/share/stackle/Stackle.ini
  sed -i 's/^Score1=.*/Score1=98765/' "$settings"
  local before
  before=$(stat -c %i "$settings")
  E2E_ENV=(HOME="$1" XDG_RUNTIME_DIR="$1-runtime" XDG_DATA_HOME=)
  e2e_launch "$E2E_WORK/as-player"
  e2e_focus_main
  e2e_exit 5
  [ "$(stat -c %i "$settings")" != "$before" ] || e2e_fail "Exit did not save $settings: $(cat "$E2E_WORK/program.log")"
  [ "$(grep -c '^Score1=98765$' "$settings")" = 3 ] || e2e_fail "the high scores did not survive a restart: $(cat "$settings")"
}

# The program runs from there, finds its files and module, and writes nothing into the install.
before=$(find "$root" -printf '%p %s %m %T@\n' | sort)
play_as_player "$root/usr/games/stackle" "$E2E_WORK/home"
grep -q 'no sound' "$E2E_WORK/program.log" && e2e_fail "the program found no sound module: $(cat "$E2E_WORK/program.log")"
restart_keeps_scores "$E2E_WORK/home"
[ "$(find "$root" -printf '%p %s %m %T@\n' | sort)" = "$before" ] ||
  e2e_fail "the program wrote into its install: $(diff <(echo "$before") <(find "$root" -printf '%p %s %m %T@\n' | sort))"
e2e_pass
