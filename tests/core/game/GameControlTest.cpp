// SPDX-License-Identifier: MIT
// New Game and Stop Game: what they show, the timers they set, the summary, and their order.
#include <gtest/gtest.h>

#include "game/GameControl.h"
#include "game/Levels.h"
#include "tests/support/FakeSeam.h"
#include "window/Pause.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;

// Tests compare these entries with the whole log, so both their wording and their order matter.
// Stop Game and Pause are the two items a running game leaves on.
const Log kPlayMenus{"Menu NewGame1 off",    "Menu mnuDifficulty off", "Menu StopGame1 on",  "Menu Pause1 on",
                     "Menu HighScores1 off", "Menu About1 off",        "Menu HowtoPlay1 off"};
// Same menus in the same order as kPlayMenus, each with the opposite state.
const Log kIdleMenus{"Menu NewGame1 on",    "Menu mnuDifficulty on", "Menu StopGame1 off", "Menu Pause1 off",
                     "Menu HighScores1 on", "Menu About1 on",        "Menu HowtoPlay1 on"};

Log Join(std::initializer_list<Log> parts) {
  Log all;
  for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// NewGame(6, 2, 4) scripts the piece's shape, its colour and the next shape. Comparing the
// complete log catches a step that is missing, extra or out of place.
TEST(NewGame, StartsAGameWithItsStepsInOrder) {
  Harness h;
  h.loop.SetTicks(5000);
  h.g.Difficulty = "Medium";
  h.NewGame(6, 2, 4);
  EXPECT_EQ(h.log,
            Join({kPlayMenus,
                  {"Status0 Level 1", "Status1 Score: 0", "Status2 Bonuses: 0", "previewpanel.Show", "Timer1.Start",
                   "Timer1.Stop", "Timer1.Start", "LevelTimer.Start", "GameOverPanel.Hide", "PausePanel.Hide",
                   "PaintBox1.Repaint", "Timer1.Stop", "preview 3", "previewpanel.Show", "Timer1.Start"}}));
  EXPECT_EQ(h.random.seeds, 1);
  EXPECT_EQ(h.random.ranges, (std::vector<int>{7, 4, 7})) << "the first piece and the first preview are separate draws";
  EXPECT_EQ(h.g.PieceShape, 6);
  EXPECT_EQ(h.g.NextShape, 4);
  EXPECT_EQ(h.g.LastStepTick, 5000u);
  // With the flag at 1, the first key of the game reads the clock afresh instead of forcing a step
  // against this count.
  EXPECT_EQ(h.g.StepTickStale, 1);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....2....."}, {2, "....22...."}, {3, ".....2...."}}));
  EXPECT_EQ(h.status.text, (std::array<std::string, 3>{"Level 1", "Score: 0", "Bonuses: 0"}));
  EXPECT_EQ(h.Timer1.Interval(), 700u);
  EXPECT_EQ(h.timer1Clock.Deadline(), 5700u) << "the first tick comes one interval after the redraw";
  // 5000 at the start plus a level interval of 60000 ms.
  EXPECT_EQ(h.levelClock.Deadline(), 65000u);
  EXPECT_FALSE(h.gameOverPanel.Visible());
  EXPECT_TRUE(h.previewPanel.Visible());
  EXPECT_EQ(h.preview.picture, 3);
}

// Score, bonuses and level survive Stop Game, so they are set before it. Stop Game empties the
// cells, so the stray falling cell and the pending spawn are planted after it, for New Game alone
// to remove.
TEST(NewGame, ResetsWhatTheLastGameLeft) {
  Harness h;
  h.NewGame(2);
  h.g.Score = 4500;
  h.g.Bonuses = 3;
  h.g.Level = 7;
  h.g.SettledCells[3][20] = 1;
  StopGame1Click(h.g, h.seam);
  // Stop Game switched the window's input off; this stands in for the summary's OK, which gives it
  // back.
  h.window.SetInputEnabled(true);
  h.g.FallingCells[1][1] = 1;
  h.g.SpawnPending = 1;
  h.NewGame(1);
  EXPECT_EQ(h.g.Score, 0);
  EXPECT_EQ(h.g.Bonuses, 0);
  EXPECT_EQ(h.g.Level, 1);
  EXPECT_EQ(h.g.GameOver, 0);
  EXPECT_EQ(h.g.SpawnPending, 0);
  EXPECT_TRUE(h.Settled().empty());
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "5,2", "5,3", "5,4"}));
}

TEST(NewGame, WithThePreviewOffThePreviewStaysHidden) {
  Harness h;
  h.g.PreviewOn = 0;
  h.NewGame(2);
  EXPECT_FALSE(h.previewPanel.Visible());
  EXPECT_EQ(h.preview.picture, -1);
}

struct IntervalCase {
  const char* difficulty;
  std::uint32_t interval;
};

// GoogleTest prints the parameter through this when it reports a case. An empty difficulty would
// leave a blank there, hence the substitute text; the pointer must not be null.
void PrintTo(const IntervalCase& k, std::ostream* out) { *out << (*k.difficulty != 0 ? k.difficulty : "no name"); }

