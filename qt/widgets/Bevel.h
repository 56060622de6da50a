// SPDX-License-Identifier: MIT
// Raised and lowered 3-D edges, and the classic colours they are drawn in.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace stackle {

inline const QColor kFaceColour(192, 192, 192);
inline const QColor kHighlightColour(255, 255, 255);
inline const QColor kShadowColour(128, 128, 128);

enum class BevelStyle { None, Raised, Lowered };

// Draws `width` nested one-pixel frames inside `rect` and returns the rectangle inside them.
QRect DrawBevel(QPainter& painter, QRect rect, BevelStyle style, int width = 1);

}  // namespace stackle
