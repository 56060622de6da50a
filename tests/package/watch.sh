#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# debian/watch finds the newest release on a copy of the releases page served on the loopback, as
# this machine's uscan reads it, and downloads its tarball as the next orig tarball. The packaging
# is that of the unpacked source package given (tools/package --release runs it so), or else this
# tree's, taken as tools/package takes it on this machine (tools/backport).
# Usage: tests/package/watch.sh [SOURCE_FOLDER]   (needs uscan, of devscripts, and python3)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

# The page as the project's releases offer it, an older and a newer release on it.
releases=$work/site/stackle/stackle/releases
mkdir -p "$releases/download/v1.0.0" "$releases/download/v9.1.2"
for version in 1.0.0 9.1.2; do
  tar -czf "$releases/download/v$version/stackle-$version.tar.gz" -C "$top" NEWS.md
  echo "<a href=\"/stackle/stackle/releases/download/v$version/stackle-$version.tar.gz\">$version</a>"
done >"$releases/index.html"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
server=$!

mkdir "$work/package"
cp -r "${1:-$top}/debian" "$work/package/"
[ $# -gt 0 ] || "$top/tools/backport" "$work/package"
sed -i "s|https://github.com/stackle/stackle/releases|http://127.0.0.1:$port/stackle/stackle/releases/|" \
  "$work/package/debian/watch"
for _ in $(seq 50); do (: <>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

report=$(cd "$work/package" && uscan --destdir "$work" 2>&1) || { echo "$report"; exit 1; }
grep -q "Newest version of stackle on remote site is 9.1.2, local version is" <<<"$report" ||
  { echo "watch: uscan did not find 9.1.2 as the newest release:"; echo "$report"; exit 1; }
cmp -s "$work/stackle_9.1.2.orig.tar.gz" "$releases/download/v9.1.2/stackle-9.1.2.tar.gz" ||
  { echo "watch: uscan did not download stackle-9.1.2.tar.gz as the orig tarball"; echo "$report"; exit 1; }
echo "watch: uscan found and downloaded 9.1.2"
