// SPDX-License-Identifier: MIT
// Loading the cell and backdrop bitmaps from the program's folder.
#include "window/LoadBitmaps.h"

namespace stackle {

void LoadBitmaps(const GameState& g, BitmapFiles& files) {
  files.LoadCell(CellBitmap::Pit, g.ProgramFolder + "pit.bmp");
  files.LoadCell(CellBitmap::Blank, g.ProgramFolder + "blank.bmp");
  files.LoadCell(CellBitmap::Piece1, g.ProgramFolder + "piece1.bmp");
  files.LoadCell(CellBitmap::Piece2, g.ProgramFolder + "piece2.bmp");
  files.LoadCell(CellBitmap::Piece3, g.ProgramFolder + "piece3.bmp");
  files.LoadCell(CellBitmap::Piece4, g.ProgramFolder + "piece4.bmp");
  files.CreatePreviewBitmap();
  files.LoadBackdrop(g.ProgramFolder + "bluewave.bmp");
}

}  // namespace stackle
