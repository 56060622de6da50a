// SPDX-License-Identifier: MIT
// Loading the cell and backdrop bitmaps from the program's folder.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// In a fixed order; the first file that fails stops the loading with its error.
void LoadBitmaps(const GameState& g, BitmapFiles& files);

}  // namespace stackle
