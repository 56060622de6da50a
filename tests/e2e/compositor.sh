# SPDX-License-Identifier: MIT
# Helpers of the whole-program tests under a desktop's own compositor, over the whole-program
# helpers: mutter or kwin (E2E_WM), headless, on a session bus of its own, with the program as a
# native Wayland client or as an X11 client of the compositor's Xwayland (E2E_CLIENT), keys pressed
# and screenshots taken the ways each compositor offers.
#
# Keys: through Xwayland's test extension for an X11 client of mutter (xdotool); for a Wayland
# client mutter's remote desktop interface, and for any client of kwin its fake input protocol
# (desktop.py): the Xwayland that kwin 6.7 starts passes the test extension's presses on to kwin's
# emulated input, which takes none of them in this headless run. Screenshots: kwin's
# screenshot interface, of everything the compositor shows, title bars included; under mutter only
# Xwayland's windows, each read from the X server (mutter's frames are X windows of their own) and
# laid out as the screen shows them. Mutter offers a screen of a native client only as a PipeWire
# screen cast, and kwin 6 its screenshots only when it composites with OpenGL, which needs a GPU's
# render node (/dev/dri): without them a run of an X11 client takes Xwayland's windows as under
# mutter, and a run of a native one reads what the program asks of the compositor from its
# protocol log, saying so.

E2E_CLIENT=${E2E_CLIENT:-wayland}
E2E_NAME=$(basename "$0" .sh)-$E2E_WM-$E2E_CLIENT${E2E_SCALE:+-scale$E2E_SCALE}
E2E_DESKTOP_PY=$(dirname "${BASH_SOURCE[0]}")/desktop.py
E2E_APP_ID=io.github.stackle.Stackle

# The compositor on its bus, with Xwayland for an X11 client; the variables every client needs.
e2e_start_compositor() {
  local run=$E2E_WORK/runtime home=$E2E_WORK/home
  mkdir -p "$home"
  e2e_start_bus "$run/bus" "the compositor's session bus"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$run/bus XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=stackle-test
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
  # The menu entry, as an install puts it, for the compositor to match the window to.
  mkdir -p "$XDG_DATA_HOME/applications"
  sed "s|@PROGRAM@|$E2E_WORK/program/stackle|; s|@STACKLE_APP_ID@|$E2E_APP_ID|" \
    "$(dirname "${BASH_SOURCE[0]}")/../../assets/io.github.stackle.Stackle.desktop" >"$XDG_DATA_HOME/applications/$E2E_APP_ID.desktop"
  local size=${E2E_SCREEN%x*}
  # The test's own display only, never one it was started from.
  unset DISPLAY XAUTHORITY
  if [ "$E2E_CLIENT" != wayland ] && [ ! -d /tmp/.X11-unix ]; then
    # Where X servers put their sockets. Xvfb makes it when it is missing, kwin does not; a system
    # makes it at boot, a fresh /tmp (a container's) has none.
    mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null ||
      e2e_skip "$E2E_WM's Xwayland: there is no /tmp/.X11-unix for its socket, and this user cannot make it"
  fi
  case $E2E_WM in
    mutter)
      local x11=(--no-x11)
      [ "$E2E_CLIENT" = wayland ] || x11=()
      mutter --headless --wayland "${x11[@]}" --virtual-monitor "$size" --wayland-display=stackle-test \
        >"$E2E_WORK/wm.log" 2>&1 &
      E2E_COMPOSITOR=$!
      ;;
    kwin)
      # Its binary is given the right to raise its limits, which a container may not grant: a copy
      # without it runs the same. The screenshots and the fake input are for any client of the test.
      cp /usr/bin/kwin_wayland "$E2E_WORK/kwin_wayland"
      local x11=() scale=()
      [ "$E2E_CLIENT" = wayland ] || x11=(--xwayland)
      if [ -n "${E2E_SCALE:-}" ]; then
        scale=(--scale "$E2E_SCALE")
        # Kwin 6 makes the screen that many times larger instead and keeps its scale in a file of
        # its own, where a start that finds none writes 1: the screen as kwin 5 makes it.
        e2e_kwin_output_config "$E2E_SCALE" "${size%x*}" "${size#*x}"
      fi
      env KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES=kwin_scripting.debug=true "$E2E_WORK/kwin_wayland" --virtual "${x11[@]}" "${scale[@]}" \
        --socket stackle-test --width "${size%x*}" --height "${size#*x}" >"$E2E_WORK/wm.log" 2>&1 &
      E2E_COMPOSITOR=$!
      ;;
  esac
  E2E_PIDS+=("$E2E_COMPOSITOR")
  e2e_wait 20 "$E2E_WM's Wayland socket" test -S "$run/stackle-test"
  if [ "$E2E_WM" = mutter ] && [ -n "${E2E_SCALE:-}" ]; then
    e2e_wait 10 "mutter's monitor settings" "$E2E_PYTHON" "$E2E_DESKTOP_PY" scale "$E2E_SCALE"
  fi
  e2e_choose_shots
  E2E_ENV+=(QT_QPA_PLATFORM=xcb "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS")
  if [ "$E2E_CLIENT" = wayland ]; then
    # The protocol log shows what the program asks of the compositor.
    E2E_ENV+=(QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client)
    return 0
  fi
  e2e_wait 20 "$E2E_WM's Xwayland" e2e_find_xwayland
  e2e_wait 10 "$E2E_WM to manage Xwayland's screen" e2e_wm_ready
}

