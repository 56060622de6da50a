// SPDX-License-Identifier: MIT
// Removing and scoring full rows, and the end of a game with a block in the top row.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void ClearFullRows(GameState& g, const Seam& s);

}  // namespace stackle
