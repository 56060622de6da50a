// SPDX-License-Identifier: MIT
// The Sound and Music commands of the Options menu.
#pragma once

#include "audio/AudioSeam.h"
#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// Only exactly 1 counts as on: any other value is switched on by one command.
void mnuSoundClick(GameState& g, const Seam& s, const AudioSeam& a);
void mnuMusicClick(GameState& g, const Seam& s, const AudioSeam& a);

}  // namespace stackle
