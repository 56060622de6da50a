// SPDX-License-Identifier: MIT
// The background music: starting and stopping it, playing it again each time it ends, and the
// Music command of the Options menu.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Opens MusicFile on the player and plays it from the start. The player's error when the file or
// the device cannot be opened ends it before anything plays.
void StartMusic(const GameState& g, const AudioSeam& a);
void StopMusic(const AudioSeam& a);
// The player's end report: only a play that reached the end starts the piece over.
void MidiPlayerNotify(const AudioSeam& a, NotifyValue value);

// Only exactly 1 counts as on: any other value is switched on by one command.
void mnuMusicClick(GameState& g, const Seam& s, const AudioSeam& a);

}  // namespace stackle
