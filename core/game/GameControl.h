// SPDX-License-Identifier: MIT
// The New Game and Stop Game commands.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void NewGame1Click(GameState& g, const Seam& s);
void StopGame1Click(GameState& g, const Seam& s);

}  // namespace stackle
