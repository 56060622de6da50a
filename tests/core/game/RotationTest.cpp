// SPDX-License-Identifier: MIT
// Turning the piece with Up: every row of the turn table, and the turns that are refused.
#include <gtest/gtest.h>

#include <set>

#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;
using CellList = std::vector<std::pair<int, int>>;

// Puts the piece of the shape and turn at the given cells and presses Up; no gravity step is due.
void Turn(Harness& h, int shape, int turn, const CellList& cells) {
  h.g.PieceShape = static_cast<std::uint8_t>(shape);
  h.g.PieceTurn = static_cast<std::uint8_t>(turn);
  // The spawned piece has to go first, or its cells would be left in the grid beside the ones
  // placed here.
  ClearFallingCells(h.g);
  for (const auto& [c, r] : cells) h.g.FallingCells[c][r] = 1;
  // Cleared just before the key, so the tests can count the redraws that this one key press
  // causes.
  h.ClearLog();
  h.Key(KeyUp);
}

// Writes cells in the "column,row" form that Falling returns. The order is kept, so the lists must
// be in scan order, row by row from the top and from left to right within a row, to compare equal.
Cells Names(const CellList& cells) {
  Cells names;
  for (const auto& [c, r] : cells) names.push_back(std::to_string(c) + "," + std::to_string(r));
  return names;
}

// One row of the turn table with the pivot at [5, 10]: the piece's cells before and after, and
// the cells a settled block must not hold. All lists are in scan order.
struct TurnRow {
  int shape;
  int from;
  int to;
  CellList before;
  CellList after;
  // The cells of the turned piece without the pivot. A cell the piece already covers is still
  // listed: shape 5 from turn 0 keeps [5,9] and [6,10], and both are tested along with [5,11].
  CellList mustBeFree;
};

void PrintTo(const TurnRow& row, std::ostream* out) { *out << "Shape" << row.shape << "Turn" << row.from; }

