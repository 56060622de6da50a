// SPDX-License-Identifier: MIT
// Turning the falling piece a quarter turn about its pivot cell.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void RotatePiece(GameState& g, const Seam& s);

}  // namespace stackle
