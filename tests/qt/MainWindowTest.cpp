// SPDX-License-Identifier: MIT
// The main window's layout, menus, keys and painting on the offscreen platform.
#include <QKeySequence>
#include <QMenuBar>

#include "tests/qt/ShellFixture.h"

namespace stackle::test {
namespace {

// Drives the real main window that the ShellTest fixture builds anew for each test. A test
// triggers menu actions, sends keys or edits the game state g that the program shares, then reads
// back action states, widget geometry, g itself or pixels. The first two tests check the window as
// it stands at start-up. Those that need a falling piece start a game first, through New Game or
// its F2 key. Pit checks sample the middle of a cell on the canvas and compare it with the same
// point of the expected bitmap.
struct ItemCase {
  MenuItem item;
  const char* caption;
  // Empty means the action has no shortcut, since an empty key sequence turns into an empty
  // string.
  const char* shortcut;
  // The state before any game has started, so Pause and Stop Game are off.
  bool enabled;
  bool checkable;
};

TEST_F(ShellTest, MenuTreeHasItsCaptionsShortcutsAndStartStates) {
  const ItemCase items[] = {
      {MenuItem::NewGame1, "&New Game", "F2", true, false},
      {MenuItem::Pause1, "&Pause", "Esc", false, false},
      {MenuItem::StopGame1, "&Stop Game", "", false, false},
      {MenuItem::HighScores1, "&High Scores", "", true, false},
      {MenuItem::Exit1, "E&xit", "", true, false},
      {MenuItem::mnuDifficulty, "Difficulty", "", true, false},
      {MenuItem::Easy, "Easy", "", true, true},
      {MenuItem::Medium, "Medium", "", true, true},
      {MenuItem::Hard, "Hard", "", true, true},
      {MenuItem::PiecePreview, "Piece Preview", "", true, true},
      {MenuItem::mnuSound, "Sound", "", true, true},
      {MenuItem::mnuMusic, "Music", "", true, true},
      {MenuItem::About1, "&About", "", true, false},
      {MenuItem::HowtoPlay1, "&How to Play", "", true, false},
  };
  for (const ItemCase& expected : items) {
    QAction* action = main().Action(expected.item);
    SCOPED_TRACE(expected.caption);
    EXPECT_EQ(action->text(), QString(expected.caption));
    // toString() gives the portable spelling by default, so "Esc" and "F2" match whatever the
    // locale.
    EXPECT_EQ(action->shortcut().toString(), QString(expected.shortcut));
    EXPECT_EQ(action->isEnabled(), expected.enabled);
    EXPECT_EQ(action->isCheckable(), expected.checkable);
  }
  QStringList top;
  for (QAction* menu : main().menuBar()->actions()) top << menu->text();
  // List equality also covers the order and the count, so an added or moved menu fails here.
  EXPECT_EQ(top, (QStringList{"&Game", "&Options", "&Help"}));
  // The defaults of a first run: Easy, with the preview on.
  EXPECT_TRUE(main().Action(MenuItem::Easy)->isChecked());
  EXPECT_TRUE(main().Action(MenuItem::PiecePreview)->isChecked());
  EXPECT_FALSE(main().Action(MenuItem::Medium)->isChecked());
}

TEST_F(ShellTest, WindowAndComponentsSitWhereTheyShould) {
  EXPECT_EQ(main().windowTitle(), QString("Stackle"));
  EXPECT_EQ(main().Client()->size(), QSize(280, 366));
  // Flush with the bottom of the client area: 347 + 19 = 366. geometry() is relative to a widget's
  // parent, so these rectangles do not all share one origin.
  EXPECT_EQ(main().StatusBar->geometry(), QRect(0, 347, 280, 19));
  EXPECT_EQ(main().Panel1->geometry(), QRect(56, 9, 177, 337));
  // Ten columns of 16 pixels make the 160; twenty rows make 320, and one more pixel row belongs to
  // the frame.
  EXPECT_EQ(main().PaintBox1->geometry(), QRect(9, 10, 160, 321));
  EXPECT_EQ(main().GameOverPanel->geometry(), QRect(6, 136, 165, 66));
  EXPECT_EQ(main().PausePanel->geometry(), QRect(7, 51, 163, 73));
  EXPECT_EQ(main().previewpanel->geometry(), QRect(240, 112, 33, 57));
  EXPECT_EQ(main().preview->geometry(), QRect(6, 8, 21, 41));
  EXPECT_TRUE(main().GameOverPanel->isVisible());
  EXPECT_FALSE(main().PausePanel->isVisible());
  EXPECT_FALSE(main().previewpanel->isVisible());
  for (int panel = 0; panel < 3; ++panel) EXPECT_TRUE(main().StatusBar->Text(panel).isEmpty());
}

TEST_F(ShellTest, NewGameStopGameAndTheSummarysOkSwitchTheMenuStates) {
  main().Action(MenuItem::NewGame1)->trigger();
  // Checked twice: disabled while a game runs, enabled again once the summary is closed.
  const MenuItem idleOnly[] = {MenuItem::NewGame1, MenuItem::mnuDifficulty, MenuItem::HighScores1, MenuItem::About1,
                               MenuItem::HowtoPlay1};
  for (MenuItem item : idleOnly) EXPECT_FALSE(main().Action(item)->isEnabled());
  EXPECT_TRUE(main().Action(MenuItem::Pause1)->isEnabled());
  EXPECT_TRUE(main().Action(MenuItem::StopGame1)->isEnabled());
  EXPECT_EQ(main().StatusBar->Text(0), QString("Level 1"));
  EXPECT_EQ(main().StatusBar->Text(1), QString("Score: 0"));
  EXPECT_EQ(main().StatusBar->Text(2), QString("Bonuses: 0"));

  main().Action(MenuItem::StopGame1)->trigger();
  // The main window stays disabled for as long as the summary is up.
  EXPECT_FALSE(main().isEnabled());
  auto* summary = static_cast<TSummery*>(program().Form(FormId::Summery));
  ASSERT_TRUE(summary->isVisible());
  // Calls the button's handler directly, which hides the summary, enables the main window and
  // shows the high scores.
  summary->SumOKClick();
  EXPECT_TRUE(main().isEnabled());
  EXPECT_FALSE(summary->isVisible());
  EXPECT_TRUE(program().Form(FormId::HighScores)->isVisible());
  for (MenuItem item : idleOnly) EXPECT_TRUE(main().Action(item)->isEnabled());
  EXPECT_FALSE(main().Action(MenuItem::Pause1)->isEnabled());
  EXPECT_FALSE(main().Action(MenuItem::StopGame1)->isEnabled());
}

// Qt flips a checkable action's mark before it emits triggered(), so the handlers have to set the
// marks from the game's state afterwards.
TEST_F(ShellTest, CheckMarksFollowTheHandlersNotQtsOwnToggle) {
  main().Action(MenuItem::Hard)->trigger();
  EXPECT_TRUE(main().Action(MenuItem::Hard)->isChecked());
  EXPECT_FALSE(main().Action(MenuItem::Easy)->isChecked());
  EXPECT_EQ(g.Difficulty, "Hard");
  // Choosing the checked item again leaves it checked.
  main().Action(MenuItem::Hard)->trigger();
  EXPECT_TRUE(main().Action(MenuItem::Hard)->isChecked());
  // An odd preview value: the handler changes nothing, so the mark must not move either.
  g.PreviewOn = 2;
  // The preview starts out checked, so Qt's flip alone would leave it unchecked here.
  main().Action(MenuItem::PiecePreview)->trigger();
  EXPECT_TRUE(main().Action(MenuItem::PiecePreview)->isChecked());
  EXPECT_EQ(g.PreviewOn, 2);
}

TEST_F(ShellTest, AnArrowKeyMovesThePieceOnTheCanvasWithShiftIgnored) {
  main().Action(MenuItem::NewGame1)->trigger();
  // One past the last column, so the first column holding a piece cell replaces it and later ones
  // cannot.
  int left = 11;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 20; ++r) {
      if (g.FallingCells[c][r] == 1 && c < left) left = c;
    }
  }
  // Stops the test both when no piece was found (11) and when the piece has no column to its right
  // (10).
  ASSERT_LT(left, 10);
  QTest::keyClick(&main(), Qt::Key_Right, Qt::ShiftModifier);
  // After the move the piece's leftmost column is left + 1; this looks for its topmost cell there.
  int row = 1;
  while (g.FallingCells[left + 1][row] == 0) ++row;
  EXPECT_EQ(CellColour(left + 1, row), PieceColour());
  // The old leftmost column has been vacated, so its cell in the same row must be drawn blank
  // again.
  EXPECT_EQ(CellColour(left, row), BitmapColour(CellBitmap::Blank));
}

