// SPDX-License-Identifier: MIT
// Drawing the pit and the preview: cell by cell from the grids, the blank pit, the warm-up, the
// window's paint and the preview option.
#include <gtest/gtest.h>

#include "game/Keyboard.h"
#include "game/PitDrawing.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;

// Cells are addressed column first and counted from 1, so [10,20] is the bottom right corner of
// the pit.
TEST(PitDrawing, DrawCellPutsTheBitmapAtTheCellsSquare) {
  Harness h;
  DrawCell(h.seam, CellBitmap::Pit, 3, 7);
  DrawCell(h.seam, CellBitmap::Piece4, 10, 20);
  EXPECT_EQ(h.pit.At(3, 7), CellBitmap::Pit);
  EXPECT_EQ(h.pit.At(10, 20), CellBitmap::Piece4);
  EXPECT_EQ(h.pit.CopyCount(), 2);
  EXPECT_TRUE(h.pit.OffSurface().empty());
}

TEST(PitDrawing, BlankPitDrawsRowByRowFromTheTopLeft) {
  Harness h;
  h.pit.logCopies = true;
  BlankPit(h.seam);
  // One draw for each cell of 10 columns by 20 rows. The cell [c,r] is entry (r - 1) * 10 + c - 1,
  // so entry 10 opens row 2.
  ASSERT_EQ(h.log.size(), 200u);
  EXPECT_EQ(h.log[0], "Draw Blank 1,1");
  EXPECT_EQ(h.log[1], "Draw Blank 2,1");
  EXPECT_EQ(h.log[10], "Draw Blank 1,2");
  EXPECT_EQ(h.log[199], "Draw Blank 10,20");
  EXPECT_EQ(h.Screen(), ScreenOf());
}

TEST(PitDrawing, RedrawDrawsTheGridsAndACellThatIsBothShowsAsSettled) {
  Harness h;
  h.NewGame(2, 3);
  // The square covers columns 5 and 6 of rows 1 and 2, so this cell is in both grids.
  h.g.SettledCells[5][2] = 1;
  h.g.SettledCells[1][20] = 1;
  h.pit.logCopies = true;
  h.ClearLog();
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....33...."}, {2, "....#3...."}, {20, "#........."}}));
  Log cell;
  for (const std::string& entry : h.log) {
    // The leading space keeps the column number whole, and matching at the end of the entry leaves
    // out [5,20].
    if (entry.size() > 4 && entry.substr(entry.size() - 4) == " 5,2") cell.push_back(entry);
  }
  EXPECT_EQ(cell, (Log{"Draw Piece3 5,2", "Draw Pit 5,2"}));
  // Each cell is drawn once, and the cell in both grids a second time: 200 + 1.
  EXPECT_EQ(Only(h.log, {"Draw"}).size(), 201u);
}

TEST(PitDrawing, RedrawPicksThePieceBitmapAfreshEachTime) {
  Harness h;
  h.NewGame(2, 1);
  // The colour changes behind the back of the running game; a bitmap kept from the start would
  // still show colour 1.
  h.g.PieceColour = 4;
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.pit.At(5, 1), CellBitmap::Piece4);
}

TEST(PitDrawing, BeforeTheFirstGameNoPieceBitmapIsChosenAndNothingButBlanksIsDrawn) {
  Harness h;
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.g.CurrentPieceBitmap, CellBitmap::None);
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_EQ(h.preview.picture, -1);
  EXPECT_FALSE(h.Timer1.Enabled());
}

TEST(PitDrawing, WhilePausedTheRedrawIsBlankAndLeavesPreviewSpawnAndTimersAlone) {
  Harness h;
  h.NewGame(2, 1, 5);
  h.g.Paused = 1;
  h.g.SpawnPending = 1;
  // With the grid empty and a spawn pending, a redraw that wrongly spawned would show up in
  // Falling.
  ClearFallingCells(h.g);
  h.preview.picture = -1;
  h.ClearLog();
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf());
  // An empty log also proves that Timer1 was not restarted, which would have put off the next
  // gravity step.
  EXPECT_TRUE(h.log.empty());
  EXPECT_EQ(h.preview.picture, -1);
  EXPECT_EQ(h.g.SpawnPending, 1);
  EXPECT_TRUE(h.Falling().empty());
  EXPECT_TRUE(h.Timer1.Enabled());
}

TEST(PitDrawing, AfterGameOverTheRedrawDrawsTheGridsButNoPreviewNoSpawnAndNoTimer) {
  Harness h;
  h.NewGame(2, 2, 5);
  // The flag is set directly, so the pit is not emptied and both grids still hold something to
  // draw.
  h.g.GameOver = 1;
  h.g.SpawnPending = 1;
  h.g.SettledCells[3][20] = 1;
  h.Timer1.Stop();
  h.preview.picture = -1;
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, "....22...."}, {2, "....22...."}, {20, "..#......."}}));
  EXPECT_EQ(h.preview.picture, -1);
  EXPECT_EQ(h.g.SpawnPending, 1);
  EXPECT_FALSE(h.Timer1.Enabled());
}

TEST(PitDrawing, ThePreviewShowsTheNextShapeOnlyWithTheOptionExactlyOne) {
  for (const int option : {0, 1, 2}) {
    Harness h;
    h.NewGame(2, 1, 7);
    h.g.PreviewOn = static_cast<std::uint8_t>(option);
    // NewGame may already have shown the preview, so the panel and the picture are reset to make
    // this redraw answer for them.
    h.previewPanel.SetVisible(false);
    h.preview.picture = -1;
    RedrawPit(h.g, h.seam);
    // Pictures count from 0 and shapes from 1: shape 7 is picture 6.
    EXPECT_EQ(h.preview.picture, option == 1 ? 6 : -1) << option;
    EXPECT_EQ(h.previewPanel.Visible(), option == 1) << option;
  }
}

