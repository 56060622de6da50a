// SPDX-License-Identifier: MIT
// Spawning: the seven shapes at the top of the pit, and the order of the random draws.
#include <gtest/gtest.h>

#include "game/Spawn.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

// Spawns pieces into a fresh harness and compares the falling cells, the piece fields and the
// random draws with fixed expectations. Cases pair a shape number with its cells, and one
// parameterized body runs them all. The separate tests cover the order of the draws and a spawn
// onto an occupied cell.
struct SpawnCase {
  int shape;
  std::vector<std::string> cells;  // in scan order
};

void PrintTo(const SpawnCase& k, std::ostream* out) { *out << "shape " << k.shape; }

class SpawnShapes : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnShapes, PutsTheShapeAtItsSpawnCellsInTurnZero) {
  Harness h;
  h.g.NextShape = static_cast<std::uint8_t>(GetParam().shape);
  h.g.SpawnPending = 1;
  h.g.PieceTurn = 3;
  // Draws count from zero and are stored one higher: 2 gives colour 3, and 4 gives next shape 5.
  // Unequal values reveal swapped draws.
  h.random.script = {2, 4};
  SpawnPiece(h.g, h.seam);
  EXPECT_EQ(h.Falling(), GetParam().cells);
  EXPECT_EQ(h.g.PieceShape, GetParam().shape);
  EXPECT_EQ(h.g.PieceTurn, 0);
  EXPECT_EQ(h.g.SpawnPending, 0);
  EXPECT_EQ(h.g.PieceColour, 3);
  EXPECT_EQ(h.g.NextShape, 5);
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, SpawnShapes,
    ::testing::Values(SpawnCase{1, {"5,1", "5,2", "5,3", "5,4"}}, SpawnCase{2, {"5,1", "6,1", "5,2", "6,2"}},
                      SpawnCase{3, {"5,1", "5,2", "5,3", "6,3"}}, SpawnCase{4, {"6,1", "6,2", "5,3", "6,3"}},
                      SpawnCase{5, {"6,1", "5,2", "6,2", "7,2"}}, SpawnCase{6, {"5,1", "5,2", "6,2", "6,3"}},
                      SpawnCase{7, {"6,1", "5,2", "6,2", "5,3"}}));

TEST(Spawn, DrawsTheColourBeforeTheNextShape) {
  Harness h;
  h.g.NextShape = 1;
  SpawnPiece(h.g, h.seam);
  EXPECT_EQ(h.random.ranges, (std::vector<int>{4, 7}));
}

TEST(Spawn, LeavesSettledBlocksAloneAndWritesOverThem) {
  Harness h;
  // Column 5, row 1 is among shape 2's spawn cells, so both grids must hold a 1 there afterwards.
  h.g.SettledCells[5][1] = 1;
  h.g.NextShape = 2;
  SpawnPiece(h.g, h.seam);
  EXPECT_EQ(h.g.SettledCells[5][1], 1);
  EXPECT_EQ(h.g.FallingCells[5][1], 1);
}

}  // namespace
}  // namespace stackle::test