TEST_F(ShellTest, F2StartsAGameAndNeitherF2NorEscNorAltReachTheKeyHandler) {
  // A window's shortcuts match only while it is active, which the fixture waits for.
  QTest::keyClick(&main(), Qt::Key_F2);  // New Game, through the menu
  // The helper returns 0 when no piece is falling.
  ASSERT_NE(LeftmostFallingColumn(), 0);
  EXPECT_TRUE(main().Action(MenuItem::Pause1)->isEnabled());
  // A gravity step is overdue: a key that reached the handler would let the piece fall a row.
  MakeStepOverdue();
  const auto before = g.FallingCells;
  QTest::keyClick(&main(), Qt::Key_F2);  // New Game is disabled during a game
  EXPECT_EQ(g.FallingCells, before);
  QTest::keyClick(&main(), Qt::Key_Alt);  // the first key of Alt+G, Alt+O and Alt+H
  EXPECT_EQ(g.FallingCells, before);
  QTest::keyClick(&main(), Qt::Key_Escape);  // pauses, through the menu
  EXPECT_EQ(g.Paused, 1);
  EXPECT_EQ(g.FallingCells, before);
  QTest::keyClick(&main(), Qt::Key_Escape);
  EXPECT_EQ(g.Paused, 0);
  EXPECT_EQ(g.FallingCells, before);
}

