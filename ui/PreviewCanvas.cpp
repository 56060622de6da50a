// SPDX-License-Identifier: MIT
// The next-piece surface: 21 x 41 pixels showing one of the seven preview pictures.
#include "ui/PreviewCanvas.h"

#include <QPainter>

namespace stackle {

PreviewCanvas::PreviewCanvas(QWidget* parent, const QRect& geometry)
    : QWidget(parent), canvas_(geometry.size(), QImage::Format_RGB32) {
  setGeometry(geometry);
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.fill(Qt::black);
  for (int i = 0; i < static_cast<int>(pictures_.size()); ++i) {
    pictures_[i] = QImage(QStringLiteral(":/pictures/preview%1.png").arg(i + 1)).convertToFormat(QImage::Format_RGB32);
  }
}

void PreviewCanvas::DrawPicture(int index) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  // Every pixel of a picture is opaque: it replaces the whole surface.
  QPainter painter(&canvas_);
  painter.fillRect(canvas_.rect(), Qt::black);
  painter.drawImage(0, 0, pictures_[index]);
  update();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_);
}

}  // namespace stackle
