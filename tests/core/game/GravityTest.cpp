// SPDX-License-Identifier: MIT
// The gravity timer's tick: one row per interval, the fall test, settling, and a paused tick.
#include <gtest/gtest.h>

#include "game/Gravity.h"
#include "game/PitDrawing.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;

// The game starts at tick 0 on a 1000 ms interval. Nothing moves at 999, the square falls one row
// at 1000, and the next deadline is 2000.
TEST(Gravity, EachTickMovesThePieceOneRowAndTheNextComesAFullIntervalLater) {
  Harness h;
  h.NewGame(2, 3);
  h.loop.Advance(999);
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  h.loop.Advance(1);
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
  EXPECT_EQ(h.Screen(), ScreenOf({{2, "....33...."}, {3, "....33...."}}));
  EXPECT_TRUE(h.Timer1.Enabled());
  EXPECT_EQ(h.timer1Clock.Deadline(), 2000u);
}

// Row 20 is the floor. The first tick takes the square from rows 18 and 19 to 19 and 20 but leaves
// it falling; the second finds no room below and settles it.
TEST(Gravity, APieceSettlesAtTheTickAfterItReachedTheFloorAndTheNextPieceShowsAtOnce) {
  Harness h;
  h.NewGame(2, 1, 1);
  h.SetFalling({{5, 18}, {6, 18}, {5, 19}, {6, 19}});
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"5,19", "6,19", "5,20", "6,20"}));
  EXPECT_TRUE(h.Settled().empty());

  h.random.script = {1, 3};  // colour 2, then next shape 4
  h.GravityTick();
  EXPECT_EQ(h.Settled(), (Cells{"5,19", "6,19", "5,20", "6,20"}));
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "5,2", "5,3", "5,4"}));
  // The entering piece takes the shape that was waiting as NextShape, here the 1 given to NewGame.
  // The two scripted draws supply its colour and the shape after it.
  EXPECT_EQ(h.g.PieceShape, 1);
  EXPECT_EQ(h.g.NextShape, 4);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....2....."},
                                  {2, "....2....."},
                                  {3, "....2....."},
                                  {4, "....2....."},
                                  {19, "....##...."},
                                  {20, "....##...."}}));
  // Preview pictures count from 0 and shapes from 1, so shape 4 shows picture 3.
  EXPECT_EQ(h.preview.picture, 3);
  EXPECT_TRUE(h.Timer1.Enabled());
}

// When `falls` is false the piece is expected to settle where it stands and the next one to enter.
struct FallCase {
  const char* what;
  std::vector<std::pair<int, int>> settled;
  bool falls;
};

void PrintTo(const FallCase& k, std::ostream* out) { *out << k.what; }

class FallTest : public ::testing::TestWithParam<FallCase> {};

// The piece is shape 3 standing at [5,10] [5,11] [5,12] with its foot at [6,12].
TEST_P(FallTest, LooksOnlyAtTheCellDirectlyBelowEachFallingCell) {
  Harness h;
  h.NewGame(3, 1, 2);
  h.SetFalling({{5, 10}, {5, 11}, {5, 12}, {6, 12}});
  // Written straight into the pit, so a settled block may share a cell with the falling piece, as
  // one case needs.
  for (const auto& [c, r] : GetParam().settled) h.g.SettledCells[c][r] = 1;
  const Cells settledBefore = h.Settled();
  h.GravityTick();
  if (GetParam().falls) {
    EXPECT_EQ(h.Falling(), (Cells{"5,11", "5,12", "5,13", "6,13"}));
    EXPECT_EQ(h.Settled(), settledBefore);
  } else {
    // All four cells must settle even if just one was blocked. The square that enters next is the
    // shape 2 given to NewGame.
    EXPECT_EQ(h.g.SettledCells[5][10], 1);
    EXPECT_EQ(h.g.SettledCells[5][11], 1);
    EXPECT_EQ(h.g.SettledCells[5][12], 1);
    EXPECT_EQ(h.g.SettledCells[6][12], 1);
    EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"})) << "the next piece enters";
  }
}

// The cells that matter are [5,13] under the bar and [6,13] under the foot; a block in either one
// stops the whole piece. Blocks beside it, above the foot, diagonal to it or inside it do not
// count.
INSTANTIATE_TEST_SUITE_P(Cases, FallTest,
                         ::testing::Values(FallCase{"blocks beside the piece and above its foot",
                                                    {{4, 11}, {6, 11}, {4, 12}, {7, 12}, {7, 13}},
                                                    true},
                                           FallCase{"a block in the same cell as the foot", {{6, 12}}, true},
                                           FallCase{"a block under the foot only", {{6, 13}}, false},
                                           FallCase{"a block under the bar only", {{5, 13}}, false}));

// The piece spawns on [6,1] [5,2] [6,2] [7,2], sharing [5,2] with the block. The redraw shows the
// settled block on top. The cells below the piece are free, so the tick still moves it and the
// block stays behind.
TEST(Gravity, APieceSpawnedOverASettledBlockShowsTheBlockAndFallsThroughIt) {
  Harness h;
  h.NewGame(5, 2);
  h.g.SettledCells[5][2] = 1;
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, ".....2...."}, {2, "....#22..."}}));
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"6,2", "5,3", "6,3", "7,3"}));
  EXPECT_EQ(h.Settled(), (Cells{"5,2"}));
  EXPECT_EQ(h.Screen(), ScreenOf({{2, "....#2...."}, {3, "....222..."}}));
}

TEST(Gravity, ATickWhilePausedMovesNothingBlanksThePitAndStopsBothTimers) {
  Harness h;
  h.NewGame(2, 3);
  // Setting the flag directly, without Pause1Click, leaves both timers running, so it is the tick
  // itself that has to show the panel, blank the pit and stop them.
  h.g.Paused = 1;
  h.ClearLog();
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_EQ(h.log, (Log{"PausePanel.Show", "Timer1.Stop", "LevelTimer.Stop"}));
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());
}

}  // namespace
}  // namespace stackle::test
