// SPDX-License-Identifier: MIT
// Resource paths of the icon's sizes and of each shape's preview picture.
#include "pictures/Pictures.h"

#include <algorithm>

namespace stackle::pictures {

QString icon(int size) {
  if (std::find(kIconSizes.begin(), kIconSizes.end(), size) == kIconSizes.end()) return {};
  return QStringLiteral(":/pictures/icon%1.png").arg(size);
}

QString preview(int shape) {
  if (shape < 1 || shape > 7) return {};
  return QStringLiteral(":/pictures/preview%1.png").arg(shape);
}

}  // namespace stackle::pictures
