// SPDX-License-Identifier: MIT
// The bitmaps of the pit's cells and the window's backdrop, read from BMP files.
#pragma once

#include <array>

#include <QImage>

#include "game/Seam.h"

namespace stackle {

class CellBitmaps final : public BitmapFiles {
 public:
  void LoadCell(CellBitmap bitmap, const std::string& path) override;
  void CreatePreviewBitmap() override {}
  void LoadBackdrop(const std::string& path) override;

  // In the canvas's pixel format; null when the bitmap was never loaded.
  const QImage& Cell(CellBitmap bitmap) const { return cells_[static_cast<int>(bitmap)]; }
  const QImage& Backdrop() const { return backdrop_; }

 private:
  std::array<QImage, 7> cells_;
  QImage backdrop_;
};

// Reads a BMP file, or raises the error the player is shown.
QImage ReadBitmapFile(const std::string& path);

}  // namespace stackle
