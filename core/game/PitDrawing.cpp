// SPDX-License-Identifier: MIT
// Drawing the pit and the next-piece preview from the game's grids.
#include "game/PitDrawing.h"

#include "game/Spawn.h"

namespace stackle {
namespace {

CellBitmap PieceBitmap(int colour) {
  return static_cast<CellBitmap>(static_cast<int>(CellBitmap::Piece1) + colour - 1);
}

// Right of the 160 visible columns: a copy there shows nothing.
constexpr int kWarmUpX = 176;

}  // namespace

void DrawCell(const Seam& s, CellBitmap bitmap, int c, int r) {
  s.PaintBox1.CopyCell(bitmap, (c - 1) * CellSize, (r - 1) * CellSize);
}

void BlankPit(const Seam& s) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) DrawCell(s, CellBitmap::Blank, c, r);
  }
}

void RedrawPit(GameState& g, const Seam& s) {
  if (g.PieceColour >= 1 && g.PieceColour <= 4) g.CurrentPieceBitmap = PieceBitmap(g.PieceColour);
  if (g.Paused != 0) {
    BlankPit(s);
    return;
  }
  s.Timer1.Stop();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const std::uint8_t f = g.FallingCells[c][r];
      const std::uint8_t settled = g.SettledCells[c][r];
      if (f == 0 && settled == 0) DrawCell(s, CellBitmap::Blank, c, r);
      if (f == 1) DrawCell(s, g.CurrentPieceBitmap, c, r);
      // A cell both falling and settled shows as settled.
      if (settled == 1) DrawCell(s, CellBitmap::Pit, c, r);
    }
  }
  if (g.PreviewOn == 1 && g.GameOver == 0) {
    s.preview.DrawPicture(g.NextShape - 1);
    s.previewpanel.SetVisible(true);
  }
  // A piece landed by a key enters here, and is first drawn by the next redraw.
  if (g.SpawnPending != 0 && g.GameOver == 0) SpawnPiece(g, s);
  if (g.GameOver == 0) s.Timer1.Start();
}

void WarmUpBitmaps(const Seam& s) {
  for (int k = 1; k <= 4; ++k) {
    s.PaintBox1.CopyCell(CellBitmap::Blank, kWarmUpX, 0);
    s.PaintBox1.CopyCell(PieceBitmap(k), kWarmUpX, 0);
    s.PaintBox1.CopyCell(CellBitmap::Pit, kWarmUpX, 0);
  }
}

void FormPaint(const Seam& s) {
  s.Window.DrawBackdrop();
  s.PaintBox1.Repaint();
  BlankPit(s);
}

void PiecePreviewClick(GameState& g, const Seam& s) {
  if (g.PreviewOn == 1) {
    s.Menu.SetChecked(MenuItem::PiecePreview, false);
    s.previewpanel.SetVisible(false);
    g.PreviewOn = 0;
  } else if (g.PreviewOn == 0) {
    // The panel appears with the next redraw of a running game.
    s.Menu.SetChecked(MenuItem::PiecePreview, true);
    g.PreviewOn = 1;
  }
}

}  // namespace stackle
