// SPDX-License-Identifier: MIT
// Full rows: removal, points, bonuses and sounds, and the end of a game with a block in row 1.
#include <gtest/gtest.h>

#include "game/Keyboard.h"
#include "game/Lines.h"
#include "game/PitDrawing.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;

// One size of clearance and what it earns: 100 points times the square of the rows, so 3 rows give
// 900. Only four rows at once add a bonus, and they play ThemeSound in place of LinesSound.
struct ClearCase {
  int rows;
  int points;
  int bonuses;
  Effect sound;
};

void PrintTo(const ClearCase& k, std::ostream* out) { *out << k.rows << (k.rows == 1 ? " row" : " rows"); }

class RowsRemoved : public ::testing::TestWithParam<ClearCase> {};

// The bottom rows are full but for column 5, and an upright bar lands in column 5 on the floor.
TEST_P(RowsRemoved, ScoreTheSquareOfTheirNumberWithTheirSound) {
  const ClearCase& k = GetParam();
  Harness h;
  // The arguments are the shape, its colour and the next shape: a bar in colour 1, then the
  // square.
  h.NewGame(1, 1, 2);
  // For two rows this fills rows 19 and 20.
  for (int r = 21 - k.rows; r <= 20; ++r) {
    for (int c = 1; c <= 10; ++c) h.g.SettledCells[c][r] = c == 5 ? 0 : 1;
  }
  h.SetFalling({{5, 17}, {5, 18}, {5, 19}, {5, 20}});
  h.ClearLog();
  // The bar already stands on the floor, so this step lands it instead of moving it.
  h.GravityTick();

  // What is left of the bar drops by the number of rows removed below it.
  std::vector<std::string> settled(20, "..........");
  // With one row removed, the bar's blocks from rows 17 to 19 end in rows 18 to 20. With four rows
  // removed the loop starts at 21 and the pit is expected empty.
  for (int r = 17 + k.rows; r <= 20; ++r) settled[r - 1] = "....X.....";
  EXPECT_EQ(Picture(h.g.SettledCells), settled);
  EXPECT_EQ(h.g.Score, k.points);
  EXPECT_EQ(h.g.Bonuses, k.bonuses);
  EXPECT_EQ(h.status.text[1], "Score: " + std::to_string(k.points));
  EXPECT_EQ(h.status.text[2], "Bonuses: " + std::to_string(k.bonuses));
  // The whole list is compared, so a second sound for the same clearance would fail.
  EXPECT_EQ(h.sound.played, (std::vector<Effect>{k.sound}));
  EXPECT_EQ(h.g.GameOver, 0);
  EXPECT_TRUE(h.Timer1.Enabled());
  for (int r = 17 + k.rows; r <= 20; ++r) EXPECT_EQ(h.Screen()[r - 1], "....#.....") << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(OneToFour, RowsRemoved,
                         ::testing::Values(ClearCase{1, 100, 0, Effect::LinesSound},
                                           ClearCase{2, 400, 0, Effect::LinesSound},
                                           ClearCase{3, 900, 0, Effect::LinesSound},
                                           ClearCase{4, 1600, 1, Effect::ThemeSound}));

TEST(Lines, FullRowsApartAreAllRemovedAndEachRowDropsByTheFullRowsBelowIt) {
  Harness h;
  h.NewGame(1, 1, 2);
  // The strings fill rows 16 to 20. The bar in column 3 completes rows 17 and 19 but not 18 or 20.
  // Row 16 therefore drops by two to row 18, row 18 drops by one to row 19, and row 20 stays.
  h.SetSettledBottom({"X.........", "XX.XXXXXXX", ".X...X.X.X", "XX.XXXXXXX", "XX..XXXXXX"});
  h.SetFalling({{3, 17}, {3, 18}, {3, 19}, {3, 20}});
  // A spawn draws two numbers, both counted from zero: the colour of the entering piece, then the
  // shape after it. The square enters in colour 1, as the screen below shows.
  h.random.script = {0, 0};
  h.GravityTick();
  std::vector<std::string> settled(20, "..........");
  settled[17] = "X.........";
  settled[18] = ".XX..X.X.X";
  settled[19] = "XXX.XXXXXX";
  EXPECT_EQ(Picture(h.g.SettledCells), settled) << "holes stay holes: nothing is pulled down into them";
  // Both rows count together, 100 times 2 squared, although they do not touch.
  EXPECT_EQ(h.g.Score, 400);
  EXPECT_EQ(h.sound.played, (std::vector<Effect>{Effect::LinesSound}));
  EXPECT_EQ(
      h.Screen(),
      ScreenOf({{1, "....11...."}, {2, "....11...."}, {18, "#........."}, {19, ".##..#.#.#"}, {20, "###.######"}}));
}

TEST(Lines, FullRowsShowAsBlankUntilTheRedrawThatFollows) {
  Harness h;
  h.NewGame(2, 1);
  h.SetSettledBottom({"X.X.X.X.X.", "XXXXXXXXXX"});
  // Puts the settled blocks on the screen first, so that the blanking done by ClearFullRows can be
  // seen against them.
  RedrawPit(h.g, h.seam);
  ClearFullRows(h.g, h.seam);
  EXPECT_EQ(h.Screen()[18], "#.#.#.#.#.") << "only the full row is blanked, nothing moves on screen yet";
  EXPECT_EQ(h.Screen()[19], "..........");
  // The grid has already moved row 19 down into row 20 while the screen still shows it in its old
  // place.
  EXPECT_EQ(Picture(h.g.SettledCells)[19], "X.X.X.X.X.");
}

TEST(Lines, WithSoundOffRowsScoreAlikeInSilence) {
  Harness h;
  h.g.SoundOn = 0;
  h.NewGame(1, 1, 2);
  h.SetSettledBottom({"XXXX.XXXXX"});
  h.SetFalling({{5, 17}, {5, 18}, {5, 19}, {5, 20}});
  h.GravityTick();
  EXPECT_EQ(h.g.Score, 100);
  EXPECT_TRUE(h.sound.played.empty());
}

TEST(Lines, BonusesStopAt255) {
  Harness h;
  h.NewGame(1, 1, 2);
  // Four rows would add a bonus, so this starts at the limit; the points must still be counted in
  // full.
  h.g.Bonuses = 255;
  h.SetSettledBottom({"XXXX.XXXXX", "XXXX.XXXXX", "XXXX.XXXXX", "XXXX.XXXXX"});
  h.SetFalling({{5, 17}, {5, 18}, {5, 19}, {5, 20}});
  h.GravityTick();
  EXPECT_EQ(h.g.Bonuses, 255);
  EXPECT_EQ(h.status.text[2], "Bonuses: 255");
  EXPECT_EQ(h.g.Score, 1600);
}

TEST(Lines, WithNothingToRemoveOnlyTheGravityTimerRestarts) {
  Harness h;
  h.NewGame(2, 1);
  h.SetSettledBottom({"XXXXXXXXX."});
  // Moves the clock off the start of the game, so a restarted timer is due at 300 + 1000 = 1300
  // and one left running at 1000.
  h.loop.Advance(300);
  h.ClearLog();
  ClearFullRows(h.g, h.seam);
  EXPECT_EQ(h.log, (Log{"Timer1.Stop", "Timer1.Start"}));
  EXPECT_EQ(h.timer1Clock.Deadline(), 1300u);
  EXPECT_EQ(Picture(h.g.SettledCells)[19], "XXXXXXXXX.");
}

TEST(Lines, WithNoGameRunningNothingHappensAndTheTimerStaysStopped) {
  Harness h;
  // No game was started on this Harness; restarting Timer1 here, as a call during a game does,
  // would set gravity going without one.
  ClearFullRows(h.g, h.seam);
  EXPECT_TRUE(h.log.empty());
  EXPECT_FALSE(h.Timer1.Enabled());
}

// A bar drops into column 10 on top of a stack there and completes row 4; the rows above move
// down, and column 10 of row 1 keeps its block: the rows are scored and the game ends.
TEST(Lines, RowsCompletedByThePieceThatEndsTheGameAreStillScored) {
  Harness h;
  h.NewGame(1, 1, 2);
  h.g.SettledCells = {};
  for (int c = 1; c <= 9; ++c) h.g.SettledCells[c][4] = 1;
  // This stack holds the bar up in rows 1 to 4, so the next gravity step lands it at once.
  for (int r = 5; r <= 20; ++r) h.g.SettledCells[10][r] = 1;
  h.SetFalling({{10, 1}, {10, 2}, {10, 3}, {10, 4}});
  int scoreShown = -1;
  // The score is read at the moment the summary opens, which proves that the rows were counted
  // before the game was ended, not merely by the time the step returned.
  h.dialogs.onSummary = [&] { scoreShown = h.g.Score; };
  h.GravityTick();
  EXPECT_EQ(scoreShown, 100);
  EXPECT_EQ(h.status.text[1], "Score: 100");
  EXPECT_EQ(h.sound.played, (std::vector<Effect>{Effect::LinesSound}));
  EXPECT_EQ(h.dialogs.summaries, 1);
  EXPECT_EQ(h.g.GameOver, 1);
  EXPECT_TRUE(h.Settled().empty());
}

TEST(Lines, BlocksInRowOneInSeveralColumnsEndTheGameOnce) {
  Harness h;
  h.NewGame(2, 1);
  // Three columns of row 1 are occupied, so a check that went on after its first hit would end the
  // game up to three times.
  h.g.SettledCells[2][1] = h.g.SettledCells[3][1] = h.g.SettledCells[9][1] = 1;
  h.ClearLog();
  ClearFullRows(h.g, h.seam);
  EXPECT_EQ(h.dialogs.summaries, 1);
  // Only picks the log entries that begin with the given words and keeps their order.
  EXPECT_EQ(Only(h.log, {"GameOverPanel", "Summary", "Input"}), (Log{"GameOverPanel.Show", "Input off", "Summary"}));
}

// The square is spawned over a block at [5,3] [6,3]: it cannot fall, and landing it puts blocks
// in row 1. The next shape is the bar, drawn in colour 2.
enum class Landing { GravityTick, SoftDrop, HardDrop };

// One way of landing the piece and what it leaves in FallingCells and on the screen. The ways
// differ in whether the next piece has already been spawned when row 1 is tested.
struct GameOverCase {
  Landing landing;
  Cells falling;                    // what FallingCells holds afterwards
  std::vector<std::string> screen;  // what the redraw after the game over shows
};

void PrintTo(const GameOverCase& k, std::ostream* out) {
  switch (k.landing) {
    case Landing::GravityTick: *out << "gravity tick"; break;
    case Landing::SoftDrop: *out << "soft drop"; break;
    case Landing::HardDrop: *out << "hard drop"; break;
  }
}

class GameOverTest : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverTest, EndsTheGameAndShowsWhatWasSpawnedBeforeTheTest) {
  Harness h;
  h.NewGame(2, 1, 1);
  // The square enters in rows 1 and 2, so these blocks lie directly under it.
  h.g.SettledCells[5][3] = h.g.SettledCells[6][3] = 1;
  // The first number gives the entering bar colour 2, the second makes the bar the next shape
  // again.
  h.random.script = {1, 0};
  int summaryLevel = -1;
  bool settledAtSummary = false;
  // The pit is emptied by the time the landing returns, so what the player sees behind the summary
  // has to be captured while it is shown.
  h.dialogs.onSummary = [&] {
    summaryLevel = h.g.Level;
    settledAtSummary = !h.Settled().empty();
  };
  h.ClearLog();
  switch (GetParam().landing) {
    case Landing::GravityTick: h.GravityTick(); break;
    case Landing::SoftDrop: h.Key(KeyDown); break;
    case Landing::HardDrop: h.Key(KeySpace); break;
  }
  EXPECT_EQ(h.g.GameOver, 1);
  EXPECT_EQ(h.Falling(), GetParam().falling);
  EXPECT_TRUE(h.Settled().empty());
  EXPECT_EQ(h.Screen(), GetParam().screen);
  EXPECT_EQ(h.dialogs.summaries, 1);
  EXPECT_EQ(summaryLevel, 1);
  EXPECT_TRUE(settledAtSummary) << "the pit is emptied after the summary is shown";
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());
  EXPECT_TRUE(h.gameOverPanel.Visible());
  EXPECT_FALSE(h.previewPanel.Visible());
  EXPECT_FALSE(h.window.inputEnabled);
  // Ending the game brings back the idle menus: a new game can be started and there is none to
  // stop.
  EXPECT_TRUE(h.menus.Enabled(MenuItem::NewGame1));
  EXPECT_FALSE(h.menus.Enabled(MenuItem::StopGame1));
  // The game-over sequence, in its order.
  EXPECT_EQ(
      Only(h.log, {"Menu NewGame1", "previewpanel.Hide", "GameOverPanel", "LevelTimer", "Input", "Summary"}),
      (Log{"Menu NewGame1 on", "previewpanel.Hide", "GameOverPanel.Show", "LevelTimer.Stop", "Input off", "Summary"}));
}

// The bar as it enters the pit: column 5, rows 1 to 4, in colour 2.
const std::vector<std::string> kBarAtTheTop =
    ScreenOf({{1, "....2....."}, {2, "....2....."}, {3, "....2....."}, {4, "....2....."}});

// After a gravity tick or a hard drop the bar has entered before the game ends, so it stays in
// FallingCells and is drawn. After a soft drop the game ends with no new piece in the grid, and
// the pit is blank.
INSTANTIATE_TEST_SUITE_P(
    ThreeWays, GameOverTest,
    ::testing::Values(GameOverCase{Landing::GravityTick, {"5,1", "5,2", "5,3", "5,4"}, kBarAtTheTop},
                      GameOverCase{Landing::SoftDrop, {}, ScreenOf()},
                      GameOverCase{Landing::HardDrop, {"5,1", "5,2", "5,3", "5,4"}, kBarAtTheTop}));

}  // namespace
}  // namespace stackle::test
