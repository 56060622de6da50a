// SPDX-License-Identifier: MIT
// Operations on the two grids of the pit.
#include "game/GameState.h"

namespace stackle {

void ClearSettledCells(GameState& g) { g.SettledCells = Grid{}; }

void ClearFallingCells(GameState& g) { g.FallingCells = Grid{}; }

}  // namespace stackle
