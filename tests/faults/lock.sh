#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Spoiled locks: whatever is in the place of "Stackle.ini.lock" (a link, a dangling link, a file the player cannot open), a second start still brings the first window forward, also when the lock is removed, replaced or written over while the first runs; no lock beside a settings file that is a device; as root, another user holding the player's old lock or playing from the player's folder does not lock the player out.
. "$(dirname "$0")/faultlib.sh"
e2e_init "$@"
lock=$E2E_PROGRAM/Stackle.ini.lock

# The lock is the player's own private file now, or (for a file the player may not replace) as it was.
lock_is_private() {
  [ ! -L "$lock" ] && [ -f "$lock" ] && [ "$(stat -c '%u %a' "$lock")" = "$(id -u) 600" ]
}

end_first() { # [SIGNAL]
  kill "-${1:-TERM}" "$E2E_APP_PID"
  wait "$E2E_APP_PID" || true
}

if [ "$(id -u)" = 0 ]; then unopenable="another user's file, 0600"; else unopenable="a file of mode 000"; fi
for form in "a link to a file" "a dangling link" "$unopenable"; do
  e2e_log "the lock is $form"
  rm -rf "$lock"
  case $form in
    "a link to a file") echo kept >"$E2E_WORK/elsewhere" && ln -s "$E2E_WORK/elsewhere" "$lock" ;;
    "a dangling link") ln -s "$E2E_WORK/nowhere" "$lock" ;;
    "another user's file, 0600") touch "$lock" && chmod 600 "$lock" && chown 65534:65534 "$lock" ;;
    "a file of mode 000") touch "$lock" && chmod 000 "$lock" ;;
  esac
  e2e_launch
  e2e_second_start_raises "$form"
  case $form in
    "a link to a file") [ "$(cat "$E2E_WORK/elsewhere")" = kept ] || e2e_fail "the file the lock's link led to was changed" ;;
    "a file of mode 000") [ "$(stat -c %a "$lock")" = 0 ] || e2e_fail "the player's own file of mode 000 was changed" ;;
  esac
  [ "$form" = "a file of mode 000" ] || lock_is_private || e2e_fail "the lock is not the player's private file after $form: $(ls -l "$lock")"
  end_first
done

e2e_log "the settings file is a link to /dev/null"
rm -rf "$lock"
ln -sfn /dev/null "$E2E_PROGRAM/Stackle.ini"
devLock=$([ -e /dev/null.lock ] && echo there || echo none)
e2e_launch
[ "$(test -e /dev/null.lock && echo there || echo none)" = "$devLock" ] || e2e_fail "a lock was made beside /dev/null"
[ ! -e "$lock" ] || e2e_fail "a lock was made beside a settings file that is a device"
# Its close cannot save into the device and would say so.
end_first KILL
rm -f "$E2E_PROGRAM/Stackle.ini"

# While the first one runs: the lock removed, or another file of the player's moved onto it, or
# written over. The first puts its claim back, and a second start still brings it forward.
for form in "removed" "replaced" "written over"; do
  e2e_log "the lock $form under the running program"
  rm -rf "$lock"
  e2e_launch
  e2e_wait 10 "the running program's lock" grep -q '^socket=' "$lock"
  case $form in
    "removed") rm "$lock" ;;
    "replaced") echo "socket=nobody" >"$E2E_WORK/new-lock" && mv "$E2E_WORK/new-lock" "$lock" ;;
    "written over") echo "socket=nobody" >"$lock" ;;
  esac
  e2e_wait 5 "the running program to hold its lock again ($form)" eval '! flock -n "$lock" true && grep -q "^socket=stackle-" "$lock"'
  e2e_second_start_raises "the lock $form"
  end_first
done

if [ "$(id -u)" != 0 ]; then
  e2e_log "not root: no other user to try"
  e2e_pass
  exit 0
fi
other=stackle-other
id -u "$other" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$other"
chmod 755 "$E2E_WORK"
# as_other COMMAND...: COMMAND as the other user, in place of the (sub)shell that runs it.
as_other() { exec setpriv --reuid="$other" --regid="$other" --clear-groups "$@"; }

e2e_log "another user holds the player's lock of an older version (0644)"
rm -rf "$lock"
touch "$lock" && chmod 644 "$lock"
# shellcheck disable=SC2016
(as_other bash -c 'exec 8<"$0" && flock 8 && exec sleep 300' "$lock") &
holder=$!
E2E_PIDS+=("$holder")
e2e_wait 5 "the other user to hold the lock" eval '! flock -n "$lock" true'
e2e_launch
e2e_second_start_raises "the old lock held by another user"
lock_is_private || e2e_fail "the lock another user held was not replaced by a private one: $(ls -l "$lock")"
end_first
kill "$holder"

e2e_log "another user plays from the player's folder"
mkdir -p "$E2E_WORK/other-runtime"
chown "$other" "$E2E_WORK/other-runtime"
chmod 700 "$E2E_WORK/other-runtime"
(cd / && as_other env -i DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
  SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$E2E_WORK/other-runtime" HOME=/nonexistent "$E2E_PROGRAM/stackle" \
  >"$E2E_WORK/other.log" 2>&1) &
E2E_PIDS+=($!)
e2e_wait 20 "the other user's main window" eval '[ "$(e2e_main_windows)" = 1 ]'
others_window=$(xdotool search --onlyvisible --name '^Stackle$' | head -n1)
e2e_start_program
e2e_wait 20 "the player's main window beside the other user's" eval '[ "$(e2e_main_windows)" = 2 ]'
e2e_program_running || e2e_fail "the player's start ended beside the other user's game: $(cat "$E2E_WORK/program.log")"
for w in $(xdotool search --onlyvisible --name '^Stackle$'); do
  [ "$w" != "$others_window" ] && xwininfo -id "$w" | grep -q 'Override Redirect State: no' && E2E_WIN=$w
done
xdotool windowminimize --sync "$E2E_WIN"
e2e_start_copy
e2e_wait 10 "the player's second start to end" eval '! kill -0 $COPY 2>/dev/null'
wait "$COPY" || e2e_fail "the player's second start failed beside the other user's game: $(cat "$E2E_WORK/copy.log")"
e2e_wait 5 "the player's window to be active again" eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_WIN" ]'
e2e_pass
