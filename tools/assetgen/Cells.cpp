// SPDX-License-Identifier: MIT
// The cell bitmaps of the pit and the blue wave backdrop behind the windows.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Blocks.h"
#include "tools/assetgen/Quantize.h"

namespace assetgen {
namespace {

constexpr int kCell = 16;

// An empty cell: nearly black with a faint inset edge, so the empty pit reads as a quiet grid
// without competing with the pieces.
QImage blankCell() {
  QImage out(kCell, kCell, QImage::Format_ARGB32);
  out.fill(QColor(13, 15, 26));
  for (int i = 0; i < kCell; ++i) {
    out.setPixel(i, kCell - 1, QColor(21, 24, 40).rgba());
    out.setPixel(kCell - 1, i, QColor(21, 24, 40).rgba());
    out.setPixel(i, 0, QColor(8, 9, 16).rgba());
    out.setPixel(0, i, QColor(8, 9, 16).rgba());
  }
  return out;
}

// Gentle horizontal swells that drift across the window; the shades stay within a narrow band of
// middle blues so that black and white text both keep their contrast on top.
QImage blueWave() {
  constexpr int kWidth = 338, kHeight = 366, kShades = 64;
  const QColor trough(62, 106, 186), crest(84, 134, 208);
  QList<QRgb> palette;
  for (int i = 0; i < kShades; ++i) palette.push_back(mix(trough, crest, i / double(kShades - 1)).rgb());

  constexpr double tau = 2 * std::numbers::pi;
  QImage out(kWidth, kHeight, QImage::Format_Indexed8);
  out.setColorTable(palette);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double phase =
          y / 34.0 + 0.42 * std::sin(tau * x / 167.0 + y / 83.0) + 0.13 * std::sin(tau * x / 59.0 - y / 41.0);
      const double swell = 0.5 + 0.5 * std::sin(tau * phase);
      const double foam = std::pow(std::max(0.0, std::sin(tau * (phase - 0.08))), 14);
      const double value = std::clamp(0.72 * swell + 0.28 * foam, 0.0, 1.0);
      out.setPixel(x, y, uint(std::lround(value * (kShades - 1))));
    }
  }
  return out;
}

}  // namespace

std::vector<NamedImage> makeCellBitmaps() {
  std::vector<NamedImage> cells;
  cells.push_back({"blank.bmp", quantize(blankCell(), 256)});
  cells.push_back({"pit.bmp", quantize(block(kSettledHue, kCell, 2), 256)});
  for (int i = 0; i < 4; ++i)
    cells.push_back({QString("piece%1.bmp").arg(i + 1), quantize(block(kPieceHues[i], kCell, 2), 256)});
  cells.push_back({"bluewave.bmp", blueWave()});
  return cells;
}

}  // namespace assetgen