// Shapes 3, 4 and 5 go through four turns, shapes 1, 6 and 7 swap between two, and shape 2, the
// square, has no row because it does not turn. The pivot [5,10] belongs to the piece before and
// after each turn, so a row can be checked by turning the other three cells around it.
const std::vector<TurnRow> kTurnTable = {
    {1, 0, 1, {{5, 9}, {5, 10}, {5, 11}, {5, 12}}, {{3, 10}, {4, 10}, {5, 10}, {6, 10}}, {{3, 10}, {4, 10}, {6, 10}}},
    {1, 1, 0, {{3, 10}, {4, 10}, {5, 10}, {6, 10}}, {{5, 9}, {5, 10}, {5, 11}, {5, 12}}, {{5, 9}, {5, 11}, {5, 12}}},
    {3, 0, 1, {{5, 9}, {5, 10}, {5, 11}, {6, 11}}, {{4, 10}, {5, 10}, {6, 10}, {4, 11}}, {{4, 10}, {6, 10}, {4, 11}}},
    {3, 1, 2, {{4, 10}, {5, 10}, {6, 10}, {4, 11}}, {{4, 9}, {5, 9}, {5, 10}, {5, 11}}, {{4, 9}, {5, 9}, {5, 11}}},
    {3, 2, 3, {{4, 9}, {5, 9}, {5, 10}, {5, 11}}, {{6, 9}, {4, 10}, {5, 10}, {6, 10}}, {{6, 9}, {4, 10}, {6, 10}}},
    {3, 3, 0, {{6, 9}, {4, 10}, {5, 10}, {6, 10}}, {{5, 9}, {5, 10}, {5, 11}, {6, 11}}, {{5, 9}, {5, 11}, {6, 11}}},
    {4, 0, 1, {{5, 9}, {5, 10}, {4, 11}, {5, 11}}, {{4, 9}, {4, 10}, {5, 10}, {6, 10}}, {{4, 9}, {4, 10}, {6, 10}}},
    {4, 1, 2, {{4, 9}, {4, 10}, {5, 10}, {6, 10}}, {{5, 9}, {6, 9}, {5, 10}, {5, 11}}, {{5, 9}, {6, 9}, {5, 11}}},
    {4, 2, 3, {{5, 9}, {6, 9}, {5, 10}, {5, 11}}, {{4, 10}, {5, 10}, {6, 10}, {6, 11}}, {{4, 10}, {6, 10}, {6, 11}}},
    {4, 3, 0, {{4, 10}, {5, 10}, {6, 10}, {6, 11}}, {{5, 9}, {5, 10}, {4, 11}, {5, 11}}, {{5, 9}, {4, 11}, {5, 11}}},
    {5, 0, 1, {{5, 9}, {4, 10}, {5, 10}, {6, 10}}, {{5, 9}, {5, 10}, {6, 10}, {5, 11}}, {{5, 9}, {6, 10}, {5, 11}}},
    {5, 1, 2, {{5, 9}, {5, 10}, {6, 10}, {5, 11}}, {{4, 10}, {5, 10}, {6, 10}, {5, 11}}, {{4, 10}, {6, 10}, {5, 11}}},
    {5, 2, 3, {{4, 10}, {5, 10}, {6, 10}, {5, 11}}, {{5, 9}, {4, 10}, {5, 10}, {5, 11}}, {{5, 9}, {4, 10}, {5, 11}}},
    {5, 3, 0, {{5, 9}, {4, 10}, {5, 10}, {5, 11}}, {{5, 9}, {4, 10}, {5, 10}, {6, 10}}, {{5, 9}, {4, 10}, {6, 10}}},
    {6, 0, 1, {{4, 9}, {4, 10}, {5, 10}, {5, 11}}, {{5, 9}, {6, 9}, {4, 10}, {5, 10}}, {{5, 9}, {6, 9}, {4, 10}}},
    {6, 1, 0, {{5, 9}, {6, 9}, {4, 10}, {5, 10}}, {{4, 9}, {4, 10}, {5, 10}, {5, 11}}, {{4, 9}, {4, 10}, {5, 11}}},
    {7, 0, 1, {{5, 9}, {4, 10}, {5, 10}, {4, 11}}, {{4, 9}, {5, 9}, {5, 10}, {6, 10}}, {{4, 9}, {5, 9}, {6, 10}}},
    {7, 1, 0, {{4, 9}, {5, 9}, {5, 10}, {6, 10}}, {{5, 9}, {4, 10}, {5, 10}, {4, 11}}, {{5, 9}, {4, 10}, {4, 11}}},
};

class TurnTable : public ::testing::TestWithParam<TurnRow> {};

TEST_P(TurnTable, TurnsAboutThePivotAndShowsTheTurnedPieceAtOnce) {
  const TurnRow& row = GetParam();
  Harness h;
  // The piece is given colour 2, which is why Piece2 is expected on the screen below.
  h.NewGame(row.shape, 2);
  Turn(h, row.shape, row.from, row.before);
  EXPECT_EQ(h.Falling(), Names(row.after));
  EXPECT_EQ(h.g.PieceTurn, row.to);
  for (const auto& [c, r] : row.after) EXPECT_EQ(h.pit.At(c, r), CellBitmap::Piece2) << c << "," << r;
  // The turn's own redraw and the frame's.
  EXPECT_EQ(Only(h.log, {"preview "}).size(), 2u);
}

TEST_P(TurnTable, IsRefusedByASettledBlockOnAnyCellItTests) {
  const TurnRow& row = GetParam();
  for (const auto& [c, r] : row.mustBeFree) {
    // A fresh game for each cell leaves one block in the way at a time, so every listed cell is
    // shown to refuse the turn by itself.
    Harness h;
    h.NewGame(row.shape, 2);
    h.g.SettledCells[c][r] = 1;
    Turn(h, row.shape, row.from, row.before);
    EXPECT_EQ(h.Falling(), Names(row.before)) << "block at " << c << "," << r;
    // A refused turn must leave the turn number alone as well as the cells; if it moved on, the
    // next Up would use the wrong row of the table.
    EXPECT_EQ(h.g.PieceTurn, row.from);
    EXPECT_EQ(Only(h.log, {"preview "}).size(), 1u) << "only the frame's redraw";
  }
}

