// SPDX-License-Identifier: MIT
// The sound effects' images, loaded and released, and the Sound command of the Options menu.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Reads "lines.wav", "stackle.wav", "level.wav" and "drop.wav" whole, in this order, each into its
// image. A file that cannot be opened, or is no regular file of an asset's size, raises Error
// "Cannot open file %s" with its full path, leaving the images before it loaded and the later
// ones not.
void LoadSoundImages(const GameState& g, const AudioSeam& a);
void ReleaseSoundImages(const AudioSeam& a);

// Only exactly 1 counts as on: any other value is switched on by one command.
void mnuSoundClick(GameState& g, const Seam& s, const AudioSeam& a);

}  // namespace stackle