// The backdrop is kept as its file holds it, 8 bits a pixel: the window still shows its colours.
TEST_F(ShellTest, TheClientAreaShowsTheBackdropFilesPixelsBesideThePit) {
  const QImage file(QString::fromStdString(g.ProgramFolder + "bluewave.bmp"));
  // A file that failed to load has size 0 x 0 and stops here, before any pixel is read. The
  // picture is wider than the 280-pixel client area but exactly as high.
  ASSERT_EQ(file.size(), QSize(338, 366));
  const QImage shot = main().Client()->grab().toImage();
  // Left of the pit's panel and above the status bar nothing covers it.
  for (int y = 0; y < 347; y += 7) {
    // Panel1 starts at x = 56 and the status bar at y = 347, so the samples stop short of both.
    // pixel() looks colours up in the file's table, which lets 8-bit pixels compare with the
    // grabbed ones.
    for (int x = 0; x < 56; x += 5) ASSERT_EQ(shot.pixel(x, y), file.pixel(x, y)) << x << "," << y;
  }
}

TEST_F(ShellTest, RepaintingTheWindowBlanksThePitButAStatusChangeDoesNot) {
  main().Action(MenuItem::NewGame1)->trigger();
  // Lets pending paint events run first, so that a late one cannot blank the pit between the
  // checks.
  QCoreApplication::processEvents();
  int c = 5;
  // Not every shape need fill column 5 of the top row; the assertion below confirms the column
  // chosen.
  if (g.FallingCells[5][1] == 0) c = 6;
  ASSERT_EQ(CellColour(c, 1), PieceColour());

  main().StatusBar->SetText(1, "Score: 12345");
  // Gives the status bar's repaint time to happen; without it the check could pass before anything
  // was painted.
  QTest::qWait(20);
  EXPECT_EQ(CellColour(c, 1), PieceColour());

  main().Repaint();
  EXPECT_EQ(CellColour(c, 1), BitmapColour(CellBitmap::Blank));
}

}  // namespace
}  // namespace stackle::test
