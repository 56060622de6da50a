// SPDX-License-Identifier: MIT
// Loading the four effects' images from their files into the player, and releasing them.
#pragma once

#include "audio/AudioSeam.h"
#include "game/GameState.h"

namespace stackle {

// Reads "lines.wav", "stackle.wav", "level.wav" and "drop.wav" whole, in this order, each into its
// image. A file that cannot be opened, or is no regular file of an asset's size, raises Error
// "Cannot open file %s" with its full path, leaving the images before it loaded and the later
// ones not.
void LoadSoundImages(const GameState& g, const AudioSeam& a);
void ReleaseSoundImages(const AudioSeam& a);

}  // namespace stackle
