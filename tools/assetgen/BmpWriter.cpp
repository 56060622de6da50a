// SPDX-License-Identifier: MIT
// Encodes palette pictures as 8-bit Windows bitmaps, the format the cell and backdrop files use.
#include "tools/assetgen/BmpWriter.h"

#include <stdexcept>

namespace assetgen {

Bytes encodeBmp8(const QImage& indexed) {
  if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256)
    throw std::invalid_argument("BMP writer needs a palette picture of at most 256 colours");
  const std::uint32_t width = std::uint32_t(indexed.width());
  const std::uint32_t height = std::uint32_t(indexed.height());
  const std::uint32_t stride = (width + 3) / 4 * 4;  // every row is padded to four bytes
  const std::uint32_t paletteBytes = 256 * 4;
  const std::uint32_t pixelOffset = 14 + 40 + paletteBytes;
  const std::uint32_t imageBytes = stride * height;

  Bytes out;
  out.reserve(pixelOffset + imageBytes);
  putText(out, "BM");
  putLE(out, pixelOffset + imageBytes, 4);
  putLE(out, 0, 4);  // two reserved words
  putLE(out, pixelOffset, 4);

  putLE(out, 40, 4);  // BITMAPINFOHEADER
  putLE(out, width, 4);
  putLE(out, height, 4);  // positive: bottom-up rows
  putLE(out, 1, 2);       // planes
  putLE(out, 8, 2);       // bits per pixel
  putLE(out, 0, 4);       // BI_RGB, no compression
  putLE(out, imageBytes, 4);
  putLE(out, 2835, 4);  // 72 dots per inch
  putLE(out, 2835, 4);
  putLE(out, 256, 4);  // colours used
  putLE(out, 0, 4);    // all colours important

  const QList<QRgb> table = indexed.colorTable();
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    out.push_back(std::uint8_t(qBlue(c)));
    out.push_back(std::uint8_t(qGreen(c)));
    out.push_back(std::uint8_t(qRed(c)));
    out.push_back(0);
  }
  for (int y = int(height) - 1; y >= 0; --y) {
    const uchar* line = indexed.constScanLine(y);
    out.insert(out.end(), line, line + width);
    for (std::uint32_t pad = width; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace assetgen
