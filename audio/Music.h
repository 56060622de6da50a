// SPDX-License-Identifier: MIT
// The background music: starting and stopping it, and playing it again each time it ends.
#pragma once

#include "audio/AudioSeam.h"
#include "game/GameState.h"

namespace stackle {

// Opens MusicFile on the player and plays it from the start. The player's error when the file or
// the device cannot be opened ends it before anything plays.
void StartMusic(const GameState& g, const AudioSeam& a);
void StopMusic(const AudioSeam& a);
// The player's end report: only a play that reached the end starts the piece over.
void MidiPlayerNotify(const AudioSeam& a, NotifyValue value);

}  // namespace stackle
