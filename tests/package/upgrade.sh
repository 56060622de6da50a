#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An upgrade of the installed package under a running game: 1.0.0-1 (this tree's release) is
# installed, a normal user (nobody) plays and enters a high score and starts another game; a
# 1.0.1-1, made by tools/release in a throwaway clone, is installed over it while that game runs.
# The game goes on, its Exit saves, the new version starts with the player's scores, and apt remove
# and apt purge leave the player's data folder as it was. Needs root, and no stackle package
# installed; takes a few minutes (two package builds).
# Usage: tests/package/upgrade.sh   (from the top of the tree, with its changes committed)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" = 0 ] || { echo "upgrade.sh installs packages: run it as root" >&2; exit 2; }
# One run at a time installs the package on the machine: a lock held by flock itself, so that
# nothing this script starts keeps it.
[ -n "${STACKLE_PACKAGE_LOCK:-}" ] ||
  exec env STACKLE_PACKAGE_LOCK=1 flock -o /run/lock/stackle-package-test.lock bash "$0" "$@"
[ "$(dpkg-query -W -f='${db:Status-Status}' stackle 2>/dev/null || true)" != installed ] ||
  { echo "upgrade.sh: a stackle package is installed already; remove it first" >&2; exit 2; }
. "$top/tools/apt-env"

# The two versions' packages, built from a clone of this tree's last commit; the tests ran at
# each build of the tree already.
packages=$(mktemp -d "${TMPDIR:-/tmp}/stackle-upgrade.XXXXXX")
trap 'rm -rf "$packages"' EXIT
clone=$packages/clone
git clone -q "$top" "$clone"
git -C "$clone" checkout -q "$(git -C "$top" rev-parse HEAD)"
export DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
mkdir "$packages/old" "$packages/new"
"$clone/tools/package" --out "$packages/old" >"$packages/old.log" 2>&1 || { tail -n 30 "$packages/old.log"; exit 1; }
sed -i '0,/^## /s//## 1.0.1 (2026-12-27)\n\n- Nothing new for a player: the release that an upgrade is tried with.\n\n## /' "$clone/NEWS.md"
export GIT_AUTHOR_NAME=upgrade GIT_AUTHOR_EMAIL=upgrade@localhost GIT_COMMITTER_NAME=upgrade GIT_COMMITTER_EMAIL=upgrade@localhost
git -C "$clone" commit -q -am "NEWS for 1.0.1"
"$clone/tools/release" --out "$packages" >/dev/null
"$clone/tools/package" --out "$packages/new" >"$packages/new.log" 2>&1 || { tail -n 30 "$packages/new.log"; exit 1; }

# The game on a display of its own, as the whole-program tests drive it, started as the player.
. "$top/tests/e2e/lib.sh"
apt_get --no-install-recommends install "$packages"/old/stackle_1.0.0-1_*.deb >"$packages/apt.log" 2>&1 || { tail -n 20 "$packages/apt.log"; exit 1; }
trap 'apt_get --no-install-recommends purge stackle >>"$packages/apt.log" 2>&1 || true; rm -rf "$packages"' EXIT
E2E_INSTALLED=/usr/games/stackle
e2e_init /usr/share/games/stackle "$top/assets/pictures"
trap 'status=$?; set +e; apt_get --no-install-recommends purge stackle >>"$packages/apt.log" 2>&1; rm -rf "$packages"; (exit $status); e2e_cleanup' EXIT
chmod 755 "$E2E_WORK"
chown -R nobody:nogroup "$HOME" "$E2E_WORK/runtime" "$E2E_WORK/cwd"
printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups -- /usr/games/stackle\n' >"$E2E_WORK/as-player"
chmod 755 "$E2E_WORK/as-player"
ini=$E2E_PROGRAM/Stackle.ini
# A Medium table that any finished game beats (-1 points).
{
  printf '[Settings]\nDifficulty=Medium\nName=Nobody\n[MedScores]\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Name%d=Seed%d\nScore%d=-1\n' "$i" "$i" "$i"; done
} >"$ini"
chown nobody:nogroup "$ini"

e2e_launch "$E2E_WORK/as-player"
e2e_focus_main
e2e_start_game
e2e_stop_to_summary
xdotool windowactivate --sync "$FOUND_WIN"
e2e_type_name "Before Upgrade"
e2e_confirm_to_high_scores
grep -qx "Name1=Before Upgrade" "$ini" || e2e_fail "the high score is not in $ini"
[ "$(stat -c %U "$ini")" = nobody ] || e2e_fail "$ini does not belong to the player"
e2e_focus_main
e2e_start_game

apt_get --no-install-recommends install "$packages"/new/stackle_1.0.1-1_*.deb >>"$packages/apt.log" 2>&1 ||
  e2e_fail "installing 1.0.1-1 failed: $(tail -n 20 "$packages/apt.log")"
[ "$(dpkg-query -W -f='${Version}' stackle)" = 1.0.1-1 ] || e2e_fail "1.0.1-1 is not installed"
e2e_program_running || e2e_fail "the game ended with the upgrade: $(cat "$E2E_WORK/program.log")"
# The game goes on: its piece falls, and Space drops it.
e2e_shot upgraded
e2e_read_pit "$SHOT"
before=$PIT_TEXT
e2e_focus_main
e2e_key space
e2e_wait 5 "the pit to change after the upgrade" eval 'e2e_shot played && e2e_read_pit "$SHOT" && [ "$PIT_TEXT" != "$before" ]'
e2e_exit 5 "the game to end after Exit"
grep -qx "Name1=Before Upgrade" "$ini" || e2e_fail "the close after the upgrade lost the high score: $(cat "$ini")"

# The new version starts with the scores, and its close writes them anew.
saved=$(stat -c %i "$ini")
e2e_launch "$E2E_WORK/as-player"
e2e_focus_main
e2e_exit 5 "the new version to end after Exit"
[ "$(stat -c %i "$ini")" != "$saved" ] || e2e_fail "the new version did not save $ini"
grep -qx "Name1=Before Upgrade" "$ini" || e2e_fail "the new version lost the high score: $(cat "$ini")"

# Removing the package, and purging it once installed again, leave the player's data folder as it is.
data=$(find "$HOME/.local/share/stackle" -printf '%p %s %m %U %T@\n' | sort; cat "$ini")
for step in remove install purge; do
  what=stackle
  [ "$step" != install ] || what=$(echo "$packages"/new/stackle_1.0.1-1_*.deb)
  apt_get --no-install-recommends "$step" "$what" >>"$packages/apt.log" 2>&1 || e2e_fail "apt-get $step failed: $(tail -n 20 "$packages/apt.log")"
  [ "$(find "$HOME/.local/share/stackle" -printf '%p %s %m %U %T@\n' | sort; cat "$ini")" = "$data" ] ||
    e2e_fail "apt-get $step changed the player's data folder"
done
[ ! -e /usr/games/stackle ] && [ ! -e /usr/share/games/stackle ] && [ ! -e /usr/lib/games/stackle ] ||
  e2e_fail "purging the package left its files"
e2e_pass
