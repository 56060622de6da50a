// SPDX-License-Identifier: MIT
// The seven shapes and the spawning of a new falling piece.
#pragma once

#include <array>

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

struct Cell {
  int Column;
  int Row;
};

inline constexpr int kShapes = 7;

// The four cells each shape (1 to 7, index 0 unused) takes at the top of the pit.
extern const std::array<std::array<Cell, 4>, kShapes + 1> SpawnCells;

// Turns the next piece into the falling piece and draws a new colour and next shape.
void SpawnPiece(GameState& g, const Seam& s);

}  // namespace stackle