# e2e_kwin_output_config SCALE WIDTH HEIGHT: kwin 6's settings of its virtual screen, WIDTH x HEIGHT
# points at SCALE.
e2e_kwin_output_config() {
  mkdir -p "$XDG_CONFIG_HOME"
  cat >"$XDG_CONFIG_HOME/kwinoutputconfig.json" <<EOF
[ { "name": "outputs", "data": [ { "connectorName": "Virtual-0", "scale": $1,
      "mode": { "width": $(($2 * $1)), "height": $(($3 * $1)), "refreshRate": 60000 } } ] },
  { "name": "setups", "data": [ { "lidClosed": false, "outputs": [ { "enabled": true, "outputIndex": 0,
      "position": { "x": 0, "y": 0 }, "priority": 0 } ] } ] } ]
EOF
}

# Xwayland's display and the authority file the compositor gave it, from its command line. Kwin 6
# starts Xwayland only when the first X client comes, on a display it listens on itself: the one
# whose lock file holds kwin's process id. That first client is xdpyinfo here.
e2e_find_xwayland() {
  local pid args lock holder
  if pid=$(pgrep -P "$E2E_COMPOSITOR" -x Xwayland); then
    mapfile -d '' -t args <"/proc/$pid/cmdline"
    local i
    for ((i = 1; i < ${#args[@]}; i++)); do
      case ${args[i]} in
        :*) export DISPLAY=${args[i]} ;;
        -auth) export XAUTHORITY=${args[i + 1]} ;;
      esac
    done
  else
    for lock in /tmp/.X*-lock; do
      read -r holder 2>/dev/null <"$lock" || continue
      if [ "$holder" = "$E2E_COMPOSITOR" ]; then
        lock=${lock#/tmp/.X}
        export DISPLAY=:${lock%-lock}
      fi
    done
  fi
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# How screenshots are taken, once the compositor is up (E2E_SHOTS_BY): "kwin" through its
# screenshot interface, "x" from Xwayland's windows, "none"; E2E_SHOTS_OK tells the checks whether
# there are any.
e2e_choose_shots() {
  E2E_SHOTS_BY=none
  if [ "$E2E_WM" = kwin ]; then
    local answer
    e2e_wait 10 "kwin's effects on the bus" eval 'answer=$(dbus-send --session --print-reply --dest=org.kde.KWin /Effects \
      org.kde.kwin.Effects.isEffectSupported string:screenshot 2>/dev/null)'
    if grep -q 'boolean true' <<<"$answer"; then
      E2E_SHOTS_BY=kwin
    else
      local nodes
      nodes=$(ls /dev/dri 2>/dev/null | tr '\n' ' ' || true)
      e2e_log "no screenshots from kwin: it says its screenshot effect is not supported here, as it needs OpenGL compositing (GPU render nodes: ${nodes:-none in /dev/dri})"
    fi
  fi
  if [ "$E2E_SHOTS_BY" = none ] && [ "$E2E_CLIENT" = x11 ]; then E2E_SHOTS_BY=x; fi
  E2E_SHOTS_OK=1
  [ "$E2E_SHOTS_BY" != none ] || E2E_SHOTS_OK=0
}

e2e_shot() {
  SHOT=$E2E_SHOTS/$1.png
  case $E2E_SHOTS_BY in
    kwin)
      local size
      size=$("$E2E_PYTHON" "$E2E_DESKTOP_PY" shot "$E2E_WORK/shot.raw") || return 1
      convert -size "${size/ /x}" -depth 8 "bgra:$E2E_WORK/shot.raw" -alpha off "$SHOT"
      ;;
    x)
      # Each mapped top-level X window where it stands, bottom first (xwininfo lists the top first).
      local layers=() w geometry
      for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac); do
        geometry=$(xwininfo -id "$w" | awk '/Map State: IsViewable/ { v = 1 } /Absolute upper-left X/ { x = $NF }
          /Absolute upper-left Y/ { y = $NF } /^ *Width/ { w = $NF } /^ *Height/ { h = $NF }
          END { if (v && w > 1) print "+" x "+" y }')
        [ -n "$geometry" ] || continue
        import -window "$w" "$E2E_WORK/layer-$w.png" 2>/dev/null || continue
        layers+=("$E2E_WORK/layer-$w.png" -geometry "$geometry" -composite)
      done
      convert -size "${E2E_SCREEN%x*}" xc:black "${layers[@]}" "$SHOT"
      ;;
    *) return 1 ;;
  esac
  local known
  for known in "${E2E_SHOT_LIST[@]}"; do [ "$known" = "$SHOT" ] && return 0; done
  E2E_SHOT_LIST+=("$SHOT")
}

