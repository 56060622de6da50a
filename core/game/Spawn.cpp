// SPDX-License-Identifier: MIT
// The seven shapes and the spawning of a new falling piece.
#include "game/Spawn.h"

namespace stackle {

const std::array<std::array<Cell, 4>, kShapes + 1> SpawnCells = {{
    {},
    {{{5, 1}, {5, 2}, {5, 3}, {5, 4}}},  // straight bar, upright
    {{{5, 1}, {5, 2}, {6, 1}, {6, 2}}},  // square
    {{{5, 1}, {5, 2}, {5, 3}, {6, 3}}},  // bar of three, foot to the right
    {{{6, 1}, {6, 2}, {6, 3}, {5, 3}}},  // bar of three, foot to the left
    {{{5, 2}, {6, 2}, {7, 2}, {6, 1}}},  // flat bar of three, cell above the middle
    {{{5, 1}, {5, 2}, {6, 2}, {6, 3}}},  // two pairs, the right one lower
    {{{6, 1}, {6, 2}, {5, 2}, {5, 3}}},  // two pairs, the left one lower
}};

void SpawnPiece(GameState& g, const Seam& s) {
  g.PieceShape = g.NextShape;
  g.SpawnPending = 0;
  g.PieceTurn = 0;
  // The colour comes before the next shape, from the same sequence.
  g.PieceColour = static_cast<std::uint8_t>(s.Random.Next(4) + 1);
  g.NextShape = static_cast<std::uint8_t>(s.Random.Next(kShapes) + 1);
  if (g.PieceShape < 1 || g.PieceShape > kShapes) return;
  for (const Cell& cell : SpawnCells[g.PieceShape]) g.FallingCells[cell.Column][cell.Row] = 1;
}

}  // namespace stackle
