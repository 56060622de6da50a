// SPDX-License-Identifier: MIT
// Drawing of the bevelled block shared by the cell bitmaps, the title art and the icon.
#include "tools/assetgen/Blocks.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Blends each channel, alpha included, from a at t = 0 to b at t = 1, rounding to nearest: red 218
// mixed 0.62 towards white gives 241.
QColor mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

BevelColours bevelColours(const QColor& hue) {
  const QColor white(255, 255, 255), black(0, 0, 0);
  return {mix(hue, white, 0.62), mix(hue, white, 0.34), mix(hue, black, 0.36), mix(hue, black, 0.62)};
}

// At least one pixel, so blocks narrower than 8 keep their glint.
int glintSize(int size) { return std::max(1, size / 8); }

QImage block(const QColor& hue, int size, int bevel, bool flat) {
  const QColor white(255, 255, 255), black(0, 0, 0);
  const auto [rim, light, dark, shadow] = bevelColours(hue);
  const int glint = glintSize(size);

  QImage out(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int topLeft = std::min(x, y);
      const int bottomRight = std::min(size - 1 - x, size - 1 - y);
      // Pixels on the diagonal from bottom left to top right are equally far from both pairs of
      // edges and fall to the dark side.
      const bool onLightSide = topLeft < bottomRight || (topLeft == bottomRight && x + y < size - 1);
      QColor c;
      if (onLightSide && topLeft < bevel) {
        c = topLeft == 0 ? rim : light;
      } else if (!onLightSide && bottomRight < bevel) {
        // The glint starts one pixel inside the bevel: with size 16 and bevel 2 it covers 3 and 4
        // in both directions.
        c = bottomRight == 0 ? shadow : dark;
      } else if (x >= bevel + 1 && x < bevel + 1 + glint && y >= bevel + 1 && y < bevel + 1 + glint) {
        c = rim;
      } else if (flat) {
        c = hue;
      } else {
        // Four steps from a slightly lifted to a slightly lowered face, diagonal like the light.
        const double t = double(x + y - 2 * bevel) / double(2 * (size - 1 - 2 * bevel));
        // t runs from 0 to 1 between opposite corners of the face. With size 16 and bevel 2, x + y
        // = 15 gives 11 / 22 = 0.5 and step 2; the last corner would give 4, hence the clamp.
        const int step = std::clamp(int(t * 4), 0, 3);
        c = mix(mix(hue, white, 0.10), mix(hue, black, 0.12), step / 3.0);
      }
      out.setPixel(x, y, c.rgba());
    }
  }
  return out;
}

}  // namespace assetgen
