// SPDX-License-Identifier: MIT
// Turning the falling piece a quarter turn about its pivot cell.
#include "game/Rotation.h"

#include <array>

#include "game/PitDrawing.h"

namespace stackle {
namespace {

struct Offset {
  int dc;
  int dr;
};

// One placement of a shape: its cells relative to the pivot, in scan order (rows from the top,
// columns from the left), and which of them (counting from 1) is the pivot.
struct Placement {
  std::array<Offset, 4> cells;
  int pivot;
};

// One allowed turn: the tests it must pass. A column range of 0..0 or a row limit of 0 means
// the test is not made.
struct Turn {
  int shape;
  int from;
  int to;
  int minColumn;
  int maxColumn;
  int maxRow;
  std::array<Offset, 3> mustBeFree;
};

struct PlacementEntry {
  int shape;
  int turn;
  Placement placement;
};

constexpr std::array<PlacementEntry, 18> kPlacements = {{
    {1, 0, {{{{0, -1}, {0, 0}, {0, 1}, {0, 2}}}, 2}},
    {1, 1, {{{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}}, 3}},
    {3, 0, {{{{0, -1}, {0, 0}, {0, 1}, {1, 1}}}, 2}},
    {3, 1, {{{{-1, 0}, {0, 0}, {1, 0}, {-1, 1}}}, 2}},
    {3, 2, {{{{-1, -1}, {0, -1}, {0, 0}, {0, 1}}}, 3}},
    {3, 3, {{{{1, -1}, {-1, 0}, {0, 0}, {1, 0}}}, 3}},
    {4, 0, {{{{0, -1}, {0, 0}, {-1, 1}, {0, 1}}}, 2}},
    {4, 1, {{{{-1, -1}, {-1, 0}, {0, 0}, {1, 0}}}, 3}},
    {4, 2, {{{{0, -1}, {1, -1}, {0, 0}, {0, 1}}}, 3}},
    {4, 3, {{{{-1, 0}, {0, 0}, {1, 0}, {1, 1}}}, 2}},
    {5, 0, {{{{0, -1}, {-1, 0}, {0, 0}, {1, 0}}}, 3}},
    {5, 1, {{{{0, -1}, {0, 0}, {1, 0}, {0, 1}}}, 2}},
    {5, 2, {{{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}}, 2}},
    {5, 3, {{{{0, -1}, {-1, 0}, {0, 0}, {0, 1}}}, 3}},
    {6, 0, {{{{-1, -1}, {-1, 0}, {0, 0}, {0, 1}}}, 3}},
    {6, 1, {{{{0, -1}, {1, -1}, {-1, 0}, {0, 0}}}, 4}},
    {7, 0, {{{{0, -1}, {-1, 0}, {0, 0}, {-1, 1}}}, 3}},
    {7, 1, {{{{-1, -1}, {0, -1}, {0, 0}, {1, 0}}}, 3}},
}};

constexpr std::array<Turn, 18> kTurns = {{
    {1, 0, 1, 3, 8, 0, {{{-2, 0}, {-1, 0}, {1, 0}}}},
    {1, 1, 0, 0, 0, 18, {{{0, -1}, {0, 1}, {0, 2}}}},
    {3, 0, 1, 2, 9, 19, {{{-1, 0}, {1, 0}, {-1, 1}}}},
    {3, 1, 2, 0, 0, 19, {{{-1, -1}, {0, -1}, {0, 1}}}},
    {3, 2, 3, 2, 9, 19, {{{1, -1}, {-1, 0}, {1, 0}}}},
    {3, 3, 0, 0, 0, 19, {{{0, -1}, {0, 1}, {1, 1}}}},
    {4, 0, 1, 2, 9, 19, {{{-1, -1}, {-1, 0}, {1, 0}}}},
    {4, 1, 2, 0, 0, 19, {{{0, -1}, {1, -1}, {0, 1}}}},
    {4, 2, 3, 2, 9, 19, {{{-1, 0}, {1, 0}, {1, 1}}}},
    {4, 3, 0, 0, 0, 19, {{{0, -1}, {-1, 1}, {0, 1}}}},
    {5, 0, 1, 0, 0, 19, {{{0, -1}, {1, 0}, {0, 1}}}},
    {5, 1, 2, 2, 9, 19, {{{-1, 0}, {1, 0}, {0, 1}}}},
    {5, 2, 3, 0, 0, 19, {{{0, -1}, {-1, 0}, {0, 1}}}},
    {5, 3, 0, 2, 9, 19, {{{0, -1}, {-1, 0}, {1, 0}}}},
    {6, 0, 1, 1, 9, 19, {{{0, -1}, {1, -1}, {-1, 0}}}},
    {6, 1, 0, 0, 0, 19, {{{-1, -1}, {-1, 0}, {0, 1}}}},
    {7, 0, 1, 1, 9, 19, {{{-1, -1}, {0, -1}, {1, 0}}}},
    {7, 1, 0, 0, 0, 19, {{{0, -1}, {-1, 0}, {-1, 1}}}},
}};

const Placement* FindPlacement(int shape, int turn) {
  for (const PlacementEntry& entry : kPlacements) {
    if (entry.shape == shape && entry.turn == turn) return &entry.placement;
  }
  return nullptr;
}

const Turn* FindTurn(int shape, int turn) {
  for (const Turn& t : kTurns) {
    if (t.shape == shape && t.from == turn) return &t;
  }
  return nullptr;
}

// Leaves the pivot's place in ScanColumn and ScanRow; false when the grid holds fewer cells.
bool FindPivot(GameState& g, int k) {
  g.ScanCount = 0;
  for (g.ScanRow = 1; g.ScanRow <= kRows; ++g.ScanRow) {
    for (g.ScanColumn = 1; g.ScanColumn <= kColumns; ++g.ScanColumn) {
      if (g.FallingCells[g.ScanColumn][g.ScanRow] == 1 && ++g.ScanCount == k) return true;
    }
  }
  return false;
}

bool TurnAllowed(const GameState& g, const Turn& turn, int c, int r) {
  if (turn.maxColumn != 0 && (c < turn.minColumn || c > turn.maxColumn)) return false;
  if (turn.maxRow != 0 && r > turn.maxRow) return false;
  for (const Offset& o : turn.mustBeFree) {
    if (g.SettledCells[c + o.dc][r + o.dr] != 0) return false;
  }
  return true;
}

}  // namespace

void RotatePiece(GameState& g, const Seam& s) {
  if (g.PieceShape == 2 || g.PieceShape < 1 || g.PieceShape > 7) return;
  const Turn* turn = FindTurn(g.PieceShape, g.PieceTurn);
  if (turn == nullptr) return;
  const Placement* current = FindPlacement(g.PieceShape, g.PieceTurn);
  if (current == nullptr || !FindPivot(g, current->pivot)) return;
  const int c = g.ScanColumn;
  const int r = g.ScanRow;
  if (!TurnAllowed(g, *turn, c, r)) return;

  const Placement* next = FindPlacement(g.PieceShape, turn->to);
  ClearFallingCells(g);
  for (const Offset& o : next->cells) g.FallingCells[c + o.dc][r + o.dr] = 1;
  g.PieceTurn = static_cast<std::uint8_t>(turn->to);
  RedrawPit(g, s);
}

}  // namespace stackle