# Keys: xdotool's names, pressed on Xwayland or through the compositor.
e2e_key() {
  if [ "$E2E_CLIENT-$E2E_WM" = x11-mutter ]; then
    e2e_xdotool_key 60 "$@"
  else
    e2e_keyboard "keys $*"
  fi
}
e2e_type() {
  if [ "$E2E_CLIENT-$E2E_WM" = x11-mutter ]; then
    xdotool type --delay 20 "$1"
  else
    e2e_keyboard "type $1"
  fi
}

# e2e_keyboard COMMAND: a line for desktop.py's keyboard, made at the first, and its answer waited
# for. The fifos are held open both ways by the test, so that neither end waits for the other to
# open them.
e2e_keyboard() {
  local answer
  if [ -z "${E2E_KEYS_IN:-}" ]; then
    mkfifo "$E2E_WORK/keys.in" "$E2E_WORK/keys.out"
    exec {E2E_KEYS_IN}<>"$E2E_WORK/keys.in" {E2E_KEYS_OUT}<>"$E2E_WORK/keys.out"
    "$E2E_PYTHON" "$E2E_DESKTOP_PY" keyboard "$E2E_WM" "$E2E_WORK/keys.in" "$E2E_WORK/keys.out" \
      >"$E2E_WORK/keyboard.log" 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 15 -u "$E2E_KEYS_OUT" answer || answer="no answer in 15 s"
    [ "$answer" = ready ] || e2e_fail "no keyboard on $E2E_WM: $answer $(tail -n3 "$E2E_WORK/keyboard.log")"
  fi
  echo "$1" >&"$E2E_KEYS_IN"
  read -r -t 15 -u "$E2E_KEYS_OUT" answer || answer="no answer in 15 s"
  [ "$answer" = done ] || e2e_fail "the keyboard on $E2E_WM, for \"$1\": $answer $(tail -n3 "$E2E_WORK/keyboard.log")"
}

# kwin's windows, one a line: caption|class|instance|desktop file|active|x,y,w,h of the frame|x,y,w,h
# of the client's surface|whether it has no border|what kwin offers to do with it. Kwin 6 places
# windows on half points too: the figures are rounded to whole ones.
e2e_kwin_windows() {
  e2e_kwin_script "$(cat <<'EOF'
for (const w of windows()) {
  const f = w.frameGeometry, c = w.bufferGeometry;
  const offers = [w.closeable && "close", w.minimizable && "minimize", w.maximizable && "maximize",
    w.resizeable && "resize"].filter(Boolean);
  print([w.caption, w.resourceClass, w.resourceName, w.desktopFileName, w.active,
    [f.x, f.y, f.width, f.height].map(Math.round).join(","), [c.x, c.y, c.width, c.height].map(Math.round).join(","), w.noBorder,
    offers.join(" ")].join("|"));
}
EOF
)"
}

# e2e_kwin_script JAVASCRIPT: runs a script in kwin; prints what it printed. In it, windows() gives
# kwin's windows: kwin 5 lists them with workspace.clientList(), kwin 6 with windowList().
e2e_kwin_script() {
  local tag=s$RANDOM$RANDOM
  # The last line it prints says it is done: kwin runs it in its own time.
  printf 'const tag = "%s|";\n%s\n%s\nprint(tag + "end");\n' "$tag" \
    'const windows = () => typeof workspace.windowList === "function" ? workspace.windowList() : workspace.clientList();' \
    "${1//print(/print(tag + }" >"$E2E_WORK/$tag.js"
  "$E2E_PYTHON" "$E2E_DESKTOP_PY" script "$E2E_WORK/$tag.js"
  e2e_wait 10 "kwin to run a script" grep -qx "js: $tag|end" "$E2E_WORK/wm.log"
  "$E2E_PYTHON" "$E2E_DESKTOP_PY" unload "$E2E_WORK/$tag.js"
  sed -n "s/^js: $tag|//p" "$E2E_WORK/wm.log" | grep -vx end || true
}

# The program's top-level windows on Wayland, from its protocol log: their titles, one a line,
# each as often as it is shown.
e2e_wayland_titles() {
  awk '/-> xdg_toplevel[@#][0-9]*\.set_title\(/ { id = $0; sub(/.*xdg_toplevel[@#]/, "", id); sub(/\..*/, "", id)
         t = $0; sub(/.*set_title\("/, "", t); sub(/"\).*/, "", t); title[id] = t }
       /-> xdg_toplevel[@#][0-9]*\.destroy\(\)/ { id = $0; sub(/.*xdg_toplevel[@#]/, "", id); sub(/\..*/, "", id); delete title[id] }
       END { for (id in title) print title[id] }' "$E2E_WORK/program.log"
}
