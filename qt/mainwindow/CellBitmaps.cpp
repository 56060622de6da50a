// SPDX-License-Identifier: MIT
// The bitmaps of the pit's cells and the window's backdrop, read from BMP files.
#include "mainwindow/CellBitmaps.h"

#include "system/Error.h"
#include "system/RegularFile.h"

namespace stackle {

QImage ReadBitmapFile(const std::string& path) {
  const RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  if (file.error != 0) throw Error(Format("Cannot open file %s", path));
  QImage image;
  if (!image.loadFromData(file.bytes.data(), static_cast<int>(file.bytes.size()), "BMP")) {
    throw Error("Bitmap image is not valid");
  }
  return image;
}

void CellBitmaps::LoadCell(CellBitmap bitmap, const std::string& path) {
  const auto slot = static_cast<std::size_t>(bitmap);
  // A failed read leaves the bitmap as it was, and with it its pixels. One format for every copy:
  // the pit's canvas is 32-bit.
  cells_[slot] = ReadBitmapFile(path).convertToFormat(QImage::Format_RGB32);
  const QImage& cell = cells_[slot];
  wholeCells_[slot] =
      cell.width() >= CellSize && cell.height() >= CellSize
          ? CellPixels{reinterpret_cast<const QRgb*>(cell.constBits()), cell.bytesPerLine() / qsizetype{sizeof(QRgb)}}
          : CellPixels{};
}

// Only painters draw it, and they read an 8-bit picture through its palette as they go: kept as
// the file holds it, it takes a quarter of the memory of a 32-bit copy.
void CellBitmaps::LoadBackdrop(const std::string& path) { backdrop_ = ReadBitmapFile(path); }

}  // namespace stackle