// Blocks on every other cell around the pivot, the pivot itself included, are not looked at.
TEST_P(TurnTable, TestsNoOtherCell) {
  const TurnRow& row = GetParam();
  Harness h;
  h.NewGame(row.shape, 2);
  // Fills the 7 by 7 square around the pivot, wider than any turn reaches, before the cells that
  // must be free are opened again.
  for (int c = 2; c <= 8; ++c) {
    for (int r = 7; r <= 13; ++r) h.g.SettledCells[c][r] = 1;
  }
  for (const auto& [c, r] : row.mustBeFree) h.g.SettledCells[c][r] = 0;
  Turn(h, row.shape, row.from, row.before);
  EXPECT_EQ(h.Falling(), Names(row.after));
}

INSTANTIATE_TEST_SUITE_P(AllRows, TurnTable, ::testing::ValuesIn(kTurnTable));

// Turns made and refused by the walls, the floor and the bar's column range.
struct EdgeCase {
  const char* what;
  int shape;
  int turn;
  CellList before;
  // Whether Up is expected to turn the piece; if not, its cells and its turn number both stay.
  bool turns;
};

void PrintTo(const EdgeCase& k, std::ostream* out) { *out << k.what; }

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, TurnOnlyWhereTheTurnedPieceStaysInTheRules) {
  const EdgeCase& k = GetParam();
  Harness h;
  h.NewGame(k.shape, 1);
  Turn(h, k.shape, k.turn, k.before);
  if (k.turns) {
    // It is enough here that the piece changed; TurnTable checks the exact cells.
    EXPECT_NE(h.Falling(), Names(k.before));
    EXPECT_NE(h.g.PieceTurn, k.turn);
  } else {
    EXPECT_EQ(h.Falling(), Names(k.before));
    EXPECT_EQ(h.g.PieceTurn, k.turn);
  }
}

// The pivot of the upright bar is its second cell from the top, here in row 10.
CellList Upright(int c) { return {{c, 9}, {c, 10}, {c, 11}, {c, 12}}; }
// The pivot of the flat bar is its third cell, with two cells to its left and one to its right.
// With the pivot in column 9 it covers columns 7 to 10 and touches the right wall.
CellList Flat(int pivotColumn, int r) {
  return {{pivotColumn - 2, r}, {pivotColumn - 1, r}, {pivotColumn, r}, {pivotColumn + 1, r}};
}

// The upright bar turns only in columns 3 to 8. In column 2 it would need column 0, while in
// column 9 it would cover columns 7 to 10 and is refused all the same. A flat bar needs two rows
// below its pivot: from row 18 it reaches row 20, from row 19 it would need row 21. The other
// shapes are refused where a turned cell would fall in column 0, column 11 or row 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, Edges,
    ::testing::Values(
        EdgeCase{"bar in column 1", 1, 0, Upright(1), false}, EdgeCase{"bar in column 2", 1, 0, Upright(2), false},
        EdgeCase{"bar in column 3", 1, 0, Upright(3), true}, EdgeCase{"bar in column 8", 1, 0, Upright(8), true},
        EdgeCase{"bar in column 9, which would fit", 1, 0, Upright(9), false},
        EdgeCase{"bar in column 10", 1, 0, Upright(10), false},
        EdgeCase{"flat bar, pivot in row 18", 1, 1, Flat(5, 18), true},
        EdgeCase{"flat bar, pivot in row 19", 1, 1, Flat(5, 19), false},
        EdgeCase{"flat bar, pivot in row 20", 1, 1, Flat(5, 20), false},
        EdgeCase{"flat bar, pivot in column 9", 1, 1, Flat(9, 10), true},
        EdgeCase{"shape 3 against the left wall", 3, 0, {{1, 9}, {1, 10}, {1, 11}, {2, 11}}, false},
        EdgeCase{"shape 3 one column off the left wall", 3, 0, {{2, 9}, {2, 10}, {2, 11}, {3, 11}}, true},
        EdgeCase{"shape 4 against the right wall", 4, 0, {{10, 9}, {10, 10}, {9, 11}, {10, 11}}, false},
        EdgeCase{"shape 5 turn 1 against the left wall", 5, 1, {{1, 9}, {1, 10}, {2, 10}, {1, 11}}, false},
        EdgeCase{"shape 5 turn 3 against the right wall", 5, 3, {{10, 9}, {9, 10}, {10, 10}, {10, 11}}, false},
        EdgeCase{"shape 6 against the right wall", 6, 0, {{9, 9}, {9, 10}, {10, 10}, {10, 11}}, false},
        EdgeCase{"shape 7 against the right wall", 7, 0, {{10, 9}, {9, 10}, {10, 10}, {9, 11}}, false},
        EdgeCase{"shape 3 turn 3 on the floor", 3, 3, {{6, 19}, {4, 20}, {5, 20}, {6, 20}}, false},
        EdgeCase{"shape 3 turn 3 a row above the floor", 3, 3, {{6, 18}, {4, 19}, {5, 19}, {6, 19}}, true},
        EdgeCase{"shape 4 turn 1 on the floor", 4, 1, {{4, 19}, {4, 20}, {5, 20}, {6, 20}}, false},
        EdgeCase{"shape 5 turn 0 on the floor", 5, 0, {{5, 19}, {4, 20}, {5, 20}, {6, 20}}, false},
        EdgeCase{"shape 6 turn 1 on the floor", 6, 1, {{5, 19}, {6, 19}, {4, 20}, {5, 20}}, false},
        EdgeCase{"shape 7 turn 1 on the floor", 7, 1, {{4, 19}, {5, 19}, {5, 20}, {6, 20}}, false},
        EdgeCase{"the square", 2, 0, {{5, 9}, {6, 9}, {5, 10}, {6, 10}}, false}));