TEST(PitDrawing, APendingSpawnHappensAtTheEndUnseenWithThePreviewOneRedrawBehind) {
  Harness h;
  h.NewGame(2, 1, 5);
  ClearFallingCells(h.g);
  h.g.SpawnPending = 1;
  // The entering shape 5 gets colour 2, and shape 3 becomes the next one.
  h.random.script = {1, 2};
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Falling(), (Cells{"6,1", "5,2", "6,2", "7,2"}));
  EXPECT_EQ(h.g.SpawnPending, 0);
  // The grids are drawn before the spawn, so the new piece is in FallingCells but not yet on the
  // screen.
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_EQ(h.preview.picture, 4) << "the preview still shows the shape that has just entered";
  RedrawPit(h.g, h.seam);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, ".....2...."}, {2, "....222..."}}));
  EXPECT_EQ(h.preview.picture, 2);
}

TEST(PitDrawing, EachRedrawOfARunningGamePutsTheNextGravityTickAFullIntervalAway) {
  Harness h;
  h.NewGame(2, 1);
  h.loop.Advance(700);
  h.Key(KeyLeft);
  // The key at 700 ms moves the piece and redraws, which restarts the interval: 700 + 1000.
  // Without the restart gravity would have stepped at 1000.
  EXPECT_EQ(h.timer1Clock.Deadline(), 1700u);
  h.loop.Advance(999);
  EXPECT_EQ(h.Falling().front(), "4,1");
  h.loop.Advance(1);
  EXPECT_EQ(h.Falling().front(), "4,2");
}

TEST(PitDrawing, TheWarmUpUsesEveryBitmapOnceWhereNothingShows) {
  Harness h;
  const Grid falling = h.g.FallingCells;
  WarmUpBitmaps(h.seam);
  EXPECT_EQ(h.pit.OffSurface(), (std::vector<std::string>{"Blank@176,0", "Piece1@176,0", "Pit@176,0", "Blank@176,0",
                                                          "Piece2@176,0", "Pit@176,0", "Blank@176,0", "Piece3@176,0",
                                                          "Pit@176,0", "Blank@176,0", "Piece4@176,0", "Pit@176,0"}));
  // Spaces stand for cells never drawn, unlike the dots of blank cells: the warm-up leaves the pit
  // untouched.
  EXPECT_EQ(h.Screen(), std::vector<std::string>(20, "          "));
  EXPECT_EQ(h.g.FallingCells, falling);
}

TEST(PitDrawing, AWindowPaintDrawsTheBackdropThenBlanksThePitEvenDuringAGame) {
  Harness h;
  h.NewGame(2, 1);
  h.g.SettledCells[1][20] = 1;
  RedrawPit(h.g, h.seam);
  h.pit.logCopies = true;
  h.ClearLog();
  h.window.Repaint();
  // Stops the test before the four entries below are read from a log that is too short.
  ASSERT_GE(h.log.size(), 4u);
  EXPECT_EQ((Log{h.log[0], h.log[1], h.log[2], h.log[3]}),
            (Log{"Window.Repaint", "Backdrop", "PaintBox1.Repaint", "Draw Blank 1,1"}));
  EXPECT_EQ(h.Screen(), ScreenOf());
  // The paint changed no grid, so the next step brings back the settled block and the piece, one
  // row lower.
  h.GravityTick();
  EXPECT_EQ(h.Screen(), ScreenOf({{2, "....11...."}, {3, "....11...."}, {20, "#........."}}));
}

TEST(PreviewOption, TurningItOffHidesThePreviewAtOnce) {
  Harness h;
  h.NewGame(2);
  h.ClearLog();
  PiecePreviewClick(h.g, h.seam);
  // The log holds no timer restart, so hiding the panel does not go through a redraw.
  EXPECT_EQ(h.log, (Log{"Check PiecePreview off", "previewpanel.Hide"}));
  EXPECT_EQ(h.g.PreviewOn, 0);
  h.GravityTick();
  EXPECT_FALSE(h.previewPanel.Visible());
}

TEST(PreviewOption, TurningItOnShowsThePreviewFromTheNextRedraw) {
  Harness h;
  h.g.PreviewOn = 0;
  h.NewGame(2, 1, 3);
  PiecePreviewClick(h.g, h.seam);
  EXPECT_TRUE(h.menus.Checked(MenuItem::PiecePreview));
  EXPECT_EQ(h.g.PreviewOn, 1);
  // The click only sets the option and its check mark; the panel waits for a redraw, which alone
  // knows the picture to show.
  EXPECT_FALSE(h.previewPanel.Visible());
  h.GravityTick();
  EXPECT_TRUE(h.previewPanel.Visible());
  EXPECT_EQ(h.preview.picture, 2);
}

// The click switches between 0 and 1 only; with 2 neither the option nor the menu's check mark
// changes.
TEST(PreviewOption, AnOddValueIsLeftAlone) {
  Harness h;
  h.g.PreviewOn = 2;
  PiecePreviewClick(h.g, h.seam);
  EXPECT_EQ(h.g.PreviewOn, 2);
  EXPECT_TRUE(h.log.empty());
}

}  // namespace
}  // namespace stackle::test
