# SPDX-License-Identifier: MIT
# Helpers of the whole-program sound tests, over the whole-program helpers: a sound server of the
# test's own with a null sink, what the server says of the program, and a recording of what it
# played.
#
# STACKLE_SOUND_SERVER chooses the server: "pulseaudio" (the default), or "pipewire": PipeWire's
# daemon, WirePlumber to link each new stream to the sink, and PipeWire's PulseAudio server, which
# the program and the tools talk to as they would to PulseAudio's.
#
# The server runs in the test's folder (its own runtime folder, home and socket), as the user the
# test runs as, root included: a server in the user's own mode refuses nothing to root but warns.
# Its one sink plays nowhere; its monitor is what the program's sound sounded like.

PULSE_KIND=${STACKLE_SOUND_SERVER:-pulseaudio}
PULSE_SINK=stackle_test
# 22050 frames a second of one 16-bit channel: the recording's 44.1 bytes a millisecond.
PULSE_RATE=22050
# A sample louder than this is sound; the null sink's silence is exactly 0.
PULSE_THRESHOLD=200

# The variables every client of the private server runs with, the program included: the server's
# socket (named, so that the client library never starts a server of its own), its cookie, and a
# client configuration, runtime folder and home of the test's own, so that nothing is written to
# the user's. The program keeps its own home: PULSE_CLIENT_ENV leaves HOME out.
pulse_init() {
  PULSE_DIR=$E2E_WORK/pulse
  mkdir -p "$PULSE_DIR/home" "$PULSE_DIR/runtime"
  chmod 700 "$PULSE_DIR" "$PULSE_DIR/runtime"
  printf 'autospawn = no\n' >"$PULSE_DIR/client.conf"
  case $PULSE_KIND in
    pulseaudio) PULSE_SOCKET=$PULSE_DIR/native ;;
    # PipeWire's PulseAudio server listens in its runtime folder; the sink is one of the daemon's
    # own objects, in a file its configuration folder reads after the default one.
    pipewire)
      PULSE_SOCKET=$PULSE_DIR/runtime/pulse/native
      mkdir -p "$PULSE_DIR/home/.config/pipewire/pipewire.conf.d"
      cat >"$PULSE_DIR/home/.config/pipewire/pipewire.conf.d/sink.conf" <<EOF
context.objects = [
  { factory = adapter args = { factory.name = support.null-audio-sink node.name = $PULSE_SINK
      media.class = Audio/Sink audio.position = [ FL FR ] monitor.channel-volumes = true object.linger = true } }
]
EOF
      ;;
    *) e2e_fail "STACKLE_SOUND_SERVER is \"$PULSE_KIND\": pulseaudio or pipewire" ;;
  esac
  PULSE_CLIENT_ENV=(PULSE_SERVER="unix:$PULSE_SOCKET" PULSE_COOKIE="$PULSE_DIR/home/.config/pulse/cookie"
    PULSE_CLIENTCONFIG="$PULSE_DIR/client.conf")
  # WirePlumber does not start without a session bus: PipeWire's servers get one of their own.
  local bus=disabled:
  [ "$PULSE_KIND" = pulseaudio ] || bus=unix:path=$PULSE_DIR/runtime/bus
  PULSE_ENV=("${PULSE_CLIENT_ENV[@]}" XDG_RUNTIME_DIR="$PULSE_DIR/runtime" HOME="$PULSE_DIR/home"
    XDG_CONFIG_HOME="$PULSE_DIR/home/.config" XDG_STATE_HOME="$PULSE_DIR/home/.local/state"
    DBUS_SESSION_BUS_ADDRESS=$bus DISPLAY= WAYLAND_DISPLAY=)
  # The program plays through PulseAudio's protocol and nothing else.
  E2E_ENV+=(SDL_AUDIODRIVER=pulseaudio "${PULSE_CLIENT_ENV[@]}")
}

# pulse_start: starts the server and waits until it answers with its sink as the default; a server
# started before has ended.
pulse_start() {
  PULSE_PIDS=()
  case $PULSE_KIND in
    pulseaudio)
      pulse_daemon pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --realtime=no --high-priority=no --log-target=stderr \
        -L "module-null-sink sink_name=$PULSE_SINK" \
        -L "module-native-protocol-unix socket=$PULSE_SOCKET auth-anonymous=1"
      ;;
    pipewire)
      if [ -z "${PULSE_BUS_PID:-}" ]; then
        e2e_start_bus "$PULSE_DIR/runtime/bus" "the session bus" "${PULSE_ENV[@]}"
        PULSE_BUS_PID=${E2E_PIDS[-1]}
      fi
      pulse_daemon pipewire
      e2e_wait 10 "PipeWire's socket" test -S "$PULSE_DIR/runtime/pipewire-0"
      pulse_daemon wireplumber
      pulse_daemon pipewire-pulse
      ;;
  esac
  e2e_wait 15 "the sound server to answer with its sink" eval \
    '[ "$(env "${PULSE_ENV[@]}" pactl get-default-sink 2>/dev/null)" = "$PULSE_SINK" ]'
  e2e_log "$(env "${PULSE_ENV[@]}" pactl info | grep '^Server Name')"
}

# pulse_daemon COMMAND...: starts one of the server's processes, its output in the server's log.
pulse_daemon() {
  env "${PULSE_ENV[@]}" "$@" >>"$PULSE_DIR/server.log" 2>&1 &
  PULSE_PIDS+=($!)
  E2E_PIDS+=($!)
}

