// SPDX-License-Identifier: MIT
// The bevelled block that every picture of the game is built from, drawn pixel by pixel.
#pragma once

#include <QColor>
#include <QImage>

namespace assetgen {

// The hues of the falling pieces (one per piece bitmap), of settled blocks and of the icon.
inline const QColor kPieceHues[4] = {QColor(218, 52, 48), QColor(54, 176, 72), QColor(46, 112, 226),
                                     QColor(238, 186, 36)};
inline const QColor kSettledHue(132, 136, 146);

QColor mix(const QColor& a, const QColor& b, double t);

// The four edge colours of a block of `hue`, lightest to darkest, which the pixel drawing and the
// scalable icon share.
struct BevelColours {
  QColor rim;     // outermost light edge, and the glint
  QColor light;   // inner light bevel
  QColor dark;    // inner dark bevel
  QColor shadow;  // outermost dark edge
};
BevelColours bevelColours(const QColor& hue);
// The side of the glint of a block `size` wide.
int glintSize(int size);

// A size x size block of the given hue: a light bevel along the top and left edges, a dark one
// along the bottom and right, meeting on the diagonal, around a face that darkens gently toward
// the bottom right, with a small glint near the top-left corner. bevel is the bevel width in
// pixels. When flat is set the face is one colour, which keeps the icon within 16 colours.
QImage block(const QColor& hue, int size, int bevel, bool flat = false);

}  // namespace assetgen