TEST(Rotation, AFlatBarAtTheRightWallStandsUpInColumn9AndCannotLieBackDown) {
  Harness h;
  h.NewGame(1, 1);
  Turn(h, 1, 1, Flat(9, 10));
  EXPECT_EQ(h.Falling(), (Cells{"9,9", "9,10", "9,11", "9,12"}));
  // The bar now stands in column 9, outside the columns in which it may lie down, so this Up
  // changes nothing.
  h.Key(KeyUp);
  EXPECT_EQ(h.Falling(), (Cells{"9,9", "9,10", "9,11", "9,12"}));
  // One step left brings the pivot to column 8, where the turn is allowed again and covers columns
  // 6 to 9.
  h.Key(KeyLeft);
  h.Key(KeyUp);
  EXPECT_EQ(h.Falling(), (Cells{"6,10", "7,10", "8,10", "9,10"}));
}

TEST(Rotation, TheSpawnedBarLiesFlatInRowTwoAndStandsUpAgain) {
  Harness h;
  h.NewGame(1, 1);
  h.Key(KeyUp);
  // The spawned bar stands in column 5, rows 1 to 4, with its pivot at [5,2]; it lies down around
  // that cell, in columns 3 to 6.
  EXPECT_EQ(h.Falling(), (Cells{"3,2", "4,2", "5,2", "6,2"}));
  EXPECT_EQ(h.Screen(), ScreenOf({{2, "..1111...."}}));
  h.Key(KeyUp);
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "5,2", "5,3", "5,4"}));
}

class FullCircle : public ::testing::TestWithParam<int> {};

TEST_P(FullCircle, BringsTheSpawnedPieceBackToItsCells) {
  const int shape = GetParam();
  Harness h;
  h.NewGame(shape, 1);
  const Cells spawned = h.Falling();
  // The number of different turns of the shape, so that the last key press returns to turn 0.
  const int turns = shape == 1 || shape == 6 || shape == 7 ? 2 : 4;
  std::set<Cells> seen;
  for (int i = 0; i < turns; ++i) {
    h.Key(KeyUp);
    // The clock never advances in this test, so gravity cannot move the piece and every new
    // placement comes from a turn.
    seen.insert(h.Falling());
  }
  EXPECT_EQ(h.Falling(), spawned);
  EXPECT_EQ(h.g.PieceTurn, 0);
  // The set includes the spawned placement, reached again by the last turn. A refused turn would
  // repeat a placement and leave the set smaller.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(turns)) << "every turn gave a new placement";
}

// The square, shape 2, is left out: Up never changes it, so it has no circle to complete.
INSTANTIATE_TEST_SUITE_P(Shapes, FullCircle, ::testing::Values(1, 3, 4, 5, 6, 7));

}  // namespace
}  // namespace stackle::test
