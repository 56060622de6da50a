// SPDX-License-Identifier: MIT
// Pausing and resuming, and the focus and activation handlers that pause a game or keep it paused.
#include <gtest/gtest.h>

#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "window/Pause.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;

// Runs the pause command and the focus, activation and show handlers against a fake window, and
// checks the order of their steps in the harness's log along with the screen, the timers and the
// falling cells. The handlers share the Paused flag, which decides whether they stop timers and
// blank the pit. Where the log of a started game is compared, ClearLog comes first so that the
// setup's entries do not count. Time is simulated: Advance lets minutes pass at once, and
// GravityTick delivers a single tick.
TEST(Pause, PausingBlanksThePitThenShowsThePictureThenStopsBothTimers) {
  Harness h;
  h.NewGame(2, 1);
  h.pit.logCopies = true;
  h.ClearLog();
  Pause1Click(h.g, h.seam);
  const Log steps = Only(h.log, {"Draw Blank 10,20", "PausePanel", "Timer1", "LevelTimer"});
  EXPECT_EQ(steps, (Log{"Draw Blank 10,20", "PausePanel.Show", "Timer1.Stop", "LevelTimer.Stop"}));
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_EQ(h.Screen(), ScreenOf());

  // Nothing moves however long the pause lasts.
  h.loop.Advance(600000);
  // Ten simulated minutes would have brought many gravity ticks and level changes had either timer
  // been left running.
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(h.g.Level, 1);
}

TEST(Pause, ResumingRestartsBothTimersAndRedrawsThePit) {
  Harness h;
  h.NewGame(2, 1, 4);
  Pause1Click(h.g, h.seam);
  h.ClearLog();
  Pause1Click(h.g, h.seam);
  // Redrawing the pit stops the gravity timer while it draws and starts it again at the end, so
  // Timer1 starts twice. The last entry has to be a start, or the piece would hang after the
  // resume.
  EXPECT_EQ(h.log, (Log{"Timer1.Start", "LevelTimer.Start", "PausePanel.Hide", "PaintBox1.Repaint", "Timer1.Stop",
                        "preview 3", "previewpanel.Show", "Timer1.Start"}));
  EXPECT_EQ(h.g.Paused, 0);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....11...."}, {2, "....11...."}}));
}

TEST(Pause, AfterAResumeTheNextTickIsAFullIntervalAndTheNextLevelAFullMinuteAway) {
  Harness h;
  h.NewGame(2, 1);
  h.loop.Advance(30500);  // half a minute played
  Pause1Click(h.g, h.seam);
  h.loop.Advance(100000);
  const Cells falling = h.Falling();
  Pause1Click(h.g, h.seam);  // at 130500
  // One millisecond short of the 1000 ms interval the piece must not have moved; the next one
  // brings the tick. Time left over from before the pause would make it fall earlier.
  h.loop.Advance(999);
  EXPECT_EQ(h.Falling(), falling);
  h.loop.Advance(1);
  EXPECT_NE(h.Falling(), falling);
  EXPECT_EQ(h.g.Level, 1);
  // The deadline is a point on the simulated clock, here 190500. Had the 30500 ms already played
  // counted, it would be 160000.
  EXPECT_EQ(h.levelClock.Deadline(), 130500u + 60000u) << "the half minute before the pause is lost";
}

TEST(Pause, ThePauseCommandDoesNothingWithNoGame) {
  Harness h;
  Pause1Click(h.g, h.seam);
  EXPECT_TRUE(h.log.empty());
  EXPECT_EQ(h.g.Paused, 0);
}

TEST(Pause, AKeyThatRestartsTheGravityTimerWhilePausedIsUndoneByItsNextTick) {
  Harness h;
  h.NewGame(2, 1);
  Pause1Click(h.g, h.seam);
  h.Key(KeyRight);
  EXPECT_TRUE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());
  EXPECT_EQ(h.Screen(), ScreenOf());
  h.pausePanel.SetVisible(false);  // so that the tick's showing it can be seen
  // With Paused set, the tick shows the panel and stops its own timer instead of dropping the
  // piece. The cells checked next also show that the key did not move it sideways.
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_TRUE(h.pausePanel.Visible());
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_EQ(h.Screen(), ScreenOf());
}

TEST(Focus, LosingItPausesARunningGameAndBlanksAgainWhenAlreadyPaused) {
  Harness h;
  h.NewGame(2, 1);
  FormDeactivate(h.g, h.seam);
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_TRUE(h.pausePanel.Visible());
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());

  h.Key(KeyLeft);  // the gravity timer runs again
  h.pit.logCopies = true;
  h.ClearLog();
  FormDeactivate(h.g, h.seam);
  // 200 copies are one blank for each cell of the 10 by 20 pit.
  EXPECT_EQ(Only(h.log, {"Draw"}).size(), 200u);
  EXPECT_FALSE(h.Timer1.Enabled());
}

TEST(Focus, LosingItWithNoGameChangesNothing) {
  Harness h;
  FormDeactivate(h.g, h.seam);
  EXPECT_TRUE(h.log.empty());
  EXPECT_EQ(h.g.Paused, 0);
}

