#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a session bus: the program owns its app id there, the desktop's Activate brings the window forward (and platform data no desktop sends is refused), a second start hands its startup id over the bus and ends, and (as root) a second start in a network namespace of its own does the same.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

bus=$E2E_WORK/bus
e2e_start_bus "$bus" "the session bus"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus
E2E_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
app=io.github.stackle.Stackle
path=/io/github/stackle/Stackle

# A startup id as a launcher makes it, with the X server's time (its milliseconds since boot) of the request.
startup_id() { echo "e2e-$1_TIME$(($(awk '{ printf "%d", $1 * 1000 }' /proc/uptime) % 4294967296))"; }

owner_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$app" 2>/dev/null
}

e2e_launch
# The name is taken once the main window is up.
e2e_wait 10 "an owner of $app on the session bus" owner_pid
[ "$(owner_pid)" = "(uint32 $E2E_APP_PID,)" ] || e2e_fail "$app is owned by $(owner_pid), not the program ($E2E_APP_PID)"

xdotool windowminimize --sync "$E2E_WIN"
gdbus call --session --dest "$app" --object-path "$path" --method org.freedesktop.Application.Activate \
  "{'desktop-startup-id': <'$(startup_id desktop)'>}" >/dev/null || e2e_fail "the desktop's Activate failed"
e2e_wait 5 "the window to be active after the desktop's Activate" \
  eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$E2E_WIN" ]'
if reply=$(gdbus call --session --dest "$app" --object-path "$path" --method org.freedesktop.Application.ActivateAction \
  new-game "[]" "{}" 2>&1); then
  e2e_fail "an action the program does not have was carried out: $reply"
fi

# Platform data no desktop sends (a startup id of 16 MB, a thousand entries) is refused with an
# error, and leaves the window where it was.
xdotool windowminimize --sync "$E2E_WIN"
for data in "{'desktop-startup-id': 'x' * (16 << 20)}" "{'key%d' % i: 'x' for i in range(1000)}"; do
  reply=$("$E2E_PYTHON" - "$app" "$path" "$data" 2>&1 <<'EOF'
import dbus, sys
app, path, data = sys.argv[1:]
try:
    dbus.SessionBus().call_blocking(app, path, "org.freedesktop.Application", "Activate", "a{sv}",
                                    [dbus.Dictionary(eval(data), signature="sv")], timeout=30)
    print("accepted")
except dbus.DBusException as e:
    print(e.get_dbus_name())
EOF
  )
  [ "$reply" = org.freedesktop.DBus.Error.InvalidArgs ] || e2e_fail "platform data $data was answered with: $reply"
  sleep 0.5
  [ "$(xdotool getactivewindow 2>/dev/null)" != "$E2E_WIN" ] || e2e_fail "platform data $data brought the window forward"
done

e2e_second_start_raises "with a startup id" DESKTOP_STARTUP_ID="$(startup_id second)"
if [ "$(id -u)" != 0 ]; then
  e2e_log "not root: no network namespace of its own for a second start"
elif ! unshare -n xdpyinfo >/dev/null 2>&1; then
  # X servers that come and go on a busy machine can take the display's socket file with them.
  e2e_log "the display cannot be reached through its socket file: no network namespace of its own"
else
  # A sandbox without network: the abstract socket is out of reach, the bus is not.
  e2e_second_start_raises "in a network namespace of its own" unshare -n env
fi
e2e_pass
