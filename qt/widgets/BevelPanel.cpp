// SPDX-License-Identifier: MIT
// A panel: a coloured area framed by an outer and an inner bevel, that can show a picture.
#include "widgets/BevelPanel.h"

namespace stackle {

BevelPanel::BevelPanel(QWidget* parent, const QRect& geometry, const Look& look) : QWidget(parent), look_(look) {
  setGeometry(geometry);
  // It paints every pixel itself: nothing under it needs repainting when it changes.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::SetPicture(const QImage& picture, const QRect& where, bool smooth) {
  picture_ = picture;
  pictureRect_ = where;
  smooth_ = smooth;
  update();
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), look_.colour);
  const QRect inside = DrawBevel(painter, rect(), look_.outer, look_.bevelWidth);
  DrawBevel(painter, inside, look_.inner, look_.bevelWidth);
  if (picture_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
  painter.drawImage(pictureRect_, picture_);
}

}  // namespace stackle