class StartingSpeed : public ::testing::TestWithParam<IntervalCase> {};

// The previous game, on Easy, reached 640 ms.
TEST_P(StartingSpeed, IsSetByTheDifficultyAndAnUnknownNameKeepsTheLastInterval) {
  Harness h;
  h.NewGame(2);
  // Two level-ups bring Easy's 1000 ms down to 640, a value no named difficulty starts with. An
  // interval that was kept therefore can't pass for one that was set.
  LevelUp(h.g, h.seam);
  LevelUp(h.g, h.seam);
  StopGame1Click(h.g, h.seam);
  h.window.SetInputEnabled(true);
  h.g.Difficulty = GetParam().difficulty;
  h.NewGame(2);
  EXPECT_EQ(h.Timer1.Interval(), GetParam().interval);
  EXPECT_TRUE(h.Timer1.Enabled());
}

// Names match by exact case: "hard" is unknown, just like the empty name, and both leave the 640
// in place.
INSTANTIATE_TEST_SUITE_P(Difficulties, StartingSpeed,
                         ::testing::Values(IntervalCase{"Easy", 1000}, IntervalCase{"Medium", 700},
                                           IntervalCase{"Hard", 500}, IntervalCase{"hard", 640},
                                           IntervalCase{"", 640}));

TEST(StopGame, EndsTheGameWithItsStepsInOrderAndLeavesThePitAsItWas) {
  Harness h;
  h.NewGame(2, 3);
  h.g.Score = 1200;
  h.g.Bonuses = 2;
  h.g.SettledCells[4][20] = 1;
  // Half of Easy's 1000 ms interval, so no gravity tick has moved the piece when the screen is
  // saved.
  h.loop.Advance(500);
  const auto screen = h.Screen();
  // Both flags start at the opposite of what is expected below, so a summary callback that never
  // runs fails the test. The callback samples the timers while the summary is up: gravity has
  // stopped by then, the level timer has not.
  bool levelTimerAtSummary = false;
  bool timer1AtSummary = true;
  h.dialogs.onSummary = [&] {
    levelTimerAtSummary = h.LevelTimer.Enabled();
    timer1AtSummary = h.Timer1.Enabled();
  };
  h.ClearLog();
  StopGame1Click(h.g, h.seam);
  EXPECT_EQ(
      h.log,
      Join({kIdleMenus,
            {"Timer1.Stop", "Input off", "Summary", "LevelTimer.Stop", "GameOverPanel.Show", "previewpanel.Hide"}}));
  EXPECT_FALSE(timer1AtSummary);
  EXPECT_TRUE(levelTimerAtSummary);
  EXPECT_EQ(h.dialogs.summaries, 1);
  EXPECT_EQ(h.g.GameOver, 1);
  EXPECT_TRUE(h.Falling().empty());
  EXPECT_TRUE(h.Settled().empty());
  // The cells are already empty here, but the old picture stays because nothing has redrawn the
  // pit.
  EXPECT_EQ(h.Screen(), screen) << "Stop Game draws nothing";
  EXPECT_EQ(h.g.Score, 1200);
  EXPECT_EQ(h.g.Bonuses, 2);
  EXPECT_EQ(h.g.Level, 1);
  EXPECT_FALSE(h.window.inputEnabled);
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());

  // Nothing runs on by itself afterwards.
  h.loop.Advance(120000);
  // The 120000 ms would hold 120 gravity intervals of 1000 ms and two level intervals, so a timer
  // left running would show.
  EXPECT_EQ(h.Screen(), screen);
  EXPECT_EQ(h.g.Level, 1);
}

TEST(StopGame, ShowsTheSummaryEvenWithNoPoints) {
  Harness h;
  h.NewGame(2);
  StopGame1Click(h.g, h.seam);
  EXPECT_EQ(h.dialogs.summaries, 1);
  EXPECT_EQ(h.g.Score, 0);
}

// Stop Game leaves the Paused flag and its panel alone; New Game is what clears them. The pit is
// blank at the stop because the pause blanked it and Stop Game does not redraw.
TEST(StopGame, APausedThenStoppedGameKeepsThePausedPictureAndTheNextGameRunsUnpaused) {
  Harness h;
  h.NewGame(2, 3);
  Pause1Click(h.g, h.seam);
  StopGame1Click(h.g, h.seam);
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_TRUE(h.pausePanel.Visible());
  EXPECT_TRUE(h.gameOverPanel.Visible());
  EXPECT_EQ(h.Screen(), ScreenOf());

  h.window.SetInputEnabled(true);  // the summary's OK
  h.NewGame(2, 4);
  EXPECT_EQ(h.g.Paused, 0);
  EXPECT_FALSE(h.pausePanel.Visible());
  EXPECT_FALSE(h.gameOverPanel.Visible());
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....44...."}, {2, "....44...."}}));
  EXPECT_TRUE(h.Timer1.Enabled());
  EXPECT_TRUE(h.LevelTimer.Enabled());
  // A tick in a paused game moves nothing, so the square's fall from rows 1 and 2 to rows 2 and 3
  // shows the pause is really over.
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
}

}  // namespace
}  // namespace stackle::test
