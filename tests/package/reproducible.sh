#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package builds reproducibly: the source package is built twice into binary packages, in two folders of different depth, the second with its files' times those of its checkout and a year and a day later on the clock (faketime), in another time zone, locale and umask, with another number of jobs; each .deb of the one is byte for byte the .deb of the other. The tests are left out (nocheck): they put nothing into the packages.
# Usage: tests/package/reproducible.sh [DSC]   (without one, tools/package makes it from this tree)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/stackle-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
export DEB_BUILD_PROFILES=nocheck
if [ $# -gt 0 ]; then
  dsc=$(realpath "$1")
else
  mkdir "$work/source"
  DEB_BUILD_OPTIONS=nocheck "$top/tools/package" --out "$work/source" >"$work/source.log" 2>&1 ||
    { tail -n 30 "$work/source.log"; exit 1; }
  dsc=$(echo "$work"/source/stackle_*.dsc)
fi

# build FOLDER ENV...: the binary packages of the source package, built in FOLDER with ENV.
build() {
  local folder=$1
  shift
  mkdir -p "$folder"
  dpkg-source -x "$dsc" "$folder/stackle" >/dev/null
  # The second tree's files carry the time of its checkout, not the tarball's.
  [ -z "${TOUCH:-}" ] || find "$folder/stackle" -exec touch {} +
  (cd "$folder/stackle" && env "$@" dpkg-buildpackage -b -us -uc >"$folder/build.log" 2>&1) ||
    { tail -n 30 "$folder/build.log"; exit 1; }
}
build "$work/a" TZ=UTC LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
(umask 002 && TOUCH=1 build "$work/b/a/much/deeper/folder" TZ=Pacific/Kiritimati LC_ALL=C \
  DEB_BUILD_OPTIONS="nocheck parallel=3" faketime -f +366d)

status=0
for deb in "$work"/a/*.deb; do
  other=$work/b/a/much/deeper/folder/$(basename "$deb")
  if cmp -s "$deb" "$other"; then
    echo "the same: $(basename "$deb") ($(stat -c %s "$deb") bytes, sha256 $(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "DIFFERENT: $(basename "$deb")" >&2
    command -v diffoscope >/dev/null && diffoscope "$deb" "$other" >&2 || true
    status=1
  fi
done
[ -n "$(ls "$work"/a/*.deb 2>/dev/null)" ] || { echo "no package was built" >&2; exit 1; }
exit $status
