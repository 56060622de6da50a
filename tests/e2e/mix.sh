#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The effects over the music through a PulseAudio server: in a game with the music on, the theme and a drop every half second, the recording of the server's sink never reaches full scale, and the effects keep their own loudness in it.
#
# E2E_MIX_SECONDS plays longer, and E2E_MIX_PACE drops less often (with 6 s between drops a game
# lasts past its first minute, and the level-up's sound comes in too). The peak and the count of
# samples at full scale are logged.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_init "$@"
pulse_session 1 1
seconds=${E2E_MIX_SECONDS:-15}
pace=${E2E_MIX_PACE:-0.45}

# A game that ended by itself leaves its summary over the disabled main window: it is confirmed.
close_summary() {
  e2e_window_visible "Game Summery" || return 1
  xdotool windowactivate --sync "$FOUND_WIN"
  e2e_confirm_to_high_scores
  e2e_focus_main
}

start=$(pulse_now)
e2e_launch
e2e_wait 10 "the program's stream on the sound server" eval '[ "$(pulse_program_streams)" = 1 ]'
# The theme at show, over the music.
sleep 2
e2e_focus_main
e2e_start_game
end=$(($(date +%s) + seconds))
drops=0
while (($(date +%s) < end)); do
  # A game that ends by itself starts again, and Sound off and on plays the theme over the music.
  if close_summary; then
    e2e_start_game
    pulse_option 1
    pulse_option 1
  fi
  e2e_key space
  drops=$((drops + 1))
  sleep "$pace"
done
stop=$(pulse_now)
# The game that still runs is paused, so that no gravity step can end it under the Exit.
close_summary || e2e_key Escape
e2e_exit 10

# The loudest sample from the program's start to its Exit, and how many lie at full scale.
read -r peak full < <(od -An -v -td2 -w200 -j $((start * PULSE_RATE / 1000 * 2)) \
  -N $(((stop - start) * PULSE_RATE / 1000 * 2)) "$PULSE_RECORDING" |
  awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > peak) peak = v; if (v >= 32767) full++ } }
    END { print peak + 0, full + 0 }')
e2e_log "$((stop - start)) ms of a game with $drops drops over the music: peak $peak of 32767, $full samples at full scale"
((full == 0)) || e2e_fail "$full samples of the mix at full scale (peak $peak)"
# Every effect peaks at 0.8 of full scale on its own; turned down to make room for the music, the
# mix would peak lower than that.
((peak > 32767 * 3 / 4)) || e2e_fail "the mix peaks at $peak only: effects and music are turned down, not limited"
e2e_pass