TEST(Focus, ComingBackRepaintsAndKeepsThePausedGameStopped) {
  Harness h;
  h.NewGame(2, 1);
  FormDeactivate(h.g, h.seam);
  h.Key(KeyLeft);
  h.ClearLog();
  AppOnActivate(h.g, h.seam);
  // Only the gravity timer is logged as stopped, because the key restarted that one alone; the
  // level timer has been off since the pause.
  EXPECT_EQ(h.log, (Log{"Window.Repaint", "Backdrop", "PaintBox1.Repaint", "Timer1.Stop"}));
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_TRUE(h.pausePanel.Visible());
  EXPECT_EQ(h.Screen(), ScreenOf());
  h.loop.Advance(5000);
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
}

TEST(Focus, ComingBackStopsTheLevelTimerBeforeTheGravityTimer) {
  Harness h;
  h.NewGame(2, 1);
  // Pause1Click would stop both timers itself and leave the handler nothing to stop, so the flag
  // is set by hand.
  h.g.Paused = 1;  // as if paused with both timers still running
  h.ClearLog();
  AppOnActivate(h.g, h.seam);
  EXPECT_EQ(Only(h.log, {"Timer1", "LevelTimer"}), (Log{"LevelTimer.Stop", "Timer1.Stop"}));
}

TEST(Focus, ComingBackDuringARunningGameOnlyRepaints) {
  Harness h;
  h.NewGame(2, 1);
  h.ClearLog();
  AppOnActivate(h.g, h.seam);
  EXPECT_EQ(h.log, (Log{"Window.Repaint", "Backdrop", "PaintBox1.Repaint"}));
  EXPECT_EQ(h.Screen(), ScreenOf()) << "the pieces show again at the next redraw";
  EXPECT_TRUE(h.Timer1.Enabled());
  EXPECT_TRUE(h.LevelTimer.Enabled());
}

TEST(Activation, TheWindowRepaintsTwiceAndBlanksThePitBetweenWhilePaused) {
  for (const bool paused : {false, true}) {
    Harness h;
    h.NewGame(2, 1);
    h.g.Paused = paused ? 1 : 0;
    h.pit.logCopies = true;
    h.ClearLog();
    FormActivate(h.g, h.seam);
    // Each window repaint blanks the pit too (200 copies).
    EXPECT_EQ(Only(h.log, {"Window.Repaint"}).size(), 2u);
    // Two window repaints give 2 × 200 = 400 copies, and the blanking between them while paused
    // adds another 200.
    EXPECT_EQ(Only(h.log, {"Draw"}).size(), paused ? 600u : 400u);
    EXPECT_EQ(h.log.back(), "Draw Blank 10,20");
    ASSERT_GT(h.log.size(), 203u);
    // The first window repaint fills entries 0 to 202: its 200 copies and the three entries for
    // window, backdrop and paint box. Entry 203 is thus the first step after it, which is the
    // extra blanking or the second repaint.
    EXPECT_EQ(h.log[203], paused ? "Draw Blank 1,1" : "Window.Repaint");
  }
}

TEST(Activation, ShowingTheWindowPlaysTheThemeWarmsUpAndRepaints) {
  Harness h;
  h.g.Paused = 1;
  h.pit.logCopies = true;
  FormShow(h.g, h.seam);
  EXPECT_EQ(h.log.front(), "Sound ThemeSound");
  EXPECT_EQ(h.log[1], "Draw Blank 1,1");
  // Entry 0 is the theme and entries 1 to 200 blank the pit of the paused game. The 12 copies
  // outside the visible surface follow as entries 201 to 212, which puts the window's repaint at
  // 213.
  EXPECT_EQ(h.log[201], "Draw Blank@176,0") << "the bitmaps are warmed up before the window repaints";
  EXPECT_EQ(h.log[213], "Window.Repaint");
  EXPECT_EQ(h.pit.OffSurface().size(), 12u);
  EXPECT_EQ(h.Screen(), ScreenOf());

  Harness quiet;
  // Here copies are not logged and the game is not paused, so with the sound off the repaint is
  // the first entry.
  quiet.g.SoundOn = 0;
  FormShow(quiet.g, quiet.seam);
  EXPECT_TRUE(quiet.sound.played.empty());
  EXPECT_EQ(quiet.log.front(), "Window.Repaint");
}

TEST(Focus, SwitchingAwayAndBackLeavesTheGameUntilThePlayerResumes) {
  Harness h;
  h.NewGame(2, 1);
  FormDeactivate(h.g, h.seam);
  AppOnActivate(h.g, h.seam);
  FormActivate(h.g, h.seam);
  // Two minutes are enough for a level change, so a timer restarted by any of the three handlers
  // would show.
  h.loop.Advance(120000);
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(h.Screen(), ScreenOf());
  Pause1Click(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....11...."}, {2, "....11...."}}));
  h.GravityTick();
  // One tick after the resume moves the piece down exactly one row, from rows 1 and 2 to rows 2
  // and 3.
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
}

}  // namespace
}  // namespace stackle::test
