// SPDX-License-Identifier: MIT
// The gravity step: the falling piece moves down one row, or settles and the next one enters.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// The gravity timer's tick.
void Timer1Timer(GameState& g, const Seam& s);
// One gravity step, run by the timer and by the key handler when a step is overdue.
void GravityStep(GameState& g, const Seam& s);
// Sets CanFall: 1 when no falling cell is in the bottom row or right above a settled block.
void TestFall(GameState& g);
// Moves every falling cell down one row; only when CanFall is 1.
void MoveDown(GameState& g);
// Copies the falling cells into the settled ones and empties the falling grid.
void SettlePiece(GameState& g);

}  // namespace stackle
