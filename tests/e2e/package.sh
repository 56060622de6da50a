#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package, built by tools/package from this build's install rules: what it holds, and the program run from it unpacked, as a normal user with a home of its own: a game is played, Exit writes the settings into that home's data folder and nothing into the program folder, and a restart reads them back. Where the machine allows it (root, no other package of the name), it is installed with apt, started from the PATH and removed again.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$E2E_BUILT/.." && pwd)
# The player below may not be the owner of the test's folder.
chmod 755 "$E2E_WORK"

mkdir "$E2E_WORK/deb"
"$top/tools/package" --build "$build" --out "$E2E_WORK/deb" >"$E2E_WORK/package.log" 2>&1 ||
  e2e_fail "tools/package failed: $(cat "$E2E_WORK/package.log")"
deb=$(echo "$E2E_WORK"/deb/stackle_*.deb)
[ -f "$deb" ] || e2e_fail "tools/package made no stackle_*.deb"

# What the package holds: every file of the program folder, the launcher, the desktop files.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(./usr/lib/stackle/shared-install ./usr/games/stackle ./usr/share/applications/io.github.stackle.Stackle.desktop
  ./usr/share/man/man6/stackle.6.gz ./usr/share/doc/stackle/copyright ./usr/share/doc/stackle/changelog.gz)
for file in $(find "$E2E_BUILT" -maxdepth 1 -type f ! -name 'Stackle.ini*' -printf '%f\n'); do
  expected+=("./usr/lib/stackle/$file")
done
for size in 32 64 128; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/io.github.stackle.Stackle.png"); done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || e2e_fail "the package holds no $path"
done
grep -qx '\./usr/share/metainfo/.*\.metainfo\.xml' <<<"$contents" || e2e_fail "the package holds no AppStream data"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0 ] || e2e_fail "the package's version is $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || e2e_fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libsdl2-mixer-2.0-0 timgm6mb-soundfont; do
  grep -q "\b$needed\b" <<<"$depends" || e2e_fail "the package does not depend on $needed: $depends"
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
  e2e_menu g x
  e2e_wait 5 "the program to end after Exit" eval '! e2e_program_running'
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
  e2e_menu g x
  e2e_wait 5 "the program to end after Exit" eval '! e2e_program_running'
  [ "$(stat -c %i "$settings")" != "$before" ] || e2e_fail "Exit did not save $settings: $(cat "$E2E_WORK/program.log")"
  [ "$(grep -c '^Score1=98765$' "$settings")" = 3 ] || e2e_fail "the high scores did not survive a restart: $(cat "$settings")"
}

# Unpacked into a folder of its own, the program runs through its launcher.
root=$E2E_WORK/root
dpkg-deb -x "$deb" "$root"
before=$(find "$root" -printf '%p %s %m %T@\n' | sort)
play_as_player "$root/usr/games/stackle" "$E2E_WORK/home"
restart_keeps_scores "$E2E_WORK/home"
[ "$(find "$root" -printf '%p %s %m %T@\n' | sort)" = "$before" ] ||
  e2e_fail "the program wrote into its folder: $(diff <(echo "$before") <(find "$root" -printf '%p %s %m %T@\n' | sort))"

# Installed with apt, by one test at a time on the machine, and never over a package of the name.
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  e2e_log "not installed with apt: that needs root"
  e2e_pass
  exit 0
fi
exec 9>/run/lock/stackle-package-test.lock
flock 9
status=$(dpkg-query -W -f='${db:Status-Status}' stackle 2>/dev/null || true)
if [ "$status" = installed ]; then
  e2e_log "not installed with apt: a stackle package is installed already"
  e2e_pass
  exit 0
fi
remove_package() { env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q remove stackle >>"$E2E_WORK/apt.log" 2>&1; }
trap 'status=$?; remove_package || true; (exit $status); e2e_cleanup' EXIT
env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends install "$deb" \
  >"$E2E_WORK/apt.log" 2>&1 || e2e_fail "apt-get install failed: $(tail -n 20 "$E2E_WORK/apt.log")"
[ "$(PATH=/usr/bin:/bin:/usr/games command -v stackle)" = /usr/games/stackle ] || e2e_fail "stackle is not on the PATH"
[ "$(readlink -f /usr/games/stackle)" = /usr/lib/stackle/stackle ] || e2e_fail "/usr/games/stackle does not lead to the program"
play_as_player /usr/games/stackle "$E2E_WORK/home-installed"
remove_package || e2e_fail "apt-get remove failed: $(tail -n 20 "$E2E_WORK/apt.log")"
[ ! -e /usr/lib/stackle ] && [ ! -e /usr/games/stackle ] && [ ! -e /usr/share/applications/io.github.stackle.Stackle.desktop ] ||
  e2e_fail "removing the package left its files"
e2e_pass
