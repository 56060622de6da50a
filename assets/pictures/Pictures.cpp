// SPDX-License-Identifier: MIT
// Resource path of each shape's preview picture.
#include "pictures/Pictures.h"

namespace stackle::pictures {

QString preview(int shape) {
  if (shape < 1 || shape > 7) return {};
  return QStringLiteral(":/pictures/preview%1.png").arg(shape);
}

}  // namespace stackle::pictures