# pulse_stop: ends the server, as when the user's session loses it.
pulse_stop() {
  local i
  for ((i = ${#PULSE_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PULSE_PIDS[i]}"
    wait "${PULSE_PIDS[i]}" 2>/dev/null || true
  done
}

# pulse_record: records the sink's monitor into $PULSE_RECORDING from now until the test ends.
pulse_record() {
  PULSE_RECORDING=$PULSE_DIR/monitor.raw
  env "${PULSE_ENV[@]}" parec -d "$PULSE_SINK.monitor" --raw --format=s16le --rate=$PULSE_RATE --channels=1 \
    --latency-msec=10 >"$PULSE_RECORDING" 2>>"$PULSE_DIR/parec.log" &
  E2E_PIDS+=($!)
  e2e_wait 10 "the recording to begin" test -s "$PULSE_RECORDING"
}

# pulse_session SOUND MUSIC: a server of the test's own with its sink recorded, and a settings file
# that switches the effects and the music as given: how every sound test begins.
pulse_session() {
  pulse_init
  pulse_start
  pulse_record
  printf '[Settings]\nSound=%s\nMusic=%s\n' "$1" "$2" >"$E2E_PROGRAM/Stackle.ini"
}

# pulse_now: where the recording stands, in ms: what is recorded after it came after this moment.
pulse_now() { echo $(($(stat -c %s "$PULSE_RECORDING") * 1000 / (2 * PULSE_RATE))); }

# pulse_soundings [FROM_MS [TO_MS]]: the stretches of the recording where something sounded, one a
# line as "BEGIN_MS END_MS PEAK SOUNDED_MS", gaps under 150 ms joined: the theme falls quiet for
# 50 ms before its last note, and on a busy machine a sound may come in pieces with gaps between
# them, as the program's audio thread waits for a processor. SOUNDED_MS counts the samples louder
# than the threshold, so it is the length of the sound with those gaps left out.
pulse_soundings() {
  local from=${1:-0} to=${2:-}
  local skip=$((from * PULSE_RATE / 1000 * 2)) count=()
  [ -z "$to" ] || count=(-N $(((to - from) * PULSE_RATE / 1000 * 2)))
  od -An -v -td2 -w200 -j "$skip" "${count[@]}" "$PULSE_RECORDING" | awk -v rate="$PULSE_RATE" -v from="$from" \
    -v threshold="$PULSE_THRESHOLD" -v bridge=$((PULSE_RATE * 15 / 100)) '
    { for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i
        if (v > threshold) {
          if (begin == "" || n - last > bridge) { if (begin != "") emit(); begin = n; peak = 0; loud = 0 }
          last = n; loud++; if (v > peak) peak = v
        }
        n++ } }
    function emit() { printf "%d %d %d %d\n", from + begin * 1000 / rate, from + (last + 1) * 1000 / rate, peak, loud * 1000 / rate }
    END { if (begin != "") emit() }'
}

# pulse_program_streams: how many playback streams of the program the server has (0 while its
# device sleeps).
pulse_program_streams() {
  env "${PULSE_ENV[@]}" pactl list sink-inputs 2>/dev/null |
    grep -c "application.process.id = \"$E2E_APP_PID\"" || true
}

# pulse_heard FROM TO MIN_MS [MAX_MS]: something began to sound between FROM and TO (ms of the
# recording) and sounded for MIN_MS at least (and MAX_MS at most); its stretch is left in HEARD. A
# stretch counts once it is over: the recording has gone on quiet for longer than a gap.
pulse_heard() {
  local now
  now=$(pulse_now)
  HEARD=$(pulse_soundings "$1" | awk -v to="$2" -v min="$3" -v max="${4:-1e9}" -v now="$now" \
    '$1 <= to && $2 + 200 <= now && $4 >= min && $4 <= max { print; exit }')
  [ -n "$HEARD" ]
}

# pulse_quiet FROM TO: nothing sounded between FROM and TO.
pulse_quiet() { [ -z "$(pulse_soundings "$1" "$2")" ]; }

# pulse_properties KIND: the properties of each of the program's clients or playback streams
# (KIND "clients" or "sink-inputs") that the server lists, one "KEY = VALUE" a line, each entry
# ended by a line "--".
pulse_properties() {
  env "${PULSE_ENV[@]}" pactl list "$1" 2>/dev/null | awk -v pid="$E2E_APP_PID" '
    /^[A-Z]/ { if (mine) print block "--"; block = ""; mine = 0; next }
    /^\t\t[a-z]/ { sub(/^\t\t/, ""); block = block $0 "\n"; if ($0 == "application.process.id = \"" pid "\"") mine = 1 }
    END { if (mine) print block "--" }'
}

# pulse_option DOWNS: chooses the item of the Options menu that DOWNS presses of Down lead to from
# the item it opens on, its first enabled one: Difficulty, Piece Preview, Sound, Music, with
# Difficulty disabled during a game. Where the recording stood when the item was chosen is left in
# CHOSEN.
pulse_option() {
  e2e_focus_main
  e2e_menu o Down
  local i
  for ((i = 1; i < $1; i++)); do e2e_key Down; done
  CHOSEN=$(pulse_now)
  e2e_key Return
}

# How long the game's sounds sound in the recording, their soft edges cut, in ms: a little less
# on a busy machine, where the server drops what part of a late piece it has already played
# silence for.
PULSE_DROP=(200 320)    # drop.wav, 260 ms
PULSE_THEME=(1700 2200) # stackle.wav, 2 s

# pulse_sounding FROM TO MIN_MS: something began to sound between FROM and TO and has sounded for
# MIN_MS so far, whether it is over or not.
pulse_sounding() {
  [ -n "$(pulse_soundings "$1" | awk -v to="$2" -v min="$3" '$1 <= to && $4 >= min { print; exit }')" ]
}
