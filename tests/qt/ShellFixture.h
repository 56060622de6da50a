// SPDX-License-Identifier: MIT
// The whole program's windows on the offscreen platform, for tests of the shell's wiring.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QTest>

#include "game/GameState.h"
#include "module/SoundModuleLoader.h"
#include "program/Program.h"
#include "sound/SoundFont.h"

namespace stackle::test {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : audio_(FindSoundFont()), program_(g, audio_) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
    main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
  }

  TMainWindow& main() { return program_.MainWindow(); }
  Program& program() { return program_; }
  SoundModuleLoader& audio() { return audio_; }

  // The colour in the middle of cell [c, r] of the pit canvas, and of a cell bitmap.
  QRgb CellColour(int c, int r) { return main().PaintBox1->Canvas().pixel((c - 1) * 16 + 8, (r - 1) * 16 + 8); }
  QRgb BitmapColour(CellBitmap bitmap) { return main().Bitmaps().Cell(bitmap).pixel(8, 8); }
  QRgb PieceColour() {
    return BitmapColour(static_cast<CellBitmap>(static_cast<int>(CellBitmap::Piece1) + g.PieceColour - 1));
  }

  // The leftmost column of the falling piece; 0 when none falls.
  int LeftmostFallingColumn() const {
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 20; ++r) {
        if (g.FallingCells[c][r] == 1) return c;
      }
    }
    return 0;
  }
  // Any key that reaches the key handler now lets the piece fall a row.
  void MakeStepOverdue() {
    g.StepTickStale = 0;
    g.LastStepTick -= 100000;
  }
  // The window a press reaches is the application's active one, which follows the platform's
  // activation an event later.
  static bool WaitActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
  }
  QWidget* Summary() { return program().Form(FormId::Summery); }
  QWidget* Scores() { return program().Form(FormId::HighScores); }

  GameState g;

 private:
  SoundModuleLoader audio_;
  Program program_;
};

}  // namespace stackle::test
