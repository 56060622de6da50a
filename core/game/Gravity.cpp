// SPDX-License-Identifier: MIT
// The gravity step: the falling piece moves down one row, or settles and the next one enters.
#include "game/Gravity.h"

#include "game/Lines.h"
#include "game/PitDrawing.h"
#include "game/Spawn.h"

namespace stackle {

void Timer1Timer(GameState& g, const Seam& s) {
  if (g.Paused != 0) {
    // A key press may have restarted the timer while paused: hide the pit again and stop.
    BlankPit(s);
    s.PausePanel.SetVisible(true);
    s.Timer1.Stop();
    s.LevelTimer.Stop();
    return;
  }
  GravityStep(g, s);
}

void GravityStep(GameState& g, const Seam& s) {
  s.Timer1.Stop();
  TestFall(g);
  if (g.CanFall == 1) MoveDown(g);
  if (g.CanFall == 0) {
    SettlePiece(g);
    SpawnPiece(g, s);
  }
  ClearFullRows(g, s);
  RedrawPit(g, s);
  if (g.GameOver == 0) s.Timer1.Start();
}

void TestFall(GameState& g) {
  g.CanFall = 1;
  for (int r = kRows; r >= 1; --r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (g.FallingCells[c][r] == 1 && r == kRows) g.CanFall = 0;
      if (r < kRows && g.FallingCells[c][r] == 1 && g.SettledCells[c][r + 1] == 1) g.CanFall = 0;
    }
  }
}

void MoveDown(GameState& g) {
  // From the bottom up, so that every cell moves exactly one row.
  for (int r = kRows; r >= 1; --r) {
    for (int c = kColumns; c >= 1; --c) {
      if (g.FallingCells[c][r] == 1) {
        g.FallingCells[c][r] = 0;
        g.FallingCells[c][r + 1] = 1;
      }
    }
  }
}

void SettlePiece(GameState& g) {
  for (int r = kRows; r >= 1; --r) {
    for (int c = kColumns; c >= 1; --c) {
      if (g.FallingCells[c][r] == 1) g.SettledCells[c][r] = 1;
    }
  }
  ClearFallingCells(g);
}

}  // namespace stackle
