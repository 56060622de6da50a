// SPDX-License-Identifier: MIT
// Raised and lowered 3-D edges, and the classic colours they are drawn in.
#include "widgets/Bevel.h"

namespace stackle {

QRect DrawBevel(QPainter& painter, QRect rect, BevelStyle style, int width) {
  if (style == BevelStyle::None) return rect;
  const QColor topLeft = style == BevelStyle::Raised ? kHighlightColour : kShadowColour;
  const QColor bottomRight = style == BevelStyle::Raised ? kShadowColour : kHighlightColour;
  for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
    rect.adjust(1, 1, -1, -1);
  }
  return rect;
}

}  // namespace stackle
