// SPDX-License-Identifier: MIT
// The bitmaps of the pit's cells and the window's backdrop, read from BMP files.
#pragma once

#include <array>

#include <QImage>

#include "game/Seam.h"

namespace stackle {

// A cell's 16 rows in a bitmap: where the first starts and how far apart they lie.
struct CellPixels {
  const QRgb* first = nullptr;
  qsizetype rowPixels = 0;
};

class CellBitmaps final : public BitmapFiles {
 public:
  void LoadCell(CellBitmap bitmap, const std::string& path) override;
  void CreatePreviewBitmap() override {}
  void LoadBackdrop(const std::string& path) override;

  // In the canvas's pixel format; null when the bitmap was never loaded.
  const QImage& Cell(CellBitmap bitmap) const { return cells_[static_cast<int>(bitmap)]; }
  // The pixels of a bitmap that covers a whole cell, for the pit's 200 copies a redraw makes;
  // nothing for one that never loaded or is smaller, which the canvas clips and fills instead.
  const CellPixels& WholeCell(CellBitmap bitmap) const { return wholeCells_[static_cast<int>(bitmap)]; }
  // In the file's own pixel format.
  const QImage& Backdrop() const { return backdrop_; }

 private:
  std::array<QImage, 7> cells_;
  std::array<CellPixels, 7> wholeCells_;
  QImage backdrop_;
};

// Reads a BMP file in the pixel format it holds, or raises the error the player is shown.
QImage ReadBitmapFile(const std::string& path);

}  // namespace stackle
