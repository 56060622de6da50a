// SPDX-License-Identifier: MIT
// Drawing the pit and the next-piece preview from the game's grids.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// Copies the bitmap to cell [c, r] of the pit surface.
void DrawCell(const Seam& s, CellBitmap bitmap, int c, int r);
// Every cell drawn empty, row by row from the top-left.
void BlankPit(const Seam& s);
// All 200 cells from the grids, the preview, a pending spawn, and the gravity timer restarted.
void RedrawPit(GameState& g, const Seam& s);
// Uses each cell bitmap once on the pit surface, outside its visible part.
void WarmUpBitmaps(const Seam& s);
// The main window's paint handler: backdrop, then an empty pit.
void FormPaint(const Seam& s);
// The Piece Preview option.
void PiecePreviewClick(GameState& g, const Seam& s);

}  // namespace stackle
