// SPDX-License-Identifier: MIT
// Removing and scoring full rows, and the end of a game with a block in the top row.
#include "game/Lines.h"

#include "game/Effects.h"
#include "game/Menus.h"
#include "game/PitDrawing.h"
#include "game/Status.h"

namespace stackle {
namespace {

bool RowIsFull(const GameState& g, int r) {
  for (int c = 1; c <= kColumns; ++c) {
    if (g.SettledCells[c][r] == 0) return false;
  }
  return true;
}

// The lowest full row, or 0 when there is none. Row 1 is never full here: at most one piece
// settles between two clearings and a block in row 1 ends the game; leaving it out of the search
// keeps the removal loop finite even so, since removing row 1 would copy nothing into it.
int LowestFullRow(const GameState& g) {
  for (int r = kRows; r >= 2; --r) {
    if (RowIsFull(g, r)) return r;
  }
  return 0;
}

void EndGame(GameState& g, const Seam& s) {
  EnableIdleMenus(s);
  g.GameOver = 1;
  s.previewpanel.SetVisible(false);
  s.GameOverPanel.SetVisible(true);
  s.LevelTimer.Stop();
  s.Window.SetInputEnabled(false);
  s.Dialog.ShowSummary();
  ClearSettledCells(g);
}

}  // namespace

void ClearFullRows(GameState& g, const Seam& s) {
  s.Timer1.Stop();
  std::uint8_t n = 0;

  // The full rows show as empty until the redraw that follows.
  for (int r = kRows; r >= 1; --r) {
    if (!RowIsFull(g, r)) continue;
    for (int c = kColumns; c >= 1; --c) DrawCell(s, CellBitmap::Blank, c, r);
  }

  // Searching again from the bottom after each removal also removes the row that drops in.
  for (int r = LowestFullRow(g); r != 0; r = LowestFullRow(g)) {
    ++n;
    // Row 1 keeps what it held and is also copied into row 2.
    for (int k = r; k >= 2; --k) {
      for (int c = 1; c <= kColumns; ++c) g.SettledCells[c][k] = g.SettledCells[c][k - 1];
    }
  }

  if (n > 0) {
    // Wraps like the 32-bit score it is, rather than overflowing.
    g.Score = static_cast<std::int32_t>(static_cast<std::uint32_t>(g.Score) + 100u * n * n);
    ShowScore(g, s);
    if (n == 4) {
      // Stops at 255: wrapping would throw away every unspent bonus.
      if (g.Bonuses < 255) ++g.Bonuses;
      ShowBonuses(g, s);
      PlayEffect(g, s, Effect::ThemeSound);
    } else {
      PlayEffect(g, s, Effect::LinesSound);
    }
  }

  for (int c = 1; c <= kColumns; ++c) {
    if (g.SettledCells[c][1] == 1) EndGame(g, s);
  }

  if (g.GameOver == 0) s.Timer1.Start();
}

}  // namespace stackle
