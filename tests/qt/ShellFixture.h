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

  GameState g;

 private:
  SoundModuleLoader audio_;
  Program program_;
};

}  // namespace stackle::test
